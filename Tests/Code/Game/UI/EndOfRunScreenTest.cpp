/*
 * Drives the results screen from the end of a run to what follows it: records and scores, the
 * cause of the end, lessons, the rating question, adverts, shop offers and the ghost upload. The
 * fixture supplies a fake race, recorded services and a small stage library. A test sets the
 * race's figures and the stage's history first, because the screen works from them when it is
 * entered, and then calls Show. Pressing Continue starts the second half, where popups or an
 * advert may come before the player leaves the results.
 */
#include "Code/Game/AnalyticsCollector.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Products.h"
#include "Code/Game/UI/Screens/UIConfirmationPopup.h"
#include "Code/Game/UI/Screens/UIEndOfRunScreen.h"
#include "Code/Game/UI/Screens/UITutorialPopup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelAds/WexelAds.h"
#include "Plugins/WexelBackend/WexelBackend.h"
#include "Plugins/WexelStore/WexelStoreAccess.h"
#include "Tests/Code/Game/StageDoubles.h"
#include "Tests/Code/Game/UI/FakeRace.h"
#include "Tests/Code/Game/UI/ResultsDoubles.h"
#include "Tests/Code/Game/UI/ScreenFixture.h"
#include "Tests/Engine/Net/LoopbackServer.h"
#include "Tests/Plugins/WexelStore/LocalStoreDouble.h"

namespace Axle {
namespace {

class EndOfRunScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        // Three stages are enough for the rating question, which needs three completed ones. Only
        // Hills has a leaderboard, and it is the stage being raced.
        const Ref<SceneObject> library = Spawn(R"({"StageLibrary": {"stages": ["Hills", "Dunes", "Peaks"]},
            "children": {"Hills": {"StageInfo": {"name": "TestHills", "displayName": "~Test Hills", "distance": 2000,
                                                 "cost": 0, "leaderboardName": "board_hills"}},
                         "Dunes": {"StageInfo": {"name": "TestDunes", "distance": 1500, "cost": 0}},
                         "Peaks": {"StageInfo": {"name": "TestPeaks", "distance": 1800, "cost": 0}}}})");
        m_race.stage = library->FindChild("Hills")->Find<StageInfo>();
        for (const char* other : {"Dunes", "Peaks"}) {
            m_others.push_back(library->FindChild(other)->Find<StageInfo>());
        }
        m_manager = StartManager({{"ParentScreen", ""}, {"HudScreen", ""}, {"EndOfRunScreen", ""}}, 2);
        // The HUD lies on top when a run ends, so the results replace it and leave the parent
        // screen beneath.
        m_manager->PushScreen("ParentScreen");
        m_manager->PushScreen("HudScreen");
    }

    // The cause travels as the data of the screen switch. The 30 steps give the entry animations
    // time to end, and the result is empty if another screen is on top by then.
    Ref<UIEndOfRunScreen> Show(Player::CauseOfDeath cause) {
        m_manager->SwitchTo("EndOfRunScreen", cause);
        Step(30);
        return m_manager->TopScreen().As<UIEndOfRunScreen>();
    }

    std::string Text(const char* path) const {
        // The screen is looked up in the collection, not at the top of the stack, so its labels
        // can be read whatever lies above it.
        return m_manager->GetScreenCollection()
            ->FindScreen("EndOfRunScreen")
            ->Owner()
            .FindChild(path)
            ->Find<UI::Text>()
            ->GetText();
    }
    bool Active(const char* path) const {
        return m_manager->GetScreenCollection()->FindScreen("EndOfRunScreen")->Owner().FindChild(path)->IsActive();
    }

    /// The unlock-free stages beside the one raced.
    std::vector<Ref<StageInfo>> m_others;
    StageDoubles m_game;
    FakeRace m_race;
    RecordingServices m_services;
    // Declared last and so released first, while the race and the services above still exist.
    Ref<ScreenManager> m_manager;
};

