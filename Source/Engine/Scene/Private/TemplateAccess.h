#pragma once

#include "Engine/Scene/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>

namespace Axle {

/// What the template reader needs of SceneObject beyond its public surface. A template is a tree outside the scene:
/// nothing in it gets callbacks, it is never found by scene searches, and it lives until the World ends.
struct TemplateAccess {
    /// A new template node, the last child of the parent or a root template when the parent is null.
    static Ref<SceneObject> CreateNode(std::string name, SceneObject* parent);
    /// Attaches without any callback and sets the component's owner.
    static void Attach(SceneObject& node, std::unique_ptr<Component> component);
    /// Removes a component that a later layer of the template dropped.
    static void Detach(SceneObject& node, Component& component);
    /// Sets the flag alone; the copy takes it over and runs the callbacks.
    static void SetActiveSelf(SceneObject& node, bool active);
    /// Removes a child that a later layer of the template dropped, with its subtree.
    static void DestroyNode(SceneObject& node);

    /// A template whose children are the roots of "Name.scene.json". Throws SetupError for a missing or damaged
    /// scene. Written beside the template reader; World::LoadScene instantiates the children.
    static Ref<SceneObject> LoadScene(std::string_view name);
};

} // namespace Axle
