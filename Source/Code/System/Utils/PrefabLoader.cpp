/*
 * Copies templates onto its object at creation if the quality level reaches the minimum. OnCreate
 * hands each template it obtains to Place, which sets the copy's pose, parent and scale and, when
 * asked, passes it on to SwitchToOpponentLayers.
 */
#include "Code/System/Utils/PrefabLoader.h"

#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Resources.h"

namespace Axle {

AXLE_REGISTER(PrefabLoader, Component);

namespace {

constexpr std::string_view k_playerLayerWord = "Player";
constexpr std::string_view k_opponentLayerWord = "Opponent";

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // word is not replaced again. The searched word must not be empty, or the loop would never
    // end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

} // namespace

void PrefabLoader::OnCreate() {
    if (Application::QualityLevel() < m_minQualitySetting) {
        return;
    }
    for (const Ref<SceneObject>& prefab : m_prefabsToLoad) {
        if (prefab) {
            Place(*prefab);
        }
    }
    for (const std::string& path : m_resourcesToLoad) {
        if (const Ref<SceneObject> prefab = Resources::LoadTemplate(path)) {
            Place(*prefab);
        }
    }
}

void PrefabLoader::Place(const SceneObject& prefab) {
    const Transform& place = GetTransform();
    const Ref<SceneObject> copy = prefab.Instantiate(place.Position(), place.Rotation());
    if (!copy) {
        return;
    }
    copy->SetParent(Owner(), Keep::WorldPose);
    // Done after parenting, which can change the local scale to preserve the world pose. The copy
    // ends up with its parent's scale, and the template's own root scale is dropped.
    copy->GetTransform().SetLocalScale(Vec3(1.0f));
    if (m_switchToOpponentLayer) {
        SwitchToOpponentLayers(*copy);
    }
}

void PrefabLoader::SwitchToOpponentLayers(SceneObject& copy) {
    // Only objects that collide change layers; the others keep theirs.
    for (const Ref<Collider2D>& collider : copy.FindAllInChildren<Collider2D>()) {
        SceneObject& object = collider->Owner();
        const std::string& layerName = Layers::Name(object.Layer());
        if (layerName.find(k_playerLayerWord) == std::string::npos) {
            continue;
        }
        // A layer called "PlayerParts" would become "OpponentParts"; if no layer has the new name,
        // the object keeps its present one.
        if (const std::optional<int> opponent =
                Layers::Find(ReplaceAll(layerName, k_playerLayerWord, k_opponentLayerWord))) {
            object.SetLayer(*opponent);
        }
    }
}

} // namespace Axle
