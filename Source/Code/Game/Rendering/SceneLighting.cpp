/*
 * Publishes an environment's skybox and cubemaps to the renderer. Publish walks two parallel
 * lists, the member textures from Cubemaps() and the global names, and pairs them by index. A new
 * cubemap therefore needs an entry at the same place in both, and a higher k_cubemaps.
 */
#include "Code/Game/Rendering/SceneLighting.h"

#include "Engine/Render/Lighting.h"
#include "Engine/Render/Material.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(SceneLighting, Component);

namespace {

/// The global name of each cubemap, in the order of Cubemaps().
constexpr std::array<std::string_view, SceneLighting::k_cubemaps> k_globalNames{
    "_ShellReflectionCubemap",         "_ShellLightingCubemap",
    "_DiraReflectionCubemap",          "_DiraLightingCubemap",
    "_WheelReflectionCubemap",         "_WheelLightingCubemap",
    "_UndercarriageReflectionCubemap", "_UndercarriageLightingCubemap",
    "_CharacterReflectionCubemap",     "_CharacterLightingCubemap",
    "_FuelReflectionCubemap",          "_FuelLightingCubemap",
    "_MascotReflectionCubemap",        "_MascotLightingCubemap",
    "_WaterReflectionCubemap",         "_SpecularCubemap"};

} // namespace

std::array<const std::shared_ptr<Texture>*, SceneLighting::k_cubemaps> SceneLighting::Cubemaps() const {
    // Hands out pointers to the members, which avoids copying shared pointers every frame; they
    // are valid only as long as this component.
    return {&m_shellReflectionCubemap,         &m_shellLightingCubemap,
            &m_diraReflectionCubemap,          &m_diraLightingCubemap,
            &m_wheelReflectionCubemap,         &m_wheelLightingCubemap,
            &m_undercarriageReflectionCubemap, &m_undercarriageLightingCubemap,
            &m_characterReflectionCubemap,     &m_characterLightingCubemap,
            &m_fuelReflectionCubemap,          &m_fuelLightingCubemap,
            &m_mascotReflectionCubemap,        &m_mascotLightingCubemap,
            &m_waterReflectionCubemap,         &m_specularCubemap};
}

void SceneLighting::Publish() const {
    // Set only when it differs, since this runs every frame.
    if (m_skybox && RenderSettings::Skybox() != m_skybox) {
        RenderSettings::SetSkybox(m_skybox);
    }
    const auto cubemaps = Cubemaps();
    for (std::size_t i = 0; i < cubemaps.size(); ++i) {
        // An empty slot is skipped, so its global keeps whatever was set before.
        if (*cubemaps[i]) {
            ShaderGlobals::SetTexture(k_globalNames[i], *cubemaps[i]);
        }
    }
}

} // namespace Axle
