/*
 * Turns a finished race into what the results screen shows, and stores the new bests on the way.
 * OnRefreshContent takes the cause of death from the screen's parameter and hands the stage to
 * ShowResults, which compares the run with the stored bests, updates them and then fills the
 * labels, icons, distance bar and leaderboard. A cause of VIPSelect means that a replay was
 * watched, and then nothing is scored or stored. The small filter element at the end only drives
 * its animator.
 */
#include "Code/Game/UI/Screens/UIEndOfRunScreen.h"

#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Level/StageServices.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/ReplayDescription.h"
#include "Code/Game/ReplayManager.h"
#include "Code/Game/UI/Elements/UILeaderboard.h"
#include "Code/Game/UI/RaceText.h"
#include "Code/Game/UI/UIServices.h"
#include "Code/Game/UI/UITextures.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

#include <array>
#include <cmath>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"RESULT_COURSE_COMPLETE", "RESULT_LOST_MASCOT", "RESULT_OUT_OF_FUEL", "RESULT_FELL_OUT",
                               "RESULT_EXPLODED", "RESULT_DISTANCE_TRAVELED", "RESULT_TIME_TAKEN", "RATE_APP_TITLE",
                               "RATE_APP_POPUP1", "RATE_APP_POPUP2", "RATE_APP_POPUP3", "BUTTON_YES", "BUTTON_NO"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(UIEndOfRunScreen, ScreenBase);
AXLE_REGISTER(UIVipFilter, UIElement);

