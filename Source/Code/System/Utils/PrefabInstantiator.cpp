/*
 * Places copies of the listed templates under its object, at most once, unless another instance
 * already stands for the same name and parent. OnCreate or a direct caller enters through
 * Instantiate, which checks for a like instance, places the copies, unloads unused assets and then
 * marks the object persistent.
 */
#include "Code/System/Utils/PrefabInstantiator.h"

#include "Engine/Scene/Register.h"
#include "Engine/Scene/Resources.h"

namespace Axle {

AXLE_REGISTER(PrefabInstantiator, Component);

void PrefabInstantiator::OnCreate() {
    if (m_instantiateOnCreate) {
        Instantiate();
    }
    EnumeratedBehaviour::OnCreate();
}

void PrefabInstantiator::Instantiate() {
    if (m_instantiated) {
        return;
    }
    // Set before the checks below, so a repeated call does nothing even after this one ended in
    // removal.
    m_instantiated = true;
    if (m_destroyIfAlreadyExists && LikeInstanceExists()) {
        Destroy();
        return;
    }
    // Reached with a like instance only when the flag above is off; with both flags on, just the
    // component goes and the object stays.
    if (m_destroyObjectIfAlreadyExists && LikeInstanceExists()) {
        Owner().Destroy();
        return;
    }
    PlacePrefabs();
    Resources::UnloadUnused();
    if (m_dontDestroyOnLoad) {
        Owner().MarkPersistent();
    }
}

bool PrefabInstantiator::LikeInstanceExists() const {
    const SceneObject& mine = Owner();
    return std::ranges::any_of(AllInstances(), [&](const PrefabInstantiator* other) {
        return other != this && other->Owner().Name() == mine.Name() && other->Owner().Parent() == mine.Parent();
    });
}

void PrefabInstantiator::PlacePrefabs() {
    const Ref<SceneObject> self = Owner();
    for (const std::string& path : m_prefabs) {
        if (path.empty() || self->FindChild(path)) {
            continue;
        }
        const Ref<SceneObject> prefab = Resources::LoadTemplate(path);
        if (!prefab) {
            // The authored lists name existing templates; a missing one has nothing to place.
            continue;
        }
        const Transform& place = self->GetTransform();
        const Ref<SceneObject> copy = prefab->Instantiate(place.Position(), place.Rotation());
        copy->SetName(prefab->Name());
        // The copy was made at this object's position and rotation, and keeping the world pose
        // leaves it there.
        copy->SetParent(self, Keep::WorldPose);
    }
}

} // namespace Axle
