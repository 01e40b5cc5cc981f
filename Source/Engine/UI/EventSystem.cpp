/*
 * Turns pointer, wheel, direction, submit and back input into calls on the handlers of UI objects.
 * Process first tidies the selection and the input root, then runs the enabled modules; the
 * standalone module handles the pointer before navigation. The selection is the shared state: a
 * press on no control clears it, and directions, submit and back are sent to it. An input root,
 * such as a popup, limits pointer hits and selection to its subtree. Changing that root, or
 * turning navigation back on, calls HoldOver, so that a direction already held does not act on the
 * new controls.
 */
#include "Engine/UI/EventSystem.h"

#include "Engine/Base/WorldLocal.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Private/UiSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"

namespace Axle::UI {

AXLE_REGISTER(EventSystem, Component);
AXLE_REGISTER(InputModule, Component);
AXLE_REGISTER(StandaloneInputModule, InputModule);

namespace {
/// Half a push of the stick or more counts as a direction.
constexpr float k_directionDeadZone = 0.5f;

// Told of both presses and selections; its second argument is true for a press and false for a
// selection.
WorldLocal<EventSystem::Watcher> s_watcher{};

// Reaches each enabled component on the object that implements T, not just the first. Without an
// object it does nothing.
template <class T, class Call>
void SendToAll(SceneObject* object, const Call& call) {
    if (!object) {
        return;
    }
    for (Component* component : object->Components()) {
        if (T* handler = dynamic_cast<T*>(component); handler && component->IsEnabled()) {
            call(*handler);
        }
    }
}
} // namespace

Ref<EventSystem> EventSystem::Current() {
    return World::Use<UiSystem>().CurrentEventSystem();
}

void EventSystem::OnEnable() {
    World::Use<UiSystem>().AddEventSystem(this);
    // Only noted here; Process makes the selection on its first run.
    m_selectFirst = static_cast<bool>(m_firstSelected);
}

void EventSystem::OnDisable() {
    // Goes through SetSelected so that the control still hears OnDeselect.
    SetSelected({});
}

void EventSystem::Watch(Watcher watcher) {
    *s_watcher = std::move(watcher);
}

void EventSystem::TellPressed(const SceneObject& control) {
    if (*s_watcher) {
        (*s_watcher)(control, true);
    }
}

void EventSystem::SetInputRoot(Ref<SceneObject> root) {
    // Setting the same root again must not silence a direction the player is using.
    if (root.Get() != m_inputRoot.Get()) {
        HoldOver();
    }
    // Stored before the test below, because Reaches reads it. With an empty root everything is in
    // reach and the selection stays.
    m_inputRoot = root;
    if (m_selected && !Reaches(*m_selected)) {
        SetSelected({});
    }
}

void EventSystem::SetSendNavigationEvents(bool send) {
    // Only the step from off to on holds directions over; repeating the current setting does
    // nothing to them.
    if (send && !m_sendNavigationEvents) {
        HoldOver();
    }
    m_sendNavigationEvents = send;
}

void EventSystem::HoldOver() {
    for (const Ref<InputModule>& module : Owner().FindAll<InputModule>()) {
        module->HoldOver();
    }
}

bool EventSystem::Reaches(const SceneObject& object) const {
    return !m_inputRoot || object.IsInside(*m_inputRoot);
}

void EventSystem::SetSelected(Ref<SceneObject> object) {
    // Out of reach, a control cannot take the selection: the keys and the pad would work what the player cannot
    // see beneath a popup.
    if (object.Get() == m_selected.Get() || (object && !Reaches(*object))) {
        return;
    }
    const Ref<SceneObject> old = m_selected;
    // Changed before the handlers run, so one that asks for the selection already sees the new
    // object. The old control hears first, then the new one, then the watcher.
    m_selected = object;
    if (old) {
        SendToAll<NavigationHandler>(old.Get(), [](NavigationHandler& h) { h.OnDeselect(); });
        // Selection changes how a control looks, not where it lies, so no layout is asked for.
        MarkUiDirty(*old, false);
    }
    if (object) {
        SendToAll<NavigationHandler>(object.Get(), [](NavigationHandler& h) { h.OnSelect(); });
        MarkUiDirty(*object, false);
        if (*s_watcher) {
            (*s_watcher)(*object, false);
        }
    }
}

// Finds the topmost object at a point by walking canvases and nodes against their drawing order.
// It uses the rectangles of the last layout and pays no heed to the input root; ProcessPointer
// checks that afterwards, so a graphic out of reach still covers what lies beneath it.
Ref<SceneObject> EventSystem::Raycast(Vec2 point) {
    std::vector<Canvas*> canvases = World::Use<UiSystem>().SortedCanvases();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (!(*canvas)->IsRunning() || !(*canvas)->Owner().IsActive()) {
            continue;
        }
        const std::span<const UiNode> nodes = (*canvas)->Nodes();
        for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
            const SceneObject* object = node->object.Get();
            // A subtree faded out to nothing takes no hits: nobody aims at what they cannot see.
            if (!object || !object->IsActive() || !node->blocksRaycasts || node->alpha <= 0.0f ||
                !node->clip.Contains(point) || !node->screen.Contains(point)) {
                continue;
            }
            const Ref<Graphic> graphic = object->Find<Graphic>();
            // An object without a graphic that takes hits lets the search go on to what lies
            // behind it.
            if (graphic && graphic->IsEnabled() && graphic->RaycastTarget()) {
                return node->object;
            }
        }
    }
    return {};
}

