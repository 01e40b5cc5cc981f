#pragma once

#include "Engine/Scene/Component.h"

#include <functional>

namespace Axle::UI {

class Selectable;

/// What a pointer did, in Display pixels.
struct PointerEvent {
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};
    Vec2 delta{0.0f};
    Vec2 scroll{0.0f};
    /// The object that the press hit, and the one under the pointer now.
    Ref<SceneObject> pressed;
    Ref<SceneObject> hovered;
    /// The press has become a drag; it stays so until the release has been handled.
    bool dragging = false;
};

/// Components that answer presses. The nearest one up from the hit object takes them.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& /*event*/) {}
    virtual void OnPointerExit(const PointerEvent& /*event*/) {}
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    /// Down and up on the same handler, without a drag between.
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
};

/// Components that follow a drag; a drag that starts cancels the click.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    /// `event.scroll` is in wheel notches, y up.
    virtual void OnScroll(const PointerEvent& event) = 0;
};

enum class MoveDirection { None = -1, Left, Up, Right, Down };

/// Components that answer the keys and the gamepad through the selection. Every one on the selected object hears
/// each event, in the order of the object's components.
class NavigationHandler {
public:
    virtual ~NavigationHandler() = default;
    virtual void OnMove(MoveDirection /*direction*/) {}
    virtual void OnSubmit() {}
    virtual void OnCancel() {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

/// The UI's one event hub: what is selected, and the input modules on its object that turn devices into events.
class EventSystem : public Component {
public:
    AXLE_FIELDS(m_firstSelected, m_sendNavigationEvents, m_dragThreshold)

    /// The one enabled most recently that still is, or empty.
    static Ref<EventSystem> Current();

    Ref<SceneObject> Selected() const { return m_selected; }
    /// Deselects the old object and selects the new one, telling both. Empty selects nothing.
    void SetSelected(Ref<SceneObject> object);
    bool SendNavigationEvents() const { return m_sendNavigationEvents; }
    /// Switched back on, a direction that is still held moves nothing until it is let go.
    void SetSendNavigationEvents(bool send);
    /// Display pixels that a pointer moves before a press becomes a drag.
    float DragThreshold() const { return m_dragThreshold; }

    /// While set, input reaches only the objects under this one, as a popup over the rest needs: presses, hovers,
    /// moves, submits and the selection. Empty lets input reach everything. The selection outside goes.
    void SetInputRoot(Ref<SceneObject> root);
    Ref<SceneObject> InputRoot() const { return m_inputRoot; }
    /// Whether input may reach the object: no root is set, or the object lies under it.
    bool Reaches(const SceneObject& object) const;

    /// Told of every selection made and every control pressed, in every event system, as they happen (before the
    /// press acts): for tools that check where input went. One watcher at a time; empty removes it.
    using Watcher = std::function<void(const SceneObject& control, bool pressed)>;
    static void Watch(Watcher watcher);
    static void TellPressed(const SceneObject& control);

    /// The object whose graphic is topmost under the point, in Display pixels; empty over nothing.
    static Ref<SceneObject> Raycast(Vec2 point);
    /// The usable control that a direction selects when nothing usable is: the default of the topmost canvas
    /// that takes input.
    static Ref<Selectable> DefaultControl();

    /// Runs the enabled input modules. Called by the UI each frame before the game updates.
    void Process();

    int Order() const override { return k_engineOrder; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Selected on the first frame after each enable, so that keys, a pad or a remote start from it.
    void HoldOver();

    Ref<SceneObject> m_firstSelected;
    bool m_selectFirst = false;
    bool m_sendNavigationEvents = true;
    float m_dragThreshold = 10.0f;
    Ref<SceneObject> m_selected;
    Ref<SceneObject> m_inputRoot;
};

/// Turns devices into UI events; derive to add a device, and disable to stop one.
class InputModule : public Component {
public:
    virtual void Process(EventSystem& events) = 0;
    /// What is held down now was meant for what the input reached before: it acts no more until let go.
    virtual void HoldOver() {}
    int Order() const override { return k_engineOrder; }
};

/// The pointer or the first finger, the wheel, the arrow keys, the pad's d-pad and stick, submit and back.
class StandaloneInputModule : public InputModule {
public:
    AXLE_FIELDS(m_pointerEvents, m_repeatDelay, m_repeatRate)

    void Process(EventSystem& events) override;
    void HoldOver() override;
    bool PointerEvents() const { return m_pointerEvents; }
    void SetPointerEvents(bool on) { m_pointerEvents = on; }

private:
    void ProcessPointer(EventSystem& events);
    void ProcessNavigation(EventSystem& events);
    void Hover(Ref<SceneObject> hit);

    bool m_pointerEvents = true;
    /// Seconds before a held direction repeats, and between repeats.
    float m_repeatDelay = 0.45f;
    float m_repeatRate = 0.12f;

    PointerEvent m_event;
    Ref<Component> m_pressHandler;
    Ref<Component> m_dragHandler;
    Ref<Component> m_hoverHandler;
    bool m_pressing = false;
    bool m_dragging = false;
    MoveDirection m_heldDirection = MoveDirection::None;
    double m_nextRepeat = 0.0;
    /// A direction held while navigation was off, or before the input root changed, was meant for what was there
    /// then: it moves nothing until it is let go.
    MoveDirection m_staleDirection = MoveDirection::None;
};

/// The nearest component that is a T, from the object up through its parents.
template <class T>
Component* FindHandler(SceneObject* object) {
    for (; object; object = object->Parent().Get()) {
        for (Component* component : object->Components()) {
            if (component->IsEnabled() && dynamic_cast<T*>(component)) {
                return component;
            }
        }
    }
    return nullptr;
}

} // namespace Axle::UI
