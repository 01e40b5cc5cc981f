/*
 * Lets on-screen cursors hover and click the user interface. AddCursor creates a cursor and stores
 * it; Process then raycasts from each stored cursor, updates the hovered handler and, on a jump
 * press, selects the object hit and submits to its navigation handlers. A cursor's index in
 * m_cursorObjects is also the key of its record in m_pointer, so entries must keep their places.
 */
#include "Code/Game/CursorInputModule.h"

#include "Code/Game/Cursor.h"
#include "Code/System/Utils/ResourceManager.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Canvas.h"

namespace Axle {

AXLE_REGISTER(CursorInputModule, UI::StandaloneInputModule);

namespace {
bool WasJumpPressed() {
    return k_input.WasPressed(Key::Space) || k_input.WasPressed(PadButton::South);
}
} // namespace

void CursorInputModule::OnCreate() {
    UI::StandaloneInputModule::OnCreate();
    SetEnabled(true);
    m_eventSystem = Owner().Find<UI::EventSystem>();
}

void CursorInputModule::OnDestroy() {
    UI::StandaloneInputModule::OnDestroy();
    for (auto cursor = m_cursorObjects.rbegin(); cursor != m_cursorObjects.rend(); ++cursor) {
        // A cursor may already have been destroyed along with the canvas it was parented to.
        if (*cursor) {
            (*cursor)->Owner().Destroy();
        }
    }
}

Ref<Cursor> CursorInputModule::AddCursor() {
    const Ref<UI::EventSystem> events = UI::EventSystem::Current();
    if (!events) {
        return {};
    }
    Ref<Cursor> prefab = m_cursorPrefab;
    if (!prefab) {
        prefab = ResourceManager::LoadResource<Cursor>(k_defaultCursor, false);
    }
    if (!prefab) {
        return {};
    }
    const Ref<Cursor> cursor = ResourceManager::Create(prefab, std::string(k_cursorName));
    if (!cursor) {
        return {};
    }
    Transform& transform = cursor->GetTransform();
    if (const Ref<UI::Canvas> canvas = events->Owner().FindInChildren<UI::Canvas>()) {
        cursor->Owner().SetParent(Ref<SceneObject>(canvas->Owner()));
    }
    // Set after the parent, so that both values are relative to the canvas when there is one.
    transform.SetLocalPosition(Vec3(0.0f));
    transform.SetLocalScale(Vec3(1.0f));
    m_cursorObjects.push_back(cursor);
    return cursor;
}

const CursorInputModule::PointerRecord* CursorInputModule::Pointer(int id) const {
    const auto found = m_pointer.find(id);
    return found == m_pointer.end() ? nullptr : &found->second;
}

void CursorInputModule::Process(UI::EventSystem& events) {
    for (std::size_t index = 0; index < m_cursorObjects.size(); ++index) {
        if (const Ref<Cursor>& cursor = m_cursorObjects[index]) {
            // The index operator creates the record on a cursor's first pass.
            ProcessCursor(events, *cursor, m_pointer[static_cast<int>(index)]);
        }
    }
}

void CursorInputModule::ProcessCursor(UI::EventSystem& events, const Cursor& cursor, PointerRecord& pointer) {
    m_auxVec2 = cursor.PointerPosition();
    // Taken before the stored position is overwritten: moving from (100, 50) to (103, 50) gives
    // (3, 0).
    pointer.data.delta = m_auxVec2 - pointer.data.position;
    pointer.data.position = m_auxVec2;
    const Ref<SceneObject> hit = UI::EventSystem::Raycast(m_auxVec2);
    pointer.currentRaycast = hit;
    pointer.data.hovered = hit;
    Hover(pointer, hit);
    pointer.clickCount = 0;

    // The press is shared input, not tied to a cursor: with two cursors, one press clicks under
    // both. A pass without a press clears the click state again.
    if (!WasJumpPressed()) {
        pointer.eligibleForClick = false;
        pointer.pointerPress = {};
        pointer.rawPointerPress = {};
        return;
    }
    pointer.data.pressPosition = m_auxVec2;
    pointer.clickTime = Time::UnscaledNow();
    pointer.pressRaycast = hit;
    pointer.clickCount = 1;
    pointer.eligibleForClick = true;
    events.SetSelected(hit);
    pointer.pointerPress = hit ? Submit(hit.Get()) : Ref<SceneObject>();
    pointer.rawPointerPress = hit;
    pointer.data.pressed = hit;
}

void CursorInputModule::Hover(PointerRecord& pointer, const Ref<SceneObject>& hit) {
    Component* handler = UI::FindHandler<UI::PointerHandler>(hit.Get());
    // Handlers are compared, not the objects hit, so moving between two objects that resolve to
    // the same handler raises neither exit nor enter.
    if (handler == pointer.hoverHandler.Get()) {
        return;
    }
    if (auto* old = dynamic_cast<UI::PointerHandler*>(pointer.hoverHandler.Get())) {
        old->OnPointerExit(pointer.data);
    }
    pointer.hoverHandler = handler;
    if (auto* now = dynamic_cast<UI::PointerHandler*>(handler)) {
        now->OnPointerEnter(pointer.data);
    }
}

// Submits to every enabled navigation handler on the object that owns the one found, not just to
// that one. The object returned becomes pointerPress and may differ from the hit, which is kept in
// rawPointerPress.
Ref<SceneObject> CursorInputModule::Submit(SceneObject* hit) {
    Component* handler = UI::FindHandler<UI::NavigationHandler>(hit);
    if (!handler) {
        return {};
    }
    SceneObject& target = handler->Owner();
    for (Component* component : target.Components()) {
        if (auto* navigation = dynamic_cast<UI::NavigationHandler*>(component); navigation && component->IsEnabled()) {
            navigation->OnSubmit();
        }
    }
    return Ref<SceneObject>(target);
}

} // namespace Axle
