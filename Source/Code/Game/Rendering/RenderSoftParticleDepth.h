#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Layers.h"

#include <memory>

namespace Axle {

class Camera;
class RenderTexture;
class Shader;

/// A depth texture of the scene for soft particles: a hidden camera follows the race camera and draws the depth
/// of the chosen layers, 0 at the camera to 1 at its far plane, so that dust and smoke fade where they meet the
/// ground instead of cutting into it. Off at the lowest quality and on Android.
class RenderSoftParticleDepth : public Component {
public:
    AXLE_FIELDS(m_layerMask, m_softParticleFarClip, m_lowResolution, m_debugSoftness, m_render, m_depthShader)

    static constexpr std::string_view k_cameraName = "SoftParticleDepthCamera";
    static constexpr std::string_view k_shaderName = "Hidden/SoftParticleDepthTextureReplacement";

    /// Cleared while a menu covers the race.
    void SetRender(bool render) { m_render = render; }
    const std::shared_ptr<RenderTexture>& Texture() const { return m_renderTexture; }

protected:
    void OnEnable() override;
    void OnAfterFrame() override;
    void OnDisable() override;

private:
    /// The device's answers on the texture format and the shader; disables the effect when either fails.
    void CheckDeviceAndStart();
    void SetDebugKeywords() const;
    static void SetOffKeywords();
    void MakeCamera(const Camera& current);

    LayerMask m_layerMask;
    /// Metres: the depth camera sees no further.
    float m_softParticleFarClip = 30.0f;
    bool m_lowResolution = false;
    bool m_debugSoftness = false;
    bool m_render = true;
    std::shared_ptr<Shader> m_depthShader;

    bool m_deviceChecked = false;
    std::shared_ptr<RenderTexture> m_renderTexture;
    Ref<SceneObject> m_depthCameraTransform;
    Ref<Camera> m_depthCamera;
    Ref<SceneObject> m_currentCameraTransform;
    Ref<Camera> m_currentCamera;
};

} // namespace Axle
