/*
 * The tests cover the way from opening the scene to a running game with its stage loaded. The game
 * is created first, waits for the dependency check or its ten second limit, and then starts from a
 * queue on a later frame. Starting sets up currencies, user details and services, and loads the
 * last stage, whose level appears some frames after that. Open() therefore gives tests a game that
 * may not have started yet, while Started() gives one that has. The later tests check the
 * fallbacks used when menus, a stage, a backend or the game itself is absent.
 */
#include "Code/Game/Level/Level.h"
#include "Code/Game/Level/LevelServices.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Level/StageServices.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Player/PlayerServices.h"
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/Truck/TruckServices.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Code/Game/UI/UIServices.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Engine/Base/Settings.h"
#include "Engine/Scene/Preferences.h"
#include "Engine/Scene/Time.h"
#include "Engine/Scene/World.h"
#include "Plugins/WexelAnalytics/FirebaseCommon.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelCore/Components/UserDetails.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Tests/Code/Game/GameFixture.h"
#include "Tests/Support/LoggedInBackend.h"

namespace Axle {
namespace {

// These two log texts are counted to show that the game started once and which way it got there,
// so they must follow the game's wording.
constexpr std::string_view k_sessionLine = "WexelAnalytics: StartSession";
constexpr std::string_view k_timeoutLine =
    "Game: Firebase dependency check did not complete within 10s - starting the game without it.";

TEST_F(GameTest, TheGameStartsOnceFromTheQueueWhenTheDependencyCheckAnswers) {
    const Ref<Game> game = Open();
    EXPECT_FALSE(game->IsGameStarted()) << "the answer arrives on a later frame and is queued";
    Step(2);
    EXPECT_TRUE(game->IsGameStarted());
    // Twelve seconds carry the clock past the ten second limit, where a timeout still pending
    // would start the session a second time or log its line.
    Advance(12.0);
    EXPECT_EQ(Logged(k_sessionLine), 1);
    EXPECT_EQ(Logged(k_timeoutLine), 0);
}

TEST_F(GameTest, ACheckThatHadAnsweredBeforeStartsTheGameAtTheEndOfTheFirstFrame) {
    // The callback is left empty because the wait below uses the stored result. The check has to
    // be complete before the game is opened, as the point is that even a ready answer is queued.
    FirebaseCheckAndFixDependencies::StartDependencyCheck([](bool) {});
    ASSERT_TRUE(StepUntil([] { return FirebaseCheckAndFixDependencies::DependenciesCheckComplete(); }));
    const Ref<Game> game = Open();
    EXPECT_FALSE(game->IsGameStarted()) << "queued, not run inside the creation";
    Step();
    EXPECT_TRUE(game->IsGameStarted());
}

TEST_F(GameTest, ASilentDependencyCheckStartsTheGameAfterTenSecondsOnce) {
    Settings::Set("appAnalytics.dependencies", "Never");
    const Ref<Game> game = Open();
    // The limit falls between the two checks, at 9.5 and 10.5 seconds. Five more seconds then show
    // that the timeout does not fire again.
    Advance(9.5);
    EXPECT_FALSE(game->IsGameStarted());
    Advance(1.0);
    EXPECT_TRUE(game->IsGameStarted());
    Advance(5.0);
    EXPECT_EQ(Logged(k_timeoutLine), 1);
    EXPECT_EQ(Logged(k_sessionLine), 1);
}

TEST_F(GameTest, StartUpGivesEveryTruckItsCoinsAndFindsTheLibrariesAmongTheChildren) {
    Game& game = Started();
    const std::vector<WexelCurrency::Currency>& currencies = Game::Currency()->Currencies();
    ASSERT_EQ(currencies.size(), 2U + Game::Dealer()->Items().size()) << "the two shared ones, then one per truck";
    // Truck currencies follow the two shared ones in the dealer's order, each named after its
    // truck with "Coins" added. Index 2 is thus the first truck's and the last entry the last
    // truck's.
    EXPECT_EQ(currencies[2].m_sName, "MicroCoins");
    EXPECT_EQ(currencies[3].m_sName, "HaulerCoins");
    EXPECT_EQ(currencies.back().m_sName, Game::Dealer()->Items().back().m_name + "Coins");
    EXPECT_EQ(Game::UpgradeLibrary().Get(), game.Owner().FindInChildren<UpgradeLibrary>().Get());
    EXPECT_TRUE(Game::GameController());
    EXPECT_EQ(WexelPlayerPrefs::GetInt("NumCarsOwned", -1, true), 1) << "the free Micro is owned";
}

TEST_F(GameTest, AFirstTimePlayerUsesTheAdvertisingIdAndIsPausedUntilTheScreensAreUp) {
    Started();
    EXPECT_EQ(WexelPlayerPrefs::GetInt("UseAdId", 0, true), 1);
    EXPECT_EQ(Logged("Analytics: New iOS or Android user - using Ad Id w/ Vendor id fallback"), 1);
    // No refusal was saved before this start, which is what separates this player from the one who
    // is not paused.
    EXPECT_EQ(Time::Scale(), 0.0f) << "a player who never refused a sign-in waits for the first screens";
    ASSERT_TRUE(UserDetails::UserId());
}

TEST_F(GameTest, ATruckBoughtInTheGarageRefreshesTheMenus) {
    Started();
    std::vector<const DealerItem*> routed;
    EventRouter::Global().AddHandlerForValues(EventRouter::Handler2([&](EventValue, const std::any& payload) {
                                                  // The cast needs the exact pointer type, const
                                                  // DealerItem*, and throws if the event carries
                                                  // anything else.
                                                  routed.push_back(std::any_cast<const DealerItem*>(payload));
                                              }),
                                              std::array{EventValue(UIEventCode::ItemPurchased)});
    const DealerItem& hauler = *Game::Dealer()->GetItem("Hauler");
    // The balance is set to exactly the price, the smallest amount with which the purchase can
    // succeed.
    Game::Currency()->SetBalance(hauler.Cost().Name(), hauler.Cost().Quantity());
    hauler.Purchase();
    ASSERT_TRUE(hauler.IsPurchased());
    // Comparing addresses shows that one event was routed and that it carried the dealer's own
    // item, not a copy.
    EXPECT_THAT(routed, testing::ElementsAre(&hauler));
}

TEST_F(GameTest, WithoutMenusTheEliteAndRecordingPopupsTakeTheirWayOutAtOnce) {
    Started();
    StageServices::IPopups* popups = StageServices::Popups();
    ASSERT_TRUE(popups) << "the game answers for the menus it has not got";
    bool confirmed = false;
    bool cancelled = false;
    // No frame passes between these calls and the checks, so the callbacks have to run inside
    // them. A confirmation takes its confirm path, while the offer to buy more takes its cancel
    // path and lets the caller go on without a purchase.
    popups->OpenConfirmation("~Sorry", "~No connection", [&] { confirmed = true; });
    popups->OpenNotEnoughPremium("~You need", 40, 40, {}, [&] { cancelled = true; }, "BUTTON_BUY");
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(cancelled);
}

TEST_F(GameTest, APlayerWhoRefusedASignInIsNotPaused) {
    // The refusal has to be saved before the start, since the pause is decided there.
    Preferences::SetInt(Game::k_socialRefused, 1);
    Started();
    EXPECT_EQ(Time::Scale(), 1.0f);
}

TEST_F(GameTest, StartUpLoadsTheLastStageIntoTheEnvironmentSceneAndKeepsTheGame) {
    // The preferences are created first so that the saved stage is in place before the game looks
    // for it.
    WexelPlayerPrefs::Get();
    WexelPlayerPrefs::SetString("LastLoadedStage", "Canyon", true);
    Game& game = Started();
    ASSERT_TRUE(game.CurrentStage());
    EXPECT_EQ(game.CurrentStage()->m_name, "Canyon");
    EXPECT_EQ(World::ActiveSceneName(), "Environment");
    // The stage is known as soon as the game has started, but its level stands only some frames
    // later.
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Game::Level()); }));
    EXPECT_EQ(Game::Level()->GetStageInfo(), game.CurrentStage().Get()) << "the level is the saved stage's";
    EXPECT_TRUE(Game::Player()) << "the game and its parts survive the scene load";
    EXPECT_TRUE(Game::Player()->GetTruck());
    EXPECT_EQ(Game::Player()->GetTruck()->TruckType(), "Micro");
}

