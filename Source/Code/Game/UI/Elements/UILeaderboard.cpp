/*
 * Fills a fixed set of rows with the part of a stage's leaderboard around the player, pays rewards
 * for overtaken entries and glides the list. Populating stores the stage's board and the earlier
 * best, updates the player's entry and then displays; each row keeps a copy of its entry. A
 * collected reward goes from the row to the wallet and then back to the panel, which clears the
 * mark on the board and saves it. Rows that are not running hold button and animator requests
 * until they are enabled. The scroll rect moves towards a stored target after each frame.
 */
#include "Code/Game/UI/Elements/UILeaderboard.h"

#include "Code/Game/Core/IWallet.h"
#include "Code/Game/Game.h"
#include "Code/Game/Level/StageServices.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/UI/Elements/MenuCommon.h"
#include "Code/Game/UI/RaceText.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/UIServices.h"
#include "Code/Game/UI/UITextures.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Plugins/WexelSocial/WexelSocial.h"

#include <algorithm>
#include <cmath>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"LEADERBOARD_YOU"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(UILeaderboard, UIElement);
AXLE_REGISTER(UILeaderboardEntry, UIElement);
AXLE_REGISTER(UILeaderboardScrollRect, UI::ScrollRect);

// Returns the next position on the way to the target. The velocity is read and updated through the
// reference, so the caller has to keep it between frames.
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime) {
    // The usual critically damped spring, integrated with its own closed form; a zero step moves nothing.
    if (deltaTime <= 0.0f) {
        return current;
    }
    // The floor keeps the division finite: a smooth time of 0 gives an omega of 20000.
    const float time = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / time;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec2 change = current - target;
    const Vec2 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec2 result = target + (change + temp) * decay;
    // A positive product means that the step went past the target: from 0 towards 10, a result of
    // 10.5 gives 10 * 0.5 = 5. The result is then put on the target and the velocity becomes zero,
    // so the motion ends without swinging back.
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = (result - target) / deltaTime;
    }
    return result;
}

void UILeaderboard::AwakeCallback() {
    UIElement::AwakeCallback();
    // The first child that has a rect is taken, and the search stops there.
    for (const Ref<SceneObject>& child : Owner().Children()) {
        if (const Ref<UI::RectTransform> rect = child->Find<UI::RectTransform>()) {
            m_rectTransform = rect;
            break;
        }
    }
}

void UILeaderboard::OnRefreshContent(const std::any& parameter) {
    UIElement::OnRefreshContent(parameter);
    if (!m_noFriendsPanel) {
        return;
    }
    m_noFriendsPanel->SetActive(false);
    if (m_notLoggedInPanel) {
        m_notLoggedInPanel->SetActive(false);
    }
    if (m_incentiveAmountText) {
        m_incentiveAmountText->SetText(std::to_string(Game::FbLoginIncentive()));
    }
}

// Log-ins are listened for only while the panel is in; OnWillTransitionOut takes the receiver away
// again.
void UILeaderboard::OnWillTransitionIn() {
    if (const Ref<WexelSocial> social = WexelSingleton<WexelSocial>::Get()) {
        social->NetworkLoginSuccess.Add(this, &UILeaderboard::OnSocialLogInSuccess);
    }
    UIElement::OnWillTransitionIn();
}

void UILeaderboard::OnWillTransitionOut() {
    UIElement::OnWillTransitionOut();
    // Leaving asks nothing of a service that is not up, nor brings one up at shut-down.
    if (!WexelSingleton<WexelSocial>::Exists()) {
        return;
    }
    if (const Ref<WexelSocial> social = WexelSingleton<WexelSocial>::Get()) {
        social->NetworkLoginSuccess.Remove(this, &UILeaderboard::OnSocialLogInSuccess);
    }
}

// Covers a panel destroyed without a transition out, whose receiver would otherwise stay
// registered for an object that is gone.
void UILeaderboard::OnDestroyCallback() {
    UIElement::OnDestroyCallback();
    if (!WexelSingleton<WexelSocial>::Exists()) {
        return;
    }
    if (const Ref<WexelSocial> social = WexelSingleton<WexelSocial>::Get()) {
        social->NetworkLoginSuccess.RemoveAll(this);
    }
}

