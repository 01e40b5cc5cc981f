/*
 * Clones object trees in two passes. CopyAll first makes an object or component for each original
 * and notes the pair in a map, then copies the fields through that map, so a field can be pointed
 * at a copy made later than its own. The copies are roots at this stage, and Copy moves its one
 * root under the wanted parent. Activation is a separate, later step through Awaken or AwakenAll.
 */
#include "Engine/Scene/Private/Lifecycle.h"
#include "Engine/Scene/Register.h"

namespace Axle {
namespace {

struct Copied {
    const Component* original;
    Component* copy;
};

std::unique_ptr<Component> MakeLike(const Component& original) {
    // For a polymorphic class typeid gives the class of the object itself, so the copy gets the
    // derived class although only a Component& is known here.
    const ClassInfo<Component>* info = ClassInfo<Component>::Find(typeid(original));
    if (!info || !info->create) {
        throw std::logic_error(TypeName(typeid(original)) + " on \"" + original.Owner().FullName() +
                               "\" cannot be copied: its class is not registered");
    }
    return info->create();
}

void CopyFields(const Copied& pair, const CopyMap& copies) {
    // Copying reads the original alone; the collector merely wants a mutable object to take addresses from.
    auto& original = const_cast<Component&>(*pair.original);
    const std::vector<Field> from = ClassInfo<Component>::FieldsOf(original);
    const std::vector<Field> to = ClassInfo<Component>::FieldsOf(*pair.copy);
    // Fields are paired by position, which relies on both lists coming from components of the same
    // class.
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
        to[i].copy(to[i].address, from[i].address, copies);
    }
}

void CollectOriginals(const SceneObject& object, std::vector<const SceneObject*>& into) {
    // A parent goes in ahead of its children, because CopyAll looks up the copy of the parent when
    // it makes a child. A with children B and C, where B holds D, is listed as A, B, D, C.
    into.push_back(&object);
    for (const SceneObject* child : object.ChildSpan()) {
        CollectOriginals(*child, into);
    }
}

} // namespace

SceneObject& Lifecycle::Copy(const SceneObject& original, SceneObject* parent) {
    if (parent && parent->m_template) {
        throw std::logic_error("A copy cannot be put inside the template \"" + parent->FullName() + "\"");
    }
    const SceneObject* const originals[] = {&original};
    SceneObject& root = *CopyAll(originals).front();
    // Made as a root, it moves under the parent only now, with its callbacks to come.
    if (parent) {
        root.Unlink();
        root.Link(parent);
    }
    return root;
}

// The originals are listed before anything is made, so that copying a subtree into itself copies it as it was.
// One map serves every tree, so that references between them point into the copies too.
std::vector<SceneObject*> Lifecycle::CopyAll(std::span<const SceneObject* const> trees) {
    std::vector<const SceneObject*> originals;
    for (const SceneObject* tree : trees) {
        CollectOriginals(*tree, originals);
    }
    CopyMap copies;
    std::vector<Copied> components;
    std::vector<SceneObject*> roots;
    try {
        for (const SceneObject* from : originals) {
            // The top of a listed tree becomes a root even if its original has a parent. Any other
            // object has its parent earlier in the list, so at() finds it.
            const bool isRoot = std::ranges::find(trees, from) != trees.end();
            SceneObject* under = isRoot ? nullptr : static_cast<SceneObject*>(copies.at(from->m_parent));
            SceneObject& copy = NewObject(from->m_name, under, false);
            if (isRoot) {
                // Noted as soon as it exists, so that the catch below can discard it if a later
                // step throws.
                roots.push_back(&copy);
            }
            copies.emplace(from, &copy);
            copy.m_tag = from->m_tag;
            copy.m_layer = from->m_layer;
            copy.m_activeSelf = from->m_activeSelf;
            copy.m_transform.SetLocalPosition(from->m_transform.LocalPosition());
            copy.m_transform.SetLocalRotation(from->m_transform.LocalRotation());
            copy.m_transform.SetLocalScale(from->m_transform.LocalScale());
            for (const Component* component : from->m_components) {
                std::unique_ptr<Component> made = MakeLike(*component);
                made->m_owner = &copy;
                components.push_back({component, made.get()});
                copies.emplace(component, made.get());
                copy.m_components.push_back(made.release());
            }
        }
        for (const Copied& pair : components) {
            CopyFields(pair, copies);
        }
    } catch (...) {
        // Each root takes its partly built subtree with it, and Discard runs no callbacks.
        for (SceneObject* root : roots) {
            Discard(*root);
        }
        throw;
    }
    // Registering waits until every field is copied, so a copy that fails halfway is never
    // registered.
    for (const Copied& pair : components) {
        Register(*pair.copy);
    }
    return roots;
}

Ref<SceneObject> Lifecycle::Awaken(SceneObject& copy) {
    // Callbacks may destroy the copy during Refresh. The Ref shows that, and the parent is then
    // neither read nor notified.
    const Ref<SceneObject> made = copy;
    Refresh(copy);
    if (SceneObject* parent = made ? copy.m_parent : nullptr) {
        parent->Notify(&Component::OnChildrenChanged);
    }
    return made;
}

void Lifecycle::AwakenAll(std::span<SceneObject* const> roots) {
    // Changes are gathered from all the roots before the single RunActivation, so its callbacks
    // cannot run between two roots.
    std::vector<SceneObject*> changed;
    for (SceneObject* root : roots) {
        if (root->m_activeSelf && !root->m_active && !root->m_destroyed && !root->m_parent) {
            CollectChanged(*root, true, changed);
        }
    }
    RunActivation(changed);
}

} // namespace Axle
