/*
 * Moves a content rectangle behind a view in answer to drags, the wheel, gliding and calls from
 * code. These paths meet in MoveContent, which sets the anchored position and tells the listeners,
 * while BoundsOffset says how far a tried position lies outside the view. OnBeginDrag records the
 * start, OnDrag places the content relative to it, and OnAfterFrame measures the speed meanwhile.
 * Once the drag ends, OnAfterFrame glides on with that speed or springs the content back.
 */
#include "Engine/UI/ScrollRect.h"

#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

namespace Axle::UI {

AXLE_REGISTER(ScrollRect, Component);

namespace {
/// Below this speed, in canvas units a second, gliding stops.
constexpr float k_restingSpeed = 1.0f;

/// How far a drag past the end shows: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // Stays below viewSize however far the drag goes: 100 units past the end of a 400 unit view
    // show as about 48.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Sign(overStretching);
}
} // namespace

float ScrollRect::PixelsPerUnit() const {
    const Ref<Canvas> canvas = Owner().FindInParents<Canvas>();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

Rect ScrollRect::ViewRect() const {
    const Ref<RectTransform> view = m_viewport ? m_viewport : Owner().Find<RectTransform>();
    return view ? view->CanvasRect() : Rect{};
}

Vec2 ScrollRect::BoundsOffset(Vec2 position) const {
    if (!m_content) {
        return Vec2(0.0f);
    }
    const Rect view = ViewRect();
    const Rect now = m_content->CanvasRect();
    // The position is only tried: the present rectangle is shifted by the difference, and the
    // content itself stays put.
    const Vec2 shift = position - m_content->AnchoredPosition();
    Vec2 low = now.Min() + shift;
    Vec2 high = now.Max() + shift;
    // Content smaller than the view rests where its pivot puts it.
    const Vec2 pivot = m_content->Pivot();
    // Pads small content to the size of the view, shared out by pivot. With a view of 100, content
    // of 60 and pivot 0.5, each side gains 20, so the content rests centred.
    for (int axis = 0; axis < 2; ++axis) {
        const float spare = view.Size()[axis] - (high[axis] - low[axis]);
        if (spare > 0.0f) {
            low[axis] -= spare * pivot[axis];
            high[axis] += spare * (1.0f - pivot[axis]);
        }
    }
    Vec2 offset{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        if (low[axis] > view.Min()[axis]) {
            offset[axis] = view.Min()[axis] - low[axis];
        } else if (high[axis] < view.Max()[axis]) {
            offset[axis] = view.Max()[axis] - high[axis];
        }
    }
    return offset;
}

Vec2 ScrollRect::Allowed(Vec2 delta) const {
    return {m_horizontal ? delta.x : 0.0f, m_vertical ? delta.y : 0.0f};
}

void ScrollRect::MoveContent(Vec2 position) {
    // OnAfterFrame comes here even when nothing moves, so without this test listeners would be
    // called while the content rests.
    if (!m_content || position == m_content->AnchoredPosition()) {
        return;
    }
    m_content->SetAnchoredPosition(position);
    m_valueChanged(NormalisedPosition());
    if (!m_onValueChanged.IsEmpty()) {
        m_onValueChanged.Invoke();
    }
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    if (!m_content) {
        return;
    }
    m_dragging = true;
    m_velocity = Vec2(0.0f);
    m_dragStartContent = m_content->AnchoredPosition();
    m_dragStartPointer = event.pressPosition;
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    if (!m_dragging || !m_content) {
        return;
    }
    // Counted from the start of the drag, not from the last event, so the rubber effect below is
    // not applied to its own result. At a scale factor of 2, 60 pixels move the content 30 units.
    Vec2 position = m_dragStartContent + Allowed((event.position - m_dragStartPointer) / PixelsPerUnit());
    const Vec2 offset = BoundsOffset(position);
    if (m_movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                // Adding the offset lands on the end; the subtraction then lets a damped part of
                // the overshoot show.
                position[axis] = position[axis] + offset[axis] - RubberDelta(offset[axis], ViewRect().Size()[axis]);
            }
        }
    } else if (m_movementType == MovementType::Clamped) {
        position += offset;
    }
    MoveContent(position);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    // The velocity is kept, for OnAfterFrame to glide with.
    m_dragging = false;
}

