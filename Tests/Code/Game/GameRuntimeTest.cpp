/*
 * The tests drive a running game through its fixture and check the decisions it takes from remote
 * values, saved preferences and the clock. A test first puts its settings in place, then starts
 * the game, and where remote values matter it waits for the log line saying they were applied. A
 * second start within one test goes through a restart that attaches the store again. The profile
 * picture tests collect the answers given to a listener, so they can tell a missing answer from an
 * answer without a picture.
 */
#include "Code/Game/Player/Player.h"
#include "Code/Game/UI/UIServices.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Settings.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Preferences.h"
#include "Engine/Scene/Time.h"
#include "Platform/RegionRules/RegionRules.h"
#include "Plugins/WexelAds/WexelAds.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentManager.h"
#include "Plugins/WexelConsent/Region/RegionStrategies.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Tests/Code/Game/GameFixture.h"

#include <filesystem>

namespace Axle {
namespace {

// This has to match the game's own log text, since counting it is how the tests learn that the
// remote values are in force.
constexpr std::string_view k_remoteApplied = "Game: applying latest AB test data";

class GameRuntimeTest : public GameTest {
protected:
    /// Starts the game and waits until it has applied the remote values.
    Game& StartedWithRemoteValues(const std::string& sceneValues = "") {
        // The count is taken before the start so that a line from an earlier start in the same
        // test cannot end the wait. If one line is already there, the wait ends at the second.
        const int before = Logged(k_remoteApplied);
        Game& game = Started(sceneValues);
        // A fatal ASSERT needs a function returning void, so a timeout here is recorded as a
        // failure and the test still goes on with the game.
        EXPECT_TRUE(StepUntil([this, before] { return Logged(k_remoteApplied) > before; }));
        return game;
    }
    // Attach gets the address of the fixture's own store, and this has to happen after the restart
    // and before the game is started again.
    void RestartWithStore() {
        RestartAfterKill();
        WexelStoreAccess::Attach(&store);
    }
};

// The popup shows while the accepted version is lower than the required one. Accepting stores the
// required version, here 1, so requiring 1 again changes nothing, while requiring 2 gives 1 < 2
// and asks again.
TEST_F(GameRuntimeTest, TheTermsAreAskedForOnlineUntilTheRequiredVersionIsAccepted) {
    Game& game = Started();
    EXPECT_TRUE(game.ShouldShowTermsOfServicePopup()) << "nothing accepted yet: -1 < 1";
    Settings::Set("device.online", "false");
    EXPECT_FALSE(game.ShouldShowTermsOfServicePopup());
    // The device goes back online before the terms are accepted, so the later refusal to show the
    // popup comes from the acceptance and not from the missing connection.
    Settings::Set("device.online", "true");
    game.AcceptTermsOfService();
    EXPECT_EQ(WexelPlayerPrefs::GetInt("TermsOfServiceAcceptanceKey", 0, true), 1);
    EXPECT_FALSE(game.ShouldShowTermsOfServicePopup());
    game.UpdateTermsOfServiceVersion(1);
    EXPECT_FALSE(game.ShouldShowTermsOfServicePopup()) << "the same version asks nothing new";
    game.UpdateTermsOfServiceVersion(2);
    EXPECT_EQ(WexelPlayerPrefs::GetInt("TermsOfServiceVersionKey", 0, true), 2);
    EXPECT_TRUE(game.ShouldShowTermsOfServicePopup());
}

TEST_F(GameRuntimeTest, TheAgeGateShowsOnlyForARemoteVariantUntilItIsDone) {
    Game& plain = Started();
    EXPECT_FALSE(plain.ShouldShowAgeGate(false)) << "index -1 means no age gate, done or not";
    // With true as its argument the gate shows even though no remote variant was set, so the index
    // matters only when false is passed.
    EXPECT_TRUE(plain.ShouldShowAgeGate(true));

    RestartWithStore();
    // The index is set after the restart and before the second start, because the remote values
    // are applied while the game starts.
    Settings::Set("remote.AgeGateIndex", "2");
    Game& gated = StartedWithRemoteValues();
    EXPECT_EQ(gated.AgeGateIndex(), 2);
    EXPECT_TRUE(gated.ShouldShowAgeGate(false));
    gated.SetAgeGateValue();
    EXPECT_FALSE(gated.ShouldShowAgeGate(false));
}

// Races are counted up to the remote threshold: with 3 required, two races are too few and the
// third lets interstitials through. A single recorded purchase then turns them off although the
// race count still qualifies.
TEST_F(GameRuntimeTest, InterstitialsWaitForTheRemoteNumberOfRacesAndNeverShowToAPayingCustomer) {
    Settings::Set("remote.RacesBeforeFirstAd", "3");
    StartedWithRemoteValues();
    Game::IncNumRacesThisSession();
    Game::IncNumRacesThisSession();
    EXPECT_FALSE(Game::ShouldShowInterstitials());
    Game::IncNumRacesThisSession();
    EXPECT_TRUE(Game::ShouldShowInterstitials());
    WexelPlayerPrefs::SetInt("Purchases", 1, true);
    EXPECT_FALSE(Game::ShouldShowInterstitials());
}

TEST_F(GameRuntimeTest, InterstitialsNeverShowToAnAgeRestrictedPlayer) {
    // With no races required, the race count cannot hold an interstitial back, and the age group
    // alone decides each result.
    Settings::Set("remote.RacesBeforeFirstAd", "0");
    StartedWithRemoteValues();
    const Ref<ConsentManager> consent = WexelSingleton<ConsentManager>::Get();
    // The first row names std::pair so that the element type can be deduced, and the other rows
    // convert to it. The rules change on one running game, so each answer has to follow the latest
    // group without a restart.
    for (const auto& [group, shown] : {std::pair{AgeGroup::AgeGroup0, false},
                                       {AgeGroup::AgeGroup1, true},
                                       {AgeGroup::AgeGroup2, true},
                                       {AgeGroup::AgeGroup3, true}}) {
        consent->SetAgeGroupRules(group);
        EXPECT_EQ(Game::ShouldShowInterstitials(), shown) << EnumName(group);
    }
}

TEST_F(GameRuntimeTest, TheBonusIsCollectedOnceBeforeItsEndDate) {
    // A fixed clock keeps the result independent of the day the test runs, as the bonus depends on
    // the date.
    Settings::Set("clock.utc", "2016-05-01T12:00:00Z");
    RestartWithStore();
    Game& game = StartedWithRemoteValues(R"("goldBonus": 100)");
    EXPECT_TRUE(game.CheckBonus());
    EXPECT_EQ(Game::Currency()->GetBalance("Premium"), 100);
    // A saved 0 marks the bonus as collected. The default of 1 makes a key that was never written
    // fail this check.
    EXPECT_EQ(WexelPlayerPrefs::GetInt("StoreEnabled", 1, true), 0);
    EXPECT_FALSE(Game::Player()->IsFirstTimeUser());
    // Emptying the balance shows that the second refusal rests on the saved mark and not on gold
    // the player still holds.
    Game::Currency()->SetBalance("Premium", 0);
    EXPECT_FALSE(game.CheckBonus()) << "collected once";
}

TEST_F(GameRuntimeTest, ASavedCollectedBonusStaysOffWhateverTheRemoteSwitchSays) {
    Settings::Set("clock.utc", "2016-05-01T12:00:00Z");
    Settings::Set("remote.StoreEnabled", "true");
    RestartWithStore();
    // The preferences are created ahead of the game so that the saved 0 is there before start-up.
    // It has to win over the remote switch set to true above.
    WexelPlayerPrefs::Get();
    WexelPlayerPrefs::SetInt("StoreEnabled", 0, true);
    Game& game = StartedWithRemoteValues(R"("goldBonus": 100)");
    EXPECT_FALSE(game.CheckBonus());
}

TEST_F(GameRuntimeTest, AnAppOlderThanTheRemoteMinimumAsksForAnUpgrade) {
    StartedWithRemoteValues();
    EXPECT_EQ(Logged("Update required"), 0) << "this build is at least the default 2.0";
    // The minimum version is read with the remote values, so the second half needs a new start for
    // 99.0 to count.
    RestartWithStore();
    Settings::Set("remote.MinimumAppVersion", "99.0");
    StartedWithRemoteValues();
    EXPECT_GT(Logged("Update required"), 0);
    EXPECT_EQ(Logged("SYSTEM_APP_UPGRADE_REQUIRED"), 0) << "texts, not their keys";
}

TEST_F(GameRuntimeTest, PauseStopsTheGameClockAndUnpauseStartsIt) {
    Started();
    Game::Pause();
    // The time scale is checked a frame after each change, once the game has had a step to carry
    // it out.
    Step();
    EXPECT_EQ(Time::Scale(), 0.0f);
    Game::Unpause();
    Step();
    EXPECT_EQ(Time::Scale(), 1.0f);
}

TEST_F(GameRuntimeTest, ATargetedAdvertsDecisionIsRecordedAndReachesTheAdverts) {
    Game& game = Started();
    game.SaveGDPRDecision(Game::GDPRConsent::Given);
    EXPECT_EQ(WexelAds::Get()->GetGDPRConsent(), WexelAds::GDPRConsent::Given);
    game.SaveGDPRDecision(Game::GDPRConsent::NotGiven);
    EXPECT_EQ(Preferences::GetInt(Game::k_gdprShownKey), 1);
    // The saved state is compared with a plain number, so renumbering the enumerators, which would
    // change the meaning of answers already stored, shows up here.
    EXPECT_EQ(Preferences::GetInt(Game::k_gdprStateKey), 4);
    EXPECT_NE(WexelAds::Get()->GetGDPRConsent(), WexelAds::GDPRConsent::Given) << "the later answer holds";
}

TEST_F(GameRuntimeTest, TheMenusDoNotSellChoiceIsKeptByTheConsentRecords) {
    Started();
    ConsentManager::Get();
    EXPECT_FALSE(UIServices::Services().MustHaveCcpa()) << "no region rules yet: no choice to offer";

    CMPRestrictionsModel rules;
    rules.IsInCCPARegion = true;
    // Stamping the rules with the current time makes them fresh. They are written to storage
    // before Initialize, and no frame passes before the check, so the stored copy has to answer
    // without waiting for the network.
    rules.ServerTime = Time::WallClock();
    Preferences::SetString(RegionRestrictedStrategyPersistentStorage::k_serialisedCMPRestrictionModelKey,
                           rules.ToJson());
    ConsentFlowConfigurationBuilder configuration;
    ConsentManager::Get()->Initialize(
        configuration
            .RegionRestrictionsStrategy(std::make_shared<RegionRestrictedStrategy>(
                std::make_shared<RegionRestrictedStrategyNetworkHandler>(RegionRules::RulesAddress("app"))))
            .Build());
    EXPECT_TRUE(UIServices::Services().MustHaveCcpa()) << "the region's fresh rules ask for the choice";
    UIServices::Services().EnableCCPA(false);
    // The default passed is the opposite of the expected value here and below, so a choice that
    // was never saved cannot pass.
    EXPECT_FALSE(WexelPlayerPrefs::GetBool("CCPAEnabled", true, false));
    UIServices::Services().EnableCCPA(true);
    EXPECT_TRUE(WexelPlayerPrefs::GetBool("CCPAEnabled", false, false));
}

TEST_F(GameRuntimeTest, TheSocialFlagIsDecidedOnceAndASuccessOutlivesALaterFailure) {
    Game& game = Started();
    // The flag is an optional, and this checks that it is empty. A stored false would count as
    // true in this test, which is why the next check compares with std::optional(false).
    EXPECT_FALSE(game.IsSocialEnabled());
    game.OnSocialLoginFail("GooglePlayGames");
    EXPECT_EQ(game.IsSocialEnabled(), std::optional(false));
    game.OnSocialLoginSuccess("GooglePlayGames");
    game.OnSocialLoginFail("GooglePlayGames");
    EXPECT_EQ(WexelPlayerPrefs::GetInt("SocialEnabled", 0, true), 1);
}

TEST_F(GameRuntimeTest, CrossPromotionEventsExistOnlyOnceAdded) {
    Game& game = Started();
    EXPECT_FALSE(game.XPromoEventsReceived());
    game.AddXPromoEvent("Launch");
    // Adding the same event twice counts as one, so the single removal below is enough to make it
    // disappear. That events were received at all stays true after the removal.
    game.AddXPromoEvent("Launch");
    EXPECT_TRUE(game.HasXPromoEvent("Launch"));
    game.RemoveXPromoEvent("Launch");
    EXPECT_FALSE(game.HasXPromoEvent("Launch"));
    EXPECT_TRUE(game.XPromoEventsReceived());
}

// Keeps every picture handed to the listener, null ones included, and counts the calls. The
// listener holds a pointer to the fixture, so it must not be called after the test has ended.
class ProfilePictureTest : public GameTest {
protected:
    std::vector<std::shared_ptr<Texture>> heard;
    int calls = 0;