TEST_F(EndOfRunScreenTest, AFinishFasterThanTheBestRecordsItAndReportsTheScoreInMilliseconds) {
    m_race.finished = true;
    // The same time appears in three forms: 83.47 seconds on the stage, 83470 milliseconds for the
    // leaderboard and 1:23.47 on the screen.
    m_race.time = 83.47f;
    m_race.distance = 2000.0f;
    Show(Player::CauseOfDeath::None);
    StageInfo& stage = *m_race.stage;
    EXPECT_FLOAT_EQ(stage.BestTime(), 83.47f);
    EXPECT_EQ(stage.BestDistance(), 2000);
    EXPECT_EQ(stage.BestVehicle(), "Micro");
    EXPECT_FLOAT_EQ(stage.CurrentVehicleBestTime(), 83.47f);
    EXPECT_THAT(m_services.told, testing::Contains("score board_hills 83470"));
    EXPECT_EQ(Text("Run/Score/Value"), "1:23.47");
    EXPECT_TRUE(Active("Run/Score/Record"));
    EXPECT_EQ(Text("Run/Cause"), "Course complete!");
    EXPECT_THAT(m_services.told, testing::Contains("finished 0 local 0")) << "offline, the run is still reported";
}

TEST_F(EndOfRunScreenTest, ARunThatEndsShortOfTheBestKeepsTheStageBestAndRaisesTheTrucks) {
    m_race.stage->SetBestDistance(1500);
    // The fraction is dropped, not rounded, so 1243.9 counts as 1243. That is below the stage's
    // 1500 but above what this truck had reached, so only the truck's best moves.
    m_race.distance = 1243.9f;
    Show(Player::CauseOfDeath::Fell);
    EXPECT_EQ(m_race.stage->BestDistance(), 1500);
    EXPECT_EQ(m_race.stage->CurrentVehicleBestDistance(), 1243);
    EXPECT_EQ(Text("Run/Score/Value"), "1243");
    EXPECT_EQ(Text("Run/Cause"), "Fell into the ravine!");
    EXPECT_FALSE(Active("Run/Score/Record"));
}

TEST_F(EndOfRunScreenTest, EachEndOfARunShowsItsOwnCause) {
    const struct {
        Player::CauseOfDeath cause;
        const char* reads;
    } cases[] = {{Player::CauseOfDeath::Mascot, "Mascot lost!"},
                 {Player::CauseOfDeath::NoFuel, "Out of fuel!"},
                 {Player::CauseOfDeath::Exploded, "Boom! Truck exploded!"}};
    for (const auto& each : cases) {
        m_race.distance = 300.0f;
        Show(each.cause);
        EXPECT_EQ(Text("Run/Cause"), each.reads);
        // Going back to the HUD makes the next Show enter the results anew with its own cause.
        m_manager->SwitchTo("HudScreen");
        Step(20);
    }
    EXPECT_EQ(UIEndOfRunScreen::CauseOfDeathText(4), "") << "a restart has no result text";
    EXPECT_EQ(UIEndOfRunScreen::CauseOfDeathText(99), "");
}

TEST_F(EndOfRunScreenTest, EnteredFromTheEliteReplayItRecordsAndPostsNothing) {
    auto backend = std::make_unique<TableBackend>();
    // Init takes over the backend, so a reference is kept beforehand to read its calls later.
    TableBackend& calls = *backend;
    WexelBackend::Get()->Init(std::move(backend));
    // A finish in 50 seconds on a stage without a best time would normally be a record, so only
    // the cause of death can explain why nothing is stored or sent.
    m_race.finished = true;
    m_race.time = 50.0f;
    m_race.distance = 2000.0f;
    Show(Player::CauseOfDeath::VIPSelect);
    EXPECT_FALSE(m_race.stage->IsCompleted());
    EXPECT_TRUE(calls.calls.empty());
    EXPECT_TRUE(m_services.told.empty());
    EXPECT_FALSE(Active("Run/Cause"));
}

