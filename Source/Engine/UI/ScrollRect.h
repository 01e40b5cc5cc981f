#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Scene/BoundCalls.h"
#include "Engine/UI/EventSystem.h"

namespace Axle::UI {

class RectTransform;

/// A view onto content larger than itself, moved by dragging (with inertia, and elastic past the ends) and by the
/// wheel. Positions are the content's anchored position, in canvas units.
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    AXLE_FIELDS(m_content, m_viewport, m_horizontal, m_vertical, m_movementType, m_elasticity, m_inertia,
                m_decelerationRate, m_scrollSensitivity, m_onValueChanged)
    AXLE_METHODS(StopMovement)

    Ref<RectTransform> Content() const { return m_content; }
    /// Canvas units a second.
    Vec2 Velocity() const { return m_velocity; }
    void SetVelocity(Vec2 velocity) { m_velocity = velocity; }
    /// The share of speed kept after one second of gliding.
    float DecelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float rate) { m_decelerationRate = rate; }
    /// Seconds that the content takes to spring back inside.
    float Elasticity() const { return m_elasticity; }
    bool IsDragging() const { return m_dragging; }
    void StopMovement() { m_velocity = Vec2(0.0f); }
    /// 0..1 along each axis: 0 at the left and at the bottom.
    Vec2 NormalisedPosition() const;
    void SetNormalisedPosition(Vec2 position);
    Event<Vec2>& ValueChanged() { return m_valueChanged; }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

protected:
    void OnAfterFrame() override;
    void OnDisable() override;

private:
    Rect ViewRect() const;
    /// How far the content must move to lie inside the view, per axis.
    Vec2 BoundsOffset(Vec2 position) const;
    Vec2 Allowed(Vec2 delta) const;
    void MoveContent(Vec2 position);
    float PixelsPerUnit() const;

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    /// Canvas units per wheel notch.
    float m_scrollSensitivity = 60.0f;
    BoundCalls m_onValueChanged;
    Event<Vec2> m_valueChanged;

    bool m_dragging = false;
    Vec2 m_velocity{0.0f};
    Vec2 m_dragStartContent{0.0f};
    Vec2 m_dragStartPointer{0.0f};
    Vec2 m_previousPosition{0.0f};
};

} // namespace Axle::UI
