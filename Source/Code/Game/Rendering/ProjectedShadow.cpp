/*
 * Draws the casters in chosen layers into a square texture from a camera of its own and hands
 * texture, view matrix and scale to shaders as globals. Starting up needs a graphics device, so
 * OnEnable either starts at once or leaves the checks to OnAfterFrame. The render texture doubles
 * as the sign that start-up succeeded: while it is null, no camera is made and nothing is
 * published. After that each frame places the camera, draws if wanted and publishes, in that
 * order. Two opposite global keywords tell materials which variant to use, and they are switched
 * as a pair.
 */
#include "Code/Game/Rendering/ProjectedShadow.h"

#include "Code/Game/Game.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Lighting.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Shader.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(ProjectedShadow, Component);

namespace {

constexpr float k_near = 1.0f;
constexpr float k_far = 100.0f;
// Indexed by the value of ShadowResolution, so the order must follow the enum.
constexpr std::array<std::string_view, 4> k_resolutionNames{"Low", "Medium", "High", "VeryHigh"};

} // namespace

int ProjectedShadow::SizeOf(ShadowResolution resolution) {
    // Each step doubles the side: Low is 256, Medium 512, High 1024 and VeryHigh 256 << 3 = 2048.
    // This relies on the enum values running up from 0 without gaps.
    return 256 << static_cast<int>(resolution);
}

void ProjectedShadow::OnCreate() {
    if (Game::Exists()) {
        Game::SetProjectedShadow(Ref<ProjectedShadow>(*this));
    }
}

void ProjectedShadow::OnEnable() {
    // Until the renderer wakes (at the frame after the first camera appears) no shader can be asked about: the
    // ground keeps its unshadowed variant and the checks wait for the first frame that has a device.
    m_deviceChecked = Graphics::IsAvailable();
    if (!m_deviceChecked) {
        SetOffKeywords();
        return;
    }
    CheckDeviceAndStart();
}

void ProjectedShadow::CheckDeviceAndStart() {
    if (!RenderTexture::IsFormatSupported(TextureFormat::Rgba8)) {
        WexelCore::Log("Render texture format is not supported");
        SetEnabled(false);
        return;
    }
    m_shadowShader = Shader::Find(k_shaderName);
    if (!m_shadowShader) {
        WexelCore::Log("ProjectedShadow shader does not exist.");
        SetEnabled(false);
        return;
    }
    if (!m_shadowShader->IsSupported()) {
        WexelCore::Log("ProjectedShadow shader is not supported.");
        SetEnabled(false);
        return;
    }
    // Levels 0 to 2 replace the authored resolution, giving 512, 1024 or 2048 pixels a side;
    // another level keeps the authored one.
    switch (Application::QualityLevel()) {
    case 0: m_fshadowResolution = ShadowResolution::Medium; break;
    case 1: m_fshadowResolution = ShadowResolution::High; break;
    case 2: m_fshadowResolution = ShadowResolution::VeryHigh; break;
    default: break;
    }
    WexelCore::Log("Projected shadow resolution = " +
                   std::string(k_resolutionNames[static_cast<std::size_t>(m_fshadowResolution)]));
    m_rtSize = SizeOf(m_fshadowResolution);
    if (!m_renderTexture) {
        m_renderTexture = RenderTexture::Create(
            {.width = m_rtSize, .height = m_rtSize, .format = TextureFormat::Rgba8, .depthBits = 16});
    }
    m_thisLight = Owner().Find<Light>();
    // Reached only when the format and shader checks have passed, so the ground does not switch to
    // the shadowed variant without a texture to read.
    ShaderGlobals::DisableKeyword("NO_PROJECTED_SHADOW");
    ShaderGlobals::EnableKeyword("USING_PROJECTED_SHADOW");
    m_mainCamera = Camera::Main();
}

void ProjectedShadow::OnDisable() {
    if (m_tShadowCamera) {
        m_tShadowCamera->DestroyNow();
    }
    // The camera was bound to the current texture when it was made. Clearing both references makes
    // the next enabling build a new camera for its new texture.
    m_tShadowCamera = {};
    m_shadowCamera = {};
    SetOffKeywords();
    m_renderTexture.reset();
}

