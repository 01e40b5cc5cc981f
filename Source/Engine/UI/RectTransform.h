#pragma once

#include "Engine/Scene/Component.h"

namespace Axle::UI {

/// A UI object's rectangle, placed inside its parent's by anchors (0..1 of the parent), a pivot (0..1 of itself) and
/// offsets in canvas units (reference pixels, y up). An object without one fills its parent.
class RectTransform : public Component {
public:
    AXLE_FIELDS(m_anchorMin, m_anchorMax, m_pivot, m_anchoredPosition, m_sizeDelta)

    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    Vec2 Pivot() const { return m_pivot; }
    /// The pivot's offset from the point that the anchors name.
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    /// The size beyond the span of the anchors.
    Vec2 SizeDelta() const { return m_sizeDelta; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 size);

    /// The rectangle in its canvas's units, from the canvas's bottom left, as the last layout left it.
    const Rect& CanvasRect() const { return m_rect; }
    Vec2 Size() const { return m_rect.Size(); }
    /// The same on the screen, in Display pixels, with the scales of the object and its ancestors.
    const Rect& ScreenRect() const { return m_screenRect; }

    /// Asks the canvas around this object to lay out again before it next draws.
    void MarkLayoutDirty() const;

    int Order() const override { return k_engineOrder; }

protected:
    void OnEnable() override { MarkLayoutDirty(); }
    void OnDisable() override { MarkLayoutDirty(); }
    void OnParentChanged() override { MarkLayoutDirty(); }
    void OnChildrenChanged() override { MarkLayoutDirty(); }

private:
    friend class LayoutPass;

    Vec2 m_anchorMin{0.5f};
    Vec2 m_anchorMax{0.5f};
    Vec2 m_pivot{0.5f};
    Vec2 m_anchoredPosition{0.0f};
    Vec2 m_sizeDelta{100.0f};
    Rect m_rect;
    Rect m_screenRect;
};

/// Marks the canvas around this object for layout and drawing; the UI's components call it from their setters.
void MarkUiDirty(const SceneObject& object, bool layout);

} // namespace Axle::UI
