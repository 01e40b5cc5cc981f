#include "Engine/UI/RectTransform.h"

#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Layout.h"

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
        Vec2 screen = Display::Size();
        if (screen.x <= 0.0f || screen.y <= 0.0f) {
            screen = Vec2(1920.0f, 1080.0f) * scale;
        }
        for (const Ref<Canvas>& canvas : m_root.Owner().FindAllInChildren<Canvas>(Inactive::Include)) {
            canvas->m_nodes.clear();
        }
        const Rect whole{0.0f, 0.0f, screen.x / scale, screen.y / scale};
        const UiAffine affine{Vec2(scale), Vec2(0.0f)};
        Visit(m_root.Owner(), whole, whole, affine, {0.0f, 0.0f, screen.x, screen.y}, 1.0f, true, true, &m_root, true);
    }

private:
    static Rect Place(const RectTransform& rt, Rect parent, Vec2 size) {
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
            const Vec2 preferred = PreferredOf(object, fitWidth ? 0.0f : size.x);
            size = {fitWidth ? preferred.x : size.x, fitHeight ? preferred.y : size.y};
        }
        return size;
    }

    static bool TakesPart(const SceneObject& child) {
        if (!child.IsActiveSelf()) {
            return false;
        }
        const Ref<LayoutElement> element = child.Find<LayoutElement>();
        return !(element && element->IsEnabled() && element->IgnoreLayout());
    }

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
        rt.m_anchorMin = rt.m_anchorMax = Vec2(0.0f, 1.0f);
        rt.m_sizeDelta = rect.Size();
        const Vec2 corner{parent.x, parent.y + parent.height};
        rt.m_anchoredPosition = rect.Min() + rect.Size() * rt.m_pivot - corner;
    }

    void Visit(SceneObject& object, Rect parent, Rect own, const UiAffine& parentAffine, Rect clip, float alpha,
               bool interactable, bool blocks, Canvas* canvas, bool placed) {
        const Ref<RectTransform> rt = object.Find<RectTransform>();
        Rect rect = own;
        if (!placed) {
            rect = rt ? Place(*rt, parent, OwnSize(object, *rt, parent)) : parent;
        }
        UiAffine affine = parentAffine;
        const Vec3 localScale = object.GetTransform().LocalScale();
        if (localScale.x != 1.0f || localScale.y != 1.0f) {
            const Vec2 pivot = rect.Min() + rect.Size() * (rt ? rt->m_pivot : Vec2(0.5f));
            const Vec2 by{localScale.x, localScale.y};
            affine = {parentAffine.scale * by, parentAffine.Apply(pivot) - pivot * by * parentAffine.scale};
        }
        const Rect screen = affine.Apply(rect);
        if (rt) {
            rt->m_rect = rect;
            rt->m_screenRect = screen;
        }
        if (const Ref<Canvas> nested = object.Find<Canvas>();
            nested && nested.Get() != canvas && nested->OverrideSorting()) {
            canvas = nested.Get();
        }
        if (const Ref<CanvasGroup> group = object.Find<CanvasGroup>(); group && group->IsEnabled()) {
            alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
            interactable = group->IgnoreParentGroups() ? group->Interactable() : interactable && group->Interactable();
            blocks = blocks && group->BlocksRaycasts();
        }
        const Ref<Canvas> own_canvas = object.Find<Canvas>();
        const bool hidden = own_canvas && !own_canvas->IsEnabled();
        if (!hidden) {
            canvas->m_nodes.push_back({&object, screen, clip, alpha, interactable, blocks});
        }
        if (const Ref<Mask> mask = object.Find<Mask>(); mask && mask->IsEnabled()) {
            const Vec2 low = glm::max(clip.Min(), screen.Min());
            const Vec2 high = glm::max(low, glm::min(clip.Max(), screen.Max()));
            clip = {low.x, low.y, high.x - low.x, high.y - low.y};
        }
        if (hidden) {
            return;
        }
        VisitChildren(object, rect, affine, clip, alpha, interactable, blocks, canvas);
    }

    void VisitChildren(SceneObject& object, Rect rect, const UiAffine& affine, Rect clip, float alpha,
                       bool interactable, bool blocks, Canvas* canvas) {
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
            if (!driven.empty() && TakesPart(*child) && next < driven.size()) {
                const Rect place = driven[next++];
                if (const Ref<RectTransform> crt = child->Find<RectTransform>()) {
                    Drive(*crt, place, rect);
                }
                Visit(*child, rect, place, affine, clip, alpha, interactable, blocks, canvas, true);
            } else {
                Visit(*child, rect, rect, affine, clip, alpha, interactable, blocks, canvas, false);
            }
        }
    }

    Canvas& m_root;
};

void LayOutCanvas(Canvas& root) {
    LayoutPass(root).Run();
}

} // namespace Axle::UI