// The incentive is paid once: the stored key is checked before anything else and set at the end,
// so a later log-in returns without a refresh or a credit.
void UILeaderboard::OnSocialLogInSuccess(const std::string& /*provider*/) {
    const std::string key(k_signInRewardedKey);
    if (WexelPlayerPrefs::GetInt(key, 0, true) != 0) {
        return;
    }
    RefreshEntries();
    if (IWallet* wallet = IWallet::Current()) {
        wallet->Credit(CurrencyAmount("Premium", Game::FbLoginIncentive()), false, false);
    }
    WexelPlayerPrefs::SetInt(key, 1, true);
}

void UILeaderboard::OnInviteFriends() {
    if (const Ref<Player> player = FindByType<Player>()) {
        player->InviteFriends("Leaderboard");
    }
}

// The rows are searched for once. A flag records this rather than an empty list, so a panel
// without rows does not search again, and rows added later are not seen. Inactive rows must be
// included because DisplayEntries switches unused rows off.
const std::vector<Ref<UILeaderboardEntry>>& UILeaderboard::LeaderboardEntries() {
    if (!m_entriesFound) {
        m_entriesFound = true;
        m_leaderboardEntries = Owner().FindAllInChildren<UILeaderboardEntry>(Inactive::Include);
    }
    return m_leaderboardEntries;
}

std::int32_t UILeaderboard::GetNumEntries() const {
    return m_leaderboard ? m_leaderboard->NumEntries() : 0;
}

// Keeps a pointer to the stage's own board, not a copy, so changes made through the panel reach
// the stage. The earlier best is stored for BeatsPreviousBest and the cause of death for
// LeaderboardDone.
void UILeaderboard::PopulateButtons(StageInfo& stage, float prevBestTime, std::int32_t prevBestDistance,
                                    int causeOfDeath) {
    m_leaderboard = &stage.GetLeaderboard();
    m_stage = Ref<StageInfo>(stage);
    m_prevBestTime = prevBestTime;
    m_prevBestDistance = prevBestDistance;
    m_causeOfDeath = causeOfDeath;
    // The player gets an entry only once some distance has been recorded. This comes before
    // DisplayEntries, which looks up the player's index to choose the rows.
    if (stage.BestDistance() > 0) {
        const StageServices::IPlayer* player = StageServices::Player();
        m_leaderboard->UpdatePlayerEntry(Leaderboard::LeaderboardEntry(0, WexelCore::Localise("LEADERBOARD_YOU"),
                                                                       stage.BestTime(), stage.BestDistance(), true, -1,
                                                                       stage.IsCompleted(), {}, stage.BestVehicle(),
                                                                       false, stage.BestVehiclePresitge(), {}, 0, false,
                                                                       player && player->HasVIPLeaderboardAccess()),
                                         true);
    }
    DisplayEntries();
    if (m_notLoggedInPanel) {
        m_notLoggedInPanel->SetActive(false);
    }
}

void UILeaderboard::DisplayEntries() {
    if (!m_leaderboard) {
        return;
    }
    m_leaderboard->Save();
    const std::vector<Ref<UILeaderboardEntry>>& rows = LeaderboardEntries();
    const int n = m_leaderboard->NumEntries();
    const int s = static_cast<int>(rows.size());
    const int p = m_leaderboard->PlayerIndex();
    // Puts the player in the middle row, held inside the list. With 20 entries, 7 rows and the
    // player at 10, first is 7 and the player lands in the fourth row; at 18 it is held to 13, so
    // the last 7 show. With 3 entries it is 0 and four rows are switched off. A negative player
    // index also starts at the top.
    const int first = std::max(0, std::min(n - s, p - (s - 1) / 2));
    const int last = std::min(first + s, n);
    const int shown = last - first;
    const std::vector<std::int32_t> ghostRewards = Game::OvertakeWexelReward();
    const std::int32_t friendReward = Game::OvertakeFriendReward();
    for (int i = 0; i < s; ++i) {
        if (!rows[i]) {
            continue;
        }
        if (i < shown) {
            rows[i]->SetData(m_leaderboard->GetEntry(first + i), ghostRewards, friendReward);
        } else {
            rows[i]->Owner().SetActive(false);
        }
    }
    if (m_isEndOfRun && p >= 0 && shown > 0) {
        // The share of the window from the player's row down: 1 for the first row shown, and 1 /
        // shown for the last. With rows 7 to 13 and the player at 10 it is (14 - 10) / 7, about
        // 0.57.
        StartRoutine(ScrollToPlayer(static_cast<float>(last - p) / static_cast<float>(shown)));
    }
}

