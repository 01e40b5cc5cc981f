/*
 * Passes the template reader's changes on to Lifecycle and keeps templates apart from live
 * objects. Making or attaching something on a live object throws, while DestroyNode leaves a live
 * node alone.
 */
#include "Engine/Scene/Private/Lifecycle.h"
#include "Engine/Scene/Private/TemplateAccess.h"

namespace Axle {

Ref<SceneObject> TemplateAccess::CreateNode(std::string name, SceneObject* parent) {
    if (parent && !parent->m_template) {
        throw std::logic_error("A template node cannot be made inside the live object \"" + parent->FullName() + "\"");
    }
    return Lifecycle::Current().NewObject(std::move(name), parent, true);
}

void TemplateAccess::Attach(SceneObject& node, std::unique_ptr<Component> component) {
    if (!node.m_template) {
        throw std::logic_error("\"" + node.FullName() + "\" is no template");
    }
    Lifecycle::Current().Attach(node, std::move(component));
}

void TemplateAccess::Detach(SceneObject& node, Component& component) {
    // A component that belongs to another node is left as it is. Discard takes it off its owner's
    // list without calling OnDestroy.
    if (&component.Owner() == &node) {
        Lifecycle::Current().Discard(component);
    }
}

void TemplateAccess::SetActiveSelf(SceneObject& node, bool active) {
    node.m_activeSelf = active;
}

void TemplateAccess::DestroyNode(SceneObject& node) {
    if (node.m_template) {
        Lifecycle::Current().Discard(node);
    }
}

} // namespace Axle
