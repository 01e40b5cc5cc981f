#pragma once

#include "Engine/Scene/Component.h"

namespace Axle::UI {

class Selectable;
struct UiDrawList;

/// One object of a canvas as the last layout found it, in drawing order.
struct UiNode {
    Ref<SceneObject> object;
    /// In Display pixels.
    Rect screen;
    /// The masks' clip in force; the whole screen without one.
    Rect clip;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// The scale of the transforms down to the object, which its letters, corners and borders follow as its
    /// rectangle does: a screen shrunk to nothing draws nothing.
    float scale = 1.0f;
};

/// The root of a UI tree: it lays its objects out and draws them over the cameras, in rising sort order. A canvas
/// inside another draws its part in its own order; disabling it hides that part and takes it out of the events.
class Canvas : public Component {
public:
    AXLE_FIELDS(m_sortOrder, m_overrideSorting, m_defaultSelected)

    int SortOrder() const { return m_sortOrder; }
    void SetSortOrder(int order);
    /// Nested canvases draw in their own order only when this is set; else with their parent.
    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool override);
    /// The control that a direction press selects when nothing usable is selected; empty picks the first one.
    Ref<Selectable> DefaultSelected() const { return m_defaultSelected; }
    void SetDefaultSelected(Ref<Selectable> selectable) { m_defaultSelected = selectable; }

    bool IsRootCanvas() const;
    /// Canvas units to Display pixels, from the scaler beside the root canvas (1 without one).
    float ScaleFactor() const;

    /// How many times this canvas has been laid out: it is not while nothing changed.
    int LayoutCount() const { return m_layoutCount; }
    /// How many times its drawing was built again.
    int PaintCount() const { return m_paintCount; }

    void MarkDirty(bool layout);
    bool IsLayoutDirty() const { return m_layoutDirty; }
    /// Lays out now when anything changed since the last time.
    void LayOutIfDirty();

    /// Its own objects, without those of nested canvases that sort on their own.
    std::span<const UiNode> Nodes() const { return m_nodes; }

    /// The drawing of this canvas's own part, built again when it changed. Valid until the next call.
    const UiDrawList& Paint();

    int Order() const override { return k_engineOrder; }

protected:
    void OnCreate() override;
    void OnEnable() override { MarkDirty(true); }
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class LayoutPass;

    int m_sortOrder = 0;
    bool m_overrideSorting = false;
    Ref<Selectable> m_defaultSelected;
    int m_layoutCount = 0;
    int m_paintCount = 0;
    bool m_layoutDirty = true;
    bool m_paintDirty = true;
    Vec2 m_laidOutScreen{0.0f};
    std::unique_ptr<UiDrawList> m_drawing;
    std::vector<UiNode> m_nodes;
};

/// Scales a root canvas that is laid out at a reference resolution to the screen, matching its width (0), its
/// height (1) or a blend, so that menus laid out at 1920x1080 hold from 4:3 to 21:9.
class CanvasScaler : public Component {
public:
    /// Expand keeps the whole reference area on screen and gives the spare room to the longer side; Shrink fills
    /// the screen with it and lets the shorter side go.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    AXLE_FIELDS(m_referenceResolution, m_screenMatchMode, m_matchWidthOrHeight)

    Vec2 ReferenceResolution() const { return m_referenceResolution; }
    float ScaleFor(Vec2 screen) const;

private:
    Vec2 m_referenceResolution{1920.0f, 1080.0f};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0.5f;
};

/// Fades a subtree and switches its controls and hit tests off together. Faded out to an alpha of 0, the subtree
/// takes no hits whatever its blocking flag says.
class CanvasGroup : public Component {
public:
    AXLE_FIELDS(m_alpha, m_interactable, m_blocksRaycasts, m_ignoreParentGroups)
    AXLE_METHODS(SetAlpha, SetInteractable)

    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshControls();

    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

/// Clips the subtree to this object's rectangle, for drawing and for hits.
class Mask : public Component {
public:
    AXLE_FIELDS(m_showMaskGraphic)
    bool ShowMaskGraphic() const { return m_showMaskGraphic; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_showMaskGraphic = true;
};

/// Whether controls under this object take input: every canvas group above allows it.
bool IsInteractableInGroups(const SceneObject& object);
/// The product of the group alphas above and on this object.
float GroupAlpha(const SceneObject& object);

} // namespace Axle::UI
