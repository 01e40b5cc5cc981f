#pragma once

#include "Engine/Scene/Declare.h"
#include "Engine/Scene/Routine.h"
#include "Engine/Scene/SceneObject.h"

namespace Axle {

/// The Order of the engine's own components, which are therefore ready before any game code beside them runs.
inline constexpr int k_engineOrder = -1000;

/// One behaviour of a scene object. Override the callbacks that you need; the others cost nothing.
///
///     class Spinner : public Component {
///     public:
///         AXLE_FIELDS(m_speed, m_target)
///         AXLE_METHODS(Reverse)
///         ...
///     };
///     AXLE_REGISTER(Spinner, Component);   // in the source file, from Register.h
class Component : public Object {
public:
    AXLE_FIELDS(m_enabled)
    AXLE_METHODS(SetEnabled)

    SceneObject& Owner() const { return *m_owner; }
    Transform& GetTransform() const { return m_owner->GetTransform(); }
    const std::string& Name() const { return m_owner->Name(); }

    bool IsEnabled() const { return m_enabled; }
    /// A disabled component gets no per-frame callbacks, but its routines go on.
    void SetEnabled(bool enabled);
    /// Between OnEnable and OnDisable.
    bool IsRunning() const { return m_running; }

    /// Removes this component alone, at the end of the frame or now. See SceneObject::Destroy.
    void Destroy();
    void DestroyNow();

    /// Runs the routine up to its first wait. It ends when this component is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    /// Starts a lambda routine and keeps its captures alive.
    template <std::invocable Lambda>
    RoutineHandle StartRoutine(Lambda lambda) {
        return StartRoutine([](Lambda kept) -> Routine { co_await kept(); }(std::move(lambda)));
    }
    void StopAllRoutines();

    /// Within one activation and within each step of the frame, lower orders go first. Constant for a class.
    virtual int Order() const { return 0; }

protected:
    /// Once, when the object is first active, even if the component is disabled. Fields are set by then.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, after the first OnEnable and before the first step or update.
    virtual void OnFirstFrame() {}
    virtual void OnDisable() {}
    /// Once, if OnCreate ran.
    virtual void OnDestroy() {}

    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    /// The object, or an ancestor, has a new parent or a new place among its siblings.
    virtual void OnParentChanged() {}
    virtual void OnChildrenChanged() {}
    virtual void OnLayerChanged() {}

private:
    friend class Lifecycle;
    friend class Scheduler;
    friend class SceneObject;

    enum Phase : std::uint8_t { FixedStep, Update, AfterFrame, PhaseCount };

    // The defaults take the component off their list, which is why an override cannot call them.
    virtual void OnFixedStep() { m_idlePhases |= 1 << FixedStep; }
    virtual void OnUpdate() { m_idlePhases |= 1 << Update; }
    virtual void OnAfterFrame() { m_idlePhases |= 1 << AfterFrame; }

    SceneObject* m_owner = nullptr;
    std::uint64_t m_serial = 0;
    std::uint32_t m_indexInType = 0;
    std::uint32_t m_routineCount = 0;
    std::uint8_t m_idlePhases = 0;
    std::uint8_t m_listedPhases = 0;
    bool m_enabled = true;
    bool m_created = false;
    bool m_running = false;
    bool m_hadFirstFrame = false;
    bool m_doomed = false;
    bool m_destroyed = false;
};

namespace Detail {
std::vector<Component*> FindComponents(bool (*isWanted)(Component*), Inactive inactive);
}

/// The scene's components that are a T, oldest first, without those awaiting destruction. A component is found
/// from its own OnCreate on.
template <class T>
std::vector<Ref<T>> FindAllByType(Inactive inactive = Inactive::Skip) {
    std::vector<Ref<T>> all;
    for (Component* found : Detail::FindComponents([](Component* c) { return !!dynamic_cast<T*>(c); }, inactive)) {
        all.emplace_back(static_cast<T*>(found));
    }
    return all;
}

template <class T>
Ref<T> FindByType(Inactive inactive = Inactive::Skip) {
    const std::vector<Ref<T>> all = FindAllByType<T>(inactive);
    return all.empty() ? Ref<T>() : all.front();
}

} // namespace Axle