void ProjectedShadow::SetOffKeywords() {
    ShaderGlobals::DisableKeyword("USING_PROJECTED_SHADOW");
    ShaderGlobals::EnableKeyword("NO_PROJECTED_SHADOW");
}

void ProjectedShadow::OnAfterFrame() {
    if (!m_deviceChecked && Graphics::IsAvailable()) {
        m_deviceChecked = true;
        CheckDeviceAndStart();
    }
    // Covers both the wait for a device and a failed check.
    if (!m_renderTexture) {
        return;
    }
    // Looked up again only when the reference is empty, as when no camera existed at start-up.
    if (!m_mainCamera) {
        m_mainCamera = Camera::Main();
    }
    if (!m_shadowCamera) {
        MakeCamera();
    }
    PlaceCamera();
    // A frame that is not drawn (a simulation run ahead of the screen) needs no picture.
    if (m_render && Display::IsDrawing()) {
        m_shadowCamera->RenderWithShader(m_shadowShader, "RenderType");
    }
    Publish();
}

void ProjectedShadow::MakeCamera() {
    m_tShadowCamera = SceneObject::Create(std::string(k_cameraName));
    m_tShadowCamera->GetTransform().SetRotation(GetTransform().Rotation());
    m_shadowCamera = m_tShadowCamera->Add<Camera>();
    Camera& camera = *m_shadowCamera;
    // Kept disabled because OnAfterFrame draws it by hand with the replacement shader.
    camera.SetEnabled(false);
    camera.SetOrthographic(true);
    // Size, planes and layer mask are read here once; a later change to those fields takes effect
    // only when the camera is made again. The rotation, by contrast, is copied every frame.
    camera.SetOrthographicSize(m_fShadowSize);
    camera.SetAspect(1.0f);
    camera.SetNearPlane(k_near);
    camera.SetFarPlane(k_far);
    camera.SetBackground(k_white);
    camera.SetClearMode(ClearMode::SolidColour);
    camera.SetTargetTexture(m_renderTexture);
    camera.SetCullingMask(m_layerMask);
    camera.SetDepth(-2.0f);
}

void ProjectedShadow::PlaceCamera() {
    Transform& shadow = m_tShadowCamera->GetTransform();
    shadow.SetRotation(GetTransform().Rotation());
    if (!m_mainCamera) {
        return;
    }
    const Transform& main = m_mainCamera->GetTransform();
    Vec3 centre = main.Position() + main.Forward() * m_fShadowFocusDistance;
    const std::array<bool, 3> locks{m_bLockX, m_bLockY, m_bLockZ};
    // A locked axis takes its fixed world coordinate in place of the one ahead of the race camera.
    for (int axis = 0; axis < 3; ++axis) {
        if (locks[static_cast<std::size_t>(axis)]) {
            centre[axis] = m_vLockValues[axis];
        }
    }
    // Backs off half the far distance so that the focus lies mid-range, with room for casters on
    // both sides. With the race camera at the origin facing +z, the centre is (0, 0, 15); a light
    // pointing straight down then puts the shadow camera at (0, 50, 15).
    shadow.SetPosition(centre - shadow.Forward() * (m_shadowCamera->FarPlane() * 0.5f));
}

void ProjectedShadow::Publish() {
    ShaderGlobals::SetTexture("_ProjectedShadowTexture", m_renderTexture);
    ShaderGlobals::SetMatrix("_World2ProjectedShadowCamera", m_shadowCamera->ViewMatrix());
    // Sent as a reciprocal: the default size of 20 gives 0.05.
    ShaderGlobals::SetFloat("_ProjectedShadowOrthographicSize", 1.0f / m_shadowCamera->OrthographicSize());
    if (m_thisLight) {
        ShaderGlobals::SetFloat("_ProjectedShadowStrength", 0.0f);
    }
    ShaderGlobals::SetColour("_ProjectedShadowColour", k_white);
}

} // namespace Axle
