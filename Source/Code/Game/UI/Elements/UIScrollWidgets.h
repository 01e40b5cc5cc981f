#pragma once

#include "Code/Game/UI/UIElement.h"
#include "Engine/Base/Event.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Selectable.h"

namespace Axle {

/// The toolkit's scroll view, telling when a drag begins and ends.
class UIScrollRect : public UI::ScrollRect {
public:
    AXLE_FIELDS()

    Event<>& BeginDragEvent() { return m_onBeginDrag; }
    Event<>& EndDragEvent() { return m_onEndDrag; }
    void OnBeginDrag(const UI::PointerEvent& event) override;
    void OnEndDrag(const UI::PointerEvent& event) override;

private:
    Event<> m_onBeginDrag;
    Event<> m_onEndDrag;
};

/// A horizontal carousel beside a UIScrollRect: after each frame it picks the child nearest to where the fling
/// would stop, springs it to the centre and reports its sibling index; a tap selects the child under it.
class UISnappingScrollRect : public UI::Selectable {
public:
    /// Faster than this (canvas units a second), the carousel ignores taps.
    static constexpr float k_maxTapSpeed = 25.0f;
    AXLE_FIELDS(m_scrollToSelectedChild, m_allowScroll)

    Event<int>& ChildSelected() { return m_onChildSelected; }
    void BeginDrag();
    void EndDrag();
    /// Its name after the first "_", followed by repeatIndex + 1 when repeatIndex is 0 or more.
    void SelectChild(const std::string& childName, int repeatIndex);
    void SelectChild(int index);
    void SelectPreviousChild(const Ref<UI::RectTransform>& child);
    void SelectNextChild(const Ref<UI::RectTransform>& child);
    Ref<UI::RectTransform> GetChild(int index) const;
    Ref<UI::RectTransform> SelectedChild() const { return m_selectedChild; }
    void OnPointerUp(const UI::PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnCreate() override;
    void OnAfterFrame() override;

private:
    void Select(const Ref<UI::RectTransform>& child);

    bool m_scrollToSelectedChild = true;
    Event<int> m_onChildSelected;
    Ref<UIScrollRect> m_scrollRect;
    bool m_isDragging = false;
    Ref<UI::RectTransform> m_selectedChild;
    Vec2 m_moveSpeed{0.0f};
    float m_originalDecelerationRate = -1.0f;
    bool m_selected = false;
    bool m_allowScroll = true;
};

/// A list item that fades with its distance from the middle of its list.
class UIScrollItem : public UIElement {
public:
    AXLE_FIELDS(m_alphaMultiplier)

protected:
    void AwakeCallback() override;
    void UpdateCallback() override;

private:
    float m_alphaMultiplier = 0.5f;
    Ref<UI::CanvasGroup> m_canvasGroup;
    Ref<UI::RectTransform> m_rectTransform;
    Ref<SceneObject> m_referenceTransform;
};

/// An element inside a scroll view: it destroys what its template lists to go once it is shown, and on request puts
/// the scroll view back to its starting place.
class UIGrid : public UIElement {
public:
    AXLE_FIELDS(m_resetParentScrollRect, m_parentScrollRectDefaultVerticalNormalizedPosition,
                m_parentScrollRectDefaultHorizontalNormalizedPosition, m_killList)

protected:
    void AwakeCallback() override;
    void OnEnableCallback() override;
    void LateUpdateCallback() override;

private:
    Routine DestroyKillList();
    Routine ResetScroll();

    Ref<UI::ScrollRect> m_parentScrollRect;
    bool m_resetParentScrollRect = false;
    float m_parentScrollRectDefaultVerticalNormalizedPosition = 1.0f;
    float m_parentScrollRectDefaultHorizontalNormalizedPosition = 0.0f;
    std::vector<Ref<SceneObject>> m_killList;
};

/// The options' sliders: selecting one changes nothing.
class UIOptionsSlider : public Component, public UI::NavigationHandler {
public:
    AXLE_FIELDS(m_buttonAnimator)

private:
    Ref<UI::Animator> m_buttonAnimator;
};

/// Shows a text handed to it as the refresh parameter.
class UIMessage : public UIElement {
public:
    AXLE_FIELDS(m_message)
    void OnRefreshContent(const std::any& parameter) override;

private:
    Ref<UI::Text> m_message;
};

/// Routes an animation event's text on the router, as a string event without payload.
class UIAnimationObject : public Component {
public:
    AXLE_FIELDS()
    AXLE_METHODS(OnSelectionEvent)
    void OnSelectionEvent(const std::string& event);
};

/// Sets its rectangle's size once, when it is first active.
class UILayoutElementFixer : public Component {
public:
    AXLE_FIELDS(m_clampSizeDelta)

protected:
    void OnFirstFrame() override;

private:
    Vec2 m_clampSizeDelta{0.0f};
};

/// A texture that slides through its image at a steady speed, in texture units a second of unscaled time.
class RawImageUVScroll : public Component {
public:
    AXLE_FIELDS(m_speed)

private:
    void OnUpdate() override;

    Vec2 m_speed{0.0f};
};

} // namespace Axle
