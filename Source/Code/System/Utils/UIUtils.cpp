#include "Code/System/Utils/UIUtils.h"

#include "Engine/Scene/BoundCalls.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/RectTransform.h"

namespace Axle {

AXLE_REGISTER(EventTrigger, Component);

void EventTrigger::Run(EventTriggerType type, const UI::PointerEvent& event) const {
    // A callback may add entries; go by index so that a grown list is not read through a stale iterator.
    for (std::size_t i = 0; i < m_triggers.size(); ++i) {
        if (m_triggers[i].eventID == type && m_triggers[i].callback) {
            std::function<void(const UI::PointerEvent&)> callback = m_triggers[i].callback;
            callback(event);
        }
    }
}

namespace {

/// A rectangle's pivot on the screen, and its scale from canvas units to Display pixels.
struct ScreenPlacement {
    Vec2 pivot;
    Vec2 scale;
};

ScreenPlacement PlacementOf(const UI::RectTransform& rect) {
    const Rect& screen = rect.ScreenRect();
    const Vec2 size = rect.Size();
    const Vec2 scale(size.x > 0.0f ? screen.width / size.x : 1.0f, size.y > 0.0f ? screen.height / size.y : 1.0f);
    return {screen.Min() + screen.Size() * rect.Pivot(), scale};
}

} // namespace

std::string UIUtils::GetComponentPath(const Component& component) {
    return "/" + component.Owner().FullName();
}

bool UIUtils::IsPointerDoubleClick(int pointerId) {
    return IsPointerDoubleClick(pointerId, k_input.Touches());
}

bool UIUtils::IsPointerDoubleClick(int pointerId, std::span<const Touch> touches) {
    if (pointerId < 0 || static_cast<std::size_t>(pointerId) >= touches.size()) {
        return false;
    }
    return touches[static_cast<std::size_t>(pointerId)].tapCount == 2;
}

bool UIUtils::IsPointerOverUIObject(Vec2 screenPosition, const SceneObject* object) {
    if (!UI::EventSystem::Current()) {
        return false;
    }
    const Ref<SceneObject> hit = UI::EventSystem::Raycast(screenPosition);
    if (!hit) {
        return false;
    }
    return !object || hit.Get() == object;
}

EventTriggerEntry UIUtils::CreateEventTriggerDelegate(EventTriggerType type, std::function<void()> action) {
    return {type, [action = std::move(action)](const UI::PointerEvent&) { action(); }};
}

EventTriggerEntry UIUtils::CreateEventTriggerDelegate(EventTriggerType type,
                                                      std::function<void(const UI::PointerEvent&)> action) {
    return {type, std::move(action)};
}

bool UIUtils::DoesPersistentEventExist(const BoundCalls& event, const Object& target, std::string_view method) {
    return event.Has(target, method);
}

Vec2 UIUtils::SwitchToUIRect(const UI::RectTransform& from, const UI::RectTransform& to) {
    // Measured from the pivot, a rectangle's corner lies at minus the pivot's share of its size, so the pivot is
    // the point to carry over; the distance from `to`'s pivot, in its canvas units, is how far to move it.
    const Vec2 screenPoint = PlacementOf(from).pivot;
    const ScreenPlacement target = PlacementOf(to);
    return to.AnchoredPosition() + (screenPoint - target.pivot) / target.scale;
}

} // namespace Axle
