#pragma once

#include "Engine/Base/Colour.h"
#include "Engine/Base/Event.h"
#include "Engine/Scene/BoundCalls.h"
#include "Engine/UI/EventSystem.h"

#include <string>

namespace Axle::UI {

class Graphic;
class RectTransform;

/// Tints for a control's states, faded over `fadeDuration` seconds of unscaled time.
struct ColourBlock {
    AXLE_FIELDS(normal, highlighted, pressed, selected, disabled, fadeDuration)
    Colour normal{1.0f, 1.0f, 1.0f, 1.0f};
    Colour highlighted{1.08f, 1.08f, 1.08f, 1.0f};
    Colour pressed{0.82f, 0.82f, 0.82f, 1.0f};
    Colour selected{1.04f, 1.04f, 1.04f, 1.0f};
    Colour disabled{0.6f, 0.6f, 0.6f, 0.55f};
    float fadeDuration = 0.1f;
};

/// How a control shows its state: by tinting its target graphic, by triggers on the animator beside it, or not at all.
enum class Transition { None, ColourTint, Animation };

/// The animator triggers that an `Animation` transition sets, one for each state.
struct AnimationTriggers {
    AXLE_FIELDS(normalTrigger, highlightedTrigger, pressedTrigger, selectedTrigger, disabledTrigger)
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";

    bool operator==(const AnimationTriggers&) const = default;
};

/// Where the selection goes from this control: along explicit links, or to the nearest control in the direction.
struct Navigation {
    enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };
    AXLE_FIELDS(mode, selectOnUp, selectOnDown, selectOnLeft, selectOnRight)
    Mode mode = Mode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;
};

/// A control that can be selected, hovered and pressed, and shows it on its target graphic with a focus ring.
class Selectable : public Component, public PointerHandler, public NavigationHandler {
public:
    AXLE_FIELDS(m_interactable, m_transition, m_targetGraphic, m_colours, m_animationTriggers, m_navigation,
                m_focusRing, m_focusColour)
    AXLE_METHODS(SetInteractable, Select)

    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    /// Active, enabled, interactable, in groups that allow input, and within the reach of the event system's input
    /// (under the popup that owns it, when one does).
    bool IsUsable() const;
    /// Shows the state again, for a change that the control does not hear of itself (a group above it).
    void RefreshState() { UpdateTint(false); }
    const Navigation& GetNavigation() const { return m_navigation; }
    void SetNavigation(const Navigation& navigation) { m_navigation = navigation; }
    /// The control that a move in this direction selects, or empty.
    Ref<Selectable> FindSelectable(MoveDirection direction) const;
    Ref<Graphic> TargetGraphic() const { return m_targetGraphic; }
    UI::Transition GetTransition() const { return m_transition; }
    /// Takes effect at once: a control that stops tinting shows its graphic untinted.
    void SetTransition(UI::Transition transition);
    const ColourBlock& Colours() const { return m_colours; }
    void SetColours(const ColourBlock& colours);
    const AnimationTriggers& GetAnimationTriggers() const { return m_animationTriggers; }
    void SetAnimationTriggers(const AnimationTriggers& triggers);
    bool IsSelected() const;
    bool IsPressed() const { return m_pressed; }
    bool ShowsFocusRing() const { return m_focusRing; }
    void SetShowsFocusRing(bool shows) { m_focusRing = shows; }
    Colour FocusColour() const { return m_focusColour; }
    /// Makes this the event system's selection.
    void Select();

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnMove(MoveDirection direction) override;
    void OnSelect() override;
    void OnDeselect() override;

    int Order() const override { return k_engineOrder + 1; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void UpdateTint(bool instantly);

private:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
    State CurrentState() const;
    Colour StateColour() const;
    /// Sets the state's trigger on the animator beside the control, once per change of state.
    void PlayStateTrigger(bool instantly);

    bool m_interactable = true;
    UI::Transition m_transition = UI::Transition::ColourTint;
    Ref<Graphic> m_targetGraphic;
    ColourBlock m_colours;
    AnimationTriggers m_animationTriggers;
    std::string m_playedTrigger;
    Navigation m_navigation;
    bool m_focusRing = true;
    Colour m_focusColour{1.0f, 0.82f, 0.25f, 1.0f};
    bool m_hovered = false;
    bool m_pressed = false;
    Colour m_shownTint;
    Colour m_fadeFrom;
    float m_fadeTime = 1.0f;
};

/// Runs its bound calls when clicked or submitted.
class Button : public Selectable {
public:
    AXLE_FIELDS(m_onClick)
    AXLE_METHODS(Press)

    /// For code: heard after the bound calls.
    Event<>& Clicked() { return m_clicked; }
    /// What a click does, when the button is usable.
    void Press();

    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit() override;

private:
    BoundCalls m_onClick;
    Event<> m_clicked;
};

/// A switch, shown by its check graphic. Bound calls get the new state.
class Toggle : public Selectable {
public:
    AXLE_FIELDS(m_isOn, m_graphic, m_onValueChanged)
    AXLE_METHODS(SetIsOn)

    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on);
    Event<bool>& ValueChanged() { return m_valueChanged; }

    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit() override;

protected:
    void OnCreate() override;

private:
    void ShowState();

    bool m_isOn = false;
    Ref<Graphic> m_graphic;
    BoundCalls m_onValueChanged;
    Event<bool> m_valueChanged;
};

/// A value between two ends, set by dragging, clicking the track or moving along its axis.
class Slider : public Selectable, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    AXLE_FIELDS(m_minValue, m_maxValue, m_value, m_wholeNumbers, m_direction, m_fillRect, m_handleRect,
                m_onValueChanged)
    AXLE_METHODS(SetValue)

    float Value() const { return m_value; }
    void SetValue(float value);
    float NormalisedValue() const;
    Event<float>& ValueChanged() { return m_valueChanged; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override { SetFromPointer(event.position); }
    void OnDrag(const PointerEvent& event) override { SetFromPointer(event.position); }
    void OnMove(MoveDirection direction) override;

protected:
    void OnCreate() override;

private:
    bool IsVertical() const { return m_direction == Direction::BottomToTop || m_direction == Direction::TopToBottom; }
    bool IsReversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }
    void SetFromPointer(Vec2 position);
    void ShowValue();

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    float m_value = 0.0f;
    bool m_wholeNumbers = false;
    Direction m_direction = Direction::LeftToRight;
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    BoundCalls m_onValueChanged;
    Event<float> m_valueChanged;
};

} // namespace Axle::UI
