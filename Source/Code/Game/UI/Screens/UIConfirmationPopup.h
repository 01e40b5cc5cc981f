#pragma once

#include "Code/Game/UI/PopupBase.h"

#include <functional>

namespace Axle {

class UINavigationController;

/// The question: title and body keys, the two actions and the button texts.
class ConfirmationPopupData : public PopupData {
public:
    using Action = std::function<void()>;

    ConfirmationPopupData(std::string title, std::string body, Action confirm = {}, Action cancel = {})
        : PopupData(std::move(title), std::move(body)),
          ConfirmAction(std::move(confirm)),
          CancelAction(std::move(cancel)) {}

    ConfirmationPopupData& SetOneButton(bool oneButton) {
        m_isOneButton = oneButton;
        return *this;
    }
    ConfirmationPopupData& SetConfirmationText(std::string key) {
        m_confirmButtonText = std::move(key);
        return *this;
    }
    ConfirmationPopupData& SetCancelText(std::string key) {
        m_cancelButtonText = std::move(key);
        return *this;
    }
    ConfirmationPopupData& SetConfirmationEventString(std::string event) {
        m_confirmationEventString = std::move(event);
        return *this;
    }

    Action ConfirmAction;
    Action CancelAction;
    std::string m_confirmButtonText = "BUTTON_OK";
    std::string m_cancelButtonText = "BUTTON_CANCEL";
    bool m_isOneButton = false;
    std::string m_confirmationEventString;
};

/// The game's standard question, and its notices: one or two buttons, each running its action after the popup has
/// closed, so that an action may open the next popup. Opened as "ConfirmationPopup" or "PurchasePopup".
class UIConfirmationPopup : public PopupWithData<ConfirmationPopupData> {
public:
    AXLE_FIELDS(m_confirmText, m_cancelText, m_cancelButton, m_confirmNavigationController)
    AXLE_METHODS(OnConfirmButtonClicked, OnCancelButtonClicked)

    /// Refused within the button debounce.
    void OnConfirmButtonClicked();
    void OnCancelButtonClicked();
    /// One button: the confirm step; two: the cancel step. Always handled.
    bool OnBackButton() override;

protected:
    void OnPopupDataRecieved(ConfirmationPopupData& data) override;

private:
    Ref<UI::Text> m_confirmText;
    Ref<UI::Text> m_cancelText;
    Ref<UI::Button> m_cancelButton;
    Ref<UINavigationController> m_confirmNavigationController;
};

} // namespace Axle
