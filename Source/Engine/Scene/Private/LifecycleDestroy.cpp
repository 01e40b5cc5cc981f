/*
 * Takes objects and components out of the scene in stages. Destroy only queues a request with a
 * due time, and RunDeferredDestroys passes those that are due to DestroyNow, which runs the
 * callbacks and then retires. Retire hands ownership to m_destroyed, so pointers stay readable
 * until FreeDestroyed. Discard goes straight to Retire without OnDestroy.
 */
#include "Engine/Scene/Private/Clock.h"
#include "Engine/Scene/Private/Lifecycle.h"
#include "Engine/Scene/Private/Scheduler.h"

// Destruction: at the end of the frame, at once, or without callbacks for templates.
namespace Axle {

void Lifecycle::Destroy(SceneObject& object, float delay) {
    if (object.m_template) {
        throw std::logic_error("Templates live as long as the World");
    }
    // With a real delay the flag stays off, since the object lives on until then. A negative delay
    // counts as zero.
    if (delay <= 0.0f) {
        object.m_doomed = true;
    }
    m_doomed.push_back({object, {}, Clock::Current().now + std::max(delay, 0.0f)});
}

void Lifecycle::Destroy(Component& component) {
    if (component.m_owner->m_template) {
        throw std::logic_error("Templates live as long as the World");
    }
    component.m_doomed = true;
    m_doomed.push_back({{}, component, Clock::Current().now});
}

void Lifecycle::RunDeferredDestroys() {
    const double now = Clock::Current().now;
    // Destroying may ask for more destruction, which joins this pass.
    for (std::size_t i = 0; i < m_doomed.size(); ++i) {
        if (m_doomed[i].due > now + Clock::k_waitTolerance) {
            continue;
        }
        // Copied and marked before the call, because destroying may append to m_doomed and move
        // its entries. The due of -1 is what the erase at the end looks for.
        const Doomed doomed = m_doomed[i];
        m_doomed[i].due = -1.0;
        // An object or component that has gone since the request resolves to null, and its entry
        // is just dropped.
        if (SceneObject* object = doomed.object.Get()) {
            DestroyNow(*object);
        } else if (Component* component = doomed.component.Get()) {
            DestroyNow(*component);
        }
    }
    std::erase_if(m_doomed, [](const Doomed& doomed) { return doomed.due < 0.0; });
}

void Lifecycle::DestroyNow(SceneObject& object) {
    if (object.m_destroyed) {
        return;
    }
    if (object.m_template) {
        Discard(object);
        return;
    }
    // Noted before Unlink cuts the tie. If a callback destroys the parent, m_destroyed still holds
    // its memory, so its flag can be read below.
    SceneObject* parent = object.m_parent;
    RunDestroyCallbacks(object);
    object.Unlink();
    Retire(object);
    if (parent && !parent->m_destroyed) {
        parent->Notify(&Component::OnChildrenChanged);
    }
}

void Lifecycle::RunDestroyCallbacks(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    // The whole subtree is marked before any callback runs, so a callback that calls DestroyNow on
    // one of these nodes returns at once.
    for (SceneObject* node : subtree) {
        node->m_destroyed = true;
        node->m_doomed = true;
    }
    Refresh(object);
    for (Component* component : ComponentsByOrder(subtree)) {
        // An earlier OnDestroy in this loop may have destroyed this component already, and it must
        // not get a second one.
        if (!component->m_destroyed) {
            component->m_destroyed = true;
            component->m_doomed = true;
            if (component->m_created) {
                Call(*component, &Component::OnDestroy);
            }
        }
    }
}

// Takes the subtree as it stands after the callbacks, with whatever they added to it.
void Lifecycle::Retire(SceneObject& object) {
    for (SceneObject* child : object.m_children) {
        Retire(*child);
    }
    for (Component* component : object.m_components) {
        Retire(*component);
    }
    // Already set on nodes that went through RunDestroyCallbacks, but not on those that callbacks
    // added later or that come from Discard.
    object.m_destroyed = true;
    object.Retire();
    m_destroyed.emplace_back(&object);
}

void Lifecycle::Retire(Component& component) {
    component.m_destroyed = true;
    component.m_running = false;
    // A routine holds a plain pointer to its owner, so it is stopped before the owner can be
    // freed.
    Scheduler::Current().StopAll(component);
    Unregister(component);
    component.Retire();
    m_destroyed.emplace_back(&component);
}

void Lifecycle::DestroyNow(Component& component) {
    if (component.m_destroyed) {
        return;
    }
    component.m_destroyed = true;
    component.m_doomed = true;
    Disable(component);
    Scheduler::Current().StopAll(component);
    if (component.m_created) {
        Call(component, &Component::OnDestroy);
    }
    // Retire leaves the owner's list alone, so a component that goes by itself is erased here.
    // Otherwise the list would keep a dangling pointer after FreeDestroyed.
    std::erase(component.m_owner->m_components, &component);
    Retire(component);
}

void Lifecycle::Discard(SceneObject& object) {
    if (object.m_destroyed) {
        return;
    }
    object.Unlink();
    Retire(object);
}

void Lifecycle::Discard(Component& component) {
    if (component.m_destroyed) {
        return;
    }
    std::erase(component.m_owner->m_components, &component);
    Retire(component);
}

void Lifecycle::DestroyAll() {
    // Callbacks may create objects while others go, so this repeats until the scene stays empty.
    while (!m_roots.empty()) {
        // Walked as a copy, because DestroyNow unlinks roots from m_roots.
        const std::vector<SceneObject*> roots = m_roots;
        for (SceneObject* root : roots) {
            DestroyNow(*root);
        }
    }
    m_doomed.clear();
    while (!m_templateRoots.empty()) {
        Discard(*m_templateRoots.back());
    }
}

// A destroyed component with a bit still set may have an entry in the Scheduler, which
// SweepDestroyed has to drop before FreeDestroyed runs.
bool Lifecycle::IsAnyDestroyedListed() const {
    return std::ranges::any_of(m_destroyed, [](const std::unique_ptr<Object>& destroyed) {
        const auto* component = dynamic_cast<const Component*>(destroyed.get());
        return component && component->m_listedPhases != 0;
    });
}

void Lifecycle::FreeDestroyed() {
    m_destroyed.clear();
}

} // namespace Axle
