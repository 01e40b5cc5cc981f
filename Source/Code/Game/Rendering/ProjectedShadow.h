#pragma once

#include "Engine/Base/Colour.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Layers.h"

#include <memory>

namespace Axle {

class Camera;
class Light;
class RenderTexture;
class Shader;

/// The trucks' shadow: a hidden orthographic camera looks along the sun at the casting layers and draws them dark on
/// white into a square texture, which the ground's materials project back onto themselves. It follows the race
/// camera a little ahead of it.
class ProjectedShadow : public Component {
public:
    enum class ShadowResolution { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };

    AXLE_FIELDS(m_layerMask, m_fshadowResolution, m_shadowColor, m_fShadowFocusDistance, m_fShadowSize, m_bLockX,
                m_bLockY, m_bLockZ, m_vLockValues, m_render)

    static constexpr std::string_view k_cameraName = "ProjectedShadowCamera";
    static constexpr std::string_view k_shaderName = "Hidden/ProjectedShadowTextureReplacement";

    /// Pixels on a side for each resolution.
    static int SizeOf(ShadowResolution resolution);

    void DisableShadow() { m_render = false; }
    void EnableShadow() { m_render = true; }
    const Ref<Camera>& MainCamera() const { return m_mainCamera; }
    int TextureSize() const { return m_rtSize; }
    ShadowResolution Resolution() const { return m_fshadowResolution; }
    const std::shared_ptr<RenderTexture>& Texture() const { return m_renderTexture; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnAfterFrame() override;
    void OnDisable() override;

private:
    void CheckDeviceAndStart();
    static void SetOffKeywords();
    void MakeCamera();
    void PlaceCamera();
    void Publish();

    LayerMask m_layerMask;
    ShadowResolution m_fshadowResolution = ShadowResolution::High;
    /// Authored only: the shader's colour global is always white.
    Colour m_shadowColor = k_white;
    /// Metres in front of the race camera that the shadow camera centres on.
    float m_fShadowFocusDistance = 15.0f;
    /// Half the height of the shadow camera's view, in metres.
    float m_fShadowSize = 20.0f;
    bool m_bLockX = false;
    bool m_bLockY = false;
    bool m_bLockZ = false;
    Vec3 m_vLockValues{0.0f};
    bool m_render = true;

    Ref<Light> m_thisLight;
    Ref<SceneObject> m_tShadowCamera;
    Ref<Camera> m_shadowCamera;
    std::shared_ptr<RenderTexture> m_renderTexture;
    int m_rtSize = 0;
    std::shared_ptr<Shader> m_shadowShader;
    Ref<Camera> m_mainCamera;
    bool m_deviceChecked = false;
};

} // namespace Axle
