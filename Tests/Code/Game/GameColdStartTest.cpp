/*
 * Loads the real main scene and plays through the first moments of the game. Most tests wait until
 * the game exists and its start screens are pushed, then deal with the popups that follow and go
 * on to their own subject: ghosts, opponents' popups, notifications or the results screen. Stored
 * preferences and settings steer the start, so they have to be written before the frames that read
 * them. The screen manager is the shared state that most checks look at.
 */
#include "Code/Game/GameSettings.h"
#include "Code/Game/Level/Level.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Level/StageServices.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/ReplayManager.h"
#include "Code/Game/UI/PopupBase.h"
#include "Code/Game/UI/ScreenBase.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Base/Settings.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Preferences.h"
#include "Engine/Scene/Time.h"
#include "Engine/Scene/World.h"
#include "Platform/Notifications/LocalNotifications.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Tests/Code/Game/GameFixture.h"

#include <chrono>

namespace Axle {
namespace {

// The names are copied in stack order, though the callers ask just for certain names to be
// present, so further screens on the stack do no harm.
std::vector<std::string> StackNames() {
    std::vector<std::string> names;
    for (const Ref<ScreenBase>& screen : ScreenManager::Instance()->Stack()) {
        names.push_back(screen->Name());
    }
    return names;
}

/// The main scene as the program starts it.
class ColdStartTest : public GameTest {
protected:
    // The base class is built first, so the console is forced on and the store exists before the
    // scene loads. The game object may still be missing when a test body begins, which is why the
    // waits ask Game::Exists() before Game::Get().
    ColdStartTest() { World::LoadSceneNow("Main"); }

