#pragma once

#include "Code/Game/Level/Leaderboard.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/UI/UIElement.h"
#include "Engine/UI/ScrollRect.h"

#include <functional>
#include <map>
#include <optional>

namespace Axle {

class ReplayDescription;
class StageInfo;
class UILeaderboardEntry;

/// One stage's ranked results in a fixed set of rows, around the player. It places the player's best in the stage's
/// local board and, with a backend, takes the server's list with the stage's three built-in ghosts between its rows,
/// pays for rows overtaken in this run, and settles the player's best with the server both ways. On the results
/// (`isEndOfRun`) it says when it is done; on a stage panel it never does. UILeaderboardServer.cpp holds the server.
class UILeaderboard : public UIElement {
public:
    AXLE_FIELDS(m_notLoggedInPanel, m_noFriendsPanel, m_incentiveAmountText, m_isEndOfRun)
    AXLE_METHODS(OnInviteFriends, OnFacebookLoginPressed)

    /// Rows asked of the server: more on the results.
    static constexpr std::int32_t k_endOfRunScopeSize = 10;
    static constexpr std::int32_t k_stageScopeSize = 4;
    /// Set once the first sign-in to a social network from a leaderboard has been paid for.
    static constexpr std::string_view k_signInRewardedKey = "LBComplete";

    /// A stage never finished reports this time with its best replay missing.
    static constexpr float k_noReplayTime = 600.0f;
    /// Seconds that a replay download may take before the results go on without it.
    static constexpr float k_replayDownloadTimeout = 10.0f;

    /// Heard once per refresh on the results.
    std::function<void()> OnEndResultsLeaderboardDone;

    void PopulateButtons(StageInfo& stage, float prevBestTime, std::int32_t prevBestDistance, int causeOfDeath);
    /// Asks the server for its list; without a backend, or friends only, the local list stays.
    void RefreshEntries();
    std::int32_t GetNumEntries() const;
    const std::vector<Ref<UILeaderboardEntry>>& LeaderboardEntries();
    Ref<UI::RectTransform> RectTransform() const { return m_rectTransform; }
    const Leaderboard* Board() const { return m_leaderboard; }

    void OnRefreshContent(const std::any& parameter) override;
    void OnGetPlayerReplayComplete(bool success);
    /// A row's reward was taken: the board forgets that the row was passed, so that it never pays again.
    void ClearOvertaken(const Leaderboard::LeaderboardEntry& entry);
    /// The first sign-in ever made while a leaderboard is shown refreshes it and pays the game's sign-in incentive.
    void OnSocialLogInSuccess(const std::string& provider);
    void OnInviteFriends();
    /// The sign-in itself is the social service's; the board only listens for its answer.
    void OnFacebookLoginPressed() {}

    void OnWillTransitionIn() override;
    void OnWillTransitionOut() override;

protected:
    void AwakeCallback() override;
    void OnDestroyCallback() override;

private:
    void DisplayEntries();
    void LeaderboardDone(bool gotLeaderboard, int numFriends, bool isPlayerBeatingAllFriends, bool showContinueButton);
    void OnExecuteSuccess(const ValueMap& reply);
    void MergeServerList(const ValueMap& data);
    bool BeatsPreviousBest(std::int32_t distance, float time) const;
    Routine ScrollToPlayer(float position);
    Routine UploadOfflineReplay(std::string stageName, ReplayDescription best);
    Routine WaitForReplay();

    Ref<SceneObject> m_notLoggedInPanel;
    Ref<SceneObject> m_noFriendsPanel;
    Ref<UI::Text> m_incentiveAmountText;
    bool m_isEndOfRun = false;

    Ref<UI::RectTransform> m_rectTransform;
    float m_prevBestTime = 0.0f;
    std::int32_t m_prevBestDistance = 0;
    Ref<StageInfo> m_stage;
    std::vector<Ref<UILeaderboardEntry>> m_leaderboardEntries;
    bool m_entriesFound = false;
    Leaderboard* m_leaderboard = nullptr;
    int m_causeOfDeath = 0;
    bool m_waitingForReplay = false;
};

/// One row: rank, avatar, name, truck and score, tinted for the player, and the reward for a row overtaken.
class UILeaderboardEntry : public UIElement {
public:
    AXLE_FIELDS(m_nameLabel, m_positionLabel, m_scoreLabel, m_metreLabel, m_prestigeLevelLabel, m_collectButtonText,
                m_backgroundImage, m_truckIcon, m_currencyIcon, m_avatarImage, m_collectButton, m_bragButton, m_vipTag,
                m_playButton, m_lockButton)
    AXLE_METHODS(OnCollectButtonPressed, OnBragButtonPressed)

    struct Reward {
        std::string currency;
        std::int32_t quantity = 0;
    };

    /// Shows the row; a row of 0 metres hides itself. The rewards come from the panel.
    void SetData(const Leaderboard::LeaderboardEntry& entry, const std::vector<std::int32_t>& ghostRewards,
                 std::int32_t friendReward);
    const Leaderboard::LeaderboardEntry& Data() const { return m_entry; }
    const std::optional<Reward>& OvertakeReward() const { return m_overtakeReward; }
    void CollectReward();
    void OnCollectButtonPressed();
    void OnBragButtonPressed();
    void ShowLockButton(bool show);
    void ShowPlayButton(bool show);
    void EnablePlayButton(bool enable);
    void SetPlayButtonAnimatorFloatValue(const std::string& name, float value);
    void SetPlayButtonAnimatorBoolean(const std::string& name, bool value);

    void OnWillTransitionOut() override;

protected:
    void AwakeCallback() override;
    void OnEnableCallback() override;
    void OnDisableCallback() override;

private:
    Ref<UI::Text> m_nameLabel;
    Ref<UI::Text> m_positionLabel;
    Ref<UI::Text> m_scoreLabel;
    Ref<UI::Text> m_metreLabel;
    Ref<UI::Text> m_prestigeLevelLabel;
    Ref<UI::Text> m_collectButtonText;
    Ref<UI::Image> m_backgroundImage;
    Ref<UI::Image> m_truckIcon;
    Ref<UI::Image> m_currencyIcon;
    Ref<UI::Image> m_avatarImage;
    Ref<SceneObject> m_collectButton;
    Ref<SceneObject> m_bragButton;
    Ref<SceneObject> m_vipTag;
    Ref<UI::Button> m_playButton;
    Ref<UI::Button> m_lockButton;

    Ref<UI::Animator> m_playButtonAnimator;
    bool m_isWexelGhost = false;
    std::optional<Reward> m_overtakeReward;
    Leaderboard::LeaderboardEntry m_entry;
    std::map<std::string, float> m_playButtonEnableFloatValues;
    std::map<std::string, bool> m_playButtonEnableBoolValues;
    std::optional<bool> m_showLockButtonOnEnable;
    std::optional<bool> m_showPlayButtonOnEnable;
};

/// A scroll view that glides its content to a place.
class UILeaderboardScrollRect : public UI::ScrollRect {
public:
    AXLE_FIELDS()

    void ScrollToAnchoredPosition(float x, float y);
    void StopAllMovement();
    void ResetScroll();
    float MaxScrollPositionY() const;

protected:
    void OnAfterFrame() override;

private:
    std::optional<Vec2> m_scrollToPosition;
    Vec2 m_moveSpeed{0.0f};
};

/// One step of a critically damped spring from `current` towards `target`, as menus glide.
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime);

} // namespace Axle
