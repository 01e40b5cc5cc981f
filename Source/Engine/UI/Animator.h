#pragma once

#include "Engine/Base/Curve.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Resources.h"

#include <map>

namespace Axle::UI {

class Animator;

/// One animated property of an object at `path` below the animator ("" for its own): "x", "y" (anchored position),
/// "scale", "scaleX", "scaleY", "rotation" (degrees about z), "alpha" (canvas group), "r", "g", "b", "a" (graphic
/// colour), "active" and "interactable" (on above 0.5). Keys as a Curve reads them.
struct AnimationTrack {
    AXLE_FIELDS(path, property, keys)
    std::string path;
    std::string property;
    Value keys;
    Curve curve;
};

/// At `time` seconds into the clip, the declared method is called on the animator's object.
struct AnimationEvent {
    AXLE_FIELDS(time, method, argument)
    float time = 0.0f;
    std::string method;
    Value argument;
};

/// Code run as an animator enters, steps through and leaves a state. One instance serves every animator that
/// uses the controller, so what it remembers between calls is shared.
class StateBehaviour : public Asset {
public:
    AXLE_FIELDS()
    virtual void OnStateEnter(Animator& /*animator*/) {}
    /// Each step, after the state's clip was applied.
    virtual void OnStateUpdate(Animator& /*animator*/) {}
    virtual void OnStateExit(Animator& /*animator*/) {}
};

struct AnimatorState {
    AXLE_FIELDS(name, length, loop, speed, tracks, events, behaviours)
    std::string name;
    /// Seconds; 0 makes a state that holds its first keys.
    float length = 0.0f;
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
    std::vector<std::shared_ptr<StateBehaviour>> behaviours;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less };
    AXLE_FIELDS(parameter, mode, threshold)
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0.0f;
};

/// From a state ("Any" for every state) to another, once the conditions hold and, with an exit time, once the
/// state has played that share of its length.
struct AnimatorTransition {
    AXLE_FIELDS(from, to, conditions, exitTime)
    std::string from = "Any";
    std::string to;
    std::vector<AnimatorCondition> conditions;
    /// Negative: none.
    float exitTime = -1.0f;
};

struct AnimatorParameter {
    enum class Type { Trigger, Bool, Float };
    AXLE_FIELDS(name, type, value)
    std::string name;
    Type type = Type::Trigger;
    float value = 0.0f;
};

/// States, parameters and transitions, as data (".asset.json" with "type": "AnimatorController").
class AnimatorController : public Asset {
public:
    AXLE_FIELDS(m_parameters, m_states, m_transitions, m_defaultState)

    const std::vector<AnimatorParameter>& Parameters() const { return m_parameters; }
    const std::vector<AnimatorState>& States() const { return m_states; }
    const std::vector<AnimatorTransition>& Transitions() const { return m_transitions; }
    const std::string& DefaultState() const { return m_defaultState; }
    const AnimatorState* FindState(std::string_view name) const;

    void OnLoaded() override;

private:
    std::vector<AnimatorParameter> m_parameters;
    std::vector<AnimatorState> m_states;
    std::vector<AnimatorTransition> m_transitions;
    std::string m_defaultState;
};

/// Plays a controller on its object: states with curves over transforms, colours, alpha, activity and
/// interactability, triggers and bool and float parameters, state behaviours and animation events. UI animators
/// run on unscaled time, so menus move while the game is paused.
class Animator : public Component {
public:
    AXLE_FIELDS(m_controller, m_unscaledTime)
    AXLE_METHODS(SetTrigger, ResetTrigger, Play)

    /// The hash by which parameters may also be named; the same for the same name in every run.
    static int StringToHash(std::string_view name);

    void SetTrigger(const std::string& name);
    void SetTriggerByHash(int hash);
    void ResetTrigger(const std::string& name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    /// Goes to the state now, from its start.
    void Play(const std::string& state);

    const std::string& CurrentState() const;
    /// Times through the current state: 1 at its end, above 1 for a loop played more than once.
    float NormalisedTime() const;
    const std::shared_ptr<AnimatorController>& Controller() const { return m_controller; }
    void SetController(std::shared_ptr<AnimatorController> controller);

    /// Advances by the frame's time. The UI calls it once a frame, after the routines.
    void Step();

    int Order() const override { return k_engineOrder; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Enter(const AnimatorState* state);
    void Apply(const AnimatorState& state, float time);
    void FireEvents(const AnimatorState& state, float from, float to);
    const AnimatorTransition* ChooseTransition() const;
    bool Holds(const AnimatorCondition& condition) const;
    /// The controller's parameters with their defaults, once; values set before the first step stay.
    void LoadParameters();
    float* Parameter(std::string_view name);
    const float* Parameter(std::string_view name) const;

    std::shared_ptr<AnimatorController> m_controller;
    bool m_unscaledTime = true;
    std::map<int, float> m_parameters;
    std::map<int, std::string> m_names;
    const AnimatorState* m_state = nullptr;
    float m_time = 0.0f;
    bool m_started = false;
    bool m_parametersLoaded = false;
};

} // namespace Axle::UI
