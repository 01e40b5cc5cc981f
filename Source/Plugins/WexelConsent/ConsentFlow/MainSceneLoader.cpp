/*
 * Loads the scene on the first enabling only; m_loaded stops later enablings from loading it
 * again.
 */
#include "Plugins/WexelConsent/ConsentFlow/MainSceneLoader.h"

#include "Engine/Scene/Register.h"
#include "Engine/Scene/World.h"

namespace Axle {

AXLE_REGISTER(MainSceneLoader, Component);

void MainSceneLoader::OnEnable() {
    if (!m_loaded) {
        m_loaded = true;
        World::LoadScene(m_scene, SceneLoad::Additive);
    }
}

} // namespace Axle
