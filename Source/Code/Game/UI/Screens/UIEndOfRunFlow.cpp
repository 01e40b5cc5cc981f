// The results' way in and out, the posting of the run, and what follows OK.
#include "Code/Game/AnalyticsCollector.h"
#include "Code/Game/Game.h"
#include "Code/Game/GameSettings.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Level/StageServices.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Player/RecordingManager.h"
#include "Code/Game/UI/Elements/UILeaderboard.h"
#include "Code/Game/UI/GhostUpload.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIConfirmationPopup.h"
#include "Code/Game/UI/Screens/UIEndOfRunScreen.h"
#include "Code/Game/UI/Screens/UITutorialPopup.h"
#include "Code/Game/UI/TopBarTab.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Code/Game/UI/UIRecording.h"
#include "Code/Game/UI/UIServices.h"
#include "Code/Game/Utilities/ResponseHelper.h"
#include "Code/Game/VIPManager.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelAds/WexelAds.h"
#include "Plugins/WexelBackend/WexelBackend.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelStore/WexelStoreAccess.h"

#include <fmt/format.h>

#include <cmath>

namespace Axle {

namespace {

/// Unscaled seconds after which the results stop waiting for an after-race advert.
constexpr float k_longestAdvertSeconds = 90.0f;

/// Where OK leads: the garage, or back to the start line when this build has no garage.
constexpr std::string_view k_frontEndScreen = "VehicleSelectScreen";
constexpr std::string_view k_raceScreen = "HudScreen";

void Route(UIEventCode code, std::any payload = {}) {
    EventRouter::Global().RouteEvent(code, payload);
}

// The order matters: Get is reached only after Exists has said yes, and being logged in is not
// enough without a live connection. PostResult asks this once, before it builds the payload.
bool BackendReady() {
    if (!WexelCore::IsInternetAvailable() || !WexelBackend::Exists()) {
        return false;
    }
    const Ref<WexelBackend> backend = WexelBackend::Get();
    return backend->IsLoggedIn() && backend->IsConnected();
}

/// Unseen and unusable until its animation brings it back; it stays a touch target, since no animation could make
/// it one again.
void Unusable(const Ref<UI::Animator>& animator, const Ref<UI::CanvasGroup>& group, const Ref<UI::Button>& button) {
    if (animator) {
        animator->SetEnabled(false);
    }
    if (group) {
        group->SetAlpha(0.0f);
    }
    if (button) {
        button->SetInteractable(false);
    }
}

// The wall clock as seconds since the Unix epoch, fractions kept, so that it can be subtracted
// from the VIP timer's end.
DateTime UtcNow() {
    const auto sinceEpoch = Time::WallClock().time_since_epoch();
    return DateTime::FromUnixSeconds(std::chrono::duration<double>(sinceEpoch).count());
}

} // namespace

// Puts the screen into its waiting state and then starts PostResult. The leaderboard's callback is
// set before the routine starts, because a successful post ends by refreshing the leaderboard and
// leaves the continue button to that callback.
void UIEndOfRunScreen::OnWillTransitionIn() {
    ScreenBase::OnWillTransitionIn();
    Route(UIEventCode::TopBar_ShowTabButtons, TopBarTab::None);
    Route(UIEventCode::TopBar_ShowGiftButton, false);
    if (const Audio::SnapshotRef menu = Game::MenuAudioSnapshot(); !menu.name.empty()) {
        menu.TransitionTo(2.0f);
    }
    HideContinueButton();
    ShowPreviewRecordingButton(false);
    if (RecordingManager* recording = UIRecording::Manager(); recording && recording->RecordingEnabled()) {
        const Ref<UIEndOfRunScreen> self(*this);
        // The stop reports through a callback, which may come after the screen has gone, so the
        // Ref is tested before use. Until then the preview button stays hidden, and a failed stop
        // keeps it so.
        recording->StopRecording(RecordingManager::StopRecordingAction::None, [self](bool success) {
            if (self) {
                self->ShowPreviewRecordingButton(success);
            }
        });
    }
    if (m_leaderBoard) {
        const Ref<UIEndOfRunScreen> self(*this);
        m_leaderBoard->OnEndResultsLeaderboardDone = [self] {
            if (self) {
                self->ShowContinueButton();
            }
        };
    }
    SubscribeToEvent(UIEventCode::ShowPreviewButton,
                     EventRouter::Handler0(this, [this] { ShowPreviewRecordingButton(false); }));
    SubscribeToEvent(std::string(k_continueButtonAnimComplete),
                     EventRouter::HandlerString2(this, [this](const std::string&, const std::any&) {
                         // On a screen entered from the VIP replay the continue button still
                         // appears, but the event that selects it is held back.
                         if (!WasEnteredViaVIPHUD()) {
                             EventRouter::Global().RouteEvent(k_selectContinueButton);
                         }
                     }));
    // Stays up until ShowContinueButton takes it down.
    ShowLoadingHitbox(true);
    StartRoutine(PostResult());
}

void UIEndOfRunScreen::OnHasTransitionedIn() {
    ScreenBase::OnHasTransitionedIn();
    if (const Ref<Player> player = FindByType<Player>()) {
        player->SetIsWatchingVIPReplay(false);
    }
}

// Clears the leaderboard's callback so that a refresh ending late cannot bring the continue button
// back on a screen that is leaving.
void UIEndOfRunScreen::OnWillTransitionOut() {
    ScreenBase::OnWillTransitionOut();
    if (UIRecording::IsEnabled()) {
        Route(UIEventCode::ToggleRecordButton);
    }
    if (m_leaderBoard) {
        m_leaderBoard->OnEndResultsLeaderboardDone = {};
    }
    Route(UIEventCode::TopBar_ShowStoreButton, true);
    Route(UIEventCode::TopBar_ShowGiftButton, true);
}

void UIEndOfRunScreen::OnDestroyCallback() {
    ScreenBase::OnDestroyCallback();
    // The advert handlers capture this as a plain pointer, so they have to go before the screen
    // does. AdvertEnded removes them as well, but it may not have run yet if the screen is
    // destroyed during an advert.
    WexelAds::InterstitialClosed().RemoveAll(this);
    WexelAds::ErrorOccured().RemoveAll(this);
    if (m_leaderBoard) {
        m_leaderBoard->OnEndResultsLeaderboardDone = {};
    }
}

// Returns true even when nothing happens, so a back press during posting is swallowed here instead
// of being passed on.
bool UIEndOfRunScreen::OnBackButton() {
    // Only once the continue button has appeared: before that the results are still being posted.
    if (m_continueButton && m_continueButton->IsUsable()) {
        OnOkClicked();
    }
    return true;
}

void UIEndOfRunScreen::HideContinueButton() {
    Unusable(m_continueButtonAnimator, m_continueButtonCanvasGroup, m_continueButton);
    if (m_previewRecordingButtonAnimator) {
        Unusable(m_previewRecordingButtonAnimator, m_previewRecordingButtonCanvasGroup, m_previewRecordingButton);
    }
}

// The second half of HideContinueButton: the animator was disabled there, so it is enabled before
// "Appear" is played. Alpha and interactability are not set here; they are left to the animation.
void UIEndOfRunScreen::ShowContinueButton() {
    if (m_continueButtonAnimator) {
        m_continueButtonAnimator->SetEnabled(true);
        m_continueButtonAnimator->Play("Appear");
    }
    if (m_loadingHitbox && m_loadingHitbox->Owner().IsActive()) {
        ShowLoadingHitbox(false);
    }
}

void UIEndOfRunScreen::ShowPreviewRecordingButton(bool show) {
    if (!m_previewRecordingButton) {
        return;
    }
    // Without a recording provider there is nothing to preview.
    const bool shown = show && UIRecording::HasProvider();
    m_previewRecordingButton->Owner().SetActive(shown);
    if (m_previewRecordingButtonAnimator) {
        m_previewRecordingButtonAnimator->SetEnabled(shown);
    }
}

// Posts the run, waits for the answer a frame at a time, then uploads the ghost to whichever
// addresses came back. Where nothing is posted, or the post fails, RaceFinished is told so (except
// for a VIP replay) and the continue button is shown directly. After a successful post the button
// is left to the leaderboard's callback.
Routine UIEndOfRunScreen::PostResult() {
    UIServices::IRace* race = UIServices::Race();
    const StageInfo* stage = race ? race->Stage() : nullptr;
    const bool vip = WasEnteredViaVIPHUD();
    // Entered from the elite replay there is no run, so nothing is posted or reported.
    if (!stage || vip || !BackendReady()) {
        if (!vip) {
            UIServices::Services().RaceFinished(m_causeOfDeath, false, 0, false);
        }
        ShowContinueButton();
        co_return;
    }
    ValueMap payload;
    payload["distanceCovered"] = Value(static_cast<std::int32_t>(race->CourseDistance()));
    payload["timeTaken"] = Value(race->RaceTime());
    payload["track"] = Value(stage->m_name);
    // A truck without a known id is sent as 0.
    payload["vehicleId"] = Value(StageServices::TruckId(StageServices::CurrentTruckType()).value_or(0));
    payload["prestigeValue"] = Value(static_cast<std::int32_t>(StageServices::CurrentPrestigeLevel()));
    struct Answer {
        bool pending = true;
        bool failed = false;
        std::string uploadUrl;
        std::string eliteUploadUrl;
    };
    // Shared: the backend may answer after this screen has gone.
    const auto answer = std::make_shared<Answer>();
    WexelBackend::Get()->Execute(
        "FinishRace", payload,
        [answer](const std::optional<ValueMap>& reply) {
            const ResponseHelper helper{reply};
            answer->uploadUrl = helper.GetString("uploadUrl", {});
            answer->eliteUploadUrl = helper.GetString("eliteUploadUrl", {});
            // Cleared last in both callbacks, since this is what ends the wait below: by then the
            // addresses or the failure are already in place.
            answer->pending = false;
        },
        [answer](std::int32_t, const std::string&) {
            answer->failed = true;
            answer->pending = false;
        });
    // Yields once a frame, so the screen keeps updating while the backend is busy. An answer given
    // at once skips the loop.
    while (answer->pending) {
        co_await NextFrame();
    }
    if (answer->failed) {
        UIServices::Services().RaceFinished(m_causeOfDeath, false, 0, false);
        ShowContinueButton();
        co_return;
    }
    // No address means there is no ghost to send, so only the entries are fetched again.
    if (answer->uploadUrl.empty() && answer->eliteUploadUrl.empty()) {
        if (m_leaderBoard) {
            m_leaderBoard->RefreshEntries();
        }
        co_return;
    }
    const Bytes ghost = race->PlayerGhostData();
    if (!answer->uploadUrl.empty()) {
        co_await GhostUpload::Post(answer->uploadUrl, ghost, "Unable to submit ghost: ");
        // The refresh belongs after the last upload. With both addresses this one is skipped and
        // the elite branch below does it; with only the normal address it happens here. Either way
        // the entries are refreshed once.
        if (answer->eliteUploadUrl.empty() && m_leaderBoard) {
            m_leaderBoard->RefreshEntries();
        }
    }
    if (!answer->eliteUploadUrl.empty()) {
        co_await GhostUpload::Post(answer->eliteUploadUrl, ghost, "Unable to submit elite ghost: ");
        if (m_leaderBoard) {
            m_leaderBoard->RefreshEntries();
        }
    }
}

// Chooses one step to follow the results, in a fixed order: gas tutorial, brake tutorial, upsell,
// rating question, advert, and otherwise straight back. The first that applies ends the method, so
// the later ones wait for another run's OK. The tutorial, rating and advert steps come back
// through ReturnToFrontEnd when they are done.
void UIEndOfRunScreen::OnOkClicked() {
    const Ref<StageLibrary> library = FindByType<StageLibrary>();
    const std::int32_t runs = library ? library->TotalNumRuns() : 0;
    const std::int32_t completed = library ? library->TotalCompletedStages() : 0;
    // Counted before any of the branches, so the race is counted whichever step follows.
    Game::IncNumRacesThisSession();
    if (!WexelCore::IsInternetAvailable()) {
        // Offline, the product picked by ChooseUpsell is dropped first, so the store is not asked
        // for its list below.
        m_upsellProductToShow.reset();
    }
    IWexelStore* store = WexelStoreAccess::Store();
    if (m_upsellProductToShow && store && !store->IsStoreSetup()) {
        store->RequestProductList(false);
    }
    const Ref<GameSettings> settings = FindByType<GameSettings>();
    const bool inverted = settings && settings->InvertedControls();
    // Thresholds are lower bounds, not exact counts. A player who passes both at once gets the gas
    // tutorial now and the brake tutorial at a later OK.
    if (runs >= m_gasTutorialRunCount && !UITutorialPopup::IsShown(0)) {
        OpenTutorial(std::string(UITutorialPopup::k_tutorialGasPopupName),
                     inverted ? "TUTORIAL_GAS_BODY_INVERTED" : "TUTORIAL_GAS_BODY");
        return;
    }
    if (runs >= m_brakeTutorialRunCount && !UITutorialPopup::IsShown(1)) {
        OpenTutorial(std::string(UITutorialPopup::k_tutorialBrakePopupName),
                     inverted ? "TUTORIAL_BREAK_BODY_INVERTED" : "TUTORIAL_BREAK_BODY");
        return;
    }
    if (OpenUpsell()) {
        return;
    }
    if (!RateAppProcessViewed() && completed >= m_rateAppCompletedStageCount) {
        const Ref<UIEndOfRunScreen> self(*this);
        // Ends the rating questions whichever way they go. The viewed mark is written even if the
        // screen has gone, as that call is static; only the return needs the screen.
        const auto done = [self] {
            SetRateAppProcessViewed(true);
            if (self) {
                self->ReturnToFrontEnd();
            }
        };
        // A small tree of questions: yes to the first opens the second, no opens the third, and
        // either answer there runs done. Yes to the third opens the support conversation first.
        // Each answer can open the next popup because UIConfirmationPopup closes before it runs
        // its action. The first answer alone does not mark the process as viewed.
        OpenRating(
            k_rateAppPopup1Body,
            [self, done] {
                if (self) {
                    self->OpenRating(k_rateAppPopup2Body, done, done);
                }
            },
            [self, done] {
                if (self) {
                    self->OpenRating(
                        k_rateAppPopup3Body,
                        [done] {
                            UIServices::Services().ShowSupportConversation();
                            done();
                        },
                        done);
                }
            });
        return;
    }
    // Taken out of use before an advert is considered, so OK cannot be pressed again while one is
    // on screen.
    if (m_continueButton) {
        m_continueButton->SetInteractable(false);
    }
    UIServices::IServices& services = UIServices::Services();
    if (services.ShouldShowInterstitials() && WexelCore::IsInternetAvailable() && services.ShowAfterRaceAd() &&
        services.IsInterstitialAvailable()) {
        OnAdDidShow(0, static_cast<int>(WexelAds::AdType::k_interstitial));
        AwaitAdvert();
    } else {
        ReturnToFrontEnd();
    }
}

// The screen stays where it is until the tutorial runs its callback, which then returns to the
// front end. The title is left empty.
void UIEndOfRunScreen::OpenTutorial(const std::string& name, const std::string& body) {
    const Ref<ScreenManager> manager = ScreenManager::Instance();
    if (!manager) {
        return;
    }
    const Ref<UIEndOfRunScreen> self(*this);
    manager->OpenPopupWith(name, std::make_shared<TutorialPopupData>("", body, [self] {
                               if (self) {
                                   self->ReturnToFrontEnd();
                               }
                           }));
}

void UIEndOfRunScreen::OpenRating(std::string_view body, std::function<void()> yes, std::function<void()> no) {
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        auto data = std::make_shared<ConfirmationPopupData>(std::string(k_rateAppPopupTitle), std::string(body),
                                                            std::move(yes), std::move(no));
        data->SetConfirmationText(std::string(k_buttonYes)).SetCancelText(std::string(k_buttonNo));
        manager->OpenPopupWith("ConfirmationPopup", data);
    }
}