namespace {

// Indexed by the number of the cause of death, so the order must match that enum. The empty entry
// at index 4 keeps RESULT_EXPLODED at index 5.
constexpr std::array<std::string_view, 6> k_causeTexts{
    "RESULT_COURSE_COMPLETE", "RESULT_LOST_MASCOT", "RESULT_OUT_OF_FUEL", "RESULT_FELL_OUT", "", "RESULT_EXPLODED"};

void Show(const Ref<SceneObject>& object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

// The same for a component: it is the object that owns it which is switched, along with everything
// else on that object.
template <class T>
void Show(const Ref<T>& component, bool show) {
    if (component) {
        component->Owner().SetActive(show);
    }
}

void SetText(const Ref<UI::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

} // namespace

bool UIEndOfRunScreen::RateAppProcessViewed() {
    return WexelPlayerPrefs::GetInt(std::string(k_rateAppKey), k_defaultRateAppValue, true) == k_rateAppViewedValue;
}

void UIEndOfRunScreen::SetRateAppProcessViewed(bool viewed) {
    WexelPlayerPrefs::SetInt(std::string(k_rateAppKey), viewed ? k_rateAppViewedValue : k_defaultRateAppValue, true);
}

// A cause outside the table, such as -1 or 6, gives an empty text instead of reading past the
// array. Cause 2 gives RESULT_OUT_OF_FUEL.
std::string_view UIEndOfRunScreen::CauseOfDeathText(int cause) {
    return cause >= 0 && cause < static_cast<int>(k_causeTexts.size()) ? k_causeTexts[static_cast<std::size_t>(cause)]
                                                                       : std::string_view();
}

// Derived from m_causeOfDeath, so it is right only after OnRefreshContent has stored the cause for
// this showing.
bool UIEndOfRunScreen::WasEnteredViaVIPHUD() const {
    return m_causeOfDeath == static_cast<int>(Player::CauseOfDeath::VIPSelect);
}

// The preview button's parts are looked up only when there is a continue button too. The methods
// that use these parts test them for null.
void UIEndOfRunScreen::AwakeCallback() {
    ScreenBase::AwakeCallback();
    if (m_continueButton) {
        m_continueButtonCanvasGroup = m_continueButton->Owner().Find<UI::CanvasGroup>();
        m_continueButtonAnimator = m_continueButton->Owner().Find<UI::Animator>();
        if (m_previewRecordingButton) {
            m_previewRecordingButtonCanvasGroup = m_previewRecordingButton->Owner().Find<UI::CanvasGroup>();
            m_previewRecordingButtonAnimator = m_previewRecordingButton->Owner().Find<UI::Animator>();
        }
    }
}

void UIEndOfRunScreen::OnRefreshContent(const std::any& parameter) {
    ScreenBase::OnRefreshContent(parameter);
    Show(m_vipTabButton, false);
    // The pointer form of any_cast gives null for an empty parameter or another type, where the
    // reference form would throw. The cause is then None.
    const auto* cause = std::any_cast<Player::CauseOfDeath>(&parameter);
    m_causeOfDeath = cause ? static_cast<int>(*cause) : static_cast<int>(Player::CauseOfDeath::None);
    UIServices::IRace* race = UIServices::Race();
    StageInfo* stage = race ? race->Stage() : nullptr;
    if (stage) {
        ShowResults(*stage);
    }
    ShowLoadingHitbox(false);
    WexelPlayerPrefs::CloudSync();
}

// Needs a current race; the caller got the stage from it. The order matters: the old bests are
// read first, then replaced, and only then shown.
void UIEndOfRunScreen::ShowResults(StageInfo& stage) {
    UIServices::IRace& race = *UIServices::Race();
    UIServices::IServices& services = UIServices::Services();
    const bool vip = WasEnteredViaVIPHUD();
    const bool finished = race.PlayerHasFinished();
    const float t = race.RaceTime();
    const float length = race.LevelDistance();
    ReplayDescription* opponent = race.OpponentReplay();
    const auto d = static_cast<std::int32_t>(race.CourseDistance());
    m_upsellProductToShow.reset();
    if (m_levelNameLabel) {
        LocaliseStringToTextComponent(m_levelNameLabel, stage.m_displayName);
    }
    if (!vip) {
        ChooseUpsell(stage, finished, t);
    }
    stage.GetLeaderboard();
    // Copied before the run can replace them, because PopulateButtons below is given the bests
    // from before this run.
    const float prevBestTime = stage.BestTime();
    const std::int32_t prevBestDistance = stage.BestDistance();
    Show(m_maxDistanceDisplay, !finished && !vip);
    for (const Ref<SceneObject>& group : {m_trackBestGroup, m_vehicleBestGroup}) {
        Show(group, !vip);
    }
    Show(m_scoreLabel, !vip);
    Show(m_scoreText, !vip);
    bool record = false;
    if (!vip) {
        bool truckBest = false;
        if (finished) {
            // Asked before this run's bests are stored, so the achievement and the first
            // completion are reported only for a stage not completed before.
            if (!stage.IsCompleted()) {
                services.LevelCompleteAchievement();
                services.TrackFirstCompletion(stage.m_name);
            }
            LocaliseStringToTextComponent(m_scoreLabel, "RESULT_TIME_TAKEN");
            SetText(m_scoreText, RaceText::Time(t, 2));
            // Strictly less, so equalling the best time is no record. A finished run is judged by
            // time alone, an unfinished one by distance alone.
            record = t < stage.BestTime();
            if (record) {
                stage.SetBestTime(t);
                // Reported in whole milliseconds: 61.25 seconds becomes 61250.
                services.ReportScore(stage.m_leaderboardName, static_cast<std::int64_t>(t * 1000.0f));
                services.NewTimeRecord(t);
            }
            truckBest = t < stage.CurrentVehicleBestTime();
            if (truckBest) {
                stage.SetCurrentVehicleBestTime(t);
            }
            if (opponent && t < opponent->timeTaken()) {
                opponent->setWasBeaten(true);
            }
        } else {
            LocaliseStringToTextComponent(m_scoreLabel, "RESULT_DISTANCE_TRAVELED");
            SetText(m_scoreText, std::to_string(d));
            // Compares whole metres, as d was cut down above: 512.9 counts as 512 and does not
            // beat a best of 512.
            record = d > stage.BestDistance();
            if (record) {
                services.NewDistanceRecord(static_cast<float>(d));
            }
            truckBest = d > stage.CurrentVehicleBestDistance();
            if (opponent && d > opponent->distanceCovered()) {
                opponent->setWasBeaten(true);
            }
        }
        if (record) {
            // Done for time records too, so the best distance and the truck that set it stay in
            // step with the best time.
            stage.SetBestDistance(d);
            stage.SetBestVehicle(StageServices::CurrentTruckType());
            stage.SetBestVehiclePresitge(StageServices::CurrentPrestigeLevel());
        }
        if (truckBest) {
            stage.SetCurrentVehicleBestDistance(d);
        }
        // After the updates, so a new record already shows among the bests.
        ShowBests(stage);
        LocaliseStringToTextComponent(m_causeOfDeathText, std::string(CauseOfDeathText(m_causeOfDeath)));
    }
    Show(m_causeOfDeathText, !vip);
    Show(m_newRecordText, !vip && record);
    Show(m_distanceBarRoot, !vip);
    if (!vip) {
        ShowDistanceBar(static_cast<float>(d), length);
    }
    OnFriendsTabClicked();
    if (m_leaderBoard) {
        m_leaderBoard->PopulateButtons(stage, prevBestTime, prevBestDistance, m_causeOfDeath);
    }
    if (!vip) {
        if (const Ref<ReplayManager> replays = FindByType<ReplayManager>()) {
            replays->UpdateLocalReplay(stage, record, d, t, race.PlayerGhostData());
        }
        if (finished) {
            services.TrackComplete(stage.m_name);
        }
    }
}

void UIEndOfRunScreen::ShowBests(const StageInfo& stage) {
    const std::string bestTruck = stage.BestVehicle();
    if (m_trackBestIcon) {
        SetTextureIfFound(m_trackBestIcon, "Icon_Truck_" + bestTruck);
    }
    if (m_vehicleBestIcon) {
        SetTextureIfFound(m_vehicleBestIcon, "Icon_Truck_" + StageServices::CurrentTruckType());
    }
    // Shared by the track's best and the current truck's. A completed one shows its time and the
    // time icon, any other its distance in metres.
    const auto showBest = [this](const Ref<UI::Image>& icon, const Ref<SceneObject>& group, bool completed, float time,
                                 std::int32_t distance) {
        if (icon) {
            SetTextureIfFound(icon, completed ? m_timeSprite : m_distanceSprite);
        }
        if (!group) {
            return;
        }
        // Found by its name in the scene; if the child is renamed, the text simply stays as it
        // was.
        if (const Ref<SceneObject> value = group->FindChild("Value")) {
            if (const Ref<UI::Text> text = value->Find<UI::Text>()) {
                text->SetText(completed ? RaceText::Time(time, 2) : std::to_string(distance) + "m");
            }
        }
    };
    showBest(m_trackBestScoreIcon, m_trackBestGroup, stage.IsCompleted(), stage.BestTime(), stage.BestDistance());
    showBest(m_vehicleBestScoreIcon, m_vehicleBestGroup, stage.IsCompletedCurrentVehicle(),
             stage.CurrentVehicleBestTime(), stage.CurrentVehicleBestDistance());
}

void UIEndOfRunScreen::ShowDistanceBar(float distance, float length) {
    SetText(m_maxDistanceText, "/ " + std::to_string(static_cast<std::int64_t>(length)) + "m");
    if (m_distanceBar) {
        // The part of the course covered: 750 of 1000 gives 0.75. Overshooting stops at 1, and a
        // course without length gives 0 instead of a division by zero.
        const float share = length > 0.0f ? std::clamp(distance / length, 0.0f, 1.0f) : 0.0f;
        // The track's width is known once the screen has been laid out, a frame after it is shown.
        StartRoutine(SizeDistanceBar(share));
    }
}

Routine UIEndOfRunScreen::SizeDistanceBar(float share) {
    co_await NextFrame();
    // Tested again, since the bar may have gone during the frame's wait.
    if (!m_distanceBar) {
        co_return;
    }
    const Ref<SceneObject> parent = m_distanceBar->Owner().Parent();
    const Ref<UI::RectTransform> parentRect = parent ? parent->Find<UI::RectTransform>() : Ref<UI::RectTransform>();
    const float parentWidth = parentRect ? parentRect->Size().x : 0.0f;
    const float height = m_distanceBar->Size().y;
    // Never narrower than it is high, so a short run still leaves a visible stub. A parent 396
    // wide at half the course gives 200; at a hundredth it gives 4, which a height of 20 raises to
    // 20.
    m_distanceBar->SetSizeDelta({std::max((parentWidth + 4.0f) * share, height), m_distanceBar->SizeDelta().y});
}

// Also called by ShowResults, so that each showing starts on the friends tab with the list's
// position reset.
void UIEndOfRunScreen::OnFriendsTabClicked() {
    Show(m_friendsPanel, true);
    Show(m_vipFilter, false);
    if (m_friendsTabAnimator) {
        m_friendsTabAnimator->SetFloat("Selected", 1.0f);
    }
    if (m_vipTabAnimator) {
        m_vipTabAnimator->SetFloat("Selected", 0.0f);
    }
    Show(m_friendsFade, true);
    Show(m_vipFade, false);
    const auto bottom = [](const Ref<UI::RectTransform>& tint, float offset) {
        if (tint) {
            tint->SetAnchoredPosition({tint->AnchoredPosition().x, offset});
        }
    };
    bottom(m_friendsTint, k_tabBottomSelected);
    bottom(m_vipTint, k_tabBottomUnselected);
    if (m_leaderboardScrollRect) {
        m_leaderboardScrollRect->SetNormalisedPosition({0.0f, 1.0f});
        // Stopped as well, or a scroll still under way could carry the list off again.
        m_leaderboardScrollRect->StopAllMovement();
    }
}

void UIEndOfRunScreen::ShowLoadingHitbox(bool show) {
    Show(m_loadingHitbox, show);
}

void UIVipFilter::AwakeCallback() {
    UIElement::AwakeCallback();
    m_animator = Owner().Find<UI::Animator>();
}

void UIVipFilter::SetFilter(VIPFilter filter) {
    m_filter = filter;
    if (m_animator) {
        // The opposite trigger is withdrawn first. Otherwise, after a quick change from All to
        // Unlocked, a trigger not yet used could still fire and leave the animation on the wrong
        // state.
        m_animator->ResetTrigger(filter == VIPFilter::All ? "Unlocked" : "All");
        m_animator->SetTrigger(filter == VIPFilter::All ? "All" : "Unlocked");
    }
}

} // namespace Axle
