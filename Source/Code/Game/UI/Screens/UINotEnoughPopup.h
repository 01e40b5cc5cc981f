#pragma once

#include "Code/Game/UI/PopupBase.h"

#include <functional>

namespace Axle {

class UINavigationController;

/// The shortfall of a purchase: how much is missing, whose coins are meant, and what confirming does (pay the rest
/// with Gold, or go to the shop).
class NotEnoughPopupData : public PopupData {
public:
    using Action = std::function<void()>;

    NotEnoughPopupData(std::string title, std::string body, int normalCurrency, int premiumCurrency,
                       std::string truckType = {}, Action confirm = {}, Action cancel = {})
        : PopupData(std::move(title), std::move(body)),
          ConfirmAction(std::move(confirm)),
          CancelAction(std::move(cancel)),
          m_normalCurrency(normalCurrency),
          m_premiumCurrency(premiumCurrency),
          m_truckType(std::move(truckType)) {}

    NotEnoughPopupData& SetConfirmationText(std::string key) {
        m_confirmationButtonText = std::move(key);
        return *this;
    }
    NotEnoughPopupData& SetConfirmationEventString(std::string event) {
        m_confirmationEventString = std::move(event);
        return *this;
    }

    Action ConfirmAction;
    Action CancelAction;
    /// The missing amounts shown; every opener passes the same shortfall in both.
    int m_normalCurrency = 0;
    int m_premiumCurrency = 0;
    /// When set, the truck whose coins are meant: the cost icon takes its coin and colour.
    std::string m_truckType;
    std::string m_confirmationButtonText = "BUTTON_USE";
    /// When set, what the confirm button raises when the pad submits it.
    std::string m_confirmationEventString;
};

/// Tells how much currency a purchase lacks and offers to make it up with Gold or to go to the shop. It spends
/// nothing itself: confirm and cancel close it and then run their action. Opened as "NotenoughPopup" (a truck's
/// coins) and "NotenoughPopupPremium" (Gold).
class UINotEnoughPopup : public PopupWithData<NotEnoughPopupData> {
public:
    using NotEnoughPopupData = Axle::NotEnoughPopupData;

    AXLE_FIELDS(m_confirmText, m_cancelText, m_normalCurrencyText, m_premiumCurrencyText, m_costIcon,
                m_confirmNavigationController)
    AXLE_METHODS(OnConfirmButtonClicked, OnCancelButtonClicked)

    void OnConfirmButtonClicked();
    void OnCancelButtonClicked();
    /// As cancel; always handled.
    bool OnBackButton() override;

protected:
    void OnPopupDataRecieved(NotEnoughPopupData& data) override;

private:
    Ref<UI::Text> m_confirmText;
    Ref<UI::Text> m_cancelText;
    Ref<UI::Text> m_normalCurrencyText;
    Ref<UI::Text> m_premiumCurrencyText;
    Ref<UI::Image> m_costIcon;
    Ref<UINavigationController> m_confirmNavigationController;
};

/// Opens the shortfall popup of that template, with the shared title and an empty body.
void OpenNotEnoughPopup(const std::string& templateName, std::shared_ptr<NotEnoughPopupData> data);

} // namespace Axle
