/*
 * Holds the atmosphere and skybox, and copies the atmosphere with the sun's values into shader
 * globals. A change made by a setter reaches shaders at the next PublishGlobals, not at once.
 */
#include "Engine/Base/WorldLocal.h"
#include "Engine/Render/Lighting.h"
#include "Engine/Render/Material.h"

namespace Axle::RenderSettings {
namespace {

struct Settings {
    Atmosphere atmosphere;
    std::shared_ptr<Material> skybox;
};
WorldLocal<Settings> g_settings;

} // namespace

// Refers to the live settings, so a kept reference shows what a later SetAtmosphere assigns.
const Atmosphere& GetAtmosphere() {
    return g_settings->atmosphere;
}

void SetAtmosphere(const Atmosphere& atmosphere) {
    g_settings->atmosphere = atmosphere;
}

const std::shared_ptr<Material>& Skybox() {
    return g_settings->skybox;
}

void SetSkybox(std::shared_ptr<Material> material) {
    g_settings->skybox = std::move(material);
}

void PublishGlobals(Vec3 towardSun, Colour sunColour, float shadowStrength) {
    const Atmosphere& sky = g_settings->atmosphere;
    ShaderGlobals::SetVector("_SunDirection", Vec4(towardSun, 0.0f));
    ShaderGlobals::SetColour("_SunColour", sunColour);
    ShaderGlobals::SetColour("_SkyFill", sky.skyFill);
    ShaderGlobals::SetColour("_GroundFill", sky.groundFill);
    ShaderGlobals::SetColour("_FogColour", sky.horizon);
    // The floor avoids dividing by zero or a negative span when the end is not beyond the start.
    // Fog from 50 to 250 gives a span of 200 and publishes 0.005, so shaders multiply instead of
    // dividing.
    const float span = std::max(sky.fogEnd - sky.fogStart, 0.001f);
    ShaderGlobals::SetVector("_FogParams", Vec4(sky.fogStart, 1.0f / span, sky.fog ? 1.0f : 0.0f, 0.0f));
    ShaderGlobals::SetColour("_SkyTop", sky.skyTop);
    ShaderGlobals::SetColour("_Horizon", sky.horizon);
    ShaderGlobals::SetColour("_GroundColour", sky.ground);
    ShaderGlobals::SetVector("_ShadowPlane", Vec4(sky.shadowPlane, shadowStrength, sky.shadowFade, 0.0f));
    ShaderGlobals::SetColour("_ShadowColour", sky.shadowColour);
}

} // namespace Axle::RenderSettings
