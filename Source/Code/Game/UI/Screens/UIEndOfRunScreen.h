#pragma once

#include "Code/Game/Products.h"
#include "Code/Game/UI/ScreenBase.h"

namespace Axle {

class StageInfo;
class UILeaderboard;
class UILeaderboardScrollRect;
class UIVipFilter;

/// The results, "EndOfRunScreen", opened with the run's Player::CauseOfDeath: the time or distance, the stage's and
/// the truck's bests, how far along the track the run got, why it ended, and the stage's board. It records new
/// bests, keeps the run's ghost, posts the result to the backend with the ghost where one is reachable, and on OK
/// runs the tutorials, the rating question or an advert before it returns to the garage. Entered from the
/// elite-replay panel (VIPSelect) it records nothing. UIEndOfRunScreen.cpp holds the results, UIEndOfRunFlow.cpp
/// the posting and what follows OK.
class UIEndOfRunScreen : public ScreenBase {
public:
    static constexpr std::int32_t k_defaultGasTutorialRunCount = 2;
    static constexpr std::int32_t k_defaultBrakeTutorialRunCount = 3;
    static constexpr std::int32_t k_defaultRateAppNumberCompletedStages = 3;
    static constexpr std::string_view k_rateAppPopupTitle = "RATE_APP_TITLE";
    static constexpr std::string_view k_rateAppPopup1Body = "RATE_APP_POPUP1";
    static constexpr std::string_view k_rateAppPopup2Body = "RATE_APP_POPUP2";
    static constexpr std::string_view k_rateAppPopup3Body = "RATE_APP_POPUP3";
    static constexpr std::string_view k_buttonYes = "BUTTON_YES";
    static constexpr std::string_view k_buttonNo = "BUTTON_NO";
    static constexpr std::string_view k_rateAppKey = "RateAppViewed";
    static constexpr std::int32_t k_defaultRateAppValue = 0;
    static constexpr std::int32_t k_rateAppViewedValue = 1;
    static constexpr float k_tabBottomSelected = 0.0f;
    static constexpr float k_tabBottomUnselected = 26.0f;
    static constexpr std::string_view k_continueButtonAnimComplete = "ContinueButtonAnimComplete";
    static constexpr std::string_view k_selectContinueButton = "EndOfRunSelectButton";

    AXLE_FIELDS(m_scoreLabel, m_scoreText, m_newRecordText, m_causeOfDeathText, m_levelNameLabel, m_maxDistanceText,
                m_vipTimer, m_maxDistanceDisplay, m_distanceBarRoot, m_trackBestGroup, m_vehicleBestGroup,
                m_friendsFade, m_vipFade, m_distanceBar, m_friendsPanel, m_friendsTint, m_vipTint, m_trackBestIcon,
                m_trackBestScoreIcon, m_vehicleBestIcon, m_vehicleBestScoreIcon, m_loadingHitbox, m_timeSprite,
                m_distanceSprite, m_continueButton, m_previewRecordingButton, m_friendsTabButton, m_vipTabButton,
                m_friendsTabAnimator, m_vipTabAnimator, m_leaderboardScrollRect, m_leaderBoard, m_vipFilter,
                m_gasTutorialRunCount, m_brakeTutorialRunCount, m_rateAppCompletedStageCount, m_showNewUpsellPopup)
    AXLE_METHODS(OnOkClicked, OnFriendsTabClicked, OnVIPTabClicked, OnShareClicked)

    /// Kept with the cloud copy.
    static bool RateAppProcessViewed();
    static void SetRateAppProcessViewed(bool viewed);
    /// The localisation key of why a run ended; empty for a restart and for anything unknown.
    static std::string_view CauseOfDeathText(int cause);

    void OnRefreshContent(const std::any& parameter) override;
    void OnWillTransitionIn() override;
    void OnHasTransitionedIn() override;
    void OnWillTransitionOut() override;
    bool OnBackButton() override;

