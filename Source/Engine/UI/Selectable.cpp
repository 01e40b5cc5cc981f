/*
 * Keeps the interaction state of controls, shows it, and turns pointer and navigation events into
 * selection, clicks and switches. Event handlers set the hovered and pressed flags and call
 * UpdateTint, which derives one state from them through CurrentState and then tints the graphic,
 * starts a fade that OnUpdate finishes, or sets an animator trigger. The selection itself lives in
 * the event system, not here. FindSelectable picks the neighbour for OnMove, and Button and Toggle
 * act on clicks and submits only while IsUsable holds.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

#include <array>
#include <limits>

namespace Axle::UI {

AXLE_REGISTER(Selectable, Component);
AXLE_REGISTER(Button, Selectable);
AXLE_REGISTER(Toggle, Selectable);

void Selectable::OnCreate() {
    // A graphic that is already set wins; otherwise the one on the same object is used. Subclasses
    // that override OnCreate must call this one.
    if (!m_targetGraphic) {
        m_targetGraphic = Owner().Find<Graphic>();
    }
}

void Selectable::OnEnable() {
    UpdateTint(true);
}

void Selectable::OnDisable() {
    // Cleared so that a control switched off while held does not come back looking pressed;
    // OnEnable then shows the fresh state at once.
    m_hovered = m_pressed = false;
    MarkUiDirty(Owner(), false);
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable != m_interactable) {
        m_interactable = interactable;
        // The flag has already changed, so whatever the deselection sets off sees the control as
        // disabled. IsSelected is true only when there is an event system, hence no test for one.
        if (!interactable && IsSelected()) {
            EventSystem::Current()->SetSelected({});
        }
        UpdateTint(false);
    }
}

bool Selectable::IsUsable() const {
    if (!m_interactable || !IsRunning() || !Owner().IsActive() || !IsInteractableInGroups(Owner())) {
        return false;
    }
    // Without an event system there is no reach to limit, and the test is skipped.
    if (const Ref<EventSystem> events = EventSystem::Current(); events && !events->Reaches(Owner())) {
        return false;
    }
    // A control under a switched-off canvas is out of sight and out of reach.
    for (const SceneObject* at = &Owner(); at; at = at->Parent().Get()) {
        if (const Ref<Canvas> canvas = at->Find<Canvas>(); canvas && !canvas->IsEnabled()) {
            return false;
        }
    }
    return true;
}

bool Selectable::IsSelected() const {
    const Ref<EventSystem> events = EventSystem::Current();
    return events && events->Selected().Get() == &Owner();
}

void Selectable::Select() {
    if (const Ref<EventSystem> events = EventSystem::Current()) {
        events->SetSelected(&Owner());
    }
}

// The order of the tests is the precedence: disabled, pressed, highlighted, selected. A selected
// control under the pointer thus shows as highlighted. Being out of the event system's reach does
// not count here, so a control can be unusable without looking disabled.
Selectable::State Selectable::CurrentState() const {
    if (!m_interactable || !IsInteractableInGroups(Owner())) {
        return State::Disabled;
    }
    if (m_pressed) {
        return State::Pressed;
    }
    if (m_hovered) {
        return State::Highlighted;
    }
    return IsSelected() ? State::Selected : State::Normal;
}

Colour Selectable::StateColour() const {
    switch (CurrentState()) {
    case State::Disabled: return m_colours.disabled;
    case State::Pressed: return m_colours.pressed;
    case State::Highlighted: return m_colours.highlighted;
    case State::Selected: return m_colours.selected;
    case State::Normal: break;
    }
    return m_colours.normal;
}

void Selectable::SetTransition(UI::Transition transition) {
    if (transition != m_transition) {
        m_transition = transition;
        // Forgotten so that the next play does not first reset a trigger set under the old
        // transition.
        m_playedTrigger.clear();
        UpdateTint(true);
    }
}

void Selectable::SetColours(const ColourBlock& colours) {
    m_colours = colours;
    UpdateTint(true);
}

void Selectable::SetAnimationTriggers(const AnimationTriggers& triggers) {
    if (!(triggers == m_animationTriggers)) {
        m_animationTriggers = triggers;
        m_playedTrigger.clear();
        UpdateTint(true);
    }
}

void Selectable::UpdateTint(bool instantly) {
    if (m_transition != UI::Transition::ColourTint) {
        // Only a tint fades; the other styles show the graphic as authored.
        m_fadeTime = 1.0f;
        m_shownTint = Colour{1.0f, 1.0f, 1.0f, 1.0f};
        if (const Ref<Graphic> graphic = m_targetGraphic) {
            graphic->SetStateTint(m_shownTint);
        }
        if (m_transition == UI::Transition::Animation) {
            PlayStateTrigger(instantly);
        }
        MarkUiDirty(Owner(), false);
        return;
    }
    // Starting from the tint on screen lets a fade that is interrupted halfway turn without a
    // jump.
    m_fadeFrom = m_shownTint;
    // Without a fade the change shows at once, as it does when asked for instantly.
    instantly = instantly || m_colours.fadeDuration <= 0.0f;
    m_fadeTime = instantly ? 1.0f : 0.0f;
    if (instantly) {
        m_shownTint = StateColour();
        if (const Ref<Graphic> graphic = m_targetGraphic) {
            graphic->SetStateTint(m_shownTint);
        }
    }
    MarkUiDirty(Owner(), false);
}

void Selectable::PlayStateTrigger(bool instantly) {
    const Ref<Animator> animator = Owner().Find<Animator>();
    if (!animator || !IsRunning()) {
        return;
    }
    const AnimationTriggers& t = m_animationTriggers;
    const std::string* trigger = &t.normalTrigger;
    switch (CurrentState()) {
    case State::Disabled: trigger = &t.disabledTrigger; break;
    case State::Pressed: trigger = &t.pressedTrigger; break;
    case State::Highlighted: trigger = &t.highlightedTrigger; break;
    case State::Selected: trigger = &t.selectedTrigger; break;
    case State::Normal: break;
    }
    // UpdateTint also runs when the state has not changed; without this test the same trigger
    // would be set again.
    if (*trigger == m_playedTrigger && !instantly) {
        return;
    }
    // Resets the earlier trigger so that one not yet consumed does not fire after the new one.
    if (!m_playedTrigger.empty()) {
        animator->ResetTrigger(m_playedTrigger);
    }
    // An empty name is remembered too: that state sets nothing, but the previous trigger has still
    // been reset.
    m_playedTrigger = *trigger;
    if (!m_playedTrigger.empty()) {
        animator->SetTrigger(m_playedTrigger);
    }
}

void Selectable::OnUpdate() {
    if (m_fadeTime >= 1.0f) {
        return;
    }
    // UpdateTint leaves m_fadeTime below 1 only when fadeDuration is above 0, so this does not
    // divide by zero.
    m_fadeTime = std::min(1.0f, m_fadeTime + Time::UnscaledDelta() / m_colours.fadeDuration);
    // Ease out: quick to answer, soft to settle.
    const float t = 1.0f - (1.0f - m_fadeTime) * (1.0f - m_fadeTime);
    // Halfway through the time, t is already 0.75. The target is read anew each frame, and at t =
    // 1 the tint arrives at the state's colour.
    m_shownTint = m_fadeFrom + (StateColour() - m_fadeFrom) * t;
    if (const Ref<Graphic> graphic = m_targetGraphic) {
        graphic->SetStateTint(m_shownTint);
    }
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    // Recorded even when the control is disabled, so that it shows as highlighted if it becomes
    // interactable under the pointer.
    m_hovered = true;
    UpdateTint(false);
}

void Selectable::OnPointerExit(const PointerEvent&) {
    m_hovered = false;
    UpdateTint(false);
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (IsUsable()) {
        m_pressed = true;
        Select();
        UpdateTint(false);
    }
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // No test of IsUsable: a control that became unusable while held must still let go.
    m_pressed = false;
    UpdateTint(false);
}

void Selectable::OnSelect() {
    UpdateTint(false);
}

void Selectable::OnDeselect() {
    m_pressed = false;
    UpdateTint(false);
}

namespace {

Vec2 DirectionVector(MoveDirection direction) {
    switch (direction) {
    case MoveDirection::Left: return {-1.0f, 0.0f};
    case MoveDirection::Right: return {1.0f, 0.0f};
    case MoveDirection::Up: return {0.0f, 1.0f};
    case MoveDirection::Down: return {0.0f, -1.0f};
    case MoveDirection::None: break;
    }
    return {0.0f, 0.0f};
}

Rect ScreenRectOf(const SceneObject& object) {
    const Ref<RectTransform> rt = object.FindInParents<RectTransform>();
    return rt ? rt->ScreenRect() : Rect{};
}

} // namespace

Ref<Selectable> Selectable::FindSelectable(MoveDirection direction) const {
    using Mode = Navigation::Mode;
    const Navigation& nav = m_navigation;
    if (nav.mode == Mode::None || direction == MoveDirection::None) {
        return {};
    }
    if (nav.mode == Mode::Explicit) {
        // MoveDirection's numeric values index this array, so the order left, up, right, down must
        // match that enum.
        const std::array links{nav.selectOnLeft, nav.selectOnUp, nav.selectOnRight, nav.selectOnDown};
        return links[static_cast<std::size_t>(direction)];
    }
    const bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
    if ((nav.mode == Mode::Horizontal && !horizontal) || (nav.mode == Mode::Vertical && horizontal)) {
        return {};
    }
    const Vec2 dir = DirectionVector(direction);
    const Rect own = ScreenRectOf(Owner());
    // From the middle of the edge that faces the move.
    const Vec2 from = own.Centre() + dir * own.Size() * 0.5f;
    // Three tiers, the nearest of the first that has any: controls in the same row (for Left and Right) or column
    // (for Up and Down), then those within 45 degrees of the move, then the rest. Along the top bar, Right goes to
    // the next button, not to a wide panel below that starts just past this one.
    std::array<Ref<Selectable>, 3> best;
    std::array<float, 3> bestCost;
    bestCost.fill(std::numeric_limits<float>::max());
    const Vec2 across(-dir.y, dir.x);
    for (const Ref<Selectable>& other : FindAllByType<Selectable>()) {
        if (other.Get() == this || !other->IsUsable() || other->m_navigation.mode == Mode::None) {
            continue;
        }
        const Rect rect = ScreenRectOf(other->Owner());
        // Judged by the centre: moving right from an edge at x = 100, a control with its centre at
        // 90 is passed over even if it reaches to 300.
        if (glm::dot(dir, rect.Centre() - from) <= 0.0f) {
            continue;
        }
        // To the nearest point of the other control, so that a wide neighbour right below counts as right below;
        // going sideways costs twice as much as going ahead.
        const Vec2 to = glm::clamp(from, rect.Min(), rect.Max()) - from;
        // Moving right from (100, 20), a control whose nearest point is (130, 20) costs 30; one at
        // (110, 50) is 10 ahead and 30 aside, and costs 70.
        const float ahead = std::max(0.0f, glm::dot(dir, to));
        const float aside = std::abs(glm::dot(across, to));
        const float cost = ahead + 2.0f * aside;
        const bool sameLine = horizontal ? rect.y < own.y + own.height && own.y < rect.y + rect.height
                                         : rect.x < own.x + own.width && own.x < rect.x + rect.width;
        // A control in the same row that does not start beyond the edge has ahead = 0 and drops
        // out of the first tier.
        const std::size_t tier = sameLine && ahead > 0.0f ? 0 : aside <= ahead ? 1 : 2;
        if (cost < bestCost[tier]) {
            bestCost[tier] = cost;
            best[tier] = other;
        }
    }
    // The tier outranks the cost: a control far along the same row beats a closer one off it.
    for (const Ref<Selectable>& found : best) {
        if (found) {
            return found;
        }
    }
    return {};
}

void Selectable::OnMove(MoveDirection direction) {
    // Explicit links come back from FindSelectable untested, so usability is checked here. If
    // there is no usable target, the selection stays.
    if (const Ref<Selectable> next = FindSelectable(direction); next && next->IsUsable()) {
        next->Select();
    }
}

void Button::Press() {
    // Tested once, before anything runs: a bound call that disables the button does not keep
    // m_clicked from being raised.
    if (!IsUsable()) {
        return;
    }
    EventSystem::TellPressed(Owner());
    m_onClick.Invoke();
    m_clicked();
}

void Button::OnPointerClick(const PointerEvent&) {
    Press();
}

void Button::OnSubmit() {
    Press();
}

void Toggle::OnCreate() {
    Selectable::OnCreate();
    // Shows the initial state without telling the listeners, since nothing has changed.
    ShowState();
}

void Toggle::SetIsOn(bool on) {
    if (on == m_isOn) {
        return;
    }
    // State and graphic are updated before the listeners run, so they see the new value, and one
    // that sets the same value again returns at the top.
    m_isOn = on;
    ShowState();
    m_onValueChanged.Invoke(Value(on));
    m_valueChanged(on);
}

void Toggle::ShowState() {
    if (const Ref<Graphic> graphic = m_graphic) {
        graphic->SetEnabled(m_isOn);
    }
    MarkUiDirty(Owner(), false);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsUsable()) {
        EventSystem::TellPressed(Owner());
        SetIsOn(!m_isOn);
    }
}

void Toggle::OnSubmit() {
    if (IsUsable()) {
        EventSystem::TellPressed(Owner());
        SetIsOn(!m_isOn);
    }
}

} // namespace Axle::UI
