#pragma once

#include "Code/Game/UI/TopBarTab.h"
#include "Code/Game/UI/UIElement.h"

#include <functional>
#include <memory>
#include <string>

namespace Axle {

class DealerItem;
class UIRecordButton;
namespace WexelCrossPromoExtension {
class PromotionRequest;
} // namespace WexelCrossPromoExtension

/// The strip over the menus: the tabs to the garage, the stages, the race, the options and the shop, the balances of
/// the truck's coins and of Gold, the badges of newly won trucks and stages, the gift with its countdown, the
/// advert button and the cross-promotion button. The tabs to the garage and the stages only announce the wish
/// (TopBar_SwitchTabClicked with the screen's name): the screen in view decides, as a locked truck is offered for sale
/// first. The screens say through the router which tab is theirs and which buttons show. One lives on the parent
/// screen.
class UITopBar : public UIElement {
public:
    using Tab = TopBarTab;

    AXLE_FIELDS(m_cashLabel, m_cashLabel2, m_vehicleCurrencyIcon, m_vehicleCurrencyIcon2, m_softCurrencyAnimator,
                m_premiumCashLabel, m_premiumCurrencyAnimator, m_currencyHolder, m_storeButton, m_optionsButton,
                m_videoIncentiveButton, m_homeButton, m_vehicleSelectButton, m_vehicleButtonPing,
                m_vehicleButtonPingText, m_vehicleButtonIcon, m_sceneSelectButton, m_sceneButtonPing,
                m_sceneButtonPingText, m_giftButton, m_giftButtonTimerText, m_recordButton, m_xpromoButton,
                m_xpromoButtonCurrencyRegion, m_xpromoButtonNewRegion)
    AXLE_METHODS(OnStoreButtonClicked, OnOptionsButtonClicked, OnSceneSelectClicked, OnVehicleSelectClicked,
                 OnHomeClicked, OnVideoIncentiveClicked, OnGiftClicked, OnXPromoClicked, EnableVideoButton,
                 EnableXPromoButton, ShowCurrencies, ShowGiftButtonTimer, EnableRecordButton, ShowRecordButton)

    static constexpr std::string_view k_popupSorryKey = "POPUP_SORRY";
    static constexpr std::string_view k_popupInternetUnavailable = "INTERNET_UNAVAILABLE";
    static constexpr std::string_view k_popupPlayStoreUnavailable = "PLAY_STORE_UNAVAILABLE_BODY";
    static constexpr std::string_view k_giftButtonReadyKey = "GIFT_READY";
    static constexpr std::string_view k_currencyUpAnimation = "Up";
    static constexpr std::string_view k_currencyDownAnimation = "Down";

    /// The bar of the running game; empty before the parent screen is made.
    static Ref<UITopBar> Instance();

    void OnRefreshContent(const std::any& parameter) override;
    void OnWillTransitionIn() override;

    void OnStoreButtonClicked();
    void OnOptionsButtonClicked();
    void OnSceneSelectClicked();
    void OnVehicleSelectClicked();
    void OnHomeClicked();
    void OnVideoIncentiveClicked();
    void OnGiftClicked();

    /// The soft display: the truck's coins, or the localised "UPGRADES_MAX" while coins add nothing.
    void SetCashLabelForVehicle(const std::string& truckType, bool showCurrencyAnimation, bool switchVehicleSkin);
    void SetPremiumCashLabel(int newBalance, bool showCurrencyAnimation);
    void SetVehicleButtonIconForItem(const DealerItem& item);
    void UpdateUnlockPings();
    void UpdateCurrencyLabels();
    /// Ready with no timer or an expired one, unless this tab keeps the gift away.
    void EnableGiftButton(bool enable);
    void OnGiftAvailable();
    void OnGiftValidationComplete(bool valid);
    void AwardGift();
    /// Lets the balances roll up to what the gift paid.
    void GiftPopupClosed();

