#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Base/Value.h"
#include "Engine/Scene/Transform.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <span>
#include <typeinfo>
#include <unordered_map>

namespace Axle {

class Component;

namespace Detail {

/// dynamic_cast<T*>, remembered for each concrete type. A cast walks the class tree and compares type names, and the
/// layout, the contact callbacks and the searches of the tree ask for components many times a frame.
template <class T, class C>
T* CastComponent(C* component) {
    // Where the T lies in an object of each concrete type, as a byte offset from its component part, or k_none. The
    // answer depends on the types alone, so it holds for every World; one table a thread needs no lock.
    constexpr std::ptrdiff_t k_none = std::numeric_limits<std::ptrdiff_t>::min();
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    if (!component) {
        return nullptr;
    }
    const std::type_info* type = &typeid(*component);
    const auto [known, added] = offsets.try_emplace(type, k_none);
    if (added) {
        T* cast = dynamic_cast<T*>(component);
        known->second = cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component) : k_none;
        return cast;
    }
    return known->second == k_none ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(component) + known->second);
}

} // namespace Detail

enum class Inactive { Skip, Include };
/// What stays the same when an object gets a new parent.
enum class Keep { WorldPose, LocalPose };

/// A named node of the scene with a transform, components and children. The World owns it.
///
/// A template is the same kind of tree outside the scene: it can be read and copied, but gets no callbacks.
class SceneObject final : public Object {
public:
    /// A new active object, at its parent's origin or the world's.
    static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = {});
    /// The first active object with this name, or at this path of names ("Truck/Body"), depth first.
    static Ref<SceneObject> FindActive(std::string_view path);
    static std::vector<Ref<SceneObject>> FindTagged(std::string_view tag);

    ~SceneObject() override;

    /// Copies this template or live subtree with its declared fields, local pose and name. References inside the
    /// subtree point into the copy. The copy's creation and enable callbacks run before this returns.
    Ref<SceneObject> Instantiate(Ref<SceneObject> parent = {}) const;
    Ref<SceneObject> Instantiate(Vec3 position, Quat rotation, Ref<SceneObject> parent = {}) const;

    /// Destroys the subtree at the end of the frame, or of the first frame after the delay in game seconds.
    void Destroy(float delay = 0.0f);
    /// Runs the callbacks and empties every Ref now. The memory stays until the end of the frame.
    void DestroyNow();
    bool IsAwaitingDestruction() const;

    /// Spares this root object when a scene is loaded. Has no effect while it has a parent.
    void MarkPersistent() { m_persistent = true; }
    bool IsPersistent() const { return m_persistent; }
    bool IsTemplate() const { return m_template; }

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// The names from the root down, joined by "/".
    std::string FullName() const;
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    int Layer() const { return m_layer; }
    void SetLayer(int layer);

    bool IsActiveSelf() const { return m_activeSelf; }
    /// Active itself, with every ancestor active.
    bool IsActive() const { return m_active; }
    /// Runs the callbacks of the subtree at once. Deactivating ends its routines.
    void SetActive(bool active);

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    Ref<SceneObject> Parent() const { return m_parent; }
    Ref<SceneObject> Root();
    /// Becomes the parent's last child; a root when the parent is empty. Naming the present parent changes nothing.
    void SetParent(Ref<SceneObject> parent, Keep keep = Keep::WorldPose);
    /// True for the ancestor itself too.
    bool IsInside(const SceneObject& ancestor) const;
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    /// Empty when out of range.
    Ref<SceneObject> Child(int index) const;
    /// A copy, safe to walk while the tree changes.
    std::vector<Ref<SceneObject>> Children() const;
    /// The children without a copy, for walks that change nothing.
    std::span<SceneObject* const> ChildSpan() const { return m_children; }
    /// The child with this name, or the descendant at this path of names, active or not.
    Ref<SceneObject> FindChild(std::string_view path) const;
    int SiblingIndex() const;
    /// The index is clamped.
    void SetSiblingIndex(int index);

    /// On an active object the component's creation and enable callbacks run before this returns.
    template <class T>
    Ref<T> Add() {
        auto component = std::make_unique<T>();
        const Ref<T> added = component.get();
        Attach(std::move(component));
        return added;
    }
    void Attach(std::unique_ptr<Component> component);
    std::span<Component* const> Components() const { return m_components; }

    /// The first component that is a T. To find one by an interface that is no Component, use FindInterface.
    template <class T>
    Ref<T> Find() const {
        return FindInterface<T>();
    }
    template <class T>
    T* FindInterface() const;
    template <class T>
    std::vector<Ref<T>> FindAll() const;
    /// Searches this object, then its descendants depth first.
    template <class T>
    Ref<T> FindInChildren(Inactive inactive = Inactive::Skip) const;
    template <class T>
    std::vector<Ref<T>> FindAllInChildren(Inactive inactive = Inactive::Skip) const;
    /// Searches this object, then its ancestors, active or not.
    template <class T>
    Ref<T> FindInParents() const;

    /// Calls the declared method of this name on each component that has one. Answers whether any had.
    bool Send(std::string_view method, const Value& argument = {});
    /// Sends to this object and its active descendants.
    bool Broadcast(std::string_view method, const Value& argument = {});

private:
    friend class Component;
    friend class Lifecycle;
    friend class Transform;
    friend struct TemplateAccess;

    SceneObject() = default;

    void Link(SceneObject* parent);
    void Unlink();
    void Notify(void (Component::*callback)());
    /// Tells the subtree that it moved, and the parents that their children changed.
    void TellMoved(SceneObject* formerParent);
    std::vector<SceneObject*>& Siblings() const;

    /// Visits the subtree depth first until the visitor answers true.
    template <class Visitor>
    bool Search(Inactive inactive, const Visitor& visit) const {
        if (visit(*this)) {
            return true;
        }
        return std::ranges::any_of(m_children, [&](const SceneObject* child) {
            return (child->m_activeSelf || inactive == Inactive::Include) && child->Search(inactive, visit);
        });
    }

    std::string m_name;
    std::string m_tag;
    Transform m_transform{*this};
    SceneObject* m_parent = nullptr;
    std::vector<SceneObject*> m_children;
    std::vector<Component*> m_components;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_active = false;
    bool m_template = false;
    bool m_persistent = false;
    bool m_doomed = false;
    bool m_destroyed = false;
};

template <class T>
T* SceneObject::FindInterface() const {
    for (Component* component : m_components) {
        if (T* found = Detail::CastComponent<T>(component)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<Ref<T>> SceneObject::FindAll() const {
    std::vector<Ref<T>> all;
    for (Component* component : m_components) {
        if (T* found = Detail::CastComponent<T>(component)) {
            all.emplace_back(found);
        }
    }
    return all;
}

template <class T>
Ref<T> SceneObject::FindInChildren(Inactive inactive) const {
    T* found = nullptr;
    Search(inactive, [&](const SceneObject& object) { return (found = object.FindInterface<T>()) != nullptr; });
    return found;
}

template <class T>
std::vector<Ref<T>> SceneObject::FindAllInChildren(Inactive inactive) const {
    std::vector<Ref<T>> all;
    Search(inactive, [&](const SceneObject& object) {
        std::ranges::copy(object.FindAll<T>(), std::back_inserter(all));
        return false;
    });
    return all;
}

template <class T>
Ref<T> SceneObject::FindInParents() const {
    for (const SceneObject* object = this; object; object = object->m_parent) {
        if (T* found = object->FindInterface<T>()) {
            return found;
        }
    }
    return {};
}

} // namespace Axle