Ref<Selectable> EventSystem::DefaultControl() {
    std::vector<Canvas*> canvases = World::Use<UiSystem>().SortedCanvases();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        Canvas& each = **canvas;
        if (!each.IsRunning() || !each.Owner().IsActive() || !IsInteractableInGroups(each.Owner())) {
            continue;
        }
        // Beneath a popup that owns the input, the canvases below offer nothing.
        if (const Ref<EventSystem> events = Current(); events && events->InputRoot() &&
                                                       !events->Reaches(each.Owner()) &&
                                                       !events->InputRoot()->IsInside(each.Owner())) {
            continue;
        }
        // The canvas's own choice needs only to be usable. The search after it also leaves out
        // controls whose navigation mode is None.
        if (const Ref<Selectable> chosen = each.DefaultSelected(); chosen && chosen->IsUsable()) {
            return chosen;
        }
        for (const Ref<Selectable>& selectable : each.Owner().FindAllInChildren<Selectable>()) {
            if (selectable->IsUsable() && selectable->GetNavigation().mode != Navigation::Mode::None) {
                return selectable;
            }
        }
    }
    return {};
}

void EventSystem::Process() {
    // An object can be switched off without telling the event system, so the selection is checked
    // before input is sent to it.
    if (m_selected && !m_selected->IsActive()) {
        SetSelected({});
    }
    // Deferred to the first frame, once the controls under this object have come alive with it.
    if (m_selectFirst) {
        // Cleared whether or not the selection follows, so this is tried once per enabling. A
        // selection made in the meantime is kept.
        m_selectFirst = false;
        if (m_firstSelected && m_firstSelected->IsActive() && !m_selected) {
            SetSelected(m_firstSelected);
        }
    }
    if (m_inputRoot && !m_inputRoot->IsActive()) {
        // Gone or put away: nothing holds the input any more.
        SetInputRoot({});
    }
    for (const Ref<InputModule>& module : Owner().FindAll<InputModule>()) {
        if (module->IsEnabled()) {
            module->Process(*this);
        }
    }
}

namespace {
// Reduces a push to one of four directions, the longer axis deciding. (0.3, 0.3) has a length of
// about 0.42 and gives None, (0.6, -0.7) gives Down, and a tie such as (0.5, 0.5) goes to the
// vertical axis.
MoveDirection DirectionOf(Vec2 axes) {
    if (glm::length(axes) < k_directionDeadZone) {
        return MoveDirection::None;
    }
    if (std::abs(axes.x) > std::abs(axes.y)) {
        return axes.x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    }
    return axes.y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
}
} // namespace

void StandaloneInputModule::Process(EventSystem& events) {
    if (m_pointerEvents) {
        ProcessPointer(events);
    }
    if (events.SendNavigationEvents()) {
        ProcessNavigation(events);
    } else {
        // Followed all the same, so that what was held before navigation came back on is known.
        m_heldDirection = DirectionOf(k_input.Direction());
    }
}

void StandaloneInputModule::HoldOver() {
    // Only what was held by the last frame: a direction first pressed in this one is meant for what is there now.
    m_staleDirection = m_heldDirection;
}

void StandaloneInputModule::Hover(Ref<SceneObject> hit) {
    Component* handler = FindHandler<PointerHandler>(hit.Get());
    // Handlers are compared, not objects, so moving between two objects that lead to the same
    // handler sends neither exit nor enter.
    if (handler == m_hoverHandler.Get()) {
        return;
    }
    if (auto* old = dynamic_cast<PointerHandler*>(m_hoverHandler.Get())) {
        old->OnPointerExit(m_event);
    }
    m_hoverHandler = handler;
    if (auto* now = dynamic_cast<PointerHandler*>(handler)) {
        now->OnPointerEnter(m_event);
    }
}

