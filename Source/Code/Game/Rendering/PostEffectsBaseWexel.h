#pragma once

#include "Engine/Render/Camera.h"
#include "Engine/Scene/Component.h"

#include <memory>

namespace Axle {

class Material;
class Shader;

/// The base of the image effects: the check that their shader can draw here, which switches the effect off when
/// it cannot.
class PostEffectsBaseWexel : public Component, public CameraListener {
public:
    /// The material when it already uses the shader, else a new one of the shader. Null, with a logged line and the
    /// component disabled, when the shader is missing or cannot draw on this device.
    std::shared_ptr<Material> CheckShaderAndCreateMaterial(const std::shared_ptr<Shader>& shader,
                                                           std::shared_ptr<Material> material);

protected:
    /// The name that the failure lines give for the effect.
    std::string EffectName() const;
};

/// Copies an authored render texture to the screen once its camera has drawn.
class FinalBlitToScreen : public PostEffectsBaseWexel {
public:
    AXLE_FIELDS(m_rt, m_shader)

    static constexpr int k_copyPass = 10;

    void OnPostRender(Camera& camera) override;

private:
    std::shared_ptr<RenderTexture> m_rt;
    std::shared_ptr<Shader> m_shader;
    std::shared_ptr<Material> m_material;
};

} // namespace Axle