    void OnOkClicked();
    void OnFriendsTabClicked();
    void OnVIPTabClicked() { OnFriendsTabClicked(); }
    void OnShareClicked() {}
    void ShowLoadingHitbox(bool show);
    /// Lets the button's appearance animation play, which alone makes it usable.
    void ShowContinueButton();
    void ShowPreviewRecordingButton(bool show);
    void ReturnToFrontEnd();
    void OnAdDidShow(int networkId, int mediaType);
    void OnAdClosed();
    /// Whether the results wait for an after-race advert to close before they go on.
    bool IsAwaitingAdvert() const { return m_awaitingAdvertSince.has_value(); }
    bool WasEnteredViaVIPHUD() const;

protected:
    void AwakeCallback() override;
    void UpdateCallback() override;
    void OnDestroyCallback() override;

private:
    void ShowResults(StageInfo& stage);
    /// Counts the run down towards the next upsell and picks the product it offers after this run, if any.
    void ChooseUpsell(const StageInfo& stage, bool finished, float time);
    /// Hears the end of the advert that was just shown: its close, a failure, or its time running out.
    void AwaitAdvert();
    void AdvertEnded();
    /// Opens the chosen upsell when the store has its products; false when it opens nothing.
    bool OpenUpsell();
    void ShowBests(const StageInfo& stage);
    void ShowDistanceBar(float distance, float length);
    Routine SizeDistanceBar(float share);
    void HideContinueButton();
    Routine PostResult();
    Routine ShowAdMessage();
    void OpenTutorial(const std::string& name, const std::string& body);
    void OpenRating(std::string_view body, std::function<void()> yes, std::function<void()> no);
    void UpdateVipTimer();

    Ref<UI::Text> m_scoreLabel;
    Ref<UI::Text> m_scoreText;
    Ref<UI::Text> m_newRecordText;
    Ref<UI::Text> m_causeOfDeathText;
    Ref<UI::Text> m_levelNameLabel;
    Ref<UI::Text> m_maxDistanceText;
    Ref<UI::Text> m_vipTimer;
    Ref<SceneObject> m_maxDistanceDisplay;
    Ref<SceneObject> m_distanceBarRoot;
    Ref<SceneObject> m_trackBestGroup;
    Ref<SceneObject> m_vehicleBestGroup;
    Ref<SceneObject> m_friendsFade;
    Ref<SceneObject> m_vipFade;
    Ref<UI::RectTransform> m_distanceBar;
    Ref<UI::RectTransform> m_friendsPanel;
    Ref<UI::RectTransform> m_friendsTint;
    Ref<UI::RectTransform> m_vipTint;
    Ref<UI::Image> m_trackBestIcon;
    Ref<UI::Image> m_trackBestScoreIcon;
    Ref<UI::Image> m_vehicleBestIcon;
    Ref<UI::Image> m_vehicleBestScoreIcon;
    Ref<UI::Image> m_loadingHitbox;
    std::string m_timeSprite;
    std::string m_distanceSprite;
    Ref<UI::Button> m_continueButton;
    Ref<UI::Button> m_previewRecordingButton;
    Ref<UI::Button> m_friendsTabButton;
    Ref<UI::Button> m_vipTabButton;
    Ref<UI::Animator> m_friendsTabAnimator;
    Ref<UI::Animator> m_vipTabAnimator;
    Ref<UILeaderboardScrollRect> m_leaderboardScrollRect;
    Ref<UILeaderboard> m_leaderBoard;
    Ref<UIVipFilter> m_vipFilter;
    std::int32_t m_gasTutorialRunCount = k_defaultGasTutorialRunCount;
    std::int32_t m_brakeTutorialRunCount = k_defaultBrakeTutorialRunCount;
    std::int32_t m_rateAppCompletedStageCount = k_defaultRateAppNumberCompletedStages;
    bool m_showNewUpsellPopup = false;

    Ref<UI::CanvasGroup> m_continueButtonCanvasGroup;
    Ref<UI::Animator> m_continueButtonAnimator;
    Ref<UI::CanvasGroup> m_previewRecordingButtonCanvasGroup;
    Ref<UI::Animator> m_previewRecordingButtonAnimator;
    int m_causeOfDeath = 0;
    std::optional<Products::Product> m_upsellProductToShow;
    bool m_returnToFrontendNextUpdate = false;
    bool m_showAdMessage = false;
    int m_interstitialsSeen = 0;
    /// The unscaled time at which an after-race advert started, while the results wait for it.
    std::optional<float> m_awaitingAdvertSince;
};

/// The elite board's filter: all opponents or the unlocked ones. The results keep it hidden.
class UIVipFilter : public UIElement {
public:
    enum class VIPFilter { All = 0, Unlocked = 1 };
    AXLE_FIELDS(m_filter)

    VIPFilter Filter() const { return m_filter; }
    void SetFilter(VIPFilter filter);

protected:
    void AwakeCallback() override;
    void OnEnableCallback() override { SetFilter(m_filter); }

private:
    VIPFilter m_filter = VIPFilter::All;
    Ref<UI::Animator> m_animator;
};

} // namespace Axle