TEST_F(GameTest, TheStagesLevelStandsInTheEnvironmentSceneBeforeItIsRemembered) {
    int announced = 0;
    // The handler is added before the start so that it cannot miss the first level.
    Game::OnLevelLoaded().Add([&announced] { ++announced; });
    Game& game = Started();
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Game::Level()); }));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(Game::Level()->GetStageInfo(), game.CurrentStage().Get());
    EXPECT_EQ(WexelPlayerPrefs::GetString("LastLoadedStage", "", true), "Darodizud");

    const Ref<StageInfo> broken = game.StageLibrary()->FindStageByName("Canyon");
    // The stage in the library is changed directly, so loading it asks for a template that does
    // not exist.
    broken->m_levelName = "MissingLevel";
    game.LoadStage(broken);
    EXPECT_FALSE(Game::Level()) << "empty from the request on";
    // The frames give the failed load time to finish. The stage is saved only once its level
    // stands, so the name of the last good stage remains.
    Step(5);
    EXPECT_EQ(WexelPlayerPrefs::GetString("LastLoadedStage", "", true), "Darodizud")
        << "a stage whose level never stands is not remembered";
    EXPECT_EQ(Logged("Game: no level template MissingLevel"), 1);
}

TEST_F(GameTest, AnUnknownLastStageFallsBackToTheFirst) {
    Game& game = *Open();
    EXPECT_EQ(game.LastLoadedStage()->m_name, Game::k_defaultStageName) << "a new player starts on the first stage";
    EXPECT_EQ(game.StageLibrary()->Stages().front()->m_name, Game::k_defaultStageName);
    // An empty stage removes the key instead of storing an empty name.
    game.SetLastLoadedStage({});
    EXPECT_FALSE(WexelPlayerPrefs::HasKey("LastLoadedStage", true));
    WexelPlayerPrefs::SetString("LastLoadedStage", "Countryside", true);
    EXPECT_EQ(game.LastLoadedStage()->m_name, Game::k_defaultStageName) << "a stage this build lacks";
}

