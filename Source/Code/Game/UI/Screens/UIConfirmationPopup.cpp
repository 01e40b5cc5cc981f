/*
 * Fills a question from its ConfirmationPopupData and, when a button is pressed, closes the popup
 * before it runs the matching action. Both handlers take their own shared pointer to the data
 * first, so the action can still be called once the popup has closed. The back button goes through
 * the same two handlers.
 */
#include "Code/Game/UI/Screens/UIConfirmationPopup.h"

#include "Code/Game/UI/Behaviours/UINavigationController.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"BUTTON_OK", "BUTTON_CANCEL"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(UIConfirmationPopup, DataPopupBase);

void UIConfirmationPopup::OnPopupDataRecieved(ConfirmationPopupData& data) {
    LocaliseStringToTextComponent(m_confirmText, data.m_confirmButtonText);
    if (!data.m_isOneButton) {
        LocaliseStringToTextComponent(m_cancelText, data.m_cancelButtonText);
    } else if (m_cancelButton) {
        m_cancelButton->Owner().SetActive(false);
    }
    // An empty event string, the default, leaves the controller's submission event as it was.
    if (!data.m_confirmationEventString.empty() && m_confirmNavigationController) {
        m_confirmNavigationController->SetSubmissionEvent(data.m_confirmationEventString);
    }
}

void UIConfirmationPopup::OnConfirmButtonClicked() {
    // Only confirming has this check. With one button the back press comes here too, so it can be
    // refused although OnBackButton still returns true.
    if (!ScreenCollection::CanPressButton()) {
        return;
    }
    // Kept before closing: the action may outlive this popup.
    const std::shared_ptr<ConfirmationPopupData> data = Data();
    ClosePopup();
    if (data && data->ConfirmAction) {
        data->ConfirmAction();
    }
}

void UIConfirmationPopup::OnCancelButtonClicked() {
    const std::shared_ptr<ConfirmationPopupData> data = Data();
    ClosePopup();
    if (data && data->CancelAction) {
        data->CancelAction();
    }
}

bool UIConfirmationPopup::OnBackButton() {
    if (Data() && Data()->m_isOneButton) {
        OnConfirmButtonClicked();
    } else {
        OnCancelButtonClicked();
    }
    return true;
}

} // namespace Axle
