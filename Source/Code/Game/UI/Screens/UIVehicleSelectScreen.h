#pragma once

#include "Code/Game/UI/ScreenBase.h"

#include <array>
#include <string>
#include <vector>

namespace Axle {

class DealerItem;
class Truck;
class UIScrollRect;
class UISelectBottomBar;
class UISnappingScrollRect;
class UIUpgradeComponent;
class UIVehiclePanel;

/// The garage, "VehicleSelectScreen": a carousel of one panel per truck and prestige level reached, and under it
/// the centred truck's price, description, its four upgrade slots and a bar that buys (or claims) it or takes it to
/// the race. It also holds the prestige view, the watch-to-earn offer and the one-time upgrade reminder. The race
/// stays drawn behind it: the truck in view is the one in the scene. UIVehicleSelectScreen.cpp holds the carousel
/// and the detail, UIVehicleSelectPurchase.cpp buying, claiming, leaving and the offers, UIVehicleSelectPrestige.cpp
/// the prestige view.
class UIVehicleSelectScreen : public ScreenBase {
public:
    enum class VehicleScreenEvents { EnableSelectButton = 0 };

    AXLE_FIELDS(m_vehiclePanel, m_scrollContent, m_priceLabel, m_descriptionLabel, m_unlockCriteriaLabel,
                m_buyButtonLabel, m_lockedPanel, m_unlockedPanel, m_snappingScrollRect, m_scrollrect, m_ping,
                m_pingText, m_pingLeft, m_pingLeftText, m_prestigeAnimator, m_prestigePanelAnimator,
                m_prestigeDescriptionTextIntro, m_prestigeDescriptionText, m_prestigeDescriptionText2,
                m_prestigeCurrencyIcon, m_prestigeCurrencyText, m_prestigeCancelButtonText, m_prestigeImportButton,
                m_vehicleHighlight, m_upgradeButtons, m_upgradeRemindAnimator, m_upgradeReminderRaceCount,
                m_connectingPanel)
    AXLE_METHODS(OnVehicleClicked, OnSelectButtonClicked, OnBuyButtonClicked, OnPrestigeConfirm, OnPrestigeCancel,
                 UpdateFirstSelectedUIObject, OnPreviousTruckClicked, OnNextTruckClicked)

    static constexpr std::string_view k_prestigeDescriptionIntro = "POPUP_PRESTIGE_DESCRIPTION_1";
    static constexpr std::string_view k_prestigeDescriptionIntroAlt = "POPUP_PRESTIGE_DESCRIPTION_1_ALT";
    static constexpr std::string_view k_prestigeDescription1 = "POPUP_PRESTIGE_DESCRIPTION_2";
    static constexpr std::string_view k_prestigeDescription2 = "POPUP_PRESTIGE_DESCRIPTION_3";
    static constexpr std::string_view k_prestigeDescription3 = "POPUP_PRESTIGE_DESCRIPTION_4";
    static constexpr std::string_view k_prestigeConfirmationEventString = "VehicleScrollView";
    static constexpr std::string_view k_upgradeReminderPopup = "UpgradeReminderPopup";
    static constexpr int k_upgradeReminderDefaultCount = 4;
    /// The longest wait for the prestige view to close before the shop opens, in real seconds.
    static constexpr float k_prestigeCloseWaitSeconds = 3.5f;

    void OnRefreshContent(const std::any& parameter) override;
    void OnWillTransitionIn() override;
    void OnHasTransitionedIn() override;
    /// Cancels the prestige view while it is open; otherwise answers false, and the screen manager asks whether to
    /// quit.
    bool OnBackButton() override;

    /// The carousel centred the child at this index of the shown panels.
    void OnTruckSelected(int truckIndex);
    void OnVehicleClicked();
    /// The carousel's arrows, for the pad and the pointer alike: the neighbouring card is centred.
    void OnPreviousTruckClicked();
    void OnNextTruckClicked();
    void OnSelectButtonClicked();
    void OnBuyButtonClicked();
    void UpdateFirstSelectedUIObject(bool refocusNavigation);
    /// After a slot's upgrade; `maxUpgrade` hands the pad's selection on.
    void OnUpgrade(bool maxUpgrade, bool updateAll);
    void OnGotoShop();
    void PrestigeUpdated();

    // The prestige view (UIVehicleSelectPrestige.cpp).

    /// A null panel means the centred truck.
    void OnPrestigeClicked(UIVehiclePanel* panel);
    void OnBeginPrestige();
    void OnPrestigeConfirm();
    void OnPrestigeCancel();
    void OnPrestigeConfirmed();
    void OnPrestigeGoToShop();
    void OnPrestigePopupCancel() {}

    // For the offers and tests.

