#pragma once

#include "Engine/UI/EventSystem.h"

#include <map>
#include <string_view>
#include <vector>

namespace Axle {

class Cursor;

/// An input module that points and clicks with on-screen cursors instead of the mouse: each cursor is a pointer
/// whose id is its place in the list, and "Jump" (the space bar or the pad's south button) presses what it is over.
/// A debugging aid that a scene may carry; it stays active whatever devices are present.
class CursorInputModule : public UI::StandaloneInputModule {
public:
    AXLE_FIELDS(m_cursorPrefab)

    static constexpr std::string_view k_defaultCursor = "DebugCursor";
    static constexpr std::string_view k_cursorName = "Debug Cursor";

    /// A new cursor on the current event system's first canvas; empty without an event system or a template.
    Ref<Cursor> AddCursor();
    void Process(UI::EventSystem& events) override;

    const std::vector<Ref<Cursor>>& Cursors() const { return m_cursorObjects; }

    /// One cursor's pointer, as the last processing left it.
    struct PointerRecord {
        UI::PointerEvent data;
        Ref<SceneObject> currentRaycast;
        Ref<SceneObject> pressRaycast;
        /// The object that took the press's submit, and the object hit.
        Ref<SceneObject> pointerPress;
        Ref<SceneObject> rawPointerPress;
        Ref<Component> hoverHandler;
        double clickTime = 0.0;
        int clickCount = 0;
        bool eligibleForClick = false;
    };
    const PointerRecord* Pointer(int id) const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ProcessCursor(UI::EventSystem& events, const Cursor& cursor, PointerRecord& pointer);
    static void Hover(PointerRecord& pointer, const Ref<SceneObject>& hit);
    /// The object whose handlers took the submit, from the hit object up; empty when none did.
    static Ref<SceneObject> Submit(SceneObject* hit);

    std::vector<Ref<Cursor>> m_cursorObjects;
    Ref<UI::EventSystem> m_eventSystem;
    Vec2 m_auxVec2{0.0f};
    std::map<int, PointerRecord> m_pointer;
    Ref<Cursor> m_cursorPrefab;
};

} // namespace Axle
