/*
 * Turns pointer positions and moves along the axis into a value, and shows that value through the
 * anchors of the fill and handle. Input goes through SetValue, which limits and rounds, ignores
 * what changes nothing, then updates the display before telling the listeners.
 */
#include "Engine/Scene/Register.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"

namespace Axle::UI {

AXLE_REGISTER(Slider, Selectable);

namespace {
/// A move along the slider's axis changes it by this share of its range (whole numbers: at least one).
constexpr float k_moveStep = 0.1f;
} // namespace

void Slider::OnCreate() {
    Selectable::OnCreate();
    // Set directly, so no listener is called. The ends may be given in descending order, but
    // std::clamp needs them ascending.
    m_value = std::clamp(m_value, std::min(m_minValue, m_maxValue), std::max(m_minValue, m_maxValue));
    ShowValue();
}

float Slider::NormalisedValue() const {
    // Equal ends would divide by zero. A range from 10 down to 0 works: 7.5 gives 0.25.
    return m_maxValue == m_minValue ? 0.0f : Clamp01(InverseLerp(m_minValue, m_maxValue, m_value));
}

void Slider::SetValue(float value) {
    value = std::clamp(value, std::min(m_minValue, m_maxValue), std::max(m_minValue, m_maxValue));
    if (m_wholeNumbers) {
        value = std::round(value);
    }
    // Compared after rounding, so dragging from 3 to 3.2 on a whole-number slider tells nobody.
    if (value == m_value) {
        return;
    }
    m_value = value;
    ShowValue();
    m_onValueChanged.Invoke(Axle::Value(value));
    m_valueChanged(value);
}

void Slider::ShowValue() {
    const float shown = IsReversed() ? 1.0f - NormalisedValue() : NormalisedValue();
    const int axis = IsVertical() ? 1 : 0;
    if (const Ref<RectTransform> fill = m_fillRect) {
        // At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        Vec2 low{0.0f};
        Vec2 high{1.0f};
        (IsReversed() ? low : high)[axis] = shown;
        fill->SetAnchors(low, high);
    }
    if (const Ref<RectTransform> handle = m_handleRect) {
        Vec2 at{0.5f};
        at[axis] = shown;
        handle->SetAnchors(at, at);
    }
}

void Slider::SetFromPointer(Vec2 position) {
    if (!IsUsable()) {
        return;
    }
    // The fill's parent is the track that the value spans; without one, the slider's own rectangle.
    Ref<RectTransform> track = m_fillRect ? m_fillRect->Owner().Parent()->Find<RectTransform>() : Ref<RectTransform>();
    if (!track) {
        track = Owner().Find<RectTransform>();
    }
    if (!track) {
        return;
    }
    const Rect rect = track->ScreenRect();
    const int axis = IsVertical() ? 1 : 0;
    const float length = rect.Size()[axis];
    if (length <= 0.0f) {
        return;
    }
    // On a track from 100 to 300 pixels, 150 gives 0.25, or 0.75 reversed. A pointer beyond the
    // track holds the end value.
    float t = Clamp01((position[axis] - rect.Min()[axis]) / length);
    t = IsReversed() ? 1.0f - t : t;
    SetValue(Lerp(m_minValue, m_maxValue, t));
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    SetFromPointer(event.position);
}

void Slider::OnMove(MoveDirection direction) {
    const bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
    // Moves across the axis change the selection instead; with explicit links, so do moves along
    // it.
    if (!IsUsable() || horizontal == IsVertical() || GetNavigation().mode == Navigation::Mode::Explicit) {
        Selectable::OnMove(direction);
        return;
    }
    const bool up = direction == MoveDirection::Right || direction == MoveDirection::Up;
    const float step = std::max(m_wholeNumbers ? 1.0f : 0.0f, std::abs(m_maxValue - m_minValue) * k_moveStep);
    // Both reversals flip the sign, so Right moves the handle right even when the values fall that
    // way.
    SetValue(m_value + ((up != IsReversed()) ? step : -step) * (m_maxValue >= m_minValue ? 1.0f : -1.0f));
}

} // namespace Axle::UI