// The position is set a frame after the rows were filled rather than in the middle of filling
// them. The horizontal position is kept.
Routine UILeaderboard::ScrollToPlayer(float position) {
    co_await NextFrame();
    if (const Ref<UI::ScrollRect> scroll = Owner().FindInParents<UI::ScrollRect>()) {
        scroll->SetNormalisedPosition({scroll->NormalisedPosition().x, position});
    }
}

// The flag is cleared before the callback runs, so a repeated completion is ignored. Success and
// failure both let the end of the run go on.
void UILeaderboard::OnGetPlayerReplayComplete(bool /*success*/) {
    if (!m_waitingForReplay) {
        return;
    }
    m_waitingForReplay = false;
    if (m_isEndOfRun && OnEndResultsLeaderboardDone) {
        OnEndResultsLeaderboardDone();
    }
}

// At the end of a run the result is reported first, then the board is saved, and the callback
// comes last. Elsewhere only the save happens.
void UILeaderboard::LeaderboardDone(bool gotLeaderboard, int numFriends, bool isPlayerBeatingAllFriends,
                                    bool showContinueButton) {
    if (m_isEndOfRun) {
        UIServices::Services().RaceFinished(m_causeOfDeath, gotLeaderboard, numFriends, isPlayerBeatingAllFriends);
    }
    if (m_leaderboard) {
        m_leaderboard->Save();
    }
    if (m_isEndOfRun && showContinueButton && OnEndResultsLeaderboardDone) {
        OnEndResultsLeaderboardDone();
    }
}

// The row passes its own copy, so the entry on the board is found by rank, name and ghost index
// together. Saving makes the cleared mark last, so the reward is not offered again.
void UILeaderboard::ClearOvertaken(const Leaderboard::LeaderboardEntry& entry) {
    if (!m_leaderboard) {
        return;
    }
    for (int i = 0; i < m_leaderboard->NumEntries(); ++i) {
        Leaderboard::LeaderboardEntry& kept = m_leaderboard->GetEntry(i);
        if (kept.m_rank == entry.m_rank && kept.m_name == entry.m_name &&
            kept.m_wexelGhostIndex == entry.m_wexelGhostIndex) {
            kept.m_wasOvertaken = false;
        }
    }
    m_leaderboard->Save();
}

// More distance beats the old best; otherwise the run must reach the stage's length in less time.
// With a length of 1000 and a best of 1000 in 60 s, 1000 in 58 s wins and 900 in 50 s does not.
bool UILeaderboard::BeatsPreviousBest(std::int32_t distance, float time) const {
    const std::int32_t length = m_stage ? m_stage->m_distance : 0;
    return distance > m_prevBestDistance || (distance >= length && time < m_prevBestTime);
}

// Rows.

void UILeaderboardEntry::AwakeCallback() {
    UIElement::AwakeCallback();
    if (m_playButton) {
        m_playButtonAnimator = m_playButton->Owner().Find<UI::Animator>();
    }
}

