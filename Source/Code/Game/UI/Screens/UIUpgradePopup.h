#pragma once

#include "Code/Game/UI/PopupBase.h"

#include <functional>

namespace Axle {

class UINavigationController;
class UpgradeComponent;

/// What the upgrade question shows and does: the part, whether an advert may pay for it, and the three actions.
class UpgradePopupData : public PopupData {
public:
    using Action = std::function<void()>;

    /// The component belongs to the garage's truck, which makes its parts anew when it reloads: held weakly.
    UpgradePopupData(std::string title, std::string body, std::weak_ptr<UpgradeComponent> component,
                     std::string upgradeName, bool adAvailable, Action confirm = {}, Action watchAd = {},
                     Action cancel = {})
        : PopupData(std::move(title), std::move(body)),
          ConfirmAction(std::move(confirm)),
          CancelAction(std::move(cancel)),
          WatchAdAction(std::move(watchAd)),
          m_upgradeName(std::move(upgradeName)),
          m_isAdAvailable(adAvailable),
          m_upgradeComponent(std::move(component)) {}

    UpgradePopupData& SetOneButton(bool oneButton) {
        m_isOneButton = oneButton;
        return *this;
    }
    UpgradePopupData& SetConfirmationText(std::string key) {
        m_confirmButtonText = std::move(key);
        return *this;
    }
    UpgradePopupData& SetCancelText(std::string key) {
        m_cancelButtonText = std::move(key);
        return *this;
    }
    UpgradePopupData& SetConfirmationEventString(std::string event) {
        m_confirmationEventString = std::move(event);
        return *this;
    }

    Action ConfirmAction;
    Action CancelAction;
    Action WatchAdAction;
    std::string m_confirmButtonText = "BUTTON_OK";
    std::string m_cancelButtonText = "BUTTON_CANCEL";
    bool m_isOneButton = false;
    /// The part's title key, unlocalised.
    std::string m_upgradeName;
    bool m_isAdAvailable = false;
    std::weak_ptr<UpgradeComponent> m_upgradeComponent;
    std::string m_confirmationEventString;
};

/// The question before a part is upgraded: the price in the truck's coins, and, when the garage placed the offer,
/// an advert that pays for the level instead. Each action runs after the popup has closed. While it waits for the
/// advert's reward it listens to the adverts, and stops when the reward comes or the popup goes, so that a later
/// reward is never paid through it.
class UIUpgradePopup : public PopupWithData<UpgradePopupData> {
public:
    using UpgradePopupData = Axle::UpgradePopupData;

    static constexpr std::string_view k_upgradeReward = "Upgrade";

    AXLE_FIELDS(m_confirmText, m_cancelText, m_cancelButton, m_watchAdToUpgradeButton, m_costLabel, m_cashIcon,
                m_confirmNavigationController)
    AXLE_METHODS(OnConfirmButtonClicked, OnCancelButtonClicked, OnWatchAdvertClicked)

    void OnConfirmButtonClicked();
    void OnCancelButtonClicked();
    void OnWatchAdvertClicked();
    /// One button: as confirm; two: as cancel. Always handled.
    bool OnBackButton() override;
    /// The adverts' reward: an "Upgrade" closes the popup and runs the advert's action.
    void OnAdWatched(const std::string& reward, int quantity);
    bool IsWaitingForAdvert() const { return m_waitingForAdvert; }

protected:
    void OnPopupDataRecieved(UpgradePopupData& data) override;
    void OnWillTransitionOut() override;
    void OnDestroyCallback() override;

private:
    void StopWaitingForAdvert();

    Ref<UI::Text> m_confirmText;
    Ref<UI::Text> m_cancelText;
    Ref<UI::Button> m_cancelButton;
    Ref<UI::Button> m_watchAdToUpgradeButton;
    Ref<UI::Text> m_costLabel;
    Ref<UI::Image> m_cashIcon;
    Ref<UINavigationController> m_confirmNavigationController;
    bool m_waitingForAdvert = false;
};

} // namespace Axle
