/*
 * Fills the shortfall popup from its data and runs the opener's action once it is closed.
 * OpenNotEnoughPopup hands the shared data to the ScreenManager, OnPopupDataRecieved puts it into
 * the template's parts, skipping those the template lacks, and the buttons close the popup before
 * they call back.
 */
#include "Code/Game/UI/Screens/UINotEnoughPopup.h"

#include "Code/Game/Player/Player.h"
#include "Code/Game/UI/Behaviours/UINavigationController.h"
#include "Code/Game/UI/Elements/MenuCommon.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
// The default label of the confirm button; a key given through SetConfirmationText is not listed
// here.
const ShownTexts k_shownTexts({"BUTTON_USE"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(UINotEnoughPopup, DataPopupBase);

void OpenNotEnoughPopup(const std::string& templateName, std::shared_ptr<NotEnoughPopupData> data) {
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        manager->OpenPopupWith(templateName, std::move(data));
    }
}

void UINotEnoughPopup::OnPopupDataRecieved(NotEnoughPopupData& data) {
    if (m_normalCurrencyText) {
        m_normalCurrencyText->SetText(std::to_string(data.m_normalCurrency));
    }
    if (m_premiumCurrencyText) {
        m_premiumCurrencyText->SetText(std::to_string(data.m_premiumCurrency));
    }
    // The template's own coin stays when the content has no picture of this truck's coin.
    if (!data.m_truckType.empty() && Menus::ShowTexture(m_costIcon, "Currency" + data.m_truckType)) {
        m_costIcon->SetColour(Player::GetTruckUIColour(data.m_truckType));
    }
    // Without an event in the data the controller keeps the one it already has.
    if (m_confirmNavigationController && !data.m_confirmationEventString.empty()) {
        m_confirmNavigationController->SetSubmissionEvent(data.m_confirmationEventString);
    }
    LocaliseStringToTextComponent(m_confirmText, data.m_confirmationButtonText);
}

void UINotEnoughPopup::OnConfirmButtonClicked() {
    if (!ScreenCollection::CanPressButton()) {
        return;
    }
    // Kept before closing: the action outlives this popup.
    const std::shared_ptr<NotEnoughPopupData> data = Data();
    // Closed first, so that a popup or screen opened by the action comes up after this one. The
    // action may be empty, and calling an empty std::function throws, hence the test.
    ClosePopup();
    if (data && data->ConfirmAction) {
        data->ConfirmAction();
    }
}

void UINotEnoughPopup::OnCancelButtonClicked() {
    const std::shared_ptr<NotEnoughPopupData> data = Data();
    ClosePopup();
    if (data && data->CancelAction) {
        data->CancelAction();
    }
}

bool UINotEnoughPopup::OnBackButton() {
    OnCancelButtonClicked();
    return true;
}

} // namespace Axle
