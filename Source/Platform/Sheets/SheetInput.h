#pragma once

#include "Engine/Scene/BoundCalls.h"
#include "Engine/UI/EventSystem.h"

namespace Axle {

/// Works a service sheet's controls from the Sheet rank, which hides keys and pointer from the game and the menus
/// below while the sheet is enabled. Keys go to a text field that is being edited; back runs `onBack`.
class SheetInputModule : public UI::InputModule {
public:
    AXLE_FIELDS(m_onBack)

    void Process(UI::EventSystem& events) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ProcessPointer(UI::EventSystem& events);
    void ProcessNavigation(UI::EventSystem& events);

    BoundCalls m_onBack;
    UI::PointerEvent m_event;
    Ref<Component> m_pressHandler;
    Ref<Component> m_hoverHandler;
    UI::MoveDirection m_heldDirection = UI::MoveDirection::None;
};

} // namespace Axle