    bool TopPopupIs(std::string_view name) const {
        const Ref<PopupBase> popup = ScreenManager::Instance()->TopPopup();
        // With no popup open the pointer is null and the answer is false, so this can be polled
        // from the first frame on.
        return popup && popup->Name() == name;
    }
};

TEST_F(ColdStartTest, TheFirstScreensWaitForTheLevelThenTheTermsAndTheAdvertsQuestionFollow) {
    ASSERT_TRUE(StepUntil([] { return Game::Exists() && Game::Get()->StartScreensPushed(); }, 20.0));
    EXPECT_TRUE(Game::Level()) << "the screens are pushed only once the level stands";
    EXPECT_THAT(StackNames(), testing::IsSupersetOf({"ParentScreen", "HudScreen"}));
    EXPECT_EQ(Game::Get()->PreviousScreen, "HudScreen");
    Step();
    EXPECT_EQ(Time::Scale(), 1.0f);
    // The default passed in is false, so true means that the key was really stored.
    EXPECT_TRUE(WexelPlayerPrefs::GetBool("ShowAgeGateKey", false, true)) << "no remote age gate: marked done";
    EXPECT_FALSE(Game::Player()->IsFirstTimeUser());

    ASSERT_TRUE(StepUntil([this] { return TopPopupIs("TermsOfServicePopup"); }));
    // Three more frames give the adverts question a chance to push in early, which it must not do.
    Step(3);
    EXPECT_TRUE(TopPopupIs("TermsOfServicePopup")) << "the adverts question waits for the popup above it";
    // The acceptance is recorded before the popup closes; closing it is what clears the way for
    // the adverts question.
    Game::Get()->AcceptTermsOfService();
    ScreenManager::Instance()->ClosePopup(*ScreenManager::Instance()->TopPopup());
    ASSERT_TRUE(StepUntil([this] { return TopPopupIs("TargetedAdsPopup"); }));
    EXPECT_EQ(Logged("Localisation: no text for"), 0) << "the popups show their texts, never look them up again";
}

/// The main scene started while the app analytics dependency check never answers.
class SilentCheckColdStartTest : public GameTest {
protected:
    SilentCheckColdStartTest() {
        // The setting must come before the scene loads, because the dependency check begins as the
        // scene starts.
        Settings::Set("appAnalytics.dependencies", "Never");
        World::LoadSceneNow("Main");
    }
};

TEST_F(SilentCheckColdStartTest, AGameStartedByTheTimeOutStillReachesItsFirstScreens) {
    // By the time the watch starts the game, the screens have long loaded: the level is still on its way.
    ASSERT_TRUE(StepUntil([] { return Game::Exists() && Game::Get()->StartScreensPushed(); }, 30.0));
    EXPECT_TRUE(Game::Level());
    EXPECT_THAT(StackNames(), testing::IsSupersetOf({"ParentScreen", "HudScreen"}));
    Step();
    EXPECT_EQ(Time::Scale(), 1.0f) << "unpaused";
}

TEST_F(ColdStartTest, TheBuiltInGhostsRaceUnderTheirNames) {
    ASSERT_TRUE(StepUntil([] { return Game::Exists() && Game::Get()->StartScreensPushed(); }, 20.0));
    ReplayManager::TrackReplays& replays = Game::ReplayManager()->GetTrackReplaysForTrack("Darodizud");
    const std::vector<std::string> keys = Game::GhostNames();
    // The loop below uses one index for both the keys and the replays, so the count is asserted
    // first.
    ASSERT_EQ(keys.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const ReplayDescription* ghost = replays.GetReplayDescription(
            Game::StageLibrary()->FindStageByName("Darodizud")->m_version, ReplayType::Wexel, i);
        ASSERT_TRUE(ghost) << i;
        EXPECT_EQ(ghost->displayName(), WexelCore::Localise(keys[static_cast<std::size_t>(i)])) << i;
        // A missing text that fell back to its key would satisfy the comparison above, so this
        // rules it out.
        EXPECT_NE(ghost->displayName(), keys[static_cast<std::size_t>(i)]) << "a text, not its key";
    }
}

TEST_F(ColdStartTest, AcceptedTermsAndAnAnsweredAdvertsQuestionAreNotAskedAgain) {
    // Both answers are stored before the first frame is stepped, as they would be after an earlier
    // session.
    WexelPlayerPrefs::SetInt("TermsOfServiceAcceptanceKey", 1, true);
    Preferences::SetInt(Game::k_gdprShownKey, 1);
    ASSERT_TRUE(StepUntil([] { return Game::Exists() && Game::Get()->StartScreensPushed(); }, 20.0));
    // Ten frames pass so that a popup that was wrongly queued would have time to open.
    Step(10);
    EXPECT_FALSE(ScreenManager::Instance()->IsPopupShowing());
}

TEST_F(ColdStartTest, TheEliteOpponentsAndTheRecordingOpenTheirPopupsInTheMenus) {
    ASSERT_TRUE(StepUntil([] { return Game::Exists() && Game::Get()->StartScreensPushed(); }, 20.0));
    ScreenManager& screens = *ScreenManager::Instance();
    // Closing one popup may let the next one open, so a frame runs after each close and the loop
    // asks again until none is left.
    while (screens.IsPopupShowing()) {
        screens.ClosePopup(*screens.TopPopup());
        Step();
    }
    StageServices::IPopups* popups = StageServices::Popups();
    ASSERT_TRUE(popups);
    bool cancelled = false;
    popups->OpenNotEnoughPremium("~You need", 40, 40, {}, [&] { cancelled = true; }, "BUTTON_BUY");
    Step();
    EXPECT_TRUE(TopPopupIs("NotenoughPopupPremium"));
    EXPECT_FALSE(cancelled) << "the player answers";
    // This popup is closed before the next is asked for, so the name on top afterwards belongs to
    // the second request.
    screens.ClosePopup(*screens.TopPopup());
    Step();
    popups->OpenConfirmation("~Sorry", "~No connection", {});
    Step();
    EXPECT_TRUE(TopPopupIs("ConfirmationPopup"));
}

TEST_F(ColdStartTest, LeavingTheGameSchedulesTheNextGiftsNotification) {
    ASSERT_TRUE(StepUntil([] { return Game::Exists() && Game::Get()->StartScreensPushed(); }, 20.0));
    // The permission arrives some frames after the start, and the notification depends on it, so
    // the test waits before pausing.
    ASSERT_TRUE(StepUntil([] { return Game::Settings()->EnableNotifications(); })) << "the permission is granted";
    Application::SetPaused(true);
    Application::SetPaused(false);
    const std::vector<LocalNotifications::Delivered> scheduled = LocalNotifications::Scheduled();
    // The list is read after the game has resumed, and one pause with its resume must leave
    // exactly one entry.
    ASSERT_EQ(scheduled.size(), 1U);
    const LocalNotifications::Delivered& gift = scheduled.front();
    EXPECT_EQ(gift.notification.title, "Your gift is ready!");
    // Fire times are in seconds since the clock's epoch, so the wall clock is converted to the
    // same unit, with its fraction kept.
    const double now = std::chrono::duration<double>(Time::WallClock().time_since_epoch()).count();
    EXPECT_GT(gift.notification.fireTime, now + 60.0) << "when the first gift is ready, minutes from now";
}

TEST_F(ColdStartTest, AFinishReachedWithTheDeveloperPanelOpenStillShowsTheResults) {
    ASSERT_TRUE(StepUntil([] { return Game::Exists() && Game::Get()->StartScreensPushed(); }, 20.0));
    ScreenManager& screens = *ScreenManager::Instance();
    while (screens.IsPopupShowing()) {
        screens.ClosePopup(*screens.TopPopup());
        Step();
    }
    ASSERT_TRUE(DebugPanel::Exists());
    DebugPanel::Get()->SetEnabled(true);
    Step();
    DebugPanel::Get()->PressOpenClose();
    // Without this assert the test could pass with the panel shut and prove nothing about it.
    ASSERT_TRUE(DebugPanel::IsOpen());
    Level& level = *Game::Level();
    level.StartRace();
    // The top screen is checked for null first, since the stack may have none while screens
    // change.
    const auto showsResults = [&] { return screens.TopScreen() && screens.TopScreen()->Name() == "EndOfRunScreen"; };
    // The panel's jump to the next section, pressed until the truck is past the finish line.
    for (int i = 0; i < 200 && !showsResults(); ++i) {
        // Each jump is followed by a frame so that the level can react. The limit of 200 stops the
        // loop if the finish is never reached, and the assert after it then fails.
        level.MovePlayer(1);
        Step();
    }
    ASSERT_TRUE(showsResults());
    EXPECT_TRUE(screens.TopScreen()->Owner().IsActive()) << "the panel holds the menus' input, not the menus";
    DebugPanel::Close();
    // The results must also survive the panel closing, when the input it held is given back.
    Step(5);
    EXPECT_TRUE(screens.TopScreen()->Owner().IsActive());
}

} // namespace
} // namespace Axle