TEST_F(EndOfRunScreenTest, ContinueWorksOfflineAndTheLessonsComeAfterTheSecondAndThirdRuns) {
    // A failed ASSERT_TRUE leaves only this lambda, not the test, so the checks after each call
    // still run.
    const auto ok = [&] {
        const Ref<UI::Button> button = m_manager->GetScreenCollection()
                                           ->FindScreen("EndOfRunScreen")
                                           ->Owner()
                                           .FindChild("Continue")
                                           ->Find<UI::Button>();
        ASSERT_TRUE(button->IsUsable()) << "its animation has made it usable";
        button->Press();
        Step(20);
    };
    // The screen looks at the stage's count of runs: 1 brings no lesson, 2 brings the gas lesson
    // and 3 the brake lesson.
    m_race.stage->SetRuns(1);
    Show(Player::CauseOfDeath::Fell);
    ok();
    EXPECT_EQ(m_manager->TopScreen()->Name(), "HudScreen") << "one run: straight back, to the start line here";

    m_race.stage->SetRuns(2);
    Show(Player::CauseOfDeath::Fell);
    ok();
    const Ref<UITutorialPopup> gas = m_manager->TopPopup().As<UITutorialPopup>();
    ASSERT_TRUE(gas);
    EXPECT_EQ(gas->Name(), "Tutorial_Gas");
    // Continuing from the lesson marks it as shown and also completes the way back to the HUD,
    // which had waited for the popup.
    gas->OnContinueButtonClicked();
    Step(20);
    EXPECT_TRUE(UITutorialPopup::IsShown(0));
    EXPECT_EQ(m_manager->TopScreen()->Name(), "HudScreen");

    m_race.stage->SetRuns(3);
    Show(Player::CauseOfDeath::Fell);
    ok();
    ASSERT_TRUE(m_manager->TopPopup());
    EXPECT_EQ(m_manager->TopPopup()->Name(), "Tutorial_Brake");
}

TEST_F(EndOfRunScreenTest, ThreeCompletedStagesAskOnceWhetherThePlayerEnjoysTheGame) {
    // A best time is what makes a stage count as completed. With the raced stage below that makes
    // three.
    for (const Ref<StageInfo>& stage : m_others) {
        stage->SetBestTime(70.0f);
    }
    m_race.stage->SetBestTime(80.0f);
    const auto ok = [&] {
        // Calls the handler directly, so the rating flow is tested without waiting for the button.
        Show(Player::CauseOfDeath::Fell)->OnOkClicked();
        Step(20);
    };
    // Returns an empty reference when there is no popup, when it is of another type or when it has
    // another title, so a lesson or a shop message cannot pass for the rating question.
    const auto question = [&]() -> Ref<UIConfirmationPopup> {
        const Ref<UIConfirmationPopup> popup =
            m_manager->TopPopup() ? m_manager->TopPopup().As<UIConfirmationPopup>() : Ref<UIConfirmationPopup>();
        return popup && popup->Data()->m_title == "RATE_APP_TITLE" ? popup : Ref<UIConfirmationPopup>();
    };
    ok();
    ASSERT_TRUE(question());
    EXPECT_EQ(question()->Data()->m_body, "RATE_APP_POPUP1");
    EXPECT_EQ(question()->Data()->m_confirmButtonText, "BUTTON_YES");
    EXPECT_EQ(question()->Data()->m_cancelButtonText, "BUTTON_NO");
    // Answering no does not end the matter: a second question with the same title follows, and the
    // process counts as viewed only after that one is answered.
    question()->OnCancelButtonClicked();
    Step(20);
    ASSERT_TRUE(question());
    EXPECT_EQ(question()->Data()->m_body, "RATE_APP_POPUP3") << "not enjoying it: would the player tell us why";
    EXPECT_FALSE(UIEndOfRunScreen::RateAppProcessViewed());
    Advance(0.3);
    question()->OnConfirmButtonClicked();
    Step(20);
    EXPECT_FALSE(question());
    EXPECT_THAT(m_services.told, testing::Contains("support conversation"));
    EXPECT_TRUE(UIEndOfRunScreen::RateAppProcessViewed());
    EXPECT_EQ(m_manager->TopScreen()->Name(), "HudScreen");

    // The three stages are still completed, so only the stored mark keeps the question away this
    // time.
    ok();
    EXPECT_FALSE(question()) << "asked once for good";
    EXPECT_EQ(m_manager->TopScreen()->Name(), "HudScreen");
}