    void SelectCurrentTruck();
    void AttemptPurchase();
    void PurchaseItem();
    /// Hands over a cross-promotion truck whose promotion the game holds: it is won, not bought, so no price is
    /// taken.
    void ClaimItem();
    void SetW2EUpgradeUI();
    void OnPrefsUpdated();
    /// The developer panel's section "Vehicles" (UIVehicleSelectDebug.cpp).
    void RenderVehiclesDebug();
    const std::vector<Ref<UIVehiclePanel>>& Panels() const { return m_panels; }
    const std::vector<Ref<UIVehiclePanel>>& ActivePanels() const { return m_activePanels; }
    Ref<UIVehiclePanel> SelectedPanel() const { return m_selectedPanel; }
    const DealerItem* SelectedItem() const { return m_selectedItem; }
    const std::vector<Ref<UIUpgradeComponent>>& UpgradeSlots() const { return m_upgradeComponentUIs; }
    const std::string& VehicleNameWithW2EActive() const { return m_vehicleNameWithW2EActive; }
    int UpgradeIndexWithW2EActive() const { return m_upgradeIndexWithW2EActive; }
    bool IsReminderShowing() const;

protected:
    void AwakeCallback() override;
    void OnDestroyCallback() override;

private:
    void SetUpScrollElements();
    void RegisterVehiclesDebug();
    void UnregisterVehiclesDebug();
    void OnEnableSelectButton(const std::any& parameter);
    void RefreshPings();
    void UpdateSelectedItem();
    void UpdateUnlockPing(int vehiclesUnlockedLeft, int vehiclesUnlockedRight);
    void SetUpgradeComponents(Truck& truck);
    void UpdateScrollViewConnection(bool selectConnection);
    void UpdateAllSlots();
    void CheckUpgradeReminder();
    void ShowUpgradeReminder(bool show);
    void LoadSelectedTruck();
    /// What follows a truck becoming the player's in the garage: its bar, the count, the report and the sound.
    void OnTruckAcquired();
    Routine CheckXPromo();
    void DoXPromo();
    void ShowXPromoPopup();
    void OnDownloadXPromo();
    void ShowNoInternetPopup();
    void OnTopBarSwitchTabClicked(const std::any& parameter);
    void OpenUnlockQuestion();
    void CloseStepsShared(bool clearPreview, bool rerouteSkin);
    void RepaintLoadedTruck(const std::string& truckType);
    void ShowPrestigeAnimators(bool open);
    void FinishPrestigeClose();
    void FillPrestigeView(UIVehiclePanel& panel);
    Routine WaitForPrestigeToCloseAndGotoShop();
    Ref<UI::Selectable> Carousel() const;

    Ref<UIVehiclePanel> m_vehiclePanel;
    Ref<SceneObject> m_scrollContent;
    Ref<UI::Text> m_priceLabel;
    Ref<UI::Text> m_descriptionLabel;
    Ref<UI::Text> m_unlockCriteriaLabel;
    Ref<UI::Text> m_buyButtonLabel;
    Ref<UISelectBottomBar> m_lockedPanel;
    Ref<UISelectBottomBar> m_unlockedPanel;
    Ref<UISnappingScrollRect> m_snappingScrollRect;
    Ref<UIScrollRect> m_scrollrect;
    Ref<UI::Image> m_ping;
    Ref<UI::Text> m_pingText;
    Ref<UI::Image> m_pingLeft;
    Ref<UI::Text> m_pingLeftText;
    Ref<UI::Animator> m_prestigeAnimator;
    Ref<UI::Animator> m_prestigePanelAnimator;
    Ref<UI::Text> m_prestigeDescriptionTextIntro;
    Ref<UI::Text> m_prestigeDescriptionText;
    Ref<UI::Text> m_prestigeDescriptionText2;
    Ref<UI::Image> m_prestigeCurrencyIcon;
    Ref<UI::Text> m_prestigeCurrencyText;
    Ref<UI::Text> m_prestigeCancelButtonText;
    Ref<UI::Button> m_prestigeImportButton;
    Ref<UI::Image> m_vehicleHighlight;
    std::vector<Ref<UI::Button>> m_upgradeButtons;
    Ref<UI::Animator> m_upgradeRemindAnimator;
    int m_upgradeReminderRaceCount = k_upgradeReminderDefaultCount;
    Ref<UI::Canvas> m_connectingPanel;

    std::vector<Ref<UIVehiclePanel>> m_panels;
    std::vector<Ref<UIVehiclePanel>> m_activePanels;
    Ref<UIVehiclePanel> m_selectedPanel;
    const DealerItem* m_selectedItem = nullptr;
    std::vector<Ref<UIUpgradeComponent>> m_upgradeComponentUIs;
    std::string m_vehicleNameWithW2EActive;
    int m_upgradeIndexWithW2EActive = -1;
    RoutineHandle m_xpromoCheck;
    RoutineHandle m_shopWait;
};

} // namespace Axle
