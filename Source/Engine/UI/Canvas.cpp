/*
 * Turns a tree of UI objects into draw lists and rebuilds only what was marked as changed.
 * MarkDirty flags the canvases from an object up to the root, and Paint then lays the tree out if
 * needed before it draws this canvas's own nodes. A layout flag leads to new nodes and a new
 * drawing, a paint flag to a new drawing alone. Nodes carry the alpha, clip and input state that
 * groups and masks decide, so the setters of a group and the switching of a mask ask for a layout.
 */
#include "Engine/UI/Canvas.h"

#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Painter.h"
#include "Engine/UI/Private/UiSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"

namespace Axle::UI {

AXLE_REGISTER(Canvas, Component);
AXLE_REGISTER(CanvasScaler, Component);
AXLE_REGISTER(CanvasGroup, Component);
AXLE_REGISTER(Mask, Component);

void LayOutCanvas(Canvas& root);

// Paint dereferences the draw list unchecked, so it has to exist from here on. The UI system is
// handed a plain pointer, which OnDestroy takes back.
void Canvas::OnCreate() {
    m_drawing = std::make_unique<UiDrawList>();
    World::Use<UiSystem>().Add(this);
}

void Canvas::OnDisable() {
    MarkDirty(true);
}

void Canvas::OnDestroy() {
    World::Use<UiSystem>().Remove(this);
}

void Canvas::SetSortOrder(int order) {
    if (order != m_sortOrder) {
        m_sortOrder = order;
        // The order moves no rectangle, so a repaint is enough; Paint copies the new order into
        // the draw list.
        MarkDirty(false);
    }
}

void Canvas::SetOverrideSorting(bool override) {
    if (override != m_overrideSorting) {
        m_overrideSorting = override;
        // The flag decides whether the objects below belong to this canvas's nodes or to its
        // parent's, so the nodes must be gathered again.
        MarkDirty(true);
    }
}

bool Canvas::IsRootCanvas() const {
    const Ref<SceneObject> parent = Owner().Parent();
    return !parent || !parent->FindInParents<Canvas>();
}

// The nearest scaler at or above this object decides, so a nested canvas without its own shares
// the scale of the root.
float Canvas::ScaleFactor() const {
    for (const SceneObject* object = &Owner(); object; object = object->Parent().Get()) {
        if (const Ref<CanvasScaler> scaler = object->Find<CanvasScaler>()) {
            return scaler->ScaleFor(Display::Size());
        }
    }
    return 1.0f;
}

void Canvas::MarkDirty(bool layout) {
    // The root lays out the whole tree; the canvases that draw apart only rebuild their drawing.
    for (SceneObject* object = &Owner(); object; object = object->Parent().Get()) {
        if (const Ref<Canvas> canvas = object->Find<Canvas>()) {
            canvas->m_paintDirty = true;
            // A paint-only change must not erase a layout request that is still waiting, hence the
            // "or".
            canvas->m_layoutDirty = canvas->m_layoutDirty || layout;
        }
    }
    if (layout) {
        World::Use<UiSystem>().NoteLayoutDirty();
    }
}

void Canvas::LayOutIfDirty() {
    // Only a root lays out. A nested canvas passes the request up, one canvas at a time, until it
    // reaches the root.
    if (!IsRootCanvas()) {
        if (const Ref<Canvas> above = Owner().Parent()->FindInParents<Canvas>()) {
            above->LayOutIfDirty();
        }
        return;
    }
    // A resized screen marks nothing dirty by itself, so the size of the last layout is compared
    // here.
    if (m_laidOutScreen != Display::Size()) {
        m_layoutDirty = true;
    }
    if (!m_layoutDirty) {
        return;
    }
    m_laidOutScreen = Display::Size();
    ++m_layoutCount;
    LayOutCanvas(*this);
    // One pass served the whole tree, so the layout flags of its canvases are cleared together;
    // their nodes may have changed, so each must paint again.
    for (Canvas* canvas : World::Use<UiSystem>().CanvasesIn(Owner())) {
        canvas->m_layoutDirty = false;
        canvas->m_paintDirty = true;
    }
}

const UiDrawList& Canvas::Paint() {
    // Must come before the test below, because a layout sets the paint flag.
    LayOutIfDirty();
    if (!m_paintDirty && m_drawing->sortOrder == m_sortOrder) {
        return *m_drawing;
    }
    m_paintDirty = false;
    ++m_paintCount;
    UiDrawList& list = *m_drawing;
    list.commands.clear();
    list.sortOrder = m_sortOrder;
    ++list.version;
    const float canvasScale = ScaleFactor();
    UiPainter painter(list, canvasScale);
    std::optional<Rect> clip;
    for (const UiNode& node : m_nodes) {
        const SceneObject* object = node.object.Get();
        if (!object || !object->IsActive()) {
            continue;
        }
        // Each node holds its complete clip, so at most one is pushed at a time, and neighbours
        // with equal clips share it.
        if (!clip || !(*clip == node.clip)) {
            if (clip) {
                painter.PopClip();
            }
            clip = node.clip;
            painter.PushClip(node.clip);
        }
        painter.SetAlpha(node.alpha);
        painter.SetScale(canvasScale * node.scale);
        const Ref<Mask> mask = object->Find<Mask>();
        // A mask can hide the graphics on its own object only; its children are separate nodes,
        // and decorations are painted either way.
        const bool showGraphic = !mask || !mask->IsEnabled() || mask->ShowMaskGraphic();
        for (Component* component : object->Components()) {
            if (auto* graphic = dynamic_cast<Graphic*>(component); graphic && graphic->IsEnabled() && showGraphic) {
                graphic->Paint(painter, node.screen);
            }
        }
        World::Use<UiSystem>().PaintDecorations(painter, *object, node.screen);
    }
    if (clip) {
        painter.PopClip();
    }
    return list;
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
    // A zero size, as a screen may report, would put the logarithm at minus infinity or divide by
    // zero.
    if (screen.x <= 0.0f || screen.y <= 0.0f || m_referenceResolution.x <= 0.0f || m_referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    // Blending in log space gives the same scale for a screen twice as wide as for one half as tall.
    const float byWidth = std::log2(screen.x / m_referenceResolution.x);
    const float byHeight = std::log2(screen.y / m_referenceResolution.y);
    // With a reference of 1920x1080 and a screen of 3840x1080, the logs are 1 and 0. Expand gives
    // a scale of 1, Shrink gives 2, and a match of 0.5 gives 2 to the power 0.5, about 1.41.
    switch (m_screenMatchMode) {
    case ScreenMatchMode::Expand: return std::exp2(std::min(byWidth, byHeight));
    case ScreenMatchMode::Shrink: return std::exp2(std::max(byWidth, byHeight));
    case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    return std::exp2(Lerp(byWidth, byHeight, Clamp01(m_matchWidthOrHeight)));
}

void CanvasGroup::SetAlpha(float alpha) {
    // Clamped before the comparison, so setting 1.5 on an opaque group changes nothing and costs
    // no layout.
    alpha = Clamp01(alpha);
    if (alpha != m_alpha) {
        m_alpha = alpha;
        MarkUiDirty(Owner(), true);
    }
}

void CanvasGroup::SetInteractable(bool interactable) {
    if (interactable != m_interactable) {
        m_interactable = interactable;
        MarkUiDirty(Owner(), true);
        RefreshControls();
    }
}

void CanvasGroup::OnEnable() {
    RefreshControls();
}

void CanvasGroup::OnDisable() {
    RefreshControls();
}

void CanvasGroup::RefreshControls() {
    // The controls under the group look disabled exactly while the group keeps input from them.
    for (const Ref<Selectable>& control : Owner().FindAllInChildren<Selectable>()) {
        control->RefreshState();
    }
}

void Mask::OnEnable() {
    MarkUiDirty(Owner(), true);
}

void Mask::OnDisable() {
    MarkUiDirty(Owner(), true);
}

// Walks from the object upwards. A group that refuses input wins even if it ignores its parents;
// one that allows input and ignores them ends the walk. Disabled groups count for nothing, their
// ignore flag included.
bool IsInteractableInGroups(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
        if (const Ref<CanvasGroup> group = at->Find<CanvasGroup>(); group && group->IsEnabled()) {
            if (!group->Interactable()) {
                return false;
            }
            if (group->IgnoreParentGroups()) {
                return true;
            }
        }
    }
    return true;
}

float GroupAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
        if (const Ref<CanvasGroup> group = at->Find<CanvasGroup>(); group && group->IsEnabled()) {
            alpha *= group->Alpha();
            // The group's own alpha is already multiplied in; only those above it are left out.
            // Two nested groups at 0.5 give 0.25, but 0.5 if the inner one ignores its parents.
            if (group->IgnoreParentGroups()) {
                break;
            }
        }
    }
    return alpha;
}

} // namespace Axle::UI
