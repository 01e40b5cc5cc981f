/*
 * Renders scene depth from a camera that shadows the main one and publishes the texture and its
 * depth range for particle shaders. OnEnable rules out devices that should not run it, then starts
 * at once or leaves the checks to the first OnAfterFrame with a graphics device. A non-null render
 * texture marks a completed start, and each frame's work depends on it. Keyword pairs choose
 * between the soft and plain variants, and both halves of a pair change together. Disabling
 * removes camera and texture and restores the plain variant.
 */
#include "Code/Game/Rendering/RenderSoftParticleDepth.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Shader.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(RenderSoftParticleDepth, Component);

void RenderSoftParticleDepth::OnEnable() {
    if (Application::QualityLevel() == 0 || DeviceProfile::IsAndroid()) {
        WexelCore::Log("Soft particles have been disabled on this device.");
        SetEnabled(false);
        return;
    }
    // The renderer wakes at the start of the frame after the first camera appears, and the race camera is often that
    // camera: until then no format or shader can be asked about, so the materials keep their plain variant.
    m_deviceChecked = Graphics::IsAvailable();
    if (!m_deviceChecked) {
        SetOffKeywords();
        return;
    }
    CheckDeviceAndStart();
}

void RenderSoftParticleDepth::CheckDeviceAndStart() {
    if (!RenderTexture::IsFormatSupported(TextureFormat::RHalf)) {
        WexelCore::Log("Single channel render texture format is not supported");
        SetEnabled(false);
        return;
    }
    // An authored shader wins; the lookup by name is only for an empty field.
    if (!m_depthShader) {
        m_depthShader = Shader::Find(k_shaderName);
    }
    if (!m_depthShader) {
        WexelCore::Log("Depth shader does not exist.");
        SetEnabled(false);
        return;
    }
    if (!m_depthShader->IsSupported()) {
        WexelCore::Log("Depth shader is not supported.");
        SetEnabled(false);
        return;
    }
    // The size is taken from the display once and stays until the effect is disabled and enabled
    // again. At low resolution a 1281 by 1 display gives 640 by 1: the halves round down, and the
    // lower bound of 1 keeps a side from becoming 0.
    if (!m_renderTexture) {
        const int divisor = m_lowResolution ? 2 : 1;
        m_renderTexture = RenderTexture::Create({.width = std::max(Display::Width() / divisor, 1),
                                                 .height = std::max(Display::Height() / divisor, 1),
                                                 .format = TextureFormat::RHalf,
                                                 .depthBits = 16});
    }
    SetDebugKeywords();
    // Comes after every check, so materials turn to the soft variant only once there is a texture
    // for them.
    ShaderGlobals::EnableKeyword("USING_SOFT_PARTICLES");
    ShaderGlobals::DisableKeyword("NO_SOFT_PARTICLES");
}

void RenderSoftParticleDepth::SetDebugKeywords() const {
    if (m_debugSoftness) {
        ShaderGlobals::EnableKeyword("DEBUG_SOFT_PARTICLES");
        ShaderGlobals::DisableKeyword("NO_DEBUG_SOFT_PARTICLES");
    } else {
        ShaderGlobals::DisableKeyword("DEBUG_SOFT_PARTICLES");
        ShaderGlobals::EnableKeyword("NO_DEBUG_SOFT_PARTICLES");
    }
}

void RenderSoftParticleDepth::OnDisable() {
    if (m_depthCameraTransform) {
        m_depthCameraTransform->DestroyNow();
    }
    // The camera targets the texture released below, so both go together and the next enabling
    // builds a matching pair.
    m_depthCameraTransform = {};
    m_depthCamera = {};
    SetOffKeywords();
    m_renderTexture.reset();
}

// The debug pair is reset as well, so the debug view cannot outlast the effect.
void RenderSoftParticleDepth::SetOffKeywords() {
    ShaderGlobals::EnableKeyword("NO_SOFT_PARTICLES");
    ShaderGlobals::DisableKeyword("USING_SOFT_PARTICLES");
    ShaderGlobals::EnableKeyword("NO_DEBUG_SOFT_PARTICLES");
    ShaderGlobals::DisableKeyword("DEBUG_SOFT_PARTICLES");
}

void RenderSoftParticleDepth::MakeCamera(const Camera& current) {
    m_depthCameraTransform = SceneObject::Create(std::string(k_cameraName));
    m_depthCamera = m_depthCameraTransform->Add<Camera>();
    Camera& camera = *m_depthCamera;
    // The copy must come first, since the lines after it override parts of what it brings over.
    // The near plane is not overridden and stays that of the camera copied here.
    camera.CopyFrom(current);
    camera.SetEnabled(false);
    camera.SetFarPlane(m_softParticleFarClip);
    // Depth runs to 1 at the far plane, so white makes pixels where nothing is drawn read as
    // farthest away.
    camera.SetBackground(k_white);
    camera.SetClearMode(ClearMode::SolidColour);
    camera.SetTargetTexture(m_renderTexture);
    camera.SetCullingMask(m_layerMask);
    camera.SetDepth(-3.0f);
}

void RenderSoftParticleDepth::OnAfterFrame() {
    if (!m_deviceChecked && Graphics::IsAvailable()) {
        m_deviceChecked = true;
        CheckDeviceAndStart();
    }
    if (!m_renderTexture) {
        return;
    }
    // Asked for every frame, so a change of main camera is followed at once. The depth camera is
    // kept and only moved.
    m_currentCamera = Camera::Main();
    if (m_currentCamera) {
        m_currentCameraTransform = Ref<SceneObject>(&m_currentCamera->Owner());
    }
    if (!m_currentCamera || !m_currentCameraTransform) {
        return;
    }
    // Repeated each frame so that the debug flag can be changed while running.
    SetDebugKeywords();
    if (!m_depthCamera) {
        MakeCamera(*m_currentCamera);
    }
    const Transform& current = m_currentCameraTransform->GetTransform();
    m_depthCameraTransform->GetTransform().SetPose(current.Position(), current.Rotation());
    // Pose, field of view and aspect must all match the main camera, or the depth would not line
    // up with the pixels the particles cover.
    m_depthCamera->SetFieldOfView(m_currentCamera->FieldOfView());
    m_depthCamera->SetAspect(m_currentCamera->Aspect());
    // A frame that is not drawn (a simulation run ahead of the screen) needs no picture.
    if (m_render && Display::IsDrawing()) {
        m_depthCamera->RenderWithShader(m_depthShader, "RenderType");
    }
    // Published even when drawing is skipped; shaders then keep reading the last picture.
    ShaderGlobals::SetTexture("_CameraDepthTexture", m_renderTexture);
    // The span between the planes, not the far distance itself: a far plane of 30 and a near plane
    // of 0.5 give 29.5.
    ShaderGlobals::SetFloat("_CameraDepthRange", m_depthCamera->FarPlane() - m_depthCamera->NearPlane());
}

} // namespace Axle
