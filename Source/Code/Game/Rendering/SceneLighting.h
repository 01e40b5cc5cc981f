/*
 * Declares the component that holds an environment's cubemaps and skybox and pushes them into
 * global render state. Both frame hooks lead to Publish, which reads the fields through
 * Cubemaps(). As the targets are global, two active instances would overwrite each other's values,
 * the last to publish winning.
 */
#pragma once

#include "Engine/Scene/Component.h"

#include <array>
#include <memory>

namespace Axle {

class Material;
class Texture;

/// An environment's lighting: its skybox and the cubemaps that the trucks', pickups' and water's materials reflect
/// and are lit by, published as shader globals every frame so that whatever the scene loads later sees them.
class SceneLighting : public Component {
public:
    AXLE_FIELDS(m_shellReflectionCubemap, m_shellLightingCubemap, m_diraReflectionCubemap, m_diraLightingCubemap,
                m_wheelReflectionCubemap, m_wheelLightingCubemap, m_undercarriageReflectionCubemap,
                m_undercarriageLightingCubemap, m_characterReflectionCubemap, m_characterLightingCubemap,
                m_fuelReflectionCubemap, m_fuelLightingCubemap, m_mascotReflectionCubemap, m_mascotLightingCubemap,
                m_waterReflectionCubemap, m_specularCubemap, m_skybox)

    static constexpr int k_cubemaps = 16;

    // Const because it changes render state and not the component, so repeating it does no harm.
    void Publish() const;

protected:
    void OnFirstFrame() override { Publish(); }
    void OnAfterFrame() override { Publish(); }

private:
    // The order must match the list of global names in the source file, as entries are paired by
    // position alone.
    std::array<const std::shared_ptr<Texture>*, k_cubemaps> Cubemaps() const;

    // Any of these may be left empty; Publish then leaves that global alone.
    std::shared_ptr<Texture> m_shellReflectionCubemap;
    std::shared_ptr<Texture> m_shellLightingCubemap;
    std::shared_ptr<Texture> m_diraReflectionCubemap;
    std::shared_ptr<Texture> m_diraLightingCubemap;
    std::shared_ptr<Texture> m_wheelReflectionCubemap;
    std::shared_ptr<Texture> m_wheelLightingCubemap;
    std::shared_ptr<Texture> m_undercarriageReflectionCubemap;
    std::shared_ptr<Texture> m_undercarriageLightingCubemap;
    std::shared_ptr<Texture> m_characterReflectionCubemap;
    std::shared_ptr<Texture> m_characterLightingCubemap;
    std::shared_ptr<Texture> m_fuelReflectionCubemap;
    std::shared_ptr<Texture> m_fuelLightingCubemap;
    std::shared_ptr<Texture> m_mascotReflectionCubemap;
    std::shared_ptr<Texture> m_mascotLightingCubemap;
    std::shared_ptr<Texture> m_waterReflectionCubemap;
    std::shared_ptr<Texture> m_specularCubemap;
    // When empty, the current skybox stays in place.
    std::shared_ptr<Material> m_skybox;
};

} // namespace Axle
