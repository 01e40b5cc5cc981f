#include "Code/Game/Debug/DepthDebugEffects.h"

#include "Code/Game/Rendering/RenderSoftParticleDepth.h"
#include "Engine/Gui/Gui.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Shader.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(DebugMainRenderBuffer, Component);
AXLE_REGISTER(DebugSoftParticleDepth, Component);

namespace {

/// The replacement draw reads the range from this global, which the soft particles' depth also writes.
constexpr std::string_view k_rangeName = "_CameraDepthRange";

} // namespace

void DepthDebugEffect::OnRenderImage(RenderTexture& source, RenderTexture* destination) {
    if (!m_postEffectsShader) {
        m_postEffectsShader = Shader::Find("Hidden/PostEffectsWexel");
    }
    m_postEffectsMaterial = CheckShaderAndCreateMaterial(m_postEffectsShader, m_postEffectsMaterial);
    if (m_postEffectsMaterial && m_bDebugDepth && BindDepth(*m_postEffectsMaterial)) {
        Graphics::Blit(source, destination, m_postEffectsMaterial.get(), DepthPass());
    } else {
        Graphics::Blit(source, destination);
    }
}

void DebugMainRenderBuffer::OnPreCull(Camera& camera) {
    if (!m_bDebugDepth) {
        return;
    }
    if (!m_depthShader) {
        m_depthShader = Shader::Find(RenderSoftParticleDepth::k_shaderName);
    }
    if (m_depthShader && m_depthShader->IsSupported()) {
        DrawDepth(camera);
    }
}

void DebugMainRenderBuffer::DrawDepth(const Camera& camera) {
    const int width = std::max(camera.PixelWidth(), 1);
    const int height = std::max(camera.PixelHeight(), 1);
    if (!m_depthTexture) {
        // Eight bits would band the near metres of a range of hundreds.
        const TextureFormat format =
            RenderTexture::IsFormatSupported(TextureFormat::RHalf) ? TextureFormat::RHalf : TextureFormat::Rgba8;
        m_depthTexture = RenderTexture::Create({.width = width, .height = height, .format = format, .depthBits = 16});
    }
    m_depthTexture->SetSize(width, height);
    if (!m_depthCamera) {
        m_depthCameraObject = SceneObject::Create(std::string(k_cameraName));
        m_depthCamera = m_depthCameraObject->Add<Camera>();
    }
    Camera& depth = *m_depthCamera;
    depth.CopyFrom(camera);
    depth.SetEnabled(false);
    depth.SetViewport({0.0f, 0.0f, 1.0f, 1.0f});
    depth.SetAspect(camera.Aspect());
    depth.SetBackground(k_white);
    depth.SetClearMode(ClearMode::SolidColour);
    depth.SetTargetTexture(m_depthTexture);
    const Transform& pose = camera.GetTransform();
    m_depthCameraObject->GetTransform().SetPose(pose.Position(), pose.Rotation());
    // The soft particles keep their own range; this draw spans the camera's.
    const std::optional<float> softRange = ShaderGlobals::GetFloat(k_rangeName);
    ShaderGlobals::SetFloat(k_rangeName, camera.FarPlane() - camera.NearPlane());
    depth.RenderWithShader(m_depthShader, "RenderType");
    if (softRange) {
        ShaderGlobals::SetFloat(k_rangeName, *softRange);
    }
}

bool DebugMainRenderBuffer::BindDepth(Material& material) {
    if (!m_depthTexture) {
        return false;
    }
    material.SetTexture(k_textureName, m_depthTexture);
    return true;
}

void DebugMainRenderBuffer::OnDisable() {
    if (m_depthCameraObject) {
        m_depthCameraObject->DestroyNow();
    }
    m_depthCameraObject = {};
    m_depthCamera = {};
    m_depthTexture.reset();
}

bool DebugSoftParticleDepth::BindDepth(Material& material) {
    const Ref<RenderSoftParticleDepth> soft = FindByType<RenderSoftParticleDepth>();
    m_missingDepth = !soft || !soft->IsEnabled() || !soft->Texture();
    if (m_missingDepth) {
        if (!m_toldNoDepth) {
            WexelCore::Log(std::string(k_noDepthMessage));
            m_toldNoDepth = true;
        }
        return false;
    }
    // Set on the material, so that a texture left in the global by a depth pass since switched off is not shown.
    material.SetTexture("_CameraDepthTexture", soft->Texture());
    return true;
}

void DebugSoftParticleDepth::OnUpdate() {
    if (m_bDebugDepth && m_missingDepth && Gui::IsFrameOpen()) {
        Gui::Window("Soft-particle depth", [] { Gui::Text(k_noDepthMessage); });
    }
}

} // namespace Axle