TEST_F(EndOfRunScreenTest, APostedRunUploadsItsGhostToTheAddressTheServerGave) {
    LoopbackServer server;
    std::string uploaded;
    std::string fileName;
    // Keeps the content and name of the uploaded form file, so the test can compare them with the
    // ghost that was sent.
    server->Post("/ghost", [&](const httplib::Request& request, httplib::Response& response) {
        if (request.has_file("file")) {
            uploaded = request.get_file_value("file").content;
            fileName = request.get_file_value("file").filename;
        }
        response.set_content("{}", "application/json");
    });
    server.Start();
    auto backend = std::make_unique<TableBackend>();
    TableBackend& calls = *backend;
    // The reply to FinishRace decides where the ghosts go. One address leads to the local server,
    // the other has a file scheme that must be refused.
    calls.answers["FinishRace"] =
        ValueMap{{"uploadUrl", Value(server.Url("/ghost"))}, {"eliteUploadUrl", Value(std::string("file:///etc/x"))}};
    WexelBackend::Get()->Init(std::move(backend));
    m_race.distance = 1200.0f;
    m_race.time = 33.0f;
    // Show is not used here, because the upload takes an unknown number of steps. StepUntil waits
    // for the file itself.
    m_manager->SwitchTo("EndOfRunScreen", Player::CauseOfDeath::Exploded);
    ASSERT_TRUE(StepUntil([&] { return !uploaded.empty(); }));
    ASSERT_FALSE(calls.calls.empty());
    const ValueMap& payload = calls.calls.front().data;
    EXPECT_EQ(calls.calls.front().name, "FinishRace");
    EXPECT_EQ(payload.Find("track")->AsText(), "TestHills");
    EXPECT_EQ(payload.Find("distanceCovered")->AsInt(), 1200);
    EXPECT_EQ(payload.Find("vehicleId")->AsInt(), 1);
    // The length is given because the data holds a zero byte, at which a plain string literal
    // would end.
    EXPECT_EQ(uploaded, std::string("\x07\x00\x2a", 3));
    EXPECT_EQ(fileName, "file.dat");
    // The refusal of the second address may come after the first upload, so a few more steps pass
    // before the log is read.
    Step(5);
    EXPECT_EQ(Logged("Unable to submit elite ghost: not an http(s) address"), 1) << "a reply names no file or route";
}

TEST_F(EndOfRunScreenTest, AnAfterRaceInterstitialIsCountedForThePlayer) {
    m_services.interstitials = true;
    // After a single run no lesson is due, so nothing but the advert follows the button.
    m_race.stage->SetRuns(1);
    Show(Player::CauseOfDeath::Fell);
    const Ref<UI::Button> button = m_manager->GetScreenCollection()
                                       ->FindScreen("EndOfRunScreen")
                                       ->Owner()
                                       .FindChild("Continue")
                                       ->Find<UI::Button>();
    ASSERT_TRUE(button->IsUsable());
    button->Press();
    Step(5);
    // The count rises while the advert is still open, since nothing here has closed it.
    EXPECT_EQ(AnalyticsCollector::NumInterstitialsSeen(), 1);
}