// An entry without distance hides the row and nothing more is filled in. The copy taken here is
// what CollectReward later hands back to the panel.
void UILeaderboardEntry::SetData(const Leaderboard::LeaderboardEntry& entry,
                                 const std::vector<std::int32_t>& ghostRewards, std::int32_t friendReward) {
    m_entry = entry;
    Owner().SetActive(entry.m_distance > 0);
    if (entry.m_distance <= 0) {
        return;
    }
    m_isWexelGhost = entry.m_wexelGhostIndex >= 0;
    const Colour text = entry.m_isPlayer ? k_black : k_white;
    for (const Ref<UI::Text>& label :
         {m_positionLabel, m_nameLabel, m_scoreLabel, m_metreLabel, m_prestigeLevelLabel}) {
        if (label) {
            label->SetColour(text);
        }
    }
    if (m_truckIcon) {
        m_truckIcon->SetColour(text);
    }
    if (m_positionLabel) {
        m_positionLabel->SetText(std::to_string(entry.m_rank));
    }
    if (m_nameLabel) {
        m_nameLabel->Owner().SetActive(!entry.m_name.empty());
        m_nameLabel->SetText(entry.m_name);
    }
    if (m_scoreLabel) {
        // A finished run shows its time and hides the metre label; an unfinished one shows the
        // bare distance with that label beside it.
        m_scoreLabel->SetText(entry.m_isFinished ? RaceText::Time(entry.m_timeInSeconds, 2)
                                                 : std::to_string(entry.m_distance));
    }
    if (m_metreLabel) {
        m_metreLabel->Owner().SetActive(!entry.m_isFinished);
    }
    if (m_truckIcon) {
        // A truck that the dealer does not know shows no icon rather than a wrong one.
        const bool known = !StageServices::Dealer() || StageServices::TruckId(entry.m_item).has_value();
        // Without a dealer there is nothing to check against, and the icon stays enabled.
        m_truckIcon->SetEnabled(known);
        SetTextureIfFound(m_truckIcon, "Icon_Truck_" + entry.m_item);
    }
    if (m_prestigeLevelLabel) {
        m_prestigeLevelLabel->SetText(Truck::GetTruckTag(entry.m_prestigeLevel));
    }
    const Ref<ScreenManager> manager = ScreenManager::Instance();
    if (m_backgroundImage) {
        // The overtaken colour goes before the player's own, but needs the screen manager; without
        // it the row falls back to the other two colours.
        m_backgroundImage->SetColour(entry.m_wasOvertaken && manager ? manager->MenuColour1()
                                     : entry.m_isPlayer              ? k_white
                                                                     : Colour{0.05f, 0.09f, 0.19f, 0.85f});
    }
    // Rows are reused for other entries, so the last entry's reward must go before a new one is
    // worked out.
    m_overtakeReward.reset();
    if (m_collectButton) {
        m_collectButton->SetActive(entry.m_wasOvertaken);
        if (m_bragButton) {
            m_bragButton->SetActive(entry.m_wasOvertaken && !m_isWexelGhost);
        }
        if (entry.m_wasOvertaken) {
            // An index that no ghost has pays nothing.
            const bool knownGhost =
                m_isWexelGhost && entry.m_wexelGhostIndex < static_cast<std::int32_t>(ghostRewards.size());
            if (knownGhost) {
                // The ghost's index picks its reward. With three rewards, index 2 pays the third
                // in "Premium", while index 3 is out of range, sets no reward, and the collect
                // button is hidden again below. Other overtaken entries pay the friend reward in
                // the current truck type's coins.
                m_overtakeReward = Reward{"Premium", ghostRewards[static_cast<std::size_t>(entry.m_wexelGhostIndex)]};
            } else if (!m_isWexelGhost) {
                m_overtakeReward = Reward{StageServices::CurrentTruckType() + "Coins", friendReward};
            }
            if (m_collectButtonText && m_overtakeReward) {
                m_collectButtonText->SetText(Menus::PriceText(m_overtakeReward->currency, m_overtakeReward->quantity));
            }
            if (m_currencyIcon && m_overtakeReward) {
                SetTextureIfFound(m_currencyIcon, "Currency" + (m_isWexelGhost ? std::string("Gold")
                                                                               : StageServices::CurrentTruckType()));
            }
            if (!m_overtakeReward) {
                m_collectButton->SetActive(false);
            }
        }
    }
    if (m_avatarImage) {
        const bool knownGhost =
            m_isWexelGhost && entry.m_wexelGhostIndex < static_cast<std::int32_t>(ghostRewards.size());
        // The number of ghost rewards also bounds the known avatars; other entries get the default
        // picture.
        SetTextureIfFound(m_avatarImage, knownGhost ? "UI/Avatars/Ghost" + std::to_string(entry.m_wexelGhostIndex)
                                                    : "UI/Avatars/Default");
    }
    if (m_vipTag) {
        m_vipTag->SetActive(entry.m_isVip);
    }
}