void ScrollRect::OnScroll(const PointerEvent& event) {
    if (!m_content) {
        return;
    }
    Vec2 delta = event.scroll * m_scrollSensitivity;
    // A view that scrolls only sideways takes an ordinary vertical wheel as well.
    if (!m_vertical && m_horizontal && delta.x == 0.0f) {
        delta.x = delta.y;
    }
    // Turning the wheel down shows what lies further down: the content moves up.
    Vec2 position = m_content->AnchoredPosition() + Allowed(Vec2(-delta.x, -delta.y));
    // The wheel stops at the ends even when elastic; only drags and glides overshoot.
    if (m_movementType == MovementType::Clamped || m_movementType == MovementType::Elastic) {
        position += BoundsOffset(position);
    }
    MoveContent(position);
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = Vec2(0.0f);
}

void ScrollRect::OnAfterFrame() {
    if (!m_content) {
        return;
    }
    const float dt = Time::UnscaledDelta();
    // The drag speed below divides by dt.
    if (dt <= 0.0f) {
        return;
    }
    Vec2 position = m_content->AnchoredPosition();
    if (!m_dragging) {
        const Vec2 offset = BoundsOffset(position);
        for (int axis = 0; axis < 2; ++axis) {
            // Past an end the spring replaces the glide on that axis, starting from the glide's
            // speed.
            if (m_movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = m_velocity[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, m_elasticity, dt);
                m_velocity[axis] = std::abs(speed) < k_restingSpeed ? 0.0f : speed;
                if (std::abs(offset[axis]) < 0.01f) {
                    position[axis] += offset[axis];
                    m_velocity[axis] = 0.0f;
                }
            } else if (m_inertia) {
                // The power makes the slowing independent of frame rate: at a rate of 0.135, one
                // step of a second and two of half a second both keep 13.5 per cent.
                m_velocity[axis] *= std::pow(m_decelerationRate, dt);
                if (std::abs(m_velocity[axis]) < k_restingSpeed) {
                    m_velocity[axis] = 0.0f;
                }
                position[axis] += m_velocity[axis] * dt;
            } else {
                m_velocity[axis] = 0.0f;
            }
        }
        if (m_movementType == MovementType::Clamped) {
            position += BoundsOffset(position);
        }
        MoveContent(position);
    } else if (m_inertia) {
        // The speed while dragging, smoothed, becomes the glide when the finger lets go.
        const Vec2 moved = (position - m_previousPosition) / dt;
        // At 0.016 seconds a frame, 16 per cent of the new speed is blended in. Holding still
        // before letting go therefore lets the speed die away.
        m_velocity = Lerp(m_velocity, moved, std::min(1.0f, dt * 10.0f));
    }
    // Recorded while gliding too, so that the first frame of a drag does not measure an old
    // distance.
    m_previousPosition = position;
}

Vec2 ScrollRect::NormalisedPosition() const {
    if (!m_content) {
        return Vec2(0.0f);
    }
    const Rect view = ViewRect();
    const Rect content = m_content->CanvasRect();
    Vec2 result{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float spare = content.Size()[axis] - view.Size()[axis];
        // With a view from 0 to 100 and content from -50 to 250, this gives 50 / 200 = 0.25. The
        // result is not clamped, so an elastic overshoot leaves 0..1.
        result[axis] = spare <= 0.0f ? (content.Min()[axis] > view.Min()[axis] ? 1.0f : 0.0f)
                                     : (view.Min()[axis] - content.Min()[axis]) / spare;
    }
    return result;
}

void ScrollRect::SetNormalisedPosition(Vec2 target) {
    if (!m_content) {
        return;
    }
    const Rect view = ViewRect();
    const Rect content = m_content->CanvasRect();
    Vec2 position = m_content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float spare = content.Size()[axis] - view.Size()[axis];
        // An axis on which the content fits has nothing to scroll and keeps its position.
        if (spare > 0.0f) {
            const float wantedMin = view.Min()[axis] - Clamp01(target[axis]) * spare;
            position[axis] += wantedMin - content.Min()[axis];
        }
    }
    MoveContent(position);
}

} // namespace Axle::UI
