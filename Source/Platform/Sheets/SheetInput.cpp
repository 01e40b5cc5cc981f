#include "Platform/Sheets/SheetInput.h"

#include "Engine/Input/Input.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Selectable.h"

namespace Axle {

AXLE_REGISTER(SheetInputModule, UI::InputModule);

namespace {

constexpr InputView k_sheet{InputView::Rank::Sheet};
constexpr float k_deadZone = 0.5f;

UI::MoveDirection DirectionOf(Vec2 axes) {
    if (glm::length(axes) < k_deadZone) {
        return UI::MoveDirection::None;
    }
    if (std::abs(axes.x) > std::abs(axes.y)) {
        return axes.x > 0.0f ? UI::MoveDirection::Right : UI::MoveDirection::Left;
    }
    return axes.y > 0.0f ? UI::MoveDirection::Up : UI::MoveDirection::Down;
}

template <class Action>
void Navigate(SceneObject& object, Action action) {
    for (Component* component : object.Components()) {
        if (auto* handler = dynamic_cast<UI::NavigationHandler*>(component); handler && component->IsEnabled()) {
            action(*handler);
        }
    }
}

bool IsEditing(const Ref<SceneObject>& selected) {
    const Ref<UI::InputField> field = selected ? selected->Find<UI::InputField>() : Ref<UI::InputField>();
    return field && field->IsEditing();
}

} // namespace

void SheetInputModule::OnEnable() {
    k_sheet.CaptureKeys(true);
    k_sheet.CapturePointer(true);
    // What lies beneath a sheet is out of reach while it shows: a press beside its panel or a move off its last
    // control must not work the game's buttons.
    if (const Ref<UI::EventSystem> events = Owner().Find<UI::EventSystem>()) {
        events->SetInputRoot(Ref<SceneObject>(Owner()));
    }
}

void SheetInputModule::OnDisable() {
    k_sheet.CaptureKeys(false);
    k_sheet.CapturePointer(false);
}

void SheetInputModule::Process(UI::EventSystem& events) {
    ProcessPointer(events);
    if (!IsRunning()) {
        // The press closed the sheet, which gave the keys and pointer back: they must not be taken again.
        return;
    }
    // A field that is being edited takes the keys at its own rank, which still hides them from the game.
    const bool editing = IsEditing(events.Selected());
    k_sheet.CaptureKeys(!editing);
    // Asked again each frame: a banner above the sheet lets the pointer go as it leaves the banner.
    k_sheet.CapturePointer(true);
    if (!editing) {
        ProcessNavigation(events);
    }
}

void SheetInputModule::ProcessPointer(UI::EventSystem& events) {
    const Vec2 position = k_sheet.PointerPosition();
    m_event.delta = position - m_event.position;
    m_event.position = position;
    const Ref<SceneObject> hit = UI::EventSystem::Raycast(position);
    m_event.hovered = hit;
    Component* hover = UI::FindHandler<UI::PointerHandler>(hit.Get());
    if (hover != m_hoverHandler.Get()) {
        if (auto* old = dynamic_cast<UI::PointerHandler*>(m_hoverHandler.Get())) {
            old->OnPointerExit(m_event);
        }
        m_hoverHandler = hover;
        if (auto* now = dynamic_cast<UI::PointerHandler*>(hover)) {
            now->OnPointerEnter(m_event);
        }
    }
    if (k_sheet.WasPressed(PointerButton::Left)) {
        m_event.pressPosition = position;
        m_event.pressed = hit;
        m_pressHandler = hover;
        if (auto* handler = dynamic_cast<UI::PointerHandler*>(hover)) {
            handler->OnPointerDown(m_event);
        }
        if (!UI::FindHandler<UI::Selectable>(hit.Get())) {
            events.SetSelected({});
        }
    }
    if (k_sheet.WasReleased(PointerButton::Left) && m_pressHandler) {
        auto* pressed = dynamic_cast<UI::PointerHandler*>(m_pressHandler.Get());
        pressed->OnPointerUp(m_event);
        if (hover == m_pressHandler.Get()) {
            pressed->OnPointerClick(m_event);
        }
        m_pressHandler = nullptr;
    }
}

void SheetInputModule::ProcessNavigation(UI::EventSystem& events) {
    const UI::MoveDirection direction = DirectionOf(k_sheet.Direction());
    const bool move = direction != m_heldDirection && direction != UI::MoveDirection::None;
    m_heldDirection = direction;
    const Ref<SceneObject> selected = events.Selected();
    const Ref<UI::Selectable> control = selected ? selected->Find<UI::Selectable>() : Ref<UI::Selectable>();
    const bool usable = control && control->IsUsable();
    if (move) {
        if (!usable) {
            if (const Ref<UI::Selectable> fallback = UI::EventSystem::DefaultControl()) {
                fallback->Select();
            }
        } else {
            Navigate(*selected, [direction](UI::NavigationHandler& handler) { handler.OnMove(direction); });
        }
    }
    if (k_sheet.WasSubmitPressed() && usable) {
        Navigate(*selected, [](UI::NavigationHandler& handler) { handler.OnSubmit(); });
    }
    if (k_sheet.WasBackPressed()) {
        m_onBack.Invoke();
    }
}

} // namespace Axle
