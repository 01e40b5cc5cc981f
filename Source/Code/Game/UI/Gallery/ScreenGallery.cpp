// The gallery's pages of the screens and popups, each shown through the screen manager over a sample run, so that
#include "Code/Wexel/Text/ShownTexts.h"
// every template can be looked at, also those that nothing in the game opens yet. The HUD's pages stand in front of
// the gallery game's stage.
#include "Code/Game/Game.h"
#include "Code/Game/Level/Leaderboard.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/ReplayDescription.h"
#include "Code/Game/UI/Gallery/GallerySampleGame.h"
#include "Code/Game/UI/HUDEvent.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIConfirmationPopup.h"
#include "Code/Game/UI/Screens/UIStandardPopups.h"
#include "Code/Game/UI/Screens/UITutorialPopup.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Code/Game/UI/UIServices.h"
#include "Code/System/Utils/PrefabUtils.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/GalleryPages.h"

#include <filesystem>
#include <functional>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"PAUSE_QUIT", "POPUP_CONFIRMATION_QUESTION", "POPUP_SORRY", "INTERNET_UNAVAILABLE",
                               "RATE_APP_TITLE", "SPLASH_SCREEN_TERMS_OF_SERVICE_MESSAGE", "TARGETED_ADS_BODY_TEXT",
                               "TERMS_AND_CONDITIONS_PRIVACY_BUTTON", "TUTORIAL_GAS_BODY", "TUTORIAL_BREAK_BODY",
                               "GHOST_NAME_ROOKIE", "GHOST_NAME_RACER", "GHOST_NAME_CHAMPION"});
} // namespace
} // namespace Axle

namespace Axle {
namespace {

constexpr std::string_view k_sampleStage = "GalleryHills";

/// A run part way along a 2000 m stage, against the stage's best ghost.
class SampleRace final : public UIServices::IRace {
public:
    Ref<StageInfo> stage;
    ReplayDescription ghost{1650, 0.0f, "PB", ReplayType::Best, 1, {}};
    bool started = false;
    bool finished = false;
    float time = 42.3f;
    float distance = 812.0f;
    float fuel = 0.62f;

