#pragma once

#include "Engine/Base/Maths.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/EventSystem.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Axle {

class BoundCalls;

namespace UI {
class RectTransform;
}

/// What an event-trigger entry answers to.
enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick };

/// One answer of an `EventTrigger`: the callback runs when its object hears the trigger type.
struct EventTriggerEntry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    std::function<void(const UI::PointerEvent&)> callback;
};

/// Runs the entries added in code for the pointer events that reach its object, in the order of adding.
class EventTrigger : public Component, public UI::PointerHandler {
public:
    AXLE_FIELDS()

    std::vector<EventTriggerEntry>& Triggers() { return m_triggers; }

    void OnPointerEnter(const UI::PointerEvent& event) override { Run(EventTriggerType::PointerEnter, event); }
    void OnPointerExit(const UI::PointerEvent& event) override { Run(EventTriggerType::PointerExit, event); }
    void OnPointerDown(const UI::PointerEvent& event) override { Run(EventTriggerType::PointerDown, event); }
    void OnPointerUp(const UI::PointerEvent& event) override { Run(EventTriggerType::PointerUp, event); }
    void OnPointerClick(const UI::PointerEvent& event) override { Run(EventTriggerType::PointerClick, event); }

private:
    void Run(EventTriggerType type, const UI::PointerEvent& event) const;

    std::vector<EventTriggerEntry> m_triggers;
};

/// Small helpers over the scene's object tree and the UI.
class UIUtils {
public:
    /// "/" and the names from the root down to the component's object: "/Canvas/Panel/Button".
    static std::string GetComponentPath(const Component& component);

    /// Whether the touch with this index in the current touch list is the second of a double tap. Mouse pointers
    /// have negative ids and never are; an id past the list is not either.
    static bool IsPointerDoubleClick(int pointerId);
    static bool IsPointerDoubleClick(int pointerId, std::span<const Touch> touches);

    /// Whether a UI object is under the screen point (Display pixels), through the current event system; with
    /// `object`, only when the topmost hit is that object. False without an event system.
    static bool IsPointerOverUIObject(Vec2 screenPosition, const SceneObject* object = nullptr);

    static EventTriggerEntry CreateEventTriggerDelegate(EventTriggerType type, std::function<void()> action);
    static EventTriggerEntry CreateEventTriggerDelegate(EventTriggerType type,
                                                        std::function<void(const UI::PointerEvent&)> action);

    /// Whether the content-bound calls include exactly this target and method.
    static bool DoesPersistentEventExist(const BoundCalls& event, const Object& target, std::string_view method);

    /// The anchored position for `to` that puts its pivot over `from`'s on the screen, as both were last laid out.
    static Vec2 SwitchToUIRect(const UI::RectTransform& from, const UI::RectTransform& to);
};

} // namespace Axle
