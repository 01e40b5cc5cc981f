#pragma once

#include "Engine/Scene/Component.h"

#include <string>

namespace Axle {

/// Stands for the game's object in the start-up scene: once the consent flow activates it, the game's scene is
/// loaded beside the start-up scene.
class MainSceneLoader : public Component {
public:
    AXLE_FIELDS(m_scene)

    std::string m_scene = "Main";

protected:
    void OnEnable() override;

private:
    bool m_loaded = false;
};

} // namespace Axle