    void SetupRace() override {}
    void StartRace() override { started = true; }
    void Reset() override {}
    void OnQuit() override {}
    void FinishRace() override {}
    bool HasRaceStarted() const override { return started; }
    bool PlayerHasFinished() const override { return finished; }
    float RaceTime() const override { return time; }
    float LevelDistance() const override { return 2000.0f; }
    std::int32_t CheckpointRewardDistance() const override { return 1000; }
    StageInfo* Stage() const override { return stage.Get(); }
    ReplayDescription* OpponentReplay() const override { return const_cast<ReplayDescription*>(&ghost); }
    Bytes PlayerGhostData() const override { return {}; }
    float FuelLevel() const override { return fuel; }
    bool IsPlayerDead() const override { return false; }
    float CourseDistance() const override { return distance; }
    void SetPedals(bool, bool) override {}
    std::optional<Vec2> OpponentViewportPosition() const override { return Vec2(0.62f, 0.42f); }
};

/// The do-not-sell choice shows, as in a region that asks for it.
class SampleServices final : public UIServices::IServices {
public:
    bool MustHaveCcpa() const override { return true; }
};

struct Stand {
    UIServices::IServices* servicesBefore = nullptr;
    Ref<SceneObject> menus;
    Ref<SceneObject> stageObject;
    /// The shipped trucks, when no game stands with its own: the boards name a truck on every row.
    Ref<SceneObject> dealer;
    SampleRace race;
    SampleServices services;
    GallerySampleGame game;
};

WorldLocal<std::unique_ptr<Stand>> s_stand{};

Ref<StageInfo> MakeStage() {
    const Ref<SceneObject> object = SceneObject::Create("GalleryStage");
    const Ref<StageInfo> stage = object->Add<StageInfo>();
    stage->m_name = std::string(k_sampleStage);
    stage->m_displayName = "~Darodizud Hills";
    stage->m_distance = 2000;
    stage->m_ghosts = {
        StageInfo::Ghost{.m_distance = 900, .m_time = 0.0f, .m_truckType = "Micro"},
        StageInfo::Ghost{.m_distance = 1500, .m_time = 0.0f, .m_truckType = "Micro"},
        StageInfo::Ghost{.m_distance = 2000, .m_time = 95.2f, .m_truckType = "Micro", .m_completedStage = true}};
    // The bests are saved under the stage's name, so each page starts again from the same record rather than from
    // the run that the page before it saved. Without a player the truck's bests share the stage's keys, so the
    // stage's own are written last.
    stage->SetCurrentVehicleBestTime(StageInfo::k_neverFinished);
    stage->SetCurrentVehicleBestDistance(0);
    stage->SetIsCompleted(false);
    stage->SetBestDistance(1650);
    stage->SetBestVehicle(std::string(GallerySampleGame::k_truck));
    return stage;
}

/// The gallery's small game with its last stage loaded, so that the race stands behind the HUD. It stays for the
/// pages after this one, as the garage's pages keep it.
Routine StandUpGame() {
    // Loading the stage replaces the scene: the page's driver and the game stay.
    if (const Ref<SceneObject> driver = SceneObject::FindActive("GalleryDriver")) {
        driver->MarkPersistent();
    }
    if (!WexelSingleton<Game>::Exists()) {
        if (const Ref<SceneObject> game = PrefabUtils::InstantiatePrefab("Gallery/GalleryGame", {})) {
            game->MarkPersistent();
        }
    }
    const Ref<Game> game = WexelSingleton<Game>::Exists() ? WexelSingleton<Game>::Get() : Ref<Game>();
    for (int frame = 0; game && !game->IsGameStarted() && frame < 120; ++frame) {
        co_await NextFrame();
    }
    for (int frame = 0; !Game::Level() && frame < 300; ++frame) {
        co_await NextFrame();
    }
    // A player who has read the beta notice: the race screens are shown as they are, not under it.
    UIBetaPopup::SetIsShown(true);
    Time::SetScale(1.0f);
}

/// The menus over a sample run, with the parent screen pushed; with `onTrack`, in front of the game's stage.
Routine StandUp(bool onTrack) {
    *s_stand = std::make_unique<Stand>();
    if (onTrack) {
        co_await StandUpGame();
    }
    Stand& stand = **s_stand;
    stand.servicesBefore = &UIServices::Services();
    stand.stageObject = {};
    stand.race.stage = MakeStage();
    stand.stageObject = Ref<SceneObject>(stand.race.stage->Owner());
    UIServices::SetRace(&stand.race);
    UIServices::SetServices(&stand.services);
    stand.game.Install();
    if (!StageServices::Dealer()) {
        stand.dealer = PrefabUtils::InstantiatePrefab("Trucks/Dealer", {});
    }
    stand.menus = PrefabUtils::InstantiatePrefab("UI/ScreenManager", {});
    const Ref<ScreenManager> manager = stand.menus ? stand.menus->Find<ScreenManager>() : Ref<ScreenManager>();
    while (manager && manager->GetScreenCollection() && !manager->GetScreenCollection()->AreScreensLoaded()) {
        co_await NextFrame();
    }
    if (manager) {
        manager->PushScreen("ParentScreen");
    }
}

void TakeDown() {
    UIServices::SetRace(nullptr);
    UIServices::SetServices(*s_stand ? (*s_stand)->servicesBefore : nullptr);
    if (*s_stand) {
        (*s_stand)->game.Uninstall();
        if ((*s_stand)->menus) {
            (*s_stand)->menus->Destroy();
        }
        for (const Ref<SceneObject>& object : {(*s_stand)->stageObject, (*s_stand)->dealer}) {
            if (object) {
                object->Destroy();
            }
        }
        // Each page starts from the stage's built-in board, not from the run that the last page saved on it.
        std::error_code ignored;
        std::filesystem::remove(Leaderboard(std::string(k_sampleStage)).GetFileName(), ignored);
    }
    s_stand->reset();
    Time::SetScale(1.0f);
}

Ref<ScreenManager> Menus() {
    return ScreenManager::Instance();
}

using Setup = std::function<void(ScreenManager&, SampleRace&)>;

UI::GalleryPage Page(std::string name, Setup setup, bool onTrack = false) {
    return {std::move(name),
            [setup, onTrack]() -> Routine {
                co_await StandUp(onTrack);
                if (const Ref<ScreenManager> manager = Menus(); manager && *s_stand) {
                    setup(*manager, (*s_stand)->race);
                }
                co_await NextFrame();
            },
            &TakeDown};
}

void RaceUnderWay(ScreenManager& menus, SampleRace& race) {
    menus.PushScreen("HudScreen");
    race.started = true;
    EventRouter::Global().RouteEvent(HUDEvent::StartRace);
}

std::vector<UI::GalleryPage> Pages() {
    return {
        Page("PauseScreen",
             [](ScreenManager& menus, SampleRace& race) {
                 RaceUnderWay(menus, race);
                 menus.OpenPopup("PauseScreen", std::function<void()>([] {}));
             }),
        Page("EndOfRunScreen-Finish",
             [](ScreenManager& menus, SampleRace& race) {
                 race.finished = true;
                 race.time = 83.47f;
                 race.distance = 2000.0f;
                 menus.PushScreen("HudScreen");
                 menus.SwitchTo("EndOfRunScreen", Player::CauseOfDeath::None);
             }),
        Page("EndOfRunScreen-Fell",
             [](ScreenManager& menus, SampleRace& race) {
                 race.distance = 1243.0f;
                 menus.PushScreen("HudScreen");
                 menus.SwitchTo("EndOfRunScreen", Player::CauseOfDeath::Fell);
             }),
        Page("HomeScreen", [](ScreenManager& menus, SampleRace&) { menus.PushScreen("HomeScreen"); }),
        Page("ConfirmationPopup",
             [](ScreenManager& menus, SampleRace&) {
                 menus.PushScreen("HudScreen");
                 menus.OpenPopupWith("ConfirmationPopup", std::make_shared<ConfirmationPopupData>(
                                                              "PAUSE_QUIT", "POPUP_CONFIRMATION_QUESTION"));
             }),
        Page("ConfirmationPopup-Notice",
             [](ScreenManager& menus, SampleRace&) {
                 menus.PushScreen("HudScreen");
                 auto notice = std::make_shared<ConfirmationPopupData>("POPUP_SORRY", "INTERNET_UNAVAILABLE");
                 notice->SetOneButton(true);
                 menus.OpenPopupWith("ConfirmationPopup", notice);
             }),
        Page("TermsOfServicePopup",
             [](ScreenManager& menus, SampleRace&) {
                 menus.PushScreen("HudScreen");
                 menus.OpenPopupWith("TermsOfServicePopup",
                                     std::make_shared<TermsOfServicePopupData>(
                                         "RATE_APP_TITLE", "SPLASH_SCREEN_TERMS_OF_SERVICE_MESSAGE", [] {}));
             }),
        Page("TargetedAdsPopup",
             [](ScreenManager& menus, SampleRace&) {
                 menus.PushScreen("HudScreen");
                 menus.OpenPopupWith("TargetedAdsPopup", std::make_shared<TargetedAdsPopupData>(
                                                             "TARGETED_ADS_BODY_TEXT",
                                                             "TERMS_AND_CONDITIONS_PRIVACY_BUTTON", [] {}, [] {}));
             }),
        Page("BetaPopup",
             [](ScreenManager& menus, SampleRace&) {
                 menus.PushScreen("HudScreen");
                 menus.OpenPopup("BetaPopup");
             }),
        Page("LoadingPopup",
             [](ScreenManager& menus, SampleRace&) {
                 menus.PushScreen("HudScreen");
                 menus.OpenPopup("LoadingPopup");
             }),
        Page("Tutorial_Gas",
             [](ScreenManager& menus, SampleRace&) {
                 menus.PushScreen("HudScreen");
                 menus.OpenPopupWith("Tutorial_Gas",
                                     std::make_shared<TutorialPopupData>("", "TUTORIAL_GAS_BODY", [] {}));
             }),
        Page("Tutorial_Brake",
             [](ScreenManager& menus, SampleRace&) {
                 menus.PushScreen("HudScreen");
                 menus.OpenPopupWith("Tutorial_Brake",
                                     std::make_shared<TutorialPopupData>("", "TUTORIAL_BREAK_BODY", [] {}));
             }),
        // Last, since the game that they stand up stays.
        Page(
            "HudScreen-Start", [](ScreenManager& menus, SampleRace&) { menus.PushScreen("HudScreen"); }, true),
        Page("HudScreen-Race", RaceUnderWay, true),
        Page(
            "HudScreen-OutOfFuel",
            [](ScreenManager& menus, SampleRace& race) {
                RaceUnderWay(menus, race);
                race.fuel = 0.0f;
            },
            true),
    };
}

const UI::GalleryPageRegistration k_screens{&Pages};

} // namespace
} // namespace Axle
