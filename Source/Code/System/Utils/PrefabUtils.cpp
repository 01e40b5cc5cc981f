/*
 * Makes copies of a template loaded by path: a single one, or a batch of inactive ones. Both
 * functions check their arguments before loading, load the template once and answer a failure with
 * an empty result.
 */
#include "Code/System/Utils/PrefabUtils.h"

#include "Engine/Scene/Resources.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

Ref<SceneObject> PrefabUtils::InstantiatePrefab(std::string_view prefabName, Ref<SceneObject> parent) {
    if (prefabName.empty()) {
        return {};
    }
    const Ref<SceneObject> prefab = Resources::LoadTemplate(prefabName);
    if (!prefab) {
        WexelCore::LogError(
            fmt::format("PrefabUtils::InstantiatePrefab - Could not load prefab resource {}", prefabName));
        return {};
    }
    const Ref<SceneObject> copy = prefab->Instantiate(Vec3(0.0f), k_noRotation);
    copy->SetName(prefab->Name());
    copy->SetParent(parent);
    // Local values are relative to the parent, so they are zeroed after parenting; set earlier,
    // they could be changed by the move to the new parent.
    copy->GetTransform().SetLocalPosition(Vec3(0.0f));
    copy->GetTransform().SetLocalRotation(k_noRotation);
    return copy;
}

std::optional<std::vector<Ref<SceneObject>>> PoolUtils::CreatePool(std::string_view prefabName, int poolSize,
                                                                   Ref<SceneObject> parent) {
    if (prefabName.empty()) {
        WexelCore::LogError("PoolUtils::CreatePool - Null prefab name supplied.");
        return std::nullopt;
    }
    // Also keeps a negative size away from the unsigned cast below, which would turn it into an
    // enormous reservation.
    if (poolSize <= 0) {
        WexelCore::LogError("PoolUtils::CreatePool - Zero pool size supplied.");
        return std::nullopt;
    }
    const Ref<SceneObject> prefab = Resources::LoadTemplate(prefabName);
    if (!prefab) {
        WexelCore::LogError(fmt::format("PoolUtils::CreatePool - Could not load prefab resource {}", prefabName));
        return std::nullopt;
    }
    std::vector<Ref<SceneObject>> pool;
    pool.reserve(static_cast<std::size_t>(poolSize));
    for (int index = 0; index < poolSize; ++index) {
        const Ref<SceneObject> copy = prefab->Instantiate(Vec3(0.0f), k_noRotation);
        copy->SetName(fmt::format("{}{}", prefab->Name(), index));
        // Copies are made at the world origin and stay there, whereas InstantiatePrefab moves its
        // copy to the parent's origin.
        copy->SetParent(parent, Keep::WorldPose);
        // Whoever takes a copy from the pool has to activate it.
        copy->SetActive(false);
        pool.push_back(copy);
    }
    return pool;
}

} // namespace Axle
