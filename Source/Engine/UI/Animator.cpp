/*
 * Plays the states of an AnimatorController on a scene object and its children. Each Step first
 * takes the transitions whose conditions hold, then advances the time in the current state, fires
 * the events it passed, writes the curve values to the targets and updates the state's behaviours.
 * Parameters are copied from the controller on first use and kept by the hash of their name, so
 * that they can be set before the first Step. The current state is a pointer into the controller,
 * which the Animator therefore shares ownership of.
 */
#include "Engine/UI/Animator.h"

#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Private/UiSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"

#include <fmt/format.h>

namespace Axle::UI {

AXLE_REGISTER(StateBehaviour, Asset);
AXLE_REGISTER(AnimatorController, Asset);
AXLE_REGISTER(Animator, Component);

namespace {
/// A transition chain longer than this in one step is a loop in the controller; the step stops there.
constexpr int k_mostTransitionsAStep = 8;
/// Above this a curve's value reads as "on".
constexpr float k_onThreshold = 0.5f;

// CurrentState returns a reference, so the empty name needs storage that outlives the call.
const std::string k_noState;
} // namespace

// The pointer leads into m_states and holds only while that vector is unchanged. Of two states
// with the same name the first is found.
const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    const auto found = std::ranges::find(m_states, name, &AnimatorState::name);
    return found == m_states.end() ? nullptr : &*found;
}

// Builds the curves from their keys, then checks that every state named exists, so that Step can
// enter a transition's target without testing for null. An empty default state is allowed; "Any"
// is accepted as a source without a state of that name.
void AnimatorController::OnLoaded() {
    for (AnimatorState& state : m_states) {
        for (AnimationTrack& track : state.tracks) {
            track.curve = Curve::FromValue(track.keys);
        }
    }
    const auto known = [&](std::string_view name) { return FindState(name) != nullptr; };
    if (!m_defaultState.empty() && !known(m_defaultState)) {
        throw SetupError(fmt::format("defaultState: there is no state \"{}\"", m_defaultState));
    }
    for (const AnimatorTransition& transition : m_transitions) {
        if (!known(transition.to) || (transition.from != "Any" && !known(transition.from))) {
            throw SetupError(fmt::format("transitions: \"{}\" to \"{}\" names a state that is not there",
                                         transition.from, transition.to));
        }
    }
}

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and builds, unlike std::hash.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast keeps bytes above 127 from being sign-extended, which would make the hash
        // depend on whether char is signed.
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    return static_cast<int>(hash);
}

// Forgets everything taken from the former controller, since m_state would otherwise point into an
// object that may be gone. The old state's behaviours get no OnStateExit here.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    m_controller = std::move(controller);
    m_started = false;
    m_parametersLoaded = false;
    m_parameters.clear();
    m_names.clear();
    m_state = nullptr;
}

// Disabling does not take the animator off the list, only OnDestroy does; Step returns early while
// IsRunning is false.
void Animator::OnEnable() {
    World::Use<UiSystem>().AddAnimator(this);
}

void Animator::OnDestroy() {
    World::Use<UiSystem>().RemoveAnimator(this);
}

// Runs once per controller. A second pass would overwrite values set since with the controller's
// initial ones.
void Animator::LoadParameters() {
    if (m_parametersLoaded || !m_controller) {
        return;
    }
    m_parametersLoaded = true;
    for (const AnimatorParameter& parameter : m_controller->Parameters()) {
        m_parameters[StringToHash(parameter.name)] = parameter.value;
        m_names[StringToHash(parameter.name)] = parameter.name;
    }
}

// Null for an unknown name, which the setters ignore and the getters read as false or 0. The
// pointer is valid until SetController clears the map.
float* Animator::Parameter(std::string_view name) {
    LoadParameters();
    const auto found = m_parameters.find(StringToHash(name));
    return found == m_parameters.end() ? nullptr : &found->second;
}

const float* Animator::Parameter(std::string_view name) const {
    // Reading may be the first use and so has to load the parameters, which changes the object.
    return const_cast<Animator*>(this)->Parameter(name);
}

void Animator::SetTrigger(const std::string& name) {
    SetTriggerByHash(StringToHash(name));
}

void Animator::SetTriggerByHash(int hash) {
    // A trigger set before the first step, as a screen shown this frame sets it, is kept for that step.
    LoadParameters();
    // Looked up with find rather than [], so that an unknown hash adds no parameter.
    if (const auto found = m_parameters.find(hash); found != m_parameters.end()) {
        found->second = 1.0f;
    }
}

