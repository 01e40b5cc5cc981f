/*
 * Shows a depth texture in place of the camera's image, or copies the image when no depth can be
 * bound. The base class owns the shader, the material and the blit; a subclass supplies the
 * texture and the pass number. The soft-particle view also records that its depth is missing, and
 * its update turns that into a window.
 */
#include "Code/Game/Debug/DepthDebugEffects.h"

#include "Code/Game/Rendering/RenderSoftParticleDepth.h"
#include "Engine/Gui/Gui.h"
#include "Engine/Render/Camera.h"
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

void DepthDebugEffect::OnRenderImage(RenderTexture& source, RenderTexture* destination) {
    if (!m_postEffectsShader) {
        m_postEffectsShader = Shader::Find("Hidden/PostEffectsWexel");
    }
    m_postEffectsMaterial = CheckShaderAndCreateMaterial(m_postEffectsShader, m_postEffectsMaterial);
    // BindDepth is tested last, so it runs only with a material and the view switched on.
    if (m_postEffectsMaterial && m_bDebugDepth && BindDepth(*m_postEffectsMaterial)) {
        Graphics::Blit(source, destination, m_postEffectsMaterial.get(), DepthPass());
    } else {
        Graphics::Blit(source, destination);
    }
}

bool DebugMainRenderBuffer::BindDepth(Material& material) {
    const Ref<Camera> camera = Owner().Find<Camera>();
    if (!camera || !camera->DepthTexture()) {
        return false;
    }
    material.SetTexture(Camera::k_depthTextureName, camera->DepthTexture());
    return true;
}

bool DebugSoftParticleDepth::BindDepth(Material& material) {
    const Ref<RenderSoftParticleDepth> soft = FindByType<RenderSoftParticleDepth>();
    m_missingDepth = !soft || !soft->IsEnabled() || !soft->Texture();
    if (m_missingDepth) {
        // The flag is not reset when depth returns, so a component logs this once however often
        // depth comes and goes.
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
    // m_missingDepth keeps its last value while the view is off, hence the test of m_bDebugDepth
    // beside it.
    if (m_bDebugDepth && m_missingDepth && Gui::IsFrameOpen()) {
        Gui::Window("Soft-particle depth", [] { Gui::Text(k_noDepthMessage); });
    }
}

} // namespace Axle
