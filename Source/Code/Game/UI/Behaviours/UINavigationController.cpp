/*
 * Links the directional navigation of UI controls that find each other by event name instead of by
 * reference. Receiving handlers subscribe on creation; sending handlers route their control as
 * payload on the first frame or on enabling, and the receiver then writes the links on both
 * controls. For each event a smaller priority number wins, and records of the sent and received
 * priorities enforce that. OnMove steps over unusable controls along these links and can return to
 * the control the selection came from. Disabling puts back the control's authored navigation.
 */
#include "Code/Game/UI/Behaviours/UINavigationController.h"

#include "Code/Game/GamepadController.h"
#include "Engine/Scene/Register.h"

#include <algorithm>

namespace Axle {

AXLE_REGISTER(UINavigationController, Component);

namespace {

using Direction = UI::MoveDirection;

// The reference points into the navigation passed in, which callers hold as a copy, so a write
// takes effect only after SetNavigation.
Ref<UI::Selectable>& LinkOf(UI::Navigation& navigation, UINavigationController::NavigationConnection connection) {
    switch (connection) {
    case UINavigationController::NavigationConnection::Up: return navigation.selectOnUp;
    case UINavigationController::NavigationConnection::Down: return navigation.selectOnDown;
    case UINavigationController::NavigationConnection::Left: return navigation.selectOnLeft;
    case UINavigationController::NavigationConnection::Right: break;
    }
    return navigation.selectOnRight;
}

// Used for the far end of a link: if the sender lies below this control, this control lies above
// the sender.
UINavigationController::NavigationConnection Opposite(UINavigationController::NavigationConnection connection) {
    using C = UINavigationController::NavigationConnection;
    switch (connection) {
    case C::Up: return C::Down;
    case C::Down: return C::Up;
    case C::Left: return C::Right;
    case C::Right: break;
    }
    return C::Left;
}

Ref<UI::Selectable> LinkInDirection(const UI::Selectable& control, Direction direction) {
    const UI::Navigation& navigation = control.GetNavigation();
    switch (direction) {
    case Direction::Up: return navigation.selectOnUp;
    case Direction::Down: return navigation.selectOnDown;
    case Direction::Left: return navigation.selectOnLeft;
    case Direction::Right: return navigation.selectOnRight;
    case Direction::None: break;
    }
    // No direction gives an empty link, which ends a walk at once.
    return {};
}

// Direction::None is the opposite of nothing, so it never counts as a move back.
bool IsOpposite(Direction a, Direction b) {
    return (a == Direction::Left && b == Direction::Right) || (a == Direction::Right && b == Direction::Left) ||
           (a == Direction::Up && b == Direction::Down) || (a == Direction::Down && b == Direction::Up);
}

// Handlers are subscribed, sent and matched in this order of directions.
constexpr std::array k_connections{
    UINavigationController::NavigationConnection::Up, UINavigationController::NavigationConnection::Down,
    UINavigationController::NavigationConnection::Left, UINavigationController::NavigationConnection::Right};

} // namespace

std::vector<UINavigationController::NavigationHandler>&
UINavigationController::HandlersOf(NavigationConnection connection) {
    switch (connection) {
    case NavigationConnection::Up: return m_upHandlers;
    case NavigationConnection::Down: return m_downHandlers;
    case NavigationConnection::Left: return m_leftHandlers;
    case NavigationConnection::Right: break;
    }
    return m_rightHandlers;
}

void UINavigationController::OnCreate() {
    for (const NavigationConnection connection : k_connections) {
        for (const NavigationHandler& handler : HandlersOf(connection)) {
            // The other transmission types are sent by SendEvents and need no subscription.
            if (handler.m_transmissionType == NavigationTransmissionType::Recieve && !handler.m_eventString.empty()) {
                m_eventSubscriptions.push_back(Subscribe(
                    EventRouter::Global(),
                    EventRouter::HandlerString2(
                        this, [this](const std::string& event, const std::any& p) { OnNavigationHandle(event, p); }),
                    std::vector<std::string>{handler.m_eventString}));
            }
        }
    }
    // The callback reads m_selectable when the event arrives, so it can be registered before the
    // control is looked up below.
    if (!m_selectionEvent.empty()) {
        m_eventSubscriptions.push_back(Subscribe(
            EventRouter::Global(),
            EventRouter::Handler0(this,
                                  [this] {
                                      // The pad is told of the control even when it is not usable
                                      // at the moment; the selection itself waits on that check.
                                      if (const Ref<GamepadController> pad = FindByType<GamepadController>()) {
                                          pad->SetSelectedGameObject(m_selectable);
                                      }
                                      if (m_selectable && m_selectable->IsUsable()) {
                                          m_selectable->Select();
                                      }
                                  }),
            std::vector<std::string>{m_selectionEvent}));
    }
    m_selectable = Owner().Find<UI::Selectable>();
    if (m_selectable) {
        // Taken before any event can add links, as this is the state that OnDisable restores.
        m_startNavigation = m_selectable->GetNavigation();
        ApplyHighlightStyle();
    }
}

bool UINavigationController::AnimationHandler::HasPlatform(DevicePlatform platform) const {
    return std::ranges::find(m_platforms, platform) != m_platforms.end();
}

// Needs m_selectable to be set, which OnCreate checks. The first style that lists the platform
// wins, and the colour tint below serves platforms that none lists.
void UINavigationController::ApplyHighlightStyle() {
    const DevicePlatform platform = DeviceProfile::Platform();
    const auto style = std::ranges::find_if(
        m_animationHandlers, [platform](const AnimationHandler& each) { return each.HasPlatform(platform); });
    if (style != m_animationHandlers.end()) {
        m_selectable->SetTransition(style->Transition());
        m_selectable->SetAnimationTriggers(style->Triggers());
        return;
    }
    // Where the pad moves the selection, hovering does not brighten the control: the focus ring shows the way.
    UI::ColourBlock colours = m_selectable->Colours();
    colours.highlighted = Colour{1.0f, 1.0f, 1.0f, 1.0f};
    m_selectable->SetTransition(UI::Transition::ColourTint);
    m_selectable->SetColours(colours);
}

void UINavigationController::OnFirstFrame() {
    SendEvents(NavigationTransmissionType::SendOnce);
}

void UINavigationController::OnEnable() {
    SendEvents(NavigationTransmissionType::SendOnEnable);
}

// Forgetting the priorities lets any handler link again after the next enabling. Links that other
// controls hold to this one are left alone, and a walk steps over it while it is not usable.
void UINavigationController::OnDisable() {
    m_sentEventsHandled.clear();
    m_recievedEventsHandled.clear();
    if (m_selectable) {
        m_selectable->SetNavigation(m_startNavigation);
    }
}

void UINavigationController::OnDestroy() {
    // The subscribed callbacks capture this controller, so they must not outlive it.
    for (RouterSubscription& subscription : m_eventSubscriptions) {
        subscription.Dispose();
    }
    m_eventSubscriptions.clear();
}

// Existing links stay in place; the next event is merely accepted whatever its priority.
void UINavigationController::ClearHandledEvents() {
    m_sentEventsHandled.clear();
    m_recievedEventsHandled.clear();
}

// Called from the OnMove of the controller that the selection came from.
void UINavigationController::SetMemoryNavigation(UI::MoveDirection direction, Ref<UI::Selectable> selectable) {
    m_memoryMoveDirection = direction;
    m_memorySelectable = selectable;
}

void UINavigationController::SendEvents(NavigationTransmissionType type) {
    if (!m_selectable) {
        return;
    }
    for (const NavigationConnection connection : k_connections) {
        for (NavigationHandler& handler : HandlersOf(connection)) {
            if (handler.m_eventString.empty()) {
                continue;
            }
            const auto sent = m_sentEventsHandled.find(handler.m_eventString);
            // After priority 1 was sent for an event, a handler with 2 is skipped, while one with
            // 1 or 0 is still sent.
            if (sent != m_sentEventsHandled.end() && sent->second < handler.m_priority) {
                continue;
            }
            // Recorded only once sent, so a handler of another type or a control that is not
            // interactable does not block later ones.
            if (SendEvent(handler, type)) {
                m_sentEventsHandled[handler.m_eventString] = handler.m_priority;
            }
        }
    }
}

bool UINavigationController::SendEvent(NavigationHandler& handler, NavigationTransmissionType type) {
    if (handler.m_transmissionType != type) {
        return false;
    }
    if (handler.m_interactabilityType == NavigationInteractabilityType::InteractableOnly &&
        (!m_selectable || !m_selectable->IsInteractable())) {
        return false;
    }
    // The receiver links to whatever control the payload carries, so it has to be filled in before
    // routing.
    handler.m_selectable = m_selectable;
    // Copied: a receiver may change this controller's handlers while it links.
    const NavigationHandler payload = handler;
    EventRouter::Global().RouteEvent(handler.m_eventString, payload);
    return true;
}

void UINavigationController::OnNavigationHandle(const std::string& eventString, const std::any& payload) {
    // A payload of any other type casts to null and the event is ignored.
    const auto* sender = std::any_cast<NavigationHandler>(&payload);
    if (!sender || !sender->m_selectable || !m_selectable) {
        return;
    }
    const auto received = m_recievedEventsHandled.find(eventString);
    // The same rule as for sending: a sender with a larger number than the one already linked is
    // refused.
    if (received != m_recievedEventsHandled.end() && received->second < sender->m_priority) {
        return;
    }
    // Both navigations are edited as copies and written back after the loop, so links in
    // directions without a matching handler keep their value.
    UI::Navigation mine = m_selectable->GetNavigation();
    UI::Navigation theirs = sender->m_selectable->GetNavigation();
    for (const NavigationConnection connection : k_connections) {
        for (const NavigationHandler& handler : HandlersOf(connection)) {
            if (handler.m_eventString != eventString) {
                continue;
            }
            const NavigationConnectionType s = sender->m_connectionType;
            const NavigationConnectionType r = handler.m_connectionType;
            // Both at either end links the two controls both ways, and None at both ends links
            // neither. With None at the sender and a type other than None or Both here, only this
            // control gains a link.
            if (s == NavigationConnectionType::Both || r != NavigationConnectionType::None) {
                LinkOf(mine, connection) = sender->m_selectable;
            }
            if (r == NavigationConnectionType::Both || s != NavigationConnectionType::None) {
                LinkOf(theirs, Opposite(connection)) = m_selectable;
            }
            // Only the first matching handler of a direction counts; the outer loop still looks at
            // the other directions.
            break;
        }
    }
    m_selectable->SetNavigation(mine);
    sender->m_selectable->SetNavigation(theirs);
    m_recievedEventsHandled[eventString] = sender->m_priority;
}

// Finds the first usable control in a direction other than this one, and counts the links
// followed, the last included. A direct neighbour gives 1, and a neighbour behind one hidden
// control gives 2. A hidden control with no link onward gives an empty result with 1, and no link
// at all gives 0. Needs m_selectable to be set.
Ref<UI::Selectable> UINavigationController::Walk(UI::MoveDirection direction, int& steps) const {
    Ref<UI::Selectable> current = m_selectable;
    // Bounded: a ring of links through hidden controls would otherwise go round for ever.
    for (int walked = 0; walked < k_maxWalk; ++walked) {
        current = LinkInDirection(*current, direction);
        if (!current) {
            return {};
        }
        ++steps;
        if (current != m_selectable && current->IsUsable()) {
            return current;
        }
    }
    return {};
}

void UINavigationController::OnMove(UI::MoveDirection direction) {
    m_lastMoveDirection = direction;
    // If the selection already rests on another controller that allows memory, that controller
    // learns the direction and the control to go back to.
    if (const Ref<UI::EventSystem> events = UI::EventSystem::Current(); events && events->Selected()) {
        const Ref<UINavigationController> other = events->Selected()->Find<UINavigationController>();
        if (other && other.Get() != this && other->AllowMemoryNavigation()) {
            other->SetMemoryNavigation(direction, m_selectable);
        }
    }
    if (!m_selectable) {
        return;
    }
    Ref<UI::Selectable> target;
    int steps = 0;
    const bool remembered = m_allowNavigationMemory && m_memoryMoveDirection != Direction::None && m_memorySelectable;
    if (remembered) {
        // After a move right into this control, a move left returns to the remembered one. Any
        // other direction targets this control itself, which selects nothing below.
        target = IsOpposite(direction, m_memoryMoveDirection) && m_memorySelectable->IsInteractable()
                     ? m_memorySelectable
                     : m_selectable;
    } else {
        target = Walk(direction, steps);
    }
    // A single step is just the plain link, so no selection is made here; more than one means that
    // unusable controls were passed over.
    if (target && (steps > 1 || (remembered && target == m_memorySelectable))) {
        target->Select();
    } else if (!target && steps >= 1) {
        // The links led only to unusable controls, so the focus is brought back here instead of
        // resting on one of them.
        m_selectable->Select();
    }
    // The memory serves one move only; kept longer, it would replace the walk on later moves too.
    m_memorySelectable = {};
    m_memoryMoveDirection = Direction::None;
}

void UINavigationController::OnSelect() {
    // The selection has arrived, so the direction of an earlier move no longer applies.
    m_lastMoveDirection = Direction::None;
    if (!m_onEntryEvent.empty()) {
        EventRouter::Global().RouteEvent(m_onEntryEvent, m_onEntryObject);
    }
}

void UINavigationController::OnSubmit() {
    if (!m_submissionEvent.empty()) {
        EventRouter::Global().RouteEvent(m_submissionEvent);
    }
}

} // namespace Axle