void Animator::ResetTrigger(const std::string& name) {
    if (float* value = Parameter(name)) {
        *value = 0.0f;
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (float* parameter = Parameter(name)) {
        *parameter = value ? 1.0f : 0.0f;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const float* value = Parameter(name);
    return value && *value != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (float* parameter = Parameter(name)) {
        *parameter = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const float* value = Parameter(name);
    return value ? *value : 0.0f;
}

const std::string& Animator::CurrentState() const {
    return m_state ? m_state->name : k_noState;
}

float Animator::NormalisedTime() const {
    // Not wrapped for a loop: with a length of 2 and a time of 5 this is 2.5, so an exit time once
    // reached stays reached. A state without length counts as finished at 1.
    return m_state && m_state->length > 0.0f ? m_time / m_state->length : 1.0f;
}

// Applies the first values at once, so the new state shows without waiting for the next Step. An
// unknown name leaves the current state alone.
void Animator::Play(const std::string& state) {
    if (!m_controller) {
        return;
    }
    if (const AnimatorState* found = m_controller->FindState(state)) {
        Enter(found);
        Apply(*found, 0.0f);
    }
}

// The exit callbacks still see the old state and its time, the enter callbacks the new state at 0.
// Entering the current state restarts it, and null just leaves it.
void Animator::Enter(const AnimatorState* state) {
    if (m_state) {
        for (const auto& behaviour : m_state->behaviours) {
            behaviour->OnStateExit(*this);
        }
    }
    m_state = state;
    m_time = 0.0f;
    if (m_state) {
        for (const auto& behaviour : m_state->behaviours) {
            behaviour->OnStateEnter(*this);
        }
    }
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    const float* value = Parameter(condition.parameter);
    // A missing parameter fails in every mode, IfNot included.
    if (!value) {
        return false;
    }
    switch (condition.mode) {
    case AnimatorCondition::Mode::If: return *value != 0.0f;
    case AnimatorCondition::Mode::IfNot: return *value == 0.0f;
    case AnimatorCondition::Mode::Greater: return *value > condition.threshold;
    case AnimatorCondition::Mode::Less: return *value < condition.threshold;
    }
    return false;
}

// The first match in the controller's order wins. "Any" leaves out transitions to the current
// state, which would otherwise restart it for as long as their conditions hold.
const AnimatorTransition* Animator::ChooseTransition() const {
    for (const AnimatorTransition& transition : m_controller->Transitions()) {
        const bool fromHere =
            transition.from == "Any" ? transition.to != CurrentState() : transition.from == CurrentState();
        // A negative exit time means there is none. With 0.75 and a length of 2, the transition
        // waits until 1.5 at the state's speed.
        if (!fromHere || (transition.exitTime >= 0.0f && NormalisedTime() < transition.exitTime)) {
            continue;
        }
        // A transition on exit time alone needs no condition.
        if (std::ranges::all_of(transition.conditions, [&](const AnimatorCondition& c) { return Holds(c); }) &&
            (!transition.conditions.empty() || transition.exitTime >= 0.0f)) {
            return &transition;
        }
    }
    return nullptr;
}

// Tracks whose object or component is not there are skipped, so a state can still play on an
// object that lacks some of its targets.
void Animator::Apply(const AnimatorState& state, float time) {
    for (const AnimationTrack& track : state.tracks) {
        const Ref<SceneObject> target = track.path.empty() ? Ref<SceneObject>(&Owner()) : Owner().FindChild(track.path);
        if (!target) {
            continue;
        }
        const float value = track.curve.Evaluate(time);
        const std::string& property = track.property;
        if (property == "x" || property == "y") {
            if (const Ref<RectTransform> rt = target->Find<RectTransform>()) {
                Vec2 position = rt->AnchoredPosition();
                // Replaces one axis and keeps the other, so that "x" and "y" can be separate
                // tracks.
                position[property == "x" ? 0 : 1] = value;
                rt->SetAnchoredPosition(position);
            }
        } else if (property.starts_with("scale")) {
            Vec3 scale = target->GetTransform().LocalScale();
            // "scaleX" changes x, "scaleY" changes y, and a plain "scale" sets both; z stays as it
            // was.
            scale.x = property == "scaleY" ? scale.x : value;
            scale.y = property == "scaleX" ? scale.y : value;
            // A curve at rest must not mark the UI dirty in every step.
            if (scale != target->GetTransform().LocalScale()) {
                target->GetTransform().SetLocalScale(scale);
                MarkUiDirty(*target, true);
            }
        } else if (property == "alpha") {
            if (const Ref<CanvasGroup> group = target->Find<CanvasGroup>()) {
                group->SetAlpha(value);
            }
        } else if (property.size() == 1 && std::string_view("rgba").find(property[0]) != std::string_view::npos) {
            if (const Ref<Graphic> graphic = target->Find<Graphic>()) {
                Colour colour = graphic->GetColour();
                (property == "r"   ? colour.r
                 : property == "g" ? colour.g
                 : property == "b" ? colour.b
                                   : colour.a) = value;
                graphic->SetColour(colour);
            }
        } else if (property == "active") {
            // Exactly 0.5 reads as off. SetActive is called only when the answer differs from the
            // present one.
            if ((value > k_onThreshold) != target->IsActiveSelf()) {
                target->SetActive(value > k_onThreshold);
            }
        } else if (property == "interactable") {
            // The Selectable takes precedence; the group is tried only on objects without one.
            if (const Ref<Selectable> selectable = target->Find<Selectable>()) {
                selectable->SetInteractable(value > k_onThreshold);
            } else if (const Ref<CanvasGroup> group = target->Find<CanvasGroup>()) {
                group->SetInteractable(value > k_onThreshold);
            }
        }
    }
}

void Animator::FireEvents(const AnimatorState& state, float from, float to) {
    for (const AnimationEvent& event : state.events) {
        // The start is excluded and the end included: steps from 0.4 to 0.5 and on to 0.6 fire an
        // event at 0.5 once. When a loop of length 1 goes from 0.9 to 0.1, events at 0.95 and 0.05
        // fire but not one at 0.5.
        const bool passed = from <= to ? (event.time > from && event.time <= to) || (from == 0.0f && event.time == 0.0f)
                                       : event.time > from || event.time <= to; // wrapped round a loop
        if (passed) {
            Owner().Send(event.method, event.argument);
        }
    }
}

void Animator::Step() {
    if (!m_controller || !IsRunning()) {
        return;
    }
    if (!m_started) {
        m_started = true;
        LoadParameters();
        // A state played before the first step stands; otherwise the default one starts.
        if (!m_state) {
            Enter(m_controller->FindState(m_controller->DefaultState()));
            if (m_state) {
                Apply(*m_state, 0.0f);
                FireEvents(*m_state, 0.0f, 0.0f);
            }
        }
    }
    // Several transitions may follow one another in one step, so that states passed straight
    // through cost no frame.
    for (int taken = 0; taken < k_mostTransitionsAStep; ++taken) {
        const AnimatorTransition* transition = ChooseTransition();
        if (!transition) {
            break;
        }
        // Taking a transition uses up its triggers, so that one SetTrigger does not drive the next
        // transition as well. Parameters of other types keep their values.
        for (const AnimatorCondition& condition : transition->conditions) {
            const auto type =
                std::ranges::find(m_controller->Parameters(), condition.parameter, &AnimatorParameter::name);
            if (type != m_controller->Parameters().end() && type->type == AnimatorParameter::Type::Trigger) {
                ResetTrigger(condition.parameter);
            }
        }
        Enter(m_controller->FindState(transition->to));
        Apply(*m_state, 0.0f);
        FireEvents(*m_state, 0.0f, 0.0f);
    }
    // Still null when there is no default state and no transition from "Any" was taken.
    if (!m_state) {
        return;
    }
    // Kept as a reference because a behaviour may change m_state below, and the loop has to
    // notice.
    const AnimatorState& state = *m_state;
    const float from = m_time;
    // On unscaled time the animation goes on while Time::Scale is 0, as a pause menu would need.
    m_time += (m_unscaledTime ? Time::UnscaledDelta() : Time::Delta()) * state.speed;
    float shown = m_time;
    if (state.length > 0.0f) {
        // With a length of 2 and a time of 5, a loop shows 1 and a state that does not loop holds
        // its end at 2.
        shown = state.loop ? std::fmod(m_time, state.length) : std::min(m_time, state.length);
        const float before = state.loop ? std::fmod(from, state.length) : std::min(from, state.length);
        // A finished state that does not loop has equal times here and fires nothing more.
        if (before != shown || state.loop) {
            FireEvents(state, before, shown);
        }
    }
    Apply(state, shown);
    for (const auto& behaviour : state.behaviours) {
        behaviour->OnStateUpdate(*this);
        if (m_state != &state) {
            break; // a behaviour changed the state
        }
    }
}

} // namespace Axle::UI
