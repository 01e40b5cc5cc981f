#pragma once

#include "Engine/Scene/Component.h"

namespace Axle {

class Camera;

/// The race camera's holder: it makes the race camera known to the trucks and lets the menus stop and restart all
/// drawing of the race while a screen covers it.
class GameCamera : public Component {
public:
    const Ref<Axle::Camera>& Camera() const { return m_camera; }
    void DisableCamera();
    void EnableCamera();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Ref<Axle::Camera> m_camera;
};

} // namespace Axle