void StandaloneInputModule::ProcessPointer(EventSystem& events) {
    const Vec2 position = k_input.PointerPosition();
    // Taken before the position is overwritten, which still holds that of the last call.
    m_event.delta = position - m_event.position;
    m_event.position = position;
    Ref<SceneObject> hit = EventSystem::Raycast(position);
    if (hit && !events.Reaches(*hit)) {
        hit = {};
    }
    m_event.hovered = hit;
    Hover(hit);

    if (k_input.WasPressed(PointerButton::Left)) {
        m_pressing = true;
        m_dragging = false;
        m_event.pressPosition = position;
        m_event.pressed = hit;
        // Both handlers are remembered until the release, so the drag and the pointer-up reach
        // them even if the pointer has moved elsewhere.
        m_pressHandler = FindHandler<PointerHandler>(hit.Get());
        m_dragHandler = FindHandler<DragHandler>(hit.Get());
        if (auto* handler = dynamic_cast<PointerHandler*>(m_pressHandler.Get())) {
            handler->OnPointerDown(m_event);
        }
        // A press on no control takes the selection away, as on any desktop.
        if (!FindHandler<Selectable>(hit.Get())) {
            events.SetSelected({});
        }
    }
    // A press becomes a drag only once the pointer is far enough from where it went down. That
    // frame sends OnBeginDrag alone; OnDrag follows in later frames in which the pointer moves.
    // Without a drag handler no drag starts, however far the pointer goes.
    if (m_pressing && !m_dragging && m_dragHandler &&
        glm::length(position - m_event.pressPosition) >= events.DragThreshold()) {
        m_dragging = true;
        m_event.dragging = true;
        if (auto* handler = dynamic_cast<DragHandler*>(m_dragHandler.Get())) {
            handler->OnBeginDrag(m_event);
        }
    } else if (m_dragging && m_event.delta != Vec2(0.0f)) {
        if (auto* handler = dynamic_cast<DragHandler*>(m_dragHandler.Get())) {
            handler->OnDrag(m_event);
        }
    }
    // A release counts only after a press seen here. OnPointerUp comes first, then either the end
    // of the drag or a click, never both.
    if (m_pressing && k_input.WasReleased(PointerButton::Left)) {
        m_pressing = false;
        auto* pressed = dynamic_cast<PointerHandler*>(m_pressHandler.Get());
        if (pressed) {
            pressed->OnPointerUp(m_event);
        }
        if (m_dragging) {
            if (auto* handler = dynamic_cast<DragHandler*>(m_dragHandler.Get())) {
                handler->OnEndDrag(m_event);
            }
        } else if (pressed && FindHandler<PointerHandler>(hit.Get()) == m_pressHandler.Get()) {
            pressed->OnPointerClick(m_event);
        }
        m_dragging = false;
        // Reset after the calls above, so OnEndDrag still finds the event marked as dragging.
        m_event.dragging = false;
        m_pressHandler = nullptr;
        m_dragHandler = nullptr;
    }
    if (const Vec2 notches = k_input.WheelNotches(); notches != Vec2(0.0f)) {
        m_event.scroll = notches;
        // The wheel goes to what is under the pointer now, whatever was pressed.
        if (auto* handler = dynamic_cast<ScrollHandler*>(FindHandler<ScrollHandler>(hit.Get()))) {
            handler->OnScroll(m_event);
        }
    }
}

void StandaloneInputModule::ProcessNavigation(EventSystem& events) {
    MoveDirection direction = DirectionOf(k_input.Direction());
    const double now = Time::RealNow();
    if (m_staleDirection != MoveDirection::None) {
        // The held-over direction reads as None until the stick or key changes. If Down is held
        // while a popup opens, nothing moves; letting go clears the hold, and the next Down moves
        // at once.
        if (direction == m_staleDirection) {
            direction = MoveDirection::None;
        } else {
            m_staleDirection = MoveDirection::None;
        }
    }
    bool move = false;
    // A new direction moves at once, then again after the delay, then at each interval. With a
    // delay of 0.5 and a rate of 0.1, a press at 2.0 repeats from 2.5 and then from 2.6; a larger
    // rate is slower.
    if (direction != m_heldDirection) {
        m_heldDirection = direction;
        move = direction != MoveDirection::None;
        m_nextRepeat = now + m_repeatDelay;
    } else if (direction != MoveDirection::None && now >= m_nextRepeat) {
        move = true;
        m_nextRepeat = now + m_repeatRate;
    }
    const Ref<SceneObject> selected = events.Selected();
    const Ref<Selectable> control = selected ? selected->Find<Selectable>() : Ref<Selectable>();
    // Judged before any move, and used again for submit. A submit in the same frame as a move
    // therefore goes to the control selected before it, and never to a fallback just chosen.
    const bool usable = control && control->IsUsable();
    if (move) {
        if (!usable) {
            // Gamepad play needs a selection; the game hands over none, so the topmost canvas offers its own.
            if (const Ref<Selectable> fallback = EventSystem::DefaultControl()) {
                fallback->Select();
            }
        } else {
            SendToAll<NavigationHandler>(selected.Get(), [direction](NavigationHandler& h) { h.OnMove(direction); });
        }
    }
    if (k_input.WasSubmitPressed() && usable) {
        SendToAll<NavigationHandler>(selected.Get(), [](NavigationHandler& h) { h.OnSubmit(); });
    }
    // Unlike submit, back also reaches a selected object that is not usable, so a disabled control
    // can still be left.
    if (k_input.WasBackPressed() && selected) {
        SendToAll<NavigationHandler>(selected.Get(), [](NavigationHandler& h) { h.OnCancel(); });
    }
}

} // namespace Axle::UI
