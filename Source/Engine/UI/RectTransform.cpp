/*
 * Works out where a canvas's objects lie, from their anchors, pivots and offsets. The setters only
 * store a value and mark the surrounding canvas; the work waits until LayOutCanvas runs a pass on
 * a root canvas. The pass goes from parent to child: Visit settles a rectangle, stores it in
 * canvas units and in Display pixels, adds a node to the canvas that will draw it, and hands
 * scale, clip, alpha and input flags down as a copy. Under a layout group, the children are
 * measured first and the group's rectangles replace their own anchors.
 */
#include "Engine/UI/RectTransform.h"

#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/Private/UiSystem.h"

namespace Axle::UI {

AXLE_REGISTER(RectTransform, Component);

void MarkUiDirty(const SceneObject& object, bool layout) {
    if (const Ref<Canvas> canvas = object.FindInParents<Canvas>()) {
        canvas->MarkDirty(layout);
    }
}

void RectTransform::MarkLayoutDirty() const {
    MarkUiDirty(Owner(), true);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min != m_anchorMin || max != m_anchorMax) {
        m_anchorMin = min;
        m_anchorMax = max;
        MarkLayoutDirty();
    }
}

void RectTransform::SetPivot(Vec2 pivot) {
    if (pivot != m_pivot) {
        m_pivot = pivot;
        MarkLayoutDirty();
    }
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    if (position != m_anchoredPosition) {
        m_anchoredPosition = position;
        MarkLayoutDirty();
    }
}

void RectTransform::SetSizeDelta(Vec2 size) {
    if (size != m_sizeDelta) {
        m_sizeDelta = size;
        MarkLayoutDirty();
    }
}

