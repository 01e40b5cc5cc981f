#include "Code/Game/Debug/DepthDebugEffects.h"

#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(DebugMainRenderBuffer, Component);
AXLE_REGISTER(DebugSoftParticleDepth, Component);

void DepthDebugEffect::OnRenderImage(RenderTexture& source, RenderTexture* destination) {
    if (!m_postEffectsShader) {
        m_postEffectsShader = Shader::Find("Hidden/PostEffectsWexel");
    }
    m_postEffectsMaterial = CheckShaderAndCreateMaterial(m_postEffectsShader, m_postEffectsMaterial);
    if (m_postEffectsMaterial && m_bDebugDepth) {
        Graphics::Blit(source, destination, m_postEffectsMaterial.get(), DepthPass());
    } else {
        Graphics::Blit(source, destination);
    }
}

} // namespace Axle
