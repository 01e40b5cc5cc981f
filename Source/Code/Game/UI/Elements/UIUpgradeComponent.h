#pragma once

#include "Code/Game/Core/CurrencyAmount.h"
#include "Code/Game/Truck/Upgrades/UpgradeItem.h"
#include "Code/Game/UI/UIElement.h"

#include <array>
#include <memory>

namespace Axle {

class UIVehicleSelectScreen;
class UpgradeComponent;

/// One of the garage's four upgrade slots: the part's level over its cap and the next level's price, and the button
/// that buys it. It may ask first in "UpgradePopup", how often is tuned per slot; it always asks while it holds the
/// garage's watch-to-earn offer, which pays the level with an advert.
class UIUpgradeComponent : public UIElement {
public:
    enum class UpgradeConfirmationRegularity { Always = 0, Once = 1, OncePerSession = 2, Intervals = 3 };

    AXLE_FIELDS(m_parent, m_nameLabel, m_levelLabel, m_levelLabel2, m_maxLevelLabel, m_costLabel, m_costImage, m_icon,
                m_free, m_currencyIcon, m_button, m_popupConfirmationIntervals, m_maxUpgradeForW2E,
                m_confirmationRegularity)
    AXLE_METHODS(OnClicked, UpdateButton)

    static constexpr std::string_view k_confirmationPopupShownKey = "UpgradeConfirmationShown";
    static constexpr int k_confirmationPopupDefault = 0;
    static constexpr int k_confirmationPopupShown = 1;
    static constexpr std::array<std::string_view, 4> k_upgradeNames{"UPGRADES_SPEED", "UPGRADES_GRIP",
                                                                    "UPGRADES_STABILITY", "UPGRADES_TILT"};
    static constexpr std::array<std::string_view, 4> k_upgradeNameTitles{
        "UPGRADES_SPEED_TITLE", "UPGRADES_GRIP_TITLE", "UPGRADES_STABILITY_TITLE", "UPGRADES_TILT_TITLE"};
    static constexpr std::array<std::string_view, 4> k_upgradeDescriptions{
        "UPGRADES_SPEED_DESC", "UPGRADES_GRIP_DESC", "UPGRADES_STABILITY_DESC", "UPGRADES_TILT_DESC"};

    /// The garage's truck owns the component, for as long as the slot shows it.
    void SetComponent(const std::shared_ptr<UpgradeComponent>& component);
    void UpdateButton();
    void ChangeIcon(const std::string& texture);
    void ChangeCurrencyIcon(const std::string& texture);
    /// Whether an advert may pay for this part's next level now. An expired cool-down is deleted on the way.
    bool IsEligibleForWatchToEarn();
    void OnClicked();
    void OnWillTransitionIn() override;

    /// The part shown, or null when there is none or the truck has since made its parts anew.
    UpgradeComponent* UpgradeComp() const { return m_upgradeComponent.lock().get(); }
    bool WatchToEarnActive() const { return m_watchToEarnActive; }
    void SetWatchToEarnActive(bool active) { m_watchToEarnActive = active; }
    bool ShowsConfirmationPopup() const { return m_showConfirmationPopup; }
    void SetParent(Ref<UIVehicleSelectScreen> parent) { m_parent = parent; }
    void SetConfirmationRegularity(UpgradeConfirmationRegularity regularity, int intervals = 1) {
        m_confirmationRegularity = regularity;
        m_popupConfirmationIntervals = intervals;
    }

    void ConfirmUpgrade();
    void OnUpgradeConfirmed();
    void OnUpgradeFromW2EConfirmed();

private:
    void ApplyLatestABTestData();
    void SetLevelLabel(int level, int maxLevel);
    void SetCostLabel(const CurrencyAmount& cost, bool isMaxLevel);
    std::string ConfirmationKey(const UpgradeComponent& component) const;

    Ref<UIVehicleSelectScreen> m_parent;
    Ref<UI::Text> m_nameLabel;
    Ref<UI::Text> m_levelLabel;
    Ref<UI::Text> m_levelLabel2;
    Ref<UI::Text> m_maxLevelLabel;
    Ref<UI::Text> m_costLabel;
    Ref<UI::Image> m_costImage;
    Ref<UI::Image> m_icon;
    Ref<SceneObject> m_free;
    Ref<UI::Image> m_currencyIcon;
    Ref<UI::Button> m_button;
    int m_popupConfirmationIntervals = 1;
    int m_maxUpgradeForW2E = 4;
    UpgradeConfirmationRegularity m_confirmationRegularity = UpgradeConfirmationRegularity::Always;

    bool m_watchToEarnActive = false;
    std::weak_ptr<UpgradeComponent> m_upgradeComponent;
    bool m_justWatchedAd = false;
    bool m_showConfirmationPopup = true;
    int m_confirmationPopupIntervalCount = 0;
};

/// A plain upgrade button for the loaded truck's part: it buys the next level when the coins cover it.
class UIUpgradeButton : public UIElement {
public:
    AXLE_FIELDS(m_upgradePart, m_nameLabel, m_levelLabel, m_costLabel)
    AXLE_METHODS(OnClicked)

    void OnRefreshContent(const std::any& parameter) override;
    void OnWillTransitionIn() override;
    void OnClicked();

private:
    void SetCostLabel(const CurrencyAmount& cost);
    void SetLevelLabel(int level, int maxLevel);

    UpgradePart m_upgradePart = UpgradePart::Engine;
    Ref<UI::Text> m_nameLabel;
    Ref<UI::Text> m_levelLabel;
    Ref<UI::Text> m_costLabel;
    std::weak_ptr<UpgradeComponent> m_upgradeComponent;
};

} // namespace Axle