// Supplies a fixed user id and lets requests go unanswered: Execute calls neither callback, so a
// caller would wait for ever.
class BackendWithId : public LoggedInBackend {
public:
    std::string UserId() const override { return "backend-id"; }
    void Execute(const std::string&, const ValueMap&, WexelBackend::SuccessCallback, WexelBackend::FailureCallback,
                 float) override {}
};

TEST_F(GameTest, TheMenusTheRaceAndTheStagesReachTheGameOnceItHasStarted) {
    Settings::Set("remote.TyreGrip", "2.5");
    Started(R"("gameState": "Soft", "coinValues": [2, 4, 8], "wexelGhostNames": ["Rookie"])");
    EXPECT_FALSE(UIServices::IsBeta());
    EXPECT_EQ(LevelServices::ThePlayer(), Game::Player().Get());
    EXPECT_EQ(LevelServices::CoinValues(), (std::array<int, 3>{2, 4, 8}));
    EXPECT_EQ(StageServices::GhostName(0), "Rookie");
    // An index past the end of the configured names gives an empty name.
    EXPECT_EQ(StageServices::GhostName(1), "");
    // The remote value arrives some frames after the start, and until then the default 1.0 is
    // returned. Comparing floats for equality works because 2.5 is exact in binary.
    ASSERT_TRUE(StepUntil([] { return TruckServices::RemoteFloat("TyreGrip", 1.0f) == 2.5f; }));
    EXPECT_EQ(PlayerServices::RemoteValues()->GetString("Missing", "fallback"), "fallback");
}

TEST_F(GameTest, PreferencesMadeBeforeStartUpStillGetTheCloudProfile) {
    ASSERT_TRUE(WexelPlayerPrefs::Get()) << "made before the game starts, as the consent flow does";
    Open(R"("cloudProfileManager": ".")", R"("CloudProfileManager": {})");
    Step(2);
    // The first text is also the beginning of the line ending in "none", so the second check is
    // needed to show that a real profile was sent.
    EXPECT_EQ(Logged("Game: cloud prefs instance requested, sending "), 1);
    EXPECT_EQ(Logged("Game: cloud prefs instance requested, sending none"), 0);
}

// The sources are tried from the weakest to the strongest. The random id is kept in the
// preferences, a saved id then replaces it, and a backend that knows the user overrides both.
TEST_F(GameTest, TheUserIdComesFromTheBackendThenTheSavedIdThenARandomOne) {
    WexelPlayerPrefs::Get();
    const std::string first = Game::GetUserID();
    EXPECT_EQ(first.size(), 36U);
    EXPECT_EQ(Game::GetUserID(), first) << "a random id is kept for every later call";
    EXPECT_EQ(WexelPlayerPrefs::GetString("userId"), first) << "and for the next launch";
    WexelPlayerPrefs::SetString("userId", "saved-id");
    EXPECT_EQ(Game::GetUserID(), "saved-id");
    WexelBackend::Get()->Init(std::make_unique<BackendWithId>());
    EXPECT_EQ(Game::GetUserID(), "backend-id");
}

TEST_F(GameTest, TheGettersAnswerEmptyWithoutAGame) {
    EXPECT_FALSE(Game::Player());
    EXPECT_FALSE(Game::Currency());
    // Unlike the empty results above, this getter answers true when there is no game.
    EXPECT_TRUE(Game::IsPrestigeEnabled());
    EXPECT_FALSE(Game::Exists()) << "asking never creates a game";
}

} // namespace
} // namespace Axle