// The common exit of the steps after OK. The race is reset before the screens are switched, and
// the button is hidden again so that it does not show while this screen leaves.
void UIEndOfRunScreen::ReturnToFrontEnd() {
    if (UIServices::IRace* race = UIServices::Race()) {
        race->Reset();
    }
    if (m_continueButtonAnimator && m_continueButtonCanvasGroup) {
        HideContinueButton();
    }
    const Ref<ScreenManager> manager = ScreenManager::Instance();
    if (!manager) {
        return;
    }
    const bool hasGarage = manager->HasScreen(std::string(k_frontEndScreen));
    manager->SwitchTo(std::string(hasGarage ? k_frontEndScreen : k_raceScreen));
}

// Counts the advert and decides whether a message has to follow it; OnAdClosed acts on that later.
// The test for a positive perMessage also keeps the remainder from dividing by zero. With
// perMessage at 3, the adverts numbered 1, 4 and 7 set the flag.
void UIEndOfRunScreen::OnAdDidShow(int networkId, int mediaType) {
    WexelCore::Log(fmt::format("UIEndOfRunScreen: advert shown (network {}, media {})", networkId, mediaType));
    // The count of interstitials seen is the player's, kept across launches by the analytics counters.
    const Ref<AnalyticsCollector> analytics = WexelSingleton<AnalyticsCollector>::Get();
    if (analytics) {
        analytics->InterstitialShown();
    }
    // Both counts include the advert just shown. Without the analytics counters the screen falls
    // back on its own count, which starts again with each new screen object.
    const int seen = analytics ? AnalyticsCollector::NumInterstitialsSeen() : ++m_interstitialsSeen;
    const int perMessage = Game::InterstitialsPerMessage();
    if (perMessage > 0 && seen % perMessage == 1) {
        m_showAdMessage = true;
    }
}

