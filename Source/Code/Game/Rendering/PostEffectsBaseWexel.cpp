/*
 * Backs image effects that draw with one shader, and holds the effect that copies a render texture
 * to the screen. After a camera has drawn, OnPostRender finds its shader if it has none, passes
 * shader and current material through the check and keeps what comes back. A null from the check
 * means there is nothing to draw with, so the blit is skipped.
 */
#include "Code/Game/Rendering/PostEffectsBaseWexel.h"

#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Shader.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(FinalBlitToScreen, Component);

std::string PostEffectsBaseWexel::EffectName() const {
    // typeid on the dereferenced this gives the derived class, so the log names the actual effect
    // and not this base.
    return Owner().Name() + " (" + TypeName(typeid(*this)) + ")";
}

std::shared_ptr<Material> PostEffectsBaseWexel::CheckShaderAndCreateMaterial(const std::shared_ptr<Shader>& shader,
                                                                             std::shared_ptr<Material> material) {
    if (!shader) {
        WexelCore::Log("Missing shader in " + EffectName());
        SetEnabled(false);
        return nullptr;
    }
    if (!shader->IsSupported()) {
        WexelCore::Log("The shader " + shader->Name() + " on effect " + EffectName() +
                       " is not supported on this platform!");
        SetEnabled(false);
        return nullptr;
    }
    // The check runs after each camera draw, so reusing the material avoids building a new one
    // every time.
    if (material && material->GetShader() == shader) {
        return material;
    }
    return std::make_shared<Material>(shader);
}

void FinalBlitToScreen::OnPostRender(Camera&) {
    if (!m_shader) {
        m_shader = Shader::Find("Hidden/PostEffectsWexel");
    }
    m_material = CheckShaderAndCreateMaterial(m_shader, m_material);
    if (m_material && m_rt) {
        Graphics::Blit(*m_rt, nullptr, m_material.get(), k_copyPass);
    }
}

} // namespace Axle
