#pragma once

#include "Engine/Scene/Component.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Axle {

/// The scene's objects and components from creation to destruction: their callbacks, the registry that searches by
/// type walk, and the memory of what was destroyed, which lasts until the end of the frame. One for each World.
///
/// Callbacks may change the tree in any way. Every batch of callbacks therefore works on a snapshot and checks, before
/// each call, that the call still fits; raw pointers in a snapshot stay valid because nothing is freed before
/// FreeDestroyed, which runs outside every callback.
class Lifecycle {
public:
    Lifecycle();
    ~Lifecycle();
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    /// The World's. Throws std::logic_error when there is none.
    static Lifecycle& Current();

    /// A new object, owned by its parent or by the list of roots.
    SceneObject& NewObject(std::string name, SceneObject* parent, bool isTemplate);
    std::vector<SceneObject*>& Roots() { return m_roots; }
    std::vector<SceneObject*>& TemplateRoots() { return m_templateRoots; }

    /// Copies a template or a live subtree; see SceneObject::Instantiate.
    SceneObject& Copy(const SceneObject& original, SceneObject* parent);
    /// Copies several trees as roots, with references between them remapped too. The copies wait inactive.
    std::vector<SceneObject*> CopyAll(std::span<const SceneObject* const> trees);
    /// Runs the callbacks of a new copy; empty when they destroyed it.
    Ref<SceneObject> Awaken(SceneObject& copy);
    /// Runs the callbacks of new roots as one activation, so that lower orders go first across all of them.
    void AwakenAll(std::span<SceneObject* const> roots);

    /// Adds a component to a live object; on an active one its creation and enable callbacks run.
    void Attach(SceneObject& object, std::unique_ptr<Component> component);
    /// Makes the component findable by type. Components of templates never are.
    void Register(Component& component);

    /// Brings m_active of the subtree in line with the flags and runs the callbacks of what changed.
    void Refresh(SceneObject& object);
    void Enable(Component& component);
    void Disable(Component& component);

    void Destroy(SceneObject& object, float delay);
    void Destroy(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    /// Without callbacks: for templates, and for copies that failed half-way.
    void Discard(SceneObject& object);
    void Discard(Component& component);
    /// Destroys what was marked and whose delay has run out.
    void RunDeferredDestroys();
    /// Destroys every live object, then every template.
    void DestroyAll();
    bool HasDestroyed() const { return !m_destroyed.empty(); }
    /// Frees what was destroyed. Lists that point at it must have been swept first.
    void FreeDestroyed();
    /// True when something destroyed since the last FreeDestroyed is still on a per-frame list.
    bool IsAnyDestroyedListed() const;

    std::vector<Component*> Find(bool (*isWanted)(Component*), Inactive inactive) const;
    /// Tell each created component of an active object, oldest first.
    void TellPause(bool paused);
    void TellFocus(bool focused);
    void TellQuit();

private:
    /// Guarded: a callback's exception is logged.
    static void Call(Component& component, void (Component::*callback)());
    /// Pre-order, so that parents come before their children.
    static void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& into);
    /// A stable sort, so that equal orders keep the order of the tree.
    static std::vector<Component*> ComponentsByOrder(std::span<SceneObject* const> objects);
    void CollectChanged(SceneObject& object, bool active, std::vector<SceneObject*>& changed);
    void RunActivation(std::span<SceneObject* const> objects);
    void RunDeactivation(std::span<SceneObject* const> objects);
    void RunDestroyCallbacks(SceneObject& object);
    void Retire(SceneObject& object);
    void Retire(Component& component);
    void Unregister(Component& component);
    void CompactRegistry();
    template <class Action>
    void ForEachActive(const Action& action) const;

    std::vector<SceneObject*> m_roots;
    std::vector<SceneObject*> m_templateRoots;
    // Oldest first, with holes where components left; m_indexInType is a component's place.
    std::vector<Component*> m_registry;
    std::size_t m_holes = 0;
    /// Counts the registry's changes, so that a search knows when its candidates are stale.
    std::uint64_t m_registryChanges = 1;
    /// For each kind searched for, the registered components of that kind in registry order, as of a count of
    /// changes. Searches run several times a frame over thousands of components, while the registry changes only when
    /// things come and go; whether a component is wanted cannot change while it is registered.
    struct Candidates {
        std::uint64_t changes = 0;
        std::vector<Component*> components;
    };
    mutable std::unordered_map<bool (*)(Component*), Candidates> m_candidates;
    std::uint64_t m_nextSerial = 1;

    struct Doomed {
        Ref<SceneObject> object;
        Ref<Component> component;
        double due;
    };
    std::vector<Doomed> m_doomed;
    std::vector<std::unique_ptr<Object>> m_destroyed;
};

} // namespace Axle