// Called by the collect button and again when the screen leaves, so a reward not yet collected is
// still credited. Resetting the reward makes the second call do nothing.
void UILeaderboardEntry::CollectReward() {
    if (!m_overtakeReward) {
        return;
    }
    if (IWallet* wallet = IWallet::Current()) {
        wallet->Credit(CurrencyAmount(m_overtakeReward->currency, m_overtakeReward->quantity), false, false);
    }
    m_entry.m_wasOvertaken = false;
    m_overtakeReward.reset();
    if (const Ref<UILeaderboard> panel = Owner().FindInParents<UILeaderboard>()) {
        panel->ClearOvertaken(m_entry);
    }
}

// The button is hidden first, so it cannot be pressed again for the same reward. A ghost's row
// goes straight on to the brag step, since it has no brag button to show; a friend's row keeps
// that button.
void UILeaderboardEntry::OnCollectButtonPressed() {
    if (m_collectButton) {
        m_collectButton->SetActive(false);
    }
    Menus::PlaySound(Menus::Sound::CollectOnResults);
    if (m_overtakeReward) {
        CollectReward();
        EventRouter::Global().RouteEvent("EndOfRunSelectButton");
    }
    if (m_isWexelGhost) {
        OnBragButtonPressed();
    }
}

void UILeaderboardEntry::OnBragButtonPressed() {
    if (m_bragButton) {
        m_bragButton->SetActive(false);
    }
    if (m_backgroundImage) {
        m_backgroundImage->SetColour(k_black);
    }
}

// Credits what was left uncollected and drops the animator values still waiting.
void UILeaderboardEntry::OnWillTransitionOut() {
    UIElement::OnWillTransitionOut();
    CollectReward();
    m_playButtonEnableFloatValues.clear();
    m_playButtonEnableBoolValues.clear();
}

// While the row is not running the wish is stored, and OnEnableCallback applies it. The last call
// wins, and an unset value means that nobody asked, which differs from a request to hide.
void UILeaderboardEntry::ShowLockButton(bool show) {
    if (m_lockButton && IsRunning()) {
        m_lockButton->Owner().SetActive(show);
    } else {
        m_showLockButtonOnEnable = show;
    }
}

void UILeaderboardEntry::ShowPlayButton(bool show) {
    if (m_playButton && IsRunning()) {
        m_playButton->Owner().SetActive(show);
    } else {
        m_showPlayButtonOnEnable = show;
    }
}

void UILeaderboardEntry::EnablePlayButton(bool enable) {
    if (m_playButton && m_playButton->IsInteractable() != enable) {
        m_playButton->SetInteractable(enable);
    }
}

// Values for an animator that is not running wait by name, so only the latest for each name is
// replayed on enabling.
void UILeaderboardEntry::SetPlayButtonAnimatorFloatValue(const std::string& name, float value) {
    if (m_playButtonAnimator && m_playButtonAnimator->IsRunning()) {
        m_playButtonAnimator->SetFloat(name, value);
    } else {
        m_playButtonEnableFloatValues[name] = value;
    }
}

void UILeaderboardEntry::SetPlayButtonAnimatorBoolean(const std::string& name, bool value) {
    if (m_playButtonAnimator && m_playButtonAnimator->IsRunning()) {
        m_playButtonAnimator->SetBool(name, value);
    } else {
        m_playButtonEnableBoolValues[name] = value;
    }
}

