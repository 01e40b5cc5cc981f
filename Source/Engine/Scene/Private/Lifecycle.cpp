/*
 * Drives components through creation, enabling and disabling, and keeps the registry that searches
 * and application events walk. Refresh first settles the active flags of a whole subtree and then
 * runs the callbacks in one batch sorted by order; Attach does the same for a single component.
 * State flags are set before the callback they belong to, so a callback that re-enters these
 * methods finds them up to date. Register and Unregister raise a change count, by which Find knows
 * when to rebuild its cached candidates.
 */
#include "Engine/Scene/Private/Lifecycle.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Private/Scheduler.h"

namespace Axle {
namespace {

WorldLocal<Lifecycle*> g_lifecycle{nullptr};

// Compacting once holes are the majority keeps searches short at a linear cost spread over many removals.
constexpr std::size_t k_registrySlack = 64;

} // namespace

void Lifecycle::Call(Component& component, void (Component::*callback)()) {
    Console::Guarded([&] { (component.*callback)(); });
}

void Lifecycle::CollectSubtree(SceneObject& object, std::vector<SceneObject*>& into) {
    into.push_back(&object);
    for (SceneObject* child : object.ChildSpan()) {
        CollectSubtree(*child, into);
    }
}

// Orders count across all objects: a parent with orders 0 and 10 and a child with order 0 run as
// parent 0, child 0, parent 10.
std::vector<Component*> Lifecycle::ComponentsByOrder(std::span<SceneObject* const> objects) {
    std::vector<Component*> components;
    for (const SceneObject* object : objects) {
        std::ranges::copy(object->Components(), std::back_inserter(components));
    }
    std::ranges::stable_sort(components, {}, [](const Component* component) { return component->Order(); });
    return components;
}

Lifecycle::Lifecycle() {
    if (*g_lifecycle) {
        throw std::logic_error("Only one World may exist at a time");
    }
    *g_lifecycle = this;
}

Lifecycle::~Lifecycle() {
    // Cleared here rather than by the member's own destruction, so that Current() still answers
    // while the destroyed objects are freed.
    m_destroyed.clear();
    *g_lifecycle = nullptr;
}

Lifecycle& Lifecycle::Current() {
    if (!*g_lifecycle) {
        throw std::logic_error("There is no World");
    }
    return **g_lifecycle;
}

SceneObject& Lifecycle::NewObject(std::string name, SceneObject* parent, bool isTemplate) {
    if (parent && parent->m_destroyed) {
        throw std::logic_error("\"" + parent->Name() + "\" is destroyed and takes no children");
    }
    auto* object = new SceneObject();
    object->m_name = std::move(name);
    object->m_template = isTemplate;
    object->Link(parent);
    return *object;
}

void Lifecycle::Register(Component& component) {
    // Serials start at 1, which leaves 0 to mark a component that never had a place in the
    // registry; Unregister tests for it.
    component.m_serial = m_nextSerial++;
    component.m_indexInType = static_cast<std::uint32_t>(m_registry.size());
    m_registry.push_back(&component);
    ++m_registryChanges;
}

void Lifecycle::Unregister(Component& component) {
    if (component.m_serial == 0 || m_registry[component.m_indexInType] != &component) {
        return;
    }
    // A hole instead of an erase keeps the stored index of every other component valid.
    m_registry[component.m_indexInType] = nullptr;
    ++m_registryChanges;
    ++m_holes;
    // A registry of 1000 places is compacted at the 501st hole; a small one waits for at least 65
    // holes.
    if (m_holes > k_registrySlack && m_holes * 2 > m_registry.size()) {
        CompactRegistry();
    }
}

// Keeps the oldest-first order but moves components, so each index is written anew. Cached
// candidates hold pointers, not indices, and are unaffected.
void Lifecycle::CompactRegistry() {
    std::erase(m_registry, nullptr);
    for (std::size_t i = 0; i < m_registry.size(); ++i) {
        m_registry[i]->m_indexInType = static_cast<std::uint32_t>(i);
    }
    m_holes = 0;
}

void Lifecycle::Attach(SceneObject& object, std::unique_ptr<Component> component) {
    if (object.m_destroyed) {
        throw std::logic_error("\"" + object.Name() + "\" is destroyed and takes no components");
    }
    Component& added = *component;
    added.m_owner = &object;
    object.m_components.push_back(component.release());
    if (object.m_template) {
        return;
    }
    Register(added);
    if (object.m_active) {
        // Set before the call, so that an OnCreate that switches its object off and on again does
        // not run a second time. On an inactive object this is left to RunActivation.
        added.m_created = true;
        Call(added, &Component::OnCreate);
        Enable(added);
    }
}

void Lifecycle::Refresh(SceneObject& object) {
    const SceneObject* parent = object.m_parent;
    const bool active =
        !object.m_template && !object.m_destroyed && object.m_activeSelf && (!parent || parent->m_active);
    // Also the way out when a flag changes below an inactive parent: nothing becomes active, so no
    // callback runs.
    if (active == object.m_active) {
        return;
    }
    std::vector<SceneObject*> changed;
    // All flags of the subtree change before the first callback, so callbacks never see it half
    // switched.
    CollectChanged(object, active, changed);
    if (active) {
        RunActivation(changed);
    } else {
        RunDeactivation(changed);
    }
}

// Stops at a child whose own flag is off, since everything below it is inactive either way.
void Lifecycle::CollectChanged(SceneObject& object, bool active, std::vector<SceneObject*>& changed) {
    object.m_active = active;
    changed.push_back(&object);
    for (SceneObject* child : object.m_children) {
        // What is being destroyed may still go out, but never comes in.
        if (child->m_activeSelf && child->m_active != active && !(active && child->m_destroyed)) {
            CollectChanged(*child, active, changed);
        }
    }
}

// A callback may undo what the batch is doing, so each call first checks that its object is still active.
void Lifecycle::RunActivation(std::span<SceneObject* const> objects) {
    // Each component is created and enabled before the next one's turn, so one of lower order is
    // enabled before one of higher order is created.
    for (Component* component : ComponentsByOrder(objects)) {
        if (component->m_destroyed || !component->m_owner->m_active) {
            continue;
        }
        if (!component->m_created) {
            component->m_created = true;
            Call(*component, &Component::OnCreate);
        }
        Enable(*component);
    }
}

void Lifecycle::RunDeactivation(std::span<SceneObject* const> objects) {
    Scheduler& scheduler = Scheduler::Current();
    for (Component* component : ComponentsByOrder(objects)) {
        // An earlier callback of this batch may have activated the object again.
        if (component->m_owner->m_active) {
            continue;
        }
        Disable(*component);
        // Reached even when Disable returned early because the component was not running.
        scheduler.StopAll(*component);
    }
}

void Lifecycle::Enable(Component& component) {
    if (component.m_running || component.m_destroyed || !component.m_enabled || !component.m_created ||
        !component.m_owner->m_active) {
        return;
    }
    component.m_running = true;
    Call(component, &Component::OnEnable);
    // OnEnable may have disabled the component again; the scheduler must then not hear of it.
    if (component.m_running) {
        Scheduler::Current().Enabled(component);
    }
}

void Lifecycle::Disable(Component& component) {
    if (!component.m_running) {
        return;
    }
    // Cleared first, so that a Disable from within OnDisable returns at once and each enabling is
    // followed by at most one OnDisable.
    component.m_running = false;
    Call(component, &Component::OnDisable);
}

template <class Action>
void Lifecycle::ForEachActive(const Action& action) const {
    // A copy, because a callback may add components or trigger a compaction while the loop runs.
    // Components added meanwhile are not told.
    const std::vector<Component*> snapshot = m_registry;
    for (Component* component : snapshot) {
        // Whether the component is running plays no part, so a disabled one on an active object is
        // told too.
        if (component && component->m_created && !component->m_destroyed && component->m_owner->m_active) {
            Console::Guarded([&] { action(*component); });
        }
    }
}

void Lifecycle::TellPause(bool paused) {
    ForEachActive([paused](Component& component) { component.OnApplicationPause(paused); });
}

void Lifecycle::TellFocus(bool focused) {
    ForEachActive([focused](Component& component) { component.OnApplicationFocus(focused); });
}

void Lifecycle::TellQuit() {
    ForEachActive([](Component& component) { component.OnApplicationQuit(); });
}

std::vector<Component*> Lifecycle::Find(bool (*isWanted)(Component*), Inactive inactive) const {
    Candidates& candidates = m_candidates[isWanted];
    // A new entry has count 0 while the registry's starts at 1, so the first search for a kind
    // always fills its list.
    if (candidates.changes != m_registryChanges) {
        candidates.components.clear();
        for (Component* component : m_registry) {
            if (component && !component->m_destroyed && isWanted(component)) {
                candidates.components.push_back(component);
            }
        }
        candidates.changes = m_registryChanges;
    }
    std::vector<Component*> found;
    for (Component* component : candidates.components) {
        // These states can change without touching the registry, so they are tested on every
        // search and not cached.
        if (component->m_doomed || component->m_destroyed) {
            continue;
        }
        const SceneObject& owner = *component->m_owner;
        if ((inactive == Inactive::Skip && !owner.m_active) || owner.IsAwaitingDestruction()) {
            continue;
        }
        found.push_back(component);
    }
    return found;
}

} // namespace Axle
