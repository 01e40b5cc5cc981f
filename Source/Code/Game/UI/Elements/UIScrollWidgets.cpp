/*
 * Keeps list and carousel widgets moving and in step with the toolkit's scroll view. A
 * UIScrollRect announces the start and end of a drag, and the carousel on the same object listens.
 * While a drag lasts the carousel does nothing; afterwards its end-of-frame step picks a child,
 * reports its sibling index and springs the content towards it over the following frames. Taps and
 * the selection calls by index, neighbour or name replace that chosen child, and the same spring
 * carries it to the centre. The remaining components are small and independent: a grid that cleans
 * up and rewinds its view, fading items, a message text and a sliding texture.
 */
#include "Code/Game/UI/Elements/UIScrollWidgets.h"

#include "Code/Game/UI/Elements/UILeaderboard.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <cmath>
#include <limits>

namespace Axle {

AXLE_REGISTER(UIScrollRect, UI::ScrollRect);
AXLE_REGISTER(UISnappingScrollRect, UI::Selectable);
AXLE_REGISTER(UIScrollItem, UIElement);
AXLE_REGISTER(UIMessage, UIElement);
AXLE_REGISTER(UIAnimationObject, Component);
AXLE_REGISTER(UILayoutElementFixer, Component);
AXLE_REGISTER(RawImageUVScroll, Component);
AXLE_REGISTER(UIGrid, UIElement);
AXLE_REGISTER(UIOptionsSlider, Component);

void UIGrid::AwakeCallback() {
    UIElement::AwakeCallback();
    // Looks on the direct parent's object alone; without a scroll view there the reference stays
    // empty and ResetScroll does nothing.
    if (const Ref<SceneObject> parent = Owner().Parent()) {
        m_parentScrollRect = parent->Find<UI::ScrollRect>();
    }
}

void UIGrid::OnEnableCallback() {
    // The list is emptied after its first run, so enabling the grid again starts no second
    // routine.
    if (!m_killList.empty()) {
        StartRoutine(DestroyKillList());
    }
}

Routine UIGrid::DestroyKillList() {
    // The objects live through the frame in which the grid is enabled and go at its end. Entries
    // that are empty by then are skipped.
    co_await EndOfFrame();
    for (const Ref<SceneObject>& object : m_killList) {
        if (object) {
            object->Destroy();
        }
    }
    m_killList.clear();
}

void UIGrid::LateUpdateCallback() {
    if (m_resetParentScrollRect) {
        // Lowered before the routine starts, so one request gives one reset instead of one in each
        // frame.
        m_resetParentScrollRect = false;
        StartRoutine(ResetScroll());
    }
}

Routine UIGrid::ResetScroll() {
    co_await NextFrame();
    if (m_parentScrollRect) {
        // Movement is stopped before the position is set; otherwise leftover speed would carry the
        // content away from its starting place again.
        m_parentScrollRect->StopMovement();
        m_parentScrollRect->SetNormalisedPosition({m_parentScrollRectDefaultHorizontalNormalizedPosition,
                                                   m_parentScrollRectDefaultVerticalNormalizedPosition});
    }
}

void UIScrollRect::OnBeginDrag(const UI::PointerEvent& event) {
    // The event goes out before the toolkit handles the drag, so the carousel has already let go
    // of its child and put the deceleration rate back when the base class starts moving the
    // content.
    m_onBeginDrag();
    UI::ScrollRect::OnBeginDrag(event);
}

void UIScrollRect::OnEndDrag(const UI::PointerEvent& event) {
    m_onEndDrag();
    UI::ScrollRect::OnEndDrag(event);
}

void UISnappingScrollRect::OnCreate() {
    UI::Selectable::OnCreate();
    // The scroll view must sit on this same object. Without it no drag events arrive, GetChild
    // returns an empty reference and OnAfterFrame returns at once.
    m_scrollRect = Owner().Find<UIScrollRect>();
    if (m_scrollRect) {
        m_originalDecelerationRate = m_scrollRect->DecelerationRate();
        m_scrollRect->BeginDragEvent().Add(this, [this] { BeginDrag(); });
        m_scrollRect->EndDragEvent().Add(this, [this] { EndDrag(); });
    }
}

void UISnappingScrollRect::BeginDrag() {
    m_isDragging = true;
    // Forgetting the child is what makes OnAfterFrame choose afresh once the drag is over; a child
    // left here would pull the content back to where it was.
    m_selectedChild = {};
    if (m_scrollRect) {
        m_scrollRect->SetDecelerationRate(m_originalDecelerationRate);
    }
}

void UISnappingScrollRect::EndDrag() {
    m_isDragging = false;
}

// Runs in two phases. With no chosen child it searches for the nearest one and reports it; in
// later frames it measures the distance to that same child again and keeps springing. The event
// therefore goes out once per choice, not once per frame.
void UISnappingScrollRect::OnAfterFrame() {
    const Ref<UI::RectTransform> content = m_scrollRect ? m_scrollRect->Content() : Ref<UI::RectTransform>();
    if (m_isDragging || !content || content->Owner().Children().empty()) {
        return;
    }
    const float dt = Time::UnscaledDelta();
    const Vec2 velocity = m_scrollRect->Velocity();
    // The rate is the share of speed left after one second, so its power dt is the share left
    // after this frame. With a rate of 0.25, dt 0.5 and a velocity of 100, decay is 0.5 and the
    // travel 100 * 0.5 / 0.5 = 100. A dt of 0 gives a decay of 1, and the test below then avoids
    // dividing by zero.
    const float decay = std::pow(m_scrollRect->DecelerationRate(), dt);
    // The rest of the fling: v dt (1 + a + a^2 + ...) = v dt / (1 - a); nothing when the view has no inertia left.
    const Vec2 travel = decay < 1.0f ? velocity * dt / (1.0f - decay) : Vec2(0.0f);
    const Vec2 size = content->Size();
    const Vec2 position = content->AnchoredPosition();
    // The point of the content that will lie in the middle, in the children's coordinates: x runs
    // right from the left edge, y is negative downwards. With a width of 1000, a position of -200
    // and no travel, x is 500 + 200 = 700. A child at 650 gives an offset of -50, so the content
    // aims for -200 + 50 = -150, which centres it.
    const Vec2 reference{0.5f * size.x - position.x - travel.x, -0.5f * size.y - position.y - travel.y};
    Vec2 offset{0.0f};
    Vec2 speed = m_moveSpeed;
    // Children without a rectangle are passed over, and of two equally near ones the earlier wins.
    // If none qualifies, the offset stays zero and no event is sent.
    if (!m_selectedChild) {
        float nearest = std::numeric_limits<float>::max();
        for (const Ref<SceneObject>& child : content->Owner().Children()) {
            const Ref<UI::RectTransform> rect = child->Find<UI::RectTransform>();
            if (!rect) {
                continue;
            }
            const Vec2 d = rect->AnchoredPosition() - reference;
            if (glm::length(d) < nearest) {
                nearest = glm::length(d);
                m_selectedChild = rect;
                offset = d;
            }
        }
        if (m_selectedChild) {
            m_onChildSelected(m_selectedChild->Owner().SiblingIndex());
        }
        // The spring starts at the fling's own speed, so the content glides on without a jolt;
        // later frames continue from m_moveSpeed.
        speed = velocity;
    } else {
        offset = m_selectedChild->AnchoredPosition() - reference;
    }
    // With the flag off a child is still chosen and reported, but the content is not moved towards
    // it.
    if (m_scrollToSelectedChild) {
        content->SetAnchoredPosition(SmoothDamp(position, position - offset, speed, m_scrollRect->Elasticity(), dt));
        m_moveSpeed = speed;
    }
    // The spring alone may move the content now. Velocity left in the scroll view would push it as
    // well and would count as travel in the next frame.
    m_scrollRect->SetVelocity(Vec2(0.0f));
}

// Reports the child even when it is already the chosen one, and needs a non-empty reference.
// SelectChild by index filters out both cases before calling it.
void UISnappingScrollRect::Select(const Ref<UI::RectTransform>& child) {
    m_selectedChild = child;
    m_onChildSelected(child->Owner().SiblingIndex());
}

Ref<UI::RectTransform> UISnappingScrollRect::GetChild(int index) const {
    const Ref<UI::RectTransform> content = m_scrollRect ? m_scrollRect->Content() : Ref<UI::RectTransform>();
    const Ref<SceneObject> child = content ? content->Owner().Child(index) : Ref<SceneObject>();
    return child ? child->Find<UI::RectTransform>() : Ref<UI::RectTransform>();
}

void UISnappingScrollRect::SelectChild(int index) {
    const Ref<UI::RectTransform> child = GetChild(index);
    if (child && child != m_selectedChild) {
        Select(child);
    }
}

void UISnappingScrollRect::SelectPreviousChild(const Ref<UI::RectTransform>& child) {
    if (child) {
        // Counts from the child passed in, which need not be the chosen one. SelectChild ignores
        // an empty result from GetChild.
        SelectChild(child->Owner().SiblingIndex() - 1);
    }
}

void UISnappingScrollRect::SelectNextChild(const Ref<UI::RectTransform>& child) {
    if (child) {
        SelectChild(child->Owner().SiblingIndex() + 1);
    }
}

void UISnappingScrollRect::SelectChild(const std::string& childName, int repeatIndex) {
    // For "Truck" and a repeatIndex of 1 the sought text is "Truck2", which a child named
    // "03_Truck2" matches. Just the first underscore splits a name, so "A_B_1" is compared as
    // "B_1".
    const std::string sought = repeatIndex >= 0 ? childName + std::to_string(repeatIndex + 1) : childName;
    const Ref<UI::RectTransform> content = m_scrollRect ? m_scrollRect->Content() : Ref<UI::RectTransform>();
    if (!content) {
        return;
    }
    int matches = 0;
    for (const Ref<SceneObject>& child : content->Owner().Children()) {
        const std::string& name = child->Name();
        const std::size_t underscore = name.find('_');
        const std::string_view tail =
            underscore == std::string::npos ? std::string_view(name) : std::string_view(name).substr(underscore + 1);
        const Ref<UI::RectTransform> rect = child->Find<UI::RectTransform>();
        if (tail != sought || !rect) {
            continue;
        }
        Select(rect);
        // Each match is selected and reported as it is met, and the walk ends after repeatIndex +
        // 1 of them. A negative repeatIndex never equals the count, so the last match stays
        // chosen.
        if (matches++ == repeatIndex) {
            break;
        }
    }
}

void UISnappingScrollRect::OnPointerUp(const UI::PointerEvent& event) {
    UI::Selectable::OnPointerUp(event);
    if (!m_allowScroll || !IsInteractable() || !ScreenCollection::CanSwipeSelect()) {
        return;
    }
    const Ref<SceneObject> hit = event.hovered;
    // A tap counts when it was no drag, landed on an active object other than the chosen child,
    // and the spring has nearly come to rest.
    if (!hit || !hit->IsActive() || event.dragging || !m_selectedChild ||
        hit == Ref<SceneObject>(m_selectedChild->Owner()) || glm::length(m_moveSpeed) > k_maxTapSpeed) {
        return;
    }
    SelectChild(hit->SiblingIndex());
}

void UISnappingScrollRect::OnSelect() {
    m_selected = true;
    UI::Selectable::OnSelect();
}

void UISnappingScrollRect::OnDeselect() {
    m_selected = false;
    UI::Selectable::OnDeselect();
}

void UIScrollItem::AwakeCallback() {
    UIElement::AwakeCallback();
    LocaliseTextComponents();
    m_canvasGroup = Owner().Find<UI::CanvasGroup>();
    m_rectTransform = Owner().Find<UI::RectTransform>();
}

void UIScrollItem::UpdateCallback() {
    // The reference is the grandparent, found on the first update that has one; fading begins with
    // the update after that.
    if (!m_referenceTransform) {
        if (const Ref<SceneObject> parent = Owner().Parent()) {
            m_referenceTransform = parent->Parent();
        }
        return;
    }
    if (!m_canvasGroup || !m_rectTransform) {
        return;
    }
    const float width = m_rectTransform->Size().x * GetTransform().Scale().x;
    // A rectangle that has no width yet would make the division below meaningless.
    if (width <= 0.0f) {
        return;
    }
    const float distance = std::abs(GetTransform().Position().x - m_referenceTransform->GetTransform().Position().x);
    // With a multiplier of 0.5 and a width of 200, an item 100 away from the middle gets 1 - 0.5 *
    // 100 / 200 = 0.75; at 400 it reaches 0.
    m_canvasGroup->SetAlpha(1.0f - m_alphaMultiplier * distance / width);
}

void UIMessage::OnRefreshContent(const std::any& parameter) {
    UIElement::OnRefreshContent(parameter);
    // The cast matches std::string exactly: a string literal or a string_view in the parameter
    // ends in the error below.
    if (const auto* text = std::any_cast<std::string>(&parameter)) {
        if (m_message) {
            m_message->SetText(*text);
        }
    } else {
        WexelCore::LogError("UIMessage:OnRefreshContent expected to receive a string!");
    }
}

void UIAnimationObject::OnSelectionEvent(const std::string& event) {
    EventRouter::Global().RouteEvent(event);
}

void UILayoutElementFixer::OnFirstFrame() {
    if (const Ref<UI::RectTransform> rect = Owner().Find<UI::RectTransform>()) {
        rect->SetSizeDelta(m_clampSizeDelta);
    }
}

void RawImageUVScroll::OnUpdate() {
    if (const Ref<UI::RawImage> image = Owner().Find<UI::RawImage>()) {
        Rect uv = image->UvRect();
        uv.x += m_speed.x * Time::UnscaledDelta();
        uv.y += m_speed.y * Time::UnscaledDelta();
        image->SetUvRect(uv);
    }
}

} // namespace Axle
