#pragma once

#include "Engine/Scene/World.h"

namespace Axle::UI {

class Animator;
class Canvas;
class EventSystem;
class UiPainter;
class RenderBridge;

/// The UI's state in a World: its canvases, and the frame stages at which it takes input, lays out and draws.
class UiSystem : public System {
public:
    UiSystem();
    ~UiSystem() override;

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    /// Every live canvas, roots and nested, sorted by order for drawing (topmost last).
    std::vector<Canvas*> SortedCanvases() const;
    /// The canvases on this object and below it, active or not, that have been active once: those that a layout of
    /// the object's tree fills. Cheaper than a search of the tree, which holds every menu.
    std::vector<Canvas*> CanvasesIn(const SceneObject& root) const;

    /// The event systems by age; the newest enabled one is the current one.
    void AddEventSystem(EventSystem* events);
    Ref<EventSystem> CurrentEventSystem() const;

    void AddAnimator(Animator* animator);
    void RemoveAnimator(Animator* animator);

    void NoteLayoutDirty() { m_layoutDirty = true; }
    /// Lays out every root canvas that changed; nothing while a layout runs.
    void LayOutDirty();
    bool IsLayingOut() const { return m_layingOut; }

    /// What the UI draws over an object besides its graphics: the focus ring of the selected control.
    void PaintDecorations(UiPainter& painter, const SceneObject& object, Rect rect) const;

    void Run(FrameStage stage) override;

private:
    std::vector<Ref<Canvas>> m_canvases;
    std::vector<Ref<Animator>> m_animators;
    std::vector<Ref<EventSystem>> m_eventSystems;
    std::unique_ptr<RenderBridge> m_bridge;
    Vec2 m_screen{0.0f};
    bool m_layoutDirty = true;
    bool m_layingOut = false;
};

} // namespace Axle::UI
