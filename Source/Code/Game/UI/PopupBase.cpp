/*
 * Closes popups through the screen manager and unpacks the data that a typed popup is opened with:
 * the derived popup accepts or refuses it, then the texts are set, then the popup is told.
 */
#include "Code/Game/UI/PopupBase.h"

#include "Code/Game/UI/ScreenManager.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"

namespace Axle {

AXLE_REGISTER(PopupBase, ScreenBase);
AXLE_REGISTER(DataPopupBase, PopupBase);

void PopupBase::ClosePopup() {
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        manager->ClosePopup(*this);
    }
}

void DataPopupBase::OnRefreshContent(const std::any& parameter) {
    ScreenBase::OnRefreshContent(parameter);
    const auto* data = std::any_cast<std::shared_ptr<PopupData>>(&parameter);
    if (!data || !*data || !AcceptData(*data)) {
        // Drops the data of an earlier opening, so Data() is null after a refresh without usable
        // data.
        AcceptData(nullptr);
        return;
    }
    const std::shared_ptr<PopupData> kept = *data;
    LocaliseStringToTextComponent(m_titleText, kept->m_title);
    LocaliseStringToTextComponent(m_bodyText, kept->m_body);
    DataReceived();
}

bool DataPopupBase::OnBackButton() {
    ClosePopup();
    return ScreenBase::OnBackButton();
}

} // namespace Axle