/// Canvas units to Display pixels: a scale about a point and a move, which is all that UI objects may do.
struct UiAffine {
    Vec2 scale{1.0f};
    Vec2 offset{0.0f};
    Vec2 Apply(Vec2 point) const { return point * scale + offset; }
    Rect Apply(Rect rect) const {
        const Vec2 a = Apply(rect.Min());
        const Vec2 b = Apply(rect.Max());
        // A negative scale swaps the corners: x 10..30 under scale -1 gives -10 and -30, stored as
        // x -30, width 20.
        const Vec2 low = glm::min(a, b);
        return {low.x, low.y, std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    /// This, after a scale about `pivot` in the untransformed units.
};

/// Resolves the rectangles of a root canvas and its nested canvases, top down, asking layout groups and fitters for
/// their sizes on the way.
class LayoutPass {
public:
    explicit LayoutPass(Canvas& root) : m_root(root) {}

    void Run() {
        const float scale = m_root.ScaleFactor();
        m_rootScale = scale;
        Vec2 screen = Display::Size();
        if (screen.x <= 0.0f || screen.y <= 0.0f) {
            // Without a display size the root still gets 1920 by 1080 canvas units, since the
            // scale multiplied in here is divided out again below.
            screen = Vec2(1920.0f, 1080.0f) * scale;
        }
        // Visit only appends, and it may not reach a nested canvas that is now inactive, so the
        // node lists are emptied first.
        for (Canvas* canvas : World::Use<UiSystem>().CanvasesIn(m_root.Owner())) {
            canvas->m_nodes.clear();
        }
        const Rect whole{0.0f, 0.0f, screen.x / scale, screen.y / scale};
        Inherited top;
        top.affine = {Vec2(scale), Vec2(0.0f)};
        top.clip = {0.0f, 0.0f, screen.x, screen.y};
        top.canvas = &m_root;
        Visit(m_root.Owner(), whole, whole, top, true);
    }

private:
    static Rect Place(const RectTransform& rt, Rect parent, Vec2 size) {
        // For a parent 200 wide at 0, with anchors and pivot at 0.5, position 10 and size 100: the
        // anchor point is 100, the pivot 110 and the left edge 60.
        const Vec2 low = parent.Min() + parent.Size() * rt.m_anchorMin;
        const Vec2 high = parent.Min() + parent.Size() * rt.m_anchorMax;
        const Vec2 pivot = low + (high - low) * rt.m_pivot + rt.m_anchoredPosition;
        const Vec2 min = pivot - size * rt.m_pivot;
        return {min.x, min.y, size.x, size.y};
    }

    /// The size of an object when nothing drives it: its anchors' span and size delta, or its content's.
    static Vec2 OwnSize(const SceneObject& object, const RectTransform& rt, Rect parent) {
        Vec2 size = parent.Size() * (rt.m_anchorMax - rt.m_anchorMin) + rt.m_sizeDelta;
        if (const Ref<ContentSizeFitter> fitter = object.Find<ContentSizeFitter>(); fitter && fitter->IsEnabled()) {
            const bool fitWidth = fitter->HorizontalFit() == ContentSizeFitter::Fit::PreferredSize;
            const bool fitHeight = fitter->VerticalFit() == ContentSizeFitter::Fit::PreferredSize;
            // A fixed width is passed on so that the content's height can depend on it; a width
            // still being fitted is passed as 0.
            const Vec2 preferred = PreferredOf(object, fitWidth ? 0.0f : size.x);
            size = {fitWidth ? preferred.x : size.x, fitHeight ? preferred.y : size.y};
        }
        return size;
    }

    // VisitChildren matches a group's rectangles to children by counting those that pass this
    // test, so measuring and visiting must both use it.
    static bool TakesPart(const SceneObject& child) {
        if (!child.IsActiveSelf()) {
            return false;
        }
        const Ref<LayoutElement> element = child.Find<LayoutElement>();
        return !(element && element->IsEnabled() && element->IgnoreLayout());
    }

    // An enabled group's answer wins over a graphic's, and the size delta is the last resort. For
    // a child that a group drives, that delta is the size Drive gave it in the last layout.
    static Vec2 PreferredOf(const SceneObject& object, float width) {
        Vec2 size{0.0f};
        const Ref<LayoutGroup> group = object.Find<LayoutGroup>();
        if (group && group->IsEnabled()) {
            std::vector<Vec2> sizes;
            for (const SceneObject* child : object.ChildSpan()) {
                if (TakesPart(*child)) {
                    sizes.push_back(PreferredOf(*child, 0.0f));
                }
            }
            size = group->PreferredSize(sizes);
        } else if (const Ref<Graphic> graphic = object.Find<Graphic>(); graphic && graphic->IsEnabled()) {
            const Ref<RectTransform> rt = object.Find<RectTransform>();
            size = graphic->PreferredSize(width).value_or(rt ? rt->m_sizeDelta : Vec2(0.0f));
        } else if (const Ref<RectTransform> rt = object.Find<RectTransform>()) {
            size = rt->m_sizeDelta;
        }
        if (const Ref<LayoutElement> element = object.Find<LayoutElement>(); element && element->IsEnabled()) {
            // A negative preferred size means unset and keeps the measured one; 0 is a real size.
            // Each axis is decided alone.
            size.x = element->PreferredWidth() >= 0.0f ? element->PreferredWidth() : size.x;
            size.y = element->PreferredHeight() >= 0.0f ? element->PreferredHeight() : size.y;
        }
        return size;
    }

    static Vec2 FlexibleOf(const SceneObject& object) {
        const Ref<LayoutElement> element = object.Find<LayoutElement>();
        return element && element->IsEnabled() ? Vec2(element->FlexibleWidth(), element->FlexibleHeight()) : Vec2(0.0f);
    }

    /// Writes a rectangle that a group chose back as the child's own numbers, anchored at the parent's top left, so
    /// that code reading anchored positions (a carousel) sees where the child is.
    static void Drive(RectTransform& rt, Rect rect, Rect parent) {
        // The fields are written directly, as the setters would mark the canvas dirty during its
        // own layout. A child at (10, 60), 50 by 30, pivot 0.5, in a parent 200 by 100 at the
        // origin gets position (35, -25), from which Place finds the same rectangle.
        rt.m_anchorMin = rt.m_anchorMax = Vec2(0.0f, 1.0f);
        rt.m_sizeDelta = rect.Size();
        const Vec2 corner{parent.x, parent.y + parent.height};
        rt.m_anchoredPosition = rect.Min() + rect.Size() * rt.m_pivot - corner;
    }

    /// What an object passes down to its children besides its rectangle.
    struct Inherited {
        UiAffine affine;
        Rect clip;
        /// The parent's pivot in canvas units, from which a child's transform is placed.
        Vec2 pivot{0.0f};
        float alpha = 1.0f;
        bool interactable = true;
        bool blocks = true;
        Canvas* canvas = nullptr;
    };

    /// Places the object's transform at its pivot, relative to its parent's, so that code which reads scene
    /// positions (a list fading its items by distance) sees the UI where it is drawn.
    static void PlaceTransform(SceneObject& object, Vec2 pivot, Vec2 parentPivot) {
        const Vec3 wanted(pivot - parentPivot, object.GetTransform().LocalPosition().z);
        if (wanted != object.GetTransform().LocalPosition()) {
            object.GetTransform().SetLocalPosition(wanted);
        }
    }

    // With placed set, own is final; otherwise it is ignored and the rectangle comes from the
    // object's anchors. The object's node is added before its children are visited, so parents
    // come ahead of their children in a canvas's nodes.
    void Visit(SceneObject& object, Rect parent, Rect own, Inherited from, bool placed) {
        const Ref<RectTransform> rt = object.Find<RectTransform>();
        Rect rect = own;
        if (!placed) {
            rect = rt ? Place(*rt, parent, OwnSize(object, *rt, parent)) : parent;
        }
        const Vec2 pivot = rect.Min() + rect.Size() * (rt ? rt->m_pivot : Vec2(0.5f));
        Inherited down = from;
        const Vec3 localScale = object.GetTransform().LocalScale();
        if (localScale.x != 1.0f || localScale.y != 1.0f) {
            const Vec2 by{localScale.x, localScale.y};
            // The offset keeps the pivot where the parent's mapping puts it: under scale 2 and
            // offset 0, a pivot at 50 with local scale 0.5 gives scale 1 and offset 100 - 50 = 50,
            // so 50 still lands on 100.
            down.affine = {from.affine.scale * by, from.affine.Apply(pivot) - pivot * by * from.affine.scale};
        }
        const Rect screen = down.affine.Apply(rect);
        if (rt) {
            rt->m_rect = rect;
            rt->m_screenRect = screen;
            if (&object != &m_root.Owner()) {
                PlaceTransform(object, pivot, from.pivot);
            }
        }
        down.pivot = rt ? pivot : from.pivot;
        const Ref<Canvas> ownCanvas = object.Find<Canvas>();
        // A nested canvas collects its own nodes only when it overrides sorting; otherwise they
        // join the enclosing canvas's list.
        if (ownCanvas && ownCanvas.Get() != down.canvas && ownCanvas->OverrideSorting()) {
            down.canvas = ownCanvas.Get();
        }
        if (const Ref<CanvasGroup> group = object.Find<CanvasGroup>(); group && group->IsEnabled()) {
            down.alpha = group->IgnoreParentGroups() ? group->Alpha() : from.alpha * group->Alpha();
            down.interactable =
                group->IgnoreParentGroups() ? group->Interactable() : from.interactable && group->Interactable();
            // Ignoring parent groups does not bring raycasts back: once a group above stops
            // blocking, everything below it stays so.
            down.blocks = from.blocks && group->BlocksRaycasts();
        }
        // A disabled canvas drops its whole subtree: no node, no visit, and the rectangles below
        // it keep their last values.
        const bool hidden = ownCanvas && !ownCanvas->IsEnabled();
        if (!hidden) {
            // Counted against the root: 1 pixel per unit under a root scale of 2 gives 0.5. The
            // smaller axis counts, and the floor avoids dividing by zero.
            const float scale =
                std::min(std::abs(down.affine.scale.x), std::abs(down.affine.scale.y)) / std::max(m_rootScale, 1e-6f);
            // The node gets the parent's clip, since a mask cuts its children and not itself.
            down.canvas->m_nodes.push_back(
                {&object, screen, from.clip, down.alpha, down.interactable, down.blocks, scale});
        }
        if (const Ref<Mask> mask = object.Find<Mask>(); mask && mask->IsEnabled()) {
            const Vec2 low = glm::max(from.clip.Min(), screen.Min());
            // Keeping high at or above low turns a miss into an empty clip: 0..100 against
            // 150..200 gives width 0, not -50.
            const Vec2 high = glm::max(low, glm::min(from.clip.Max(), screen.Max()));
            down.clip = {low.x, low.y, high.x - low.x, high.y - low.y};
        }
        if (!hidden) {
            VisitChildren(object, rect, down);
        }
    }

    void VisitChildren(SceneObject& object, Rect rect, const Inherited& down) {
        const Ref<LayoutGroup> group = object.Find<LayoutGroup>();
        std::vector<Rect> driven;
        if (group && group->IsEnabled()) {
            std::vector<Vec2> preferred;
            std::vector<Vec2> flexible;
            for (const SceneObject* child : object.ChildSpan()) {
                if (TakesPart(*child)) {
                    preferred.push_back(PreferredOf(*child, 0.0f));
                    flexible.push_back(FlexibleOf(*child));
                }
            }
            driven = group->Arrange(rect, preferred, flexible);
        }
        std::size_t next = 0;
        for (SceneObject* child : object.ChildSpan()) {
            if (!child->IsActiveSelf()) {
                continue;
            }
            // The index advances only for children that take part; one that ignores layout is
            // placed by its own anchors, as is one beyond the rectangles that Arrange returned.
            if (!driven.empty() && TakesPart(*child) && next < driven.size()) {
                const Rect place = driven[next++];
                if (const Ref<RectTransform> crt = child->Find<RectTransform>()) {
                    Drive(*crt, place, rect);
                }
                Visit(*child, rect, place, down, true);
            } else {
                Visit(*child, rect, rect, down, false);
            }
        }
    }

    Canvas& m_root;
    /// Display pixels per canvas unit of the root, which the transforms' scales are counted against.
    float m_rootScale = 1.0f;
};

void LayOutCanvas(Canvas& root) {
    LayoutPass(root).Run();
}

} // namespace Axle::UI
