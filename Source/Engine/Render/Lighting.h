#pragma once

#include "Engine/Base/Colour.h"
#include "Engine/Scene/Component.h"

#include <memory>

namespace Axle {

class Material;

enum class LightKind { Directional };

/// The sun: a directional light that shines along its object's forward axis (+z). The brightest enabled one lights
/// the scene and casts the planar shadow.
class Light : public Component {
public:
    AXLE_FIELDS(m_kind, m_colour, m_intensity, m_shadows, m_shadowStrength)

    /// The light that lights the scene now, or empty.
    static Ref<Light> Sun();

    LightKind Kind() const { return m_kind; }
    Colour GetColour() const { return m_colour; }
    void SetColour(Colour colour) { m_colour = colour; }
    float Intensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }
    bool CastsShadows() const { return m_shadows; }
    void SetCastsShadows(bool casts) { m_shadows = casts; }
    /// How dark the shadow under objects is, 0..1.
    float ShadowStrength() const { return m_shadowStrength; }

protected:
    void OnEnable() override;

private:
    LightKind m_kind = LightKind::Directional;
    Colour m_colour{1.0f, 0.93f, 0.80f, 1.0f};
    float m_intensity = 1.0f;
    bool m_shadows = true;
    float m_shadowStrength = 0.55f;
};

/// The scene's sky: the colours that clear the frame, light what the sun does not reach (a fill from above, a
/// bounce from below) and fog the distance, so that far things fade into the horizon.
struct Atmosphere {
    Colour skyTop{0.33f, 0.58f, 0.90f, 1.0f};
    Colour horizon{0.72f, 0.85f, 0.96f, 1.0f};
    Colour ground{0.55f, 0.50f, 0.42f, 1.0f};
    /// Ambient light from the sky and from the ground, multiplied into every lit surface.
    Colour skyFill{0.46f, 0.58f, 0.78f, 1.0f};
    Colour groundFill{0.36f, 0.30f, 0.24f, 1.0f};
    /// Fog: nothing before start, the horizon colour entirely at end (world units from the camera).
    bool fog = true;
    float fogStart = 25.0f;
    float fogEnd = 160.0f;
    /// The shadow of the sun's casters falls on the plane y = shadowPlane, darkest where they touch it and fading
    /// over `shadowFade` metres of height.
    float shadowPlane = 0.0f;
    float shadowFade = 3.0f;
    Colour shadowColour{0.12f, 0.10f, 0.20f, 1.0f};
};

namespace RenderSettings {

const Atmosphere& GetAtmosphere();
void SetAtmosphere(const Atmosphere& atmosphere);
/// Drawn behind everything by cameras that clear to the skybox; null draws the atmosphere's gradient.
const std::shared_ptr<Material>& Skybox();
void SetSkybox(std::shared_ptr<Material> material);
/// Publishes the atmosphere and this sun as the shader globals that lit materials read ("_SunDirection",
/// "_SunColour", "_SkyFill", "_GroundFill", "_FogColour", "_FogParams", "_SkyTop", "_Horizon", "_GroundColour",
/// "_ShadowPlane", "_ShadowColour"). `towardSun` is a unit vector; a strength of 0 casts no shadow.
void PublishGlobals(Vec3 towardSun, Colour sunColour, float shadowStrength);

} // namespace RenderSettings

/// Puts its sky into RenderSettings while it is enabled: the way a scene authors its atmosphere.
class Skybox : public Component {
public:
    AXLE_FIELDS(m_material, m_skyTop, m_horizon, m_ground, m_skyFill, m_groundFill, m_fog, m_fogStart, m_fogEnd)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> m_material;
    Colour m_skyTop = Atmosphere{}.skyTop;
    Colour m_horizon = Atmosphere{}.horizon;
    Colour m_ground = Atmosphere{}.ground;
    Colour m_skyFill = Atmosphere{}.skyFill;
    Colour m_groundFill = Atmosphere{}.groundFill;
    bool m_fog = true;
    float m_fogStart = Atmosphere{}.fogStart;
    float m_fogEnd = Atmosphere{}.fogEnd;
};

} // namespace Axle