// Replays what was asked for while the row was off. The animator values are used up here, while
// the two button requests stay until the row is disabled.
void UILeaderboardEntry::OnEnableCallback() {
    if (m_playButtonAnimator) {
        for (const auto& [name, value] : m_playButtonEnableFloatValues) {
            m_playButtonAnimator->SetFloat(name, value);
        }
        for (const auto& [name, value] : m_playButtonEnableBoolValues) {
            m_playButtonAnimator->SetBool(name, value);
        }
    }
    m_playButtonEnableFloatValues.clear();
    m_playButtonEnableBoolValues.clear();
    if (m_showLockButtonOnEnable && m_lockButton) {
        m_lockButton->Owner().SetActive(*m_showLockButtonOnEnable);
    }
    if (m_showPlayButtonOnEnable && m_playButton) {
        m_playButton->Owner().SetActive(*m_showPlayButtonOnEnable);
    }
}

// Clears every waiting request, so the next enabling applies only what is asked for after this
// point.
void UILeaderboardEntry::OnDisableCallback() {
    m_playButtonEnableFloatValues.clear();
    m_playButtonEnableBoolValues.clear();
    m_showLockButtonOnEnable.reset();
    m_showPlayButtonOnEnable.reset();
}

// Glide.

void UILeaderboardScrollRect::ScrollToAnchoredPosition(float x, float y) {
    const Ref<UI::RectTransform> content = Content();
    if (!content) {
        return;
    }
    const Vec2 target{x, y};
    const Vec2 offset = content->AnchoredPosition() - target;
    // Compares squared lengths, so 1e-10 stands for a distance of 0.00001. A target closer than
    // that starts no glide; otherwise only the target is stored, and OnAfterFrame does the moving.
    if (glm::dot(offset, offset) >= 1e-10f) {
        m_scrollToPosition = target;
    }
}

// The target must go as well, or the next OnAfterFrame would carry on with the glide.
void UILeaderboardScrollRect::StopAllMovement() {
    m_scrollToPosition.reset();
    StopMovement();
}

void UILeaderboardScrollRect::ResetScroll() {
    // Stopping comes first, because a glide still under way would pull the content off its new
    // position.
    StopAllMovement();
    if (const Ref<UI::RectTransform> content = Content()) {
        content->SetAnchoredPosition({content->AnchoredPosition().x, 0.0f});
    }
}

float UILeaderboardScrollRect::MaxScrollPositionY() const {
    const Ref<UI::RectTransform> content = Content();
    const Ref<UI::RectTransform> viewport = Owner().Find<UI::RectTransform>();
    if (!content || !viewport) {
        return 0.0f;
    }
    // Content 1200 high in a viewport of 800 can scroll 400; content of 500 gives 0 rather than
    // -300.
    return std::max(content->Size().y - viewport->Size().y, 0.0f);
}

void UILeaderboardScrollRect::OnAfterFrame() {
    // The base class moves the content first, so the glide's position is the one that stands.
    UI::ScrollRect::OnAfterFrame();
    const Ref<UI::RectTransform> content = Content();
    if (!m_scrollToPosition || !content) {
        return;
    }
    const Vec2 position = content->AnchoredPosition();
    // Within 0.001 the content is put exactly on the target and the glide ends, with its speed
    // zeroed so that the next one starts from rest. Until then the rect's elasticity serves as the
    // smooth time, and the unscaled delta keeps the glide independent of the game's time scale.
    if (glm::length(position - *m_scrollToPosition) > 0.001f) {
        content->SetAnchoredPosition(
            SmoothDamp(position, *m_scrollToPosition, m_moveSpeed, Elasticity(), Time::UnscaledDelta()));
    } else {
        content->SetAnchoredPosition(*m_scrollToPosition);
        m_scrollToPosition.reset();
        m_moveSpeed = Vec2(0.0f);
    }
}

} // namespace Axle
