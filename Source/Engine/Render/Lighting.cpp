/*
 * Chooses the scene's sun and carries a Skybox component's authored sky into the shared
 * RenderSettings.
 */
#include "Engine/Render/Lighting.h"

#include "Engine/Render/Material.h"
#include "Engine/Render/Private/RenderSystem.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(Light, Component);
AXLE_REGISTER(Skybox, Component);

Ref<Light> Light::Sun() {
    Ref<Light> brightest;
    // The strict comparison keeps the first light found when two are equally bright.
    for (const Ref<Light>& light : FindAllByType<Light>()) {
        if (light->IsEnabled() && (!brightest || light->Intensity() > brightest->Intensity())) {
            brightest = light;
        }
    }
    return brightest;
}

void Light::OnEnable() {
    World::Use<RenderSystem>();
}

void Skybox::OnEnable() {
    // Starts from the current atmosphere, so the shadow plane, fade and colour, which a Skybox
    // does not author, keep their values.
    Atmosphere atmosphere = RenderSettings::GetAtmosphere();
    atmosphere.skyTop = m_skyTop;
    atmosphere.horizon = m_horizon;
    atmosphere.ground = m_ground;
    atmosphere.skyFill = m_skyFill;
    atmosphere.groundFill = m_groundFill;
    atmosphere.fog = m_fog;
    atmosphere.fogStart = m_fogStart;
    atmosphere.fogEnd = m_fogEnd;
    RenderSettings::SetAtmosphere(atmosphere);
    RenderSettings::SetSkybox(m_material);
}

void Skybox::OnDisable() {
    // Another skybox may have set its material since; that one is left in place.
    if (RenderSettings::Skybox() == m_material) {
        RenderSettings::SetSkybox(nullptr);
    }
}

} // namespace Axle
