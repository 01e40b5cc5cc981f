#pragma once

#include "Engine/Scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Axle {

class Mesh;

/// Places templates under its object when it is created, from the quality level `m_minQualitySetting` up: first
/// those it references, then those named by path. For the opponent's copy of a part, the placed colliders can move
/// from the "Player" layers to the matching "Opponent" ones.
class PrefabLoader : public Component {
public:
    AXLE_FIELDS(m_previewMesh, m_previewRotation, m_prefabsToLoad, m_resourcesToLoad, m_switchToOpponentLayer,
                m_minQualitySetting)

    /// What a designer sees in place of the templates before they are placed; nothing at run time reads them.
    std::shared_ptr<Mesh> m_previewMesh;
    /// Degrees.
    Vec3 m_previewRotation{0.0f};
    std::vector<Ref<SceneObject>> m_prefabsToLoad;
    /// Paths with nothing behind them are skipped.
    std::vector<std::string> m_resourcesToLoad;
    bool m_switchToOpponentLayer = false;
    int m_minQualitySetting = 0;

protected:
    void OnCreate() override;

private:
    void Place(const SceneObject& prefab);
    static void SwitchToOpponentLayers(SceneObject& copy);
};

} // namespace Axle
