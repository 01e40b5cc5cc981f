/*
 * Fills the sheet's texts from the service's data, keeps a copy for later comparison and moves the
 * selection to the pay button.
 */
#include "Platform/Sheets/PurchaseSheet.h"

#include "Engine/Scene/Register.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"

namespace Axle {

AXLE_REGISTER(PurchaseSheet, Component);

void PurchaseSheet::Show(const PurchaseService::Sheet& sheet) {
    if (const Ref<UI::Text> title = m_title) {
        title->SetText(sheet.title);
    }
    if (const Ref<UI::Text> price = m_price) {
        price->SetText(sheet.priceText);
    }
    if (const Ref<UI::Text> note = m_note) {
        note->SetText("<icon=lock> " + sheet.note);
    }
    m_shown = sheet;
    const Ref<UI::EventSystem> events = Owner().Find<UI::EventSystem>();
    // Without an event system or a pay button the sheet still shows, just with nothing selected by
    // it.
    if (const Ref<SceneObject> pay = m_pay; events && pay) {
        events->SetSelected(pay);
    }
}

} // namespace Axle
