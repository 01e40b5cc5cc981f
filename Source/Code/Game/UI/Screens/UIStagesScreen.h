#pragma once

#include "Code/Game/UI/ScreenBase.h"

#include <string>
#include <vector>

namespace Axle {

class StageInfo;
class UISnappingScrollRect;
class UIStagePanel;
class UISelectBottomBar;
class UITruckCard;

/// The stage select, "StageSelectScreen": a snapping strip with a panel for every stage of the library, the centred
/// stage's description, length and records, what still keeps it locked, a bar to race it or to buy it with Premium,
/// and badges that count newly unlocked stages to either side. A stage is loaded before the screen that needs it is
/// shown, and a second request while one loads is ignored. UIStagesScreen.cpp holds the strip and the details,
/// UIStagesFlow.cpp loading, buying and the top bar's tabs, UIStagesDebug.cpp the developer section.
class UIStagesScreen : public ScreenBase {
public:
    AXLE_FIELDS(m_panelPrefab, m_iphoneXPanelPrefab, m_panelParent, m_descriptionLabel, m_unlockCriteriaLabel,
                m_distanceLabel, m_bestDistanceLabel, m_bestTimeLabel, m_costText, m_lockedPanel, m_unlockedPanel,
                m_scrollRect, m_ping, m_pingText, m_pingLeft, m_pingLeftText, m_stageHighlight,
                m_stampsRequiredToUnlockVIPText)
    AXLE_METHODS(OnStageClicked, OnSelectButtonClicked, OnBuyButtonClicked, OnPreviousClicked, OnNextClicked)

    static constexpr std::string_view k_screenName = "StageSelectScreen";
    static constexpr std::string_view k_shopScreenName = "ShopScreen";
    static constexpr std::string_view k_purchasePopupName = "PurchasePopup";
    static constexpr std::string_view k_notEnoughPopupName = "NotenoughPopupPremium";
    static constexpr std::string_view k_debugSection = "Stages";
    static constexpr int k_debugPriority = 90;
    static constexpr std::string_view k_recordTimeFormat = "{0:00}:{1:00.00}";
    static constexpr std::string_view k_missingUnlockMessage = "Localised text missing for unlock message";

    void OnRefreshContent(const std::any& parameter) override;
    void OnWillTransitionIn() override;
    void OnHasTransitionedIn() override;

    /// The strip centred the panel at this index, which is also the stage's index in the library.
    void OnStageSelected(int stageIndex);
    /// A press on the centred panel: buys a locked stage, races an unlocked one.
    void OnStageClicked();
    void OnSelectButtonClicked();
    void OnBuyButtonClicked();
    void OnPreviousClicked();
    void OnNextClicked();
    /// The visible bar's button becomes the first gamepad selection.
    void UpdateFirstSelectedUIObject(bool refocusNavigation);

    void SelectCurrentStage();
    void UpdateSelectedStage();
    void RefreshPings();
    void UpdateUnlockPing(int vehiclesUnlockedLeft, int vehiclesUnlockedRight);
    /// Loads the selected stage unless this screen loaded it last, then shows the screen; a request while a stage
    /// loads is dropped.
    void LoadSelectedAndSwitchTo(const std::string& screenName);
    void AttemptPurchase();
    void OnGotoShop();
    void OnTopBarSwitchTabClicked(const std::string& screenName);
    void RenderStagesDebug();

    StageInfo* SelectedStage() const { return m_selectedStage.Get(); }
    bool IsLoadingStage() const { return !m_pendingScreen.empty(); }

    /// "mm:ss.ss" from seconds, rounded to the hundredth before the minutes are taken off. No result reads as 0.
    static std::string RecordTimeText(float timeInSeconds);
    /// What the criteria label shows: each unmet rule on its own line, else the trucks the stage asks for.
    static std::string UnlockCriteriaText(const StageInfo& stage);

protected:
    void AwakeCallback() override;
    void OnDestroyCallback() override;

private:
    void PopulateButtons();
    void PopulateTruckCards();
    void SetRecordTimeText(const Ref<UI::Text>& label, float timeInSeconds);
    void OnStageLoaded();
    void ShowSelectBar(bool locked);

    std::string m_panelPrefab;
    std::string m_iphoneXPanelPrefab;
    Ref<SceneObject> m_panelParent;
    Ref<UI::Text> m_descriptionLabel;
    Ref<UI::Text> m_unlockCriteriaLabel;
    Ref<UI::Text> m_distanceLabel;
    Ref<UI::Text> m_bestDistanceLabel;
    Ref<UI::Text> m_bestTimeLabel;
    Ref<UI::Text> m_costText;
    Ref<UISelectBottomBar> m_lockedPanel;
    Ref<UISelectBottomBar> m_unlockedPanel;
    Ref<UISnappingScrollRect> m_scrollRect;
    Ref<SceneObject> m_ping;
    Ref<UI::Text> m_pingText;
    Ref<SceneObject> m_pingLeft;
    Ref<UI::Text> m_pingLeftText;
    Ref<SceneObject> m_stageHighlight;
    Ref<UI::Text> m_stampsRequiredToUnlockVIPText;

    Ref<StageInfo> m_selectedStage;
    Ref<UIStagePanel> m_selectedPanel;
    Ref<StageInfo> m_loadedStage;
    std::vector<Ref<UIStagePanel>> m_panels;
    std::vector<Ref<UITruckCard>> m_truckCards;
    std::string m_pendingScreen;
    bool m_levelLoadedHooked = false;
};

} // namespace Axle
