/*
 * Keeps the lists of canvases, animators and event systems and drives them through the stages of a
 * frame. Run is the entry: input goes to one event system, animators step, dirty canvases are laid
 * out, and the sorted canvases go to the render bridge. LayOutDirty serves both the input and the
 * layout stage, and its flags keep it from doing the work twice. List entries may have gone empty,
 * so each walk tests them or compares their pointer before use.
 */
#include "Engine/UI/Private/UiSystem.h"

#include "Engine/Scene/Application.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Fonts.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Painter.h"
#include "Engine/UI/Private/RenderBridge.h"
#include "Engine/UI/Selectable.h"

namespace Axle::UI {

namespace {
/// The ring sits this many canvas units outside the control and is this wide.
constexpr float k_ringGap = 6.0f;
constexpr float k_ringWidth = 4.0f;
} // namespace

UiSystem::UiSystem() : m_bridge(std::make_unique<RenderBridge>()) {
    Fonts::InstallTextMeshLayout();
}
// Deleting the bridge needs the full type of RenderBridge, which this file includes.
UiSystem::~UiSystem() = default;

void UiSystem::Add(Canvas* canvas) {
    m_canvases.emplace_back(canvas);
}

void UiSystem::AddEventSystem(EventSystem* events) {
    // Adding a known event system again moves it to the end, where CurrentEventSystem looks first;
    // empty entries are dropped on the way.
    std::erase_if(m_eventSystems, [events](const Ref<EventSystem>& each) { return !each || each.Get() == events; });
    m_eventSystems.emplace_back(events);
}

Ref<EventSystem> UiSystem::CurrentEventSystem() const {
    // Walks backwards, so the latest added one that is enabled and running wins, and an earlier
    // one takes over when it is switched off.
    for (auto each = m_eventSystems.rbegin(); each != m_eventSystems.rend(); ++each) {
        if (*each && (*each)->IsEnabled() && (*each)->IsRunning()) {
            return *each;
        }
    }
    return {};
}

void UiSystem::AddAnimator(Animator* animator) {
    if (std::ranges::none_of(m_animators, [animator](const Ref<Animator>& each) { return each.Get() == animator; })) {
        m_animators.emplace_back(animator);
    }
}

void UiSystem::RemoveAnimator(Animator* animator) {
    std::erase_if(m_animators, [animator](const Ref<Animator>& each) { return !each || each.Get() == animator; });
}

void UiSystem::Remove(Canvas* canvas) {
    std::erase_if(m_canvases, [canvas](const Ref<Canvas>& each) { return !each || each.Get() == canvas; });
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
    std::vector<Canvas*> sorted;
    for (const Ref<Canvas>& canvas : m_canvases) {
        if (canvas) {
            sorted.push_back(canvas.Get());
        }
    }
    // The sort is stable: canvases of equal order stay in the order they were added.
    std::ranges::stable_sort(sorted, {}, [](const Canvas* c) { return c->SortOrder(); });
    return sorted;
}

std::vector<Canvas*> UiSystem::CanvasesIn(const SceneObject& root) const {
    std::vector<Canvas*> found;
    for (const Ref<Canvas>& canvas : m_canvases) {
        if (!canvas) {
            continue;
        }
        // Climbs from the canvas's own object, so a canvas sitting on the root itself counts too.
        for (const SceneObject* object = &canvas->Owner(); object; object = object->Parent().Get()) {
            if (object == &root) {
                found.push_back(canvas.Get());
                break;
            }
        }
    }
    return found;
}

void UiSystem::LayOutDirty() {
    if (Display::Size() != m_screen) {
        m_screen = Display::Size();
        m_layoutDirty = true;
    }
    // A call from within a layout pass returns here, but a new screen size has already set the
    // dirty flag for the next call.
    if (m_layingOut || !m_layoutDirty) {
        return;
    }
    m_layingOut = true;
    // Cleared before the pass, so that a change flagged during it survives for the next call.
    m_layoutDirty = false;
    // Walks a copy, because laying out may add or remove canvases and so invalidate the iterators.
    for (const Ref<Canvas>& canvas : std::vector(m_canvases)) {
        if (canvas && canvas->Owner().IsActive() && canvas->IsRootCanvas()) {
            canvas->LayOutIfDirty();
        }
    }
    m_layingOut = false;
}

void UiSystem::PaintDecorations(UiPainter& painter, const SceneObject& object, Rect rect) const {
    const Ref<Selectable> selectable = object.Find<Selectable>();
    if (!selectable || !selectable->ShowsFocusRing() || !selectable->IsSelected() || !selectable->IsUsable()) {
        return;
    }
    const float gap = k_ringGap * painter.Scale();
    const Ref<Image> image = object.Find<Image>();
    const float radius = (image ? image->CornerRadius() + k_ringGap : k_ringGap) * painter.Scale();
    const Rect ring{rect.x - gap, rect.y - gap, rect.width + 2.0f * gap, rect.height + 2.0f * gap};
    // The radius is capped at half the ring's shorter side. At scale 1, a 100 by 40 control has a
    // 112 by 52 ring, so a corner radius of 30 gives min(36, 56, 26) = 26 pixels.
    const int pixels =
        std::max(1, static_cast<int>(std::lround(std::min({radius, ring.width * 0.5f, ring.height * 0.5f}))));
    const int width = std::max(1, static_cast<int>(std::lround(k_ringWidth * painter.Scale())));
    painter.NineSlice(RoundedRectBitmap(pixels, width), ring, Vec4(static_cast<float>(pixels) + 1.0f), 1.0f,
                      selectable->FocusColour());
}

void UiSystem::Run(FrameStage stage) {
    switch (stage) {
    case FrameStage::Interact:
        if (const Ref<EventSystem> events = CurrentEventSystem()) {
            // Layout comes first, so that input is processed against current positions.
            LayOutDirty();
            events->Process();
        }
        break;
    case FrameStage::Animate:
        for (const Ref<Animator>& animator : std::vector(m_animators)) {
            if (animator && animator->IsEnabled()) {
                animator->Step();
            }
        }
        break;
    case FrameStage::Layout: LayOutDirty(); break;
    case FrameStage::Render:
        // Painting only feeds the picture; a frame that is not drawn skips it.
        if (Display::IsDrawing()) {
            m_bridge->Submit(SortedCanvases());
        }
        break;
    default: break;
    }
}

} // namespace Axle::UI