void UIEndOfRunScreen::OnAdClosed() {
    WexelCore::Log("UIEndOfRunScreen: advert closed");
    if (m_showAdMessage) {
        m_showAdMessage = false;
        StartRoutine(ShowAdMessage());
    } else {
        // Left to the next UpdateCallback, so that the screens are not switched from inside the
        // advert's own event.
        m_returnToFrontendNextUpdate = true;
    }
}

// The start time doubles as the sign that an advert is awaited. It is set before the handlers are
// added, as AdvertEnded ignores any call made without it.
void UIEndOfRunScreen::AwaitAdvert() {
    m_awaitingAdvertSince = Time::UnscaledNow();
    WexelAds::InterstitialClosed().Add(this, [this] { AdvertEnded(); });
    WexelAds::ErrorOccured().Add(this,
                                 [this](WexelAds::ShowAdResult, const WexelAds::ErrorDescription&) { AdvertEnded(); });
}

void UIEndOfRunScreen::AdvertEnded() {
    // Tests and clears the wait in one step. The close event, the error event and the time limit
    // can each call this, and the first one wins: the others find no start time and return, so
    // OnAdClosed runs once per advert.
    if (!std::exchange(m_awaitingAdvertSince, std::nullopt)) {
        return;
    }
    WexelAds::InterstitialClosed().RemoveAll(this);
    WexelAds::ErrorOccured().RemoveAll(this);
    OnAdClosed();
}