    std::function<void(std::shared_ptr<Texture>)> Listener() {
        return [this](std::shared_ptr<Texture> picture) {
            ++calls;
            heard.push_back(std::move(picture));
        };
    }
};

TEST_F(ProfilePictureTest, AStalePictureIsCachedButHandedOutOnlyToALaterRequest) {
    Game& game = Started();
    const Path file = game.GetFacebookPicPath("1234");
    // A true result from Write stands for an error, so the assertion stops the test if the file
    // could not be prepared.
    ASSERT_FALSE(Files::Write(file, std::string("not a picture")));
    // File times use their own clock, so the system time of 48 hours ago is converted before it is
    // set.
    std::filesystem::last_write_time(
        file, std::chrono::file_clock::from_sys(std::chrono::system_clock::now() - std::chrono::hours(48)));
    // This first request finds the old file and gets no call at all: after the second request and
    // a frame the count is 1, not 2.
    game.GetFacebookProfilePic("1234", Listener());
    EXPECT_EQ(calls, 0) << "two days old";
    game.GetFacebookProfilePic("1234", Listener());
    Step();
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(heard[0]) << "a damaged file still leaves its small blank picture";
}

TEST_F(ProfilePictureTest, AMissingOrUnsafePictureGetsNoneAndEnds) {
    Game& game = Started();
    game.GetFacebookProfilePic("nobody", Listener());
    game.GetFacebookProfilePic("nobody", Listener());
    for (const char* unsafe : {"../user", "a/b", "a\\b"}) {
        // An empty path is the sign that an id was refused because it contains a path separator.
        EXPECT_EQ(game.GetFacebookPicPath(unsafe), "");
        game.GetFacebookProfilePic(unsafe, Listener());
    }
    // The length is given because a string built from the literal alone would stop at the zero
    // character and become the plain id "a".
    game.GetFacebookProfilePic(std::string("a\0b", 3), Listener());
    Step(3);
    // Two requests for "nobody", three in the loop and one with the zero character make six, of
    // which five are answered. The stale picture test likewise has a first request that stays
    // without a call.
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(std::ranges::all_of(heard, [](const auto& picture) { return !picture; }));
    // The id "../user" must leave no file in the data folder itself.
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "user.png"));
}

} // namespace
} // namespace Axle