TEST_F(EndOfRunScreenTest, TheResultsWaitForTheAdvertToCloseAndThenTellOfTheShopOnce) {
    m_services.interstitials = true;
    m_race.stage->SetRuns(1);
    // The first advert closes normally and the shop message follows. The second ends with an error
    // and brings no message, yet the player must still get away from the results.
    const struct {
        bool closes;
        bool message;
    } runs[] = {{true, true}, {false, false}};
    for (const auto& run : runs) {
        Show(Player::CauseOfDeath::Fell);
        // Held so that the same screen can be asked again after it has left the top of the stack.
        const Ref<UIEndOfRunScreen> results = m_manager->TopScreen().As<UIEndOfRunScreen>();
        ASSERT_TRUE(results);
        m_manager->GetScreenCollection()
            ->FindScreen("EndOfRunScreen")
            ->Owner()
            .FindChild("Continue")
            ->Find<UI::Button>()
            ->Press();
        Step(5);
        // Until the advert reports back, the results stay on top and nothing may move the player
        // on.
        EXPECT_TRUE(results->IsAwaitingAdvert()) << "the advert is still showing";
        EXPECT_EQ(m_manager->TopScreen().As<UIEndOfRunScreen>(), results);
        if (run.closes) {
            WexelAds::RaiseInterstitialClosed();
        } else {
            // An error has to end the wait just as closing does, or the player would be stuck on
            // the results.
            WexelAds::RaiseErrorOccured(WexelAds::ShowAdResult::AdProviderError, {});
        }
        Step(5);
        EXPECT_FALSE(results->IsAwaitingAdvert());
        EXPECT_EQ(m_manager->IsPopupShowing(), run.message);
        if (run.message) {
            ASSERT_TRUE(m_manager->TopPopup());
            EXPECT_EQ(m_manager->TopPopup()->Owner().Name(), "AdsMessagePopup");
            // The message stands between the results and the start line, so it must be closed
            // before the check that the results are gone.
            m_manager->TopPopup()->ClosePopup();
            Step(30);
        }
        EXPECT_FALSE(m_manager->TopScreen().As<UIEndOfRunScreen>()) << "the player is back at the start line";
        // Puts both rounds on the same footing: the next Show again replaces the HUD.
        m_manager->SwitchTo("HudScreen");
        Step(30);
    }
}

TEST_F(EndOfRunScreenTest, ADesertRunLostShortOfTheFinishOffersTheMonsterOnceTheCountdownsRunOut) {
    LocalStoreDouble store;
    const Ref<SceneObject> game = Spawn(R"({"Products": {"products": [
        {"productType": "k_eOther", "isBundle": true, "bundlePremium": 40,
         "wexelStoreProduct": {"sProductIdentifier": "special_offer_monsterrod", "sGameItem": "MonsterRod"}}]}})");
    // The products need these steps to set themselves up. The test's store is attached afterwards,
    // so that it replaces the one they bring.
    Step(2);
    const Ref<Products> products = game->Find<Products>();
    ASSERT_TRUE(products);
    WexelStoreAccess::Attach(&store); // the table brings the game's own store, which has no products here
    // Two countdowns guard an offer: one shared by all products, and one for each product. The
    // product's own is already at 0, so only the shared one holds the offer back, for one more
    // run.
    products->SetNumRacesUntilNextUpsell(1);
    products->AllProducts()[0].SetNumRacesUntilNextUpsell(0);
    // The offer depends on the stage, so the raced one takes a desert name in place of its own.
    m_race.stage->m_name = "Desert1";
    m_race.stage->SetRuns(1);
    const auto runAndContinue = [&] {
        Show(Player::CauseOfDeath::Fell);
        const Ref<UI::Button> button = m_manager->GetScreenCollection()
                                           ->FindScreen("EndOfRunScreen")
                                           ->Owner()
                                           .FindChild("Continue")
                                           ->Find<UI::Button>();
        // Waits for the button itself instead of a fixed number of steps, so the press cannot come
        // before the animation has made it usable.
        ASSERT_TRUE(StepUntil([&] { return button->IsUsable(); }));
        button->Press();
        Step(20);
    };
    // This run takes the shared countdown from 1 to 0 without an offer. The next one finds both at
    // 0 and opens the popup.
    runAndContinue();
    EXPECT_FALSE(m_manager->TopPopup()) << "the run between any two offers still had one to go";
    EXPECT_EQ(products->NumRacesUntilNextUpsell(), 0);
    runAndContinue();
    EXPECT_TRUE(products->AllProducts()[0].IsReadyForUpsell());
    ASSERT_TRUE(m_manager->TopPopup());
    EXPECT_EQ(m_manager->TopPopup()->Name(), "UpsellPopup");
}

} // namespace
} // namespace Axle