Routine UIEndOfRunScreen::ShowAdMessage() {
    const Ref<ScreenManager> manager = ScreenManager::Instance();
    if (manager) {
        manager->OpenPopup("AdsMessagePopup");
        // The manager is tested again on each pass, since it may go away during a frame. Without
        // one the message is skipped and the return still happens.
        while (manager && manager->IsPopupShowing()) {
            co_await NextFrame();
        }
    }
    m_returnToFrontendNextUpdate = true;
}

// The time limit is checked before the return flag, so an advert given up on with no message due
// leads back in this same frame. Unscaled time keeps the limit running even when game time is
// slowed or paused.
void UIEndOfRunScreen::UpdateCallback() {
    // An advert that never reports its end must not hold the results for good.
    if (m_awaitingAdvertSince && Time::UnscaledNow() - *m_awaitingAdvertSince > k_longestAdvertSeconds) {
        WexelCore::Log("UIEndOfRunScreen: the advert never reported its end");
        AdvertEnded();
    }
    if (m_returnToFrontendNextUpdate) {
        // Cleared before the call, so one request gives one return.
        m_returnToFrontendNextUpdate = false;
        ReturnToFrontEnd();
    }
    UpdateVipTimer();
}

// Rewrites the countdown each frame and also handles its expiry. With no timer set, all parts stay
// zero and the label shows zero minutes and seconds.
void UIEndOfRunScreen::UpdateVipTimer() {
    if (!m_vipTimer) {
        return;
    }
    std::int64_t days = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    if (const Ref<VIPManager> vip = FindByType<VIPManager>(); vip && vip->Timer()) {
        const double total = (*vip->Timer() - UtcNow()).TotalSeconds();
        if (total > 0.0) {
            const auto whole = static_cast<std::int64_t>(total);
            days = whole / 86400;
            hours = whole / 3600 % 24;
            minutes = whole / 60 % 60;
            // The larger units are cut down but the seconds are rounded up, so they can reach 60
            // and have to be carried. At 3599.4 seconds left the parts are 0 hours, 59 minutes and
            // 60 seconds, which become 1 hour, 0 minutes and 0 seconds. At 86399.5 the carry runs
            // on into 1 day.
            seconds = static_cast<std::int64_t>(std::ceil(std::fmod(total, 60.0)));
            if (seconds == 60) {
                seconds = 0;
                minutes += 1;
                hours += minutes / 60;
                minutes %= 60;
                days += hours / 24;
                hours %= 24;
            }
        } else {
            // Clearing the timer makes the expiry happen once: the next frame finds none and does
            // not clear the selected entries again.
            vip->SetTimer(std::nullopt);
            vip->ClearAllSelectedEntries();
        }
    }
    const std::string day = WexelCore::Localise("TIME_DAY");
    const std::string hour = WexelCore::Localise("TIME_HOUR");
    const std::string minute = WexelCore::Localise("TIME_MINUTE");
    const std::string second = WexelCore::Localise("TIME_SECOND");
    // Leading units that are zero are left out, down to minutes: 90 seconds shows 01 and 30 with
    // their localised suffixes, while a full day shows all four parts.
    if (days >= 1) {
        m_vipTimer->SetText(
            fmt::format("{:02}{} {:02}{} {:02}{} {:02}{}", days, day, hours, hour, minutes, minute, seconds, second));
    } else if (hours >= 1) {
        m_vipTimer->SetText(fmt::format("{:02}{} {:02}{} {:02}{}", hours, hour, minutes, minute, seconds, second));
    } else {
        m_vipTimer->SetText(fmt::format("{:02}{} {:02}{}", minutes, minute, seconds, second));
    }
}

} // namespace Axle