    void ShowStoreButton(bool show);
    void ShowOptionsButton(bool show);
    void ShowGiftButton(bool show);
    void EnableVehicleButton(bool enable);
    void EnableSceneButton(bool enable);
    void EnableStoreButton(bool enable);
    void EnableOptionsButton(bool enable);
    void EnableVideoButton(bool enable);
    void EnableXPromoButton(bool enable);
    void ShowCurrencies(bool show);
    void ShowGiftButtonTimer(bool show);
    void EnableRecordButton(bool enable);
    /// The record button's visibility follows the recording provider, not this call.
    void ShowRecordButton(bool /*show*/) {}
    /// There is no promotion request to offer yet: the button stays hidden.
    /// Offers the promotion of a button request that holds an answer, with the click its intent asks for; hides the
    /// button for any other request or none.
    void UpdateXPromoButton(const std::shared_ptr<WexelCrossPromoExtension::PromotionRequest>& request);
    /// Bound to the cross-promotion button: runs the click that the offered promotion set up.
    void OnXPromoClicked();

    /// The tab rules: which buttons show and which are usable on the tab.
    void OnTopBarShowTabButtons(Tab tab);
    /// The enable rules: None holds the player in place; another tab gives the buttons back.
    void OnTopBarEnableTabButtons(Tab tab);
    void OnSwitchVehicleUiSkin(const DealerItem& item);
    /// The soft display for the truck that was just upgraded, with its roll; the icon stays.
    void OnCurrencyBalanceUpdate(const DealerItem& item);
    void OnToggleRecordButton();
    /// The value is not used: the record button follows the recording provider.
    void OnTopBarShowRecordButton(bool /*show*/) {}

    Ref<UI::Button> VehicleButton() const { return m_vehicleSelectButton; }
    Ref<UI::Button> SceneButton() const { return m_sceneSelectButton; }
    Ref<UI::Button> HomeButton() const { return m_homeButton; }
    const std::string& CurrentCashType() const { return m_currentCashType; }
    bool AllowEnableGiftButton() const { return m_allowEnableGiftButton; }

    /// "hh:mm:ss" from an hour on, else "mm:ss"; the seconds are rounded up before they are split.
    static std::string FormatGiftCountdown(double remainingSeconds);

protected:
    void AwakeCallback() override;
    void StartCallback() override;
    void UpdateCallback() override;
    void OnDestroyCallback() override;

private:
    void SubscribeToBarEvents();
    void OnCurrencyBalanceChanged(const std::any& payload);
    void UpdateGiftButton();
    bool IsGiftButtonReady() const;

    Ref<UI::Text> m_cashLabel;
    Ref<UI::Text> m_cashLabel2;
    Ref<UI::Image> m_vehicleCurrencyIcon;
    Ref<UI::Image> m_vehicleCurrencyIcon2;
    Ref<UI::Animator> m_softCurrencyAnimator;
    Ref<UI::Text> m_premiumCashLabel;
    Ref<UI::Animator> m_premiumCurrencyAnimator;
    Ref<UI::Image> m_currencyHolder;
    Ref<UI::Button> m_storeButton;
    Ref<UI::Button> m_optionsButton;
    Ref<UI::Button> m_videoIncentiveButton;
    Ref<UI::Button> m_homeButton;
    Ref<UI::Button> m_vehicleSelectButton;
    Ref<UI::Image> m_vehicleButtonPing;
    Ref<UI::Text> m_vehicleButtonPingText;
    Ref<UI::Image> m_vehicleButtonIcon;
    Ref<UI::Button> m_sceneSelectButton;
    Ref<UI::Image> m_sceneButtonPing;
    Ref<UI::Text> m_sceneButtonPingText;
    Ref<UI::Button> m_giftButton;
    Ref<UI::Text> m_giftButtonTimerText;
    Ref<UIRecordButton> m_recordButton;
    Ref<UI::Button> m_xpromoButton;
    Ref<SceneObject> m_xpromoButtonCurrencyRegion;
    Ref<SceneObject> m_xpromoButtonNewRegion;
    std::function<void()> m_xpromoClick;

    std::string m_currentCashType;
    bool m_allowEnableGiftButton = true;
    bool m_allowCurrencyUpdate = true;
};

} // namespace Axle
