#pragma once

#include "Engine/Scene/Component.h"

namespace Axle {

class BlurWexel;
class Camera;
class RenderSoftParticleDepth;

/// The race camera's holder: it makes the race camera known to the trucks and lets the menus stop and restart all
/// drawing of the race, its blur and its soft-particle depth included, while a screen covers it.
class GameCamera : public Component {
public:
    const Ref<Axle::Camera>& Camera() const { return m_camera; }
    void DisableCamera();
    void EnableCamera();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetEffectsRender(bool render);

    Ref<Axle::Camera> m_camera;
    /// On the same object; either may be absent.
    Ref<RenderSoftParticleDepth> m_softParticles;
    Ref<BlurWexel> m_blurWexel;
};

} // namespace Axle
