/*
 * Checks the player statistics and the analytics events built from them. Counters are read back
 * through the collector, often after a restart so that the value must have come from stats.dat,
 * while events are read from the journal of calls to the product analytics service. Tests that
 * inspect events start the analytics hub first. Some call the collector directly, others raise the
 * race, truck, advert or sign-in announcements it listens to.
 */
#include "Code/Game/AnalyticsCollector.h"

#include "Code/Game/Core/Currency.h"
#include "Code/Game/GameAnalytics.h"
#include "Code/Game/Level/LevelServices.h"
#include "Code/Game/Truck/TruckServices.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Settings.h"
#include "Plugins/WexelAds/WexelAds.h"
#include "Plugins/WexelCore/Prefs.h"
#include "Plugins/WexelSocial/WexelSocial.h"
#include "Tests/Support/ServiceJournal.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class AnalyticsCollectorTest : public WorldTest {
protected:
    // Tests that drop the result call this so that the collector is fetched in the current world
    // before its counters or announcements are used.
    static AnalyticsCollector& Collector() { return *WexelSingleton<AnalyticsCollector>::Get(); }
    // A missing file reads as empty text, so comparing before and after also works when nothing
    // has been saved yet.
    std::string StatsFile() const { return Files::ReadText(DataFolder() / "stats.dat").value_or(""); }
    /// The properties of the product analytics events of that name, oldest first.
    static std::vector<ValueMap> Sent(std::string_view event) {
        std::vector<ValueMap> sent;
        for (const ValueMap& call : ServiceJournal("productanalytics", "logEvent")) {
            if (call.Find("event")->AsText() == event) {
                const Value* properties = call.Find("properties");
                // An event sent without properties still adds an empty map, so the size of the
                // result stays the number of events.
                sent.push_back(properties ? properties->AsMap() : ValueMap{});
            }
        }
        return sent;
    }
    // Keeps the map's own iteration order, on which the test of the key order depends.
    static std::vector<std::string> Keys(const ValueMap& properties) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : properties) {
            keys.push_back(key);
        }
        return keys;
    }
};

TEST_F(AnalyticsCollectorTest, StartsAreCountedPerLaunchAndDaysPerDayAcrossRestarts) {
    Settings::Set("clock.utc", "2026-03-10T12:00:00Z");
    RestartAfterKill();
    Collector();
    EXPECT_EQ(AnalyticsCollector::NumSessions(), 1);
    EXPECT_EQ(AnalyticsCollector::GetIntStat("DaysBooted", 0), 1);
    const int today = AnalyticsCollector::Today();
    EXPECT_EQ(AnalyticsCollector::GetIntStat("InstallDate", 0), today);
    Restart();
    Collector();
    EXPECT_EQ(AnalyticsCollector::NumSessions(), 2);
    EXPECT_EQ(AnalyticsCollector::GetIntStat("DaysBooted", 0), 1);
    // Only 20 hours after the first start, but on the next date: days are counted by calendar day,
    // not by 24 hours elapsed. The install date stays that of the first start.
    Settings::Set("clock.utc", "2026-03-11T08:00:00Z");
    Restart();
    Collector();
    EXPECT_EQ(AnalyticsCollector::NumSessions(), 3);
    EXPECT_EQ(AnalyticsCollector::GetIntStat("DaysBooted", 0), 2);
    EXPECT_EQ(AnalyticsCollector::GetIntStat("InstallDate", 0), today);
}

TEST_F(AnalyticsCollectorTest, ARaceWritesNoCountersUntilItsRunIsReported) {
    Collector();
    const std::string before = StatsFile();
    Collector().TrackStarted();
    // The last number is the change and the one before it the new balance: 50 is what the earned
    // counter shows below, not 150.
    Collector().OnCurrencyBalanceChanged("TankCoins", 150, 50);
    Collector().OnCurrencyBalanceChanged("Premium", 10, 0);
    // Ten frames give a pending save the chance to run, so an unchanged file shows that the race
    // holds it back.
    Step(10);
    EXPECT_EQ(StatsFile(), before);
    Collector().RaceFinished(Player::CauseOfDeath::Fell, false, 0, false);
    Restart();
    EXPECT_EQ(AnalyticsCollector::GetIntStat("SoftCurrencyEarntTankCoins", 0), 50);
    // The fallback is -1, so reading 0 proves that the counter was stored and not merely absent.
    EXPECT_EQ(AnalyticsCollector::GetIntStat("HardCurrencySpent", -1), 0);
    EXPECT_EQ(AnalyticsCollector::GetIntStat("RunsToday", 0), 1);
    EXPECT_EQ(AnalyticsCollector::NumRunsComplete(), 1);
}

TEST_F(AnalyticsCollectorTest, AQuitRaceLetsItsCountersGoToTheFile) {
    Collector();
    // The first pair of parentheses fetches the announcement, the second raises it.
    LevelServices::RaceStarted()();
    LevelServices::ProfileSavesHeld()(true);
    const std::string during = StatsFile();
    Collector().InterstitialShown();
    EXPECT_EQ(StatsFile(), during);
    // Releasing the hold must write the counters out, since the kill that follows leaves the next
    // start with just what is in the file.
    LevelServices::ProfileSavesHeld()(false);
    RestartAfterKill();
    EXPECT_EQ(AnalyticsCollector::NumInterstitialsSeen(), 1);
    EXPECT_EQ(AnalyticsCollector::GetIntStat("RunsToday", 0), 1);
}

TEST_F(AnalyticsCollectorTest, GameTimeKeepsGrowingAfterDaysOfPlay) {
    // At 2^20 s a float's step is 0.125 s, larger than a frame: a float sum would stand still.
    Prefs seeded("stats", false);
    // Seeded and saved before the collector is first fetched, so that it starts from this total.
    seeded.SetFloat("GameTime", 1048576.0f);
    seeded.Save(true);
    Collector();
    Step(1);
    const float start = AnalyticsCollector::TotalGameTime();
    Advance(2.0);
    // The total is still answered as a float, in steps of 0.125 s at this size, so the difference
    // can miss 2 s by about a step.
    EXPECT_NEAR(AnalyticsCollector::TotalGameTime() - start, 2.0f, 0.2f);
}

TEST_F(AnalyticsCollectorTest, ReportedRunsCarryTheirLeaderboardOutcome) {
    GameAnalytics::StartAnalyticsHub("player-1", {});
    Collector().TrackStarted();
    // A restart reports "Restart" in both fields, whatever friends count and win flag come with
    // it.
    Collector().RaceFinished(Player::CauseOfDeath::Restart, true, 3, true);
    Collector().TrackStarted();
    // With a result but no friends beaten the fields read "0" and "None"; the next run, without a
    // result, reads "FAIL" twice.
    Collector().RaceFinished(Player::CauseOfDeath::Fell, true, 0, false);
    Collector().TrackStarted();
    Collector().RaceFinished(Player::CauseOfDeath::Exploded, false, 0, false);

    const std::vector<ValueMap> runs = Sent("Race.Finished");
    ASSERT_EQ(runs.size(), 3u);
    const auto outcome = [](const ValueMap& run) {
        return std::pair{run.Find("LeaderboardFriends")->AsText(), run.Find("LeaderboardWinner")->AsText()};
    };
    EXPECT_EQ(outcome(runs[0]), (std::pair<std::string, std::string>{"Restart", "Restart"}));
    EXPECT_EQ(outcome(runs[1]), (std::pair<std::string, std::string>{"0", "None"}));
    EXPECT_EQ(outcome(runs[2]), (std::pair<std::string, std::string>{"FAIL", "FAIL"}));
    EXPECT_EQ(runs[2].Find("CauseOfDeath")->AsText(), "Exploded");
    // No ghost was beaten in the three runs, so the third one reports 3.
    EXPECT_EQ(runs[2].Find("RunsSinceLastGhost")->AsText(), "3");
    EXPECT_EQ(runs[0].Find("NumSessions")->AsText(), "1");
    EXPECT_EQ(runs[0].Find("BeatGhost")->AsText(), "NA");
    EXPECT_EQ(AnalyticsCollector::NumRunsComplete(), 3);
}

TEST_F(AnalyticsCollectorTest, PromotionEventsListTheirKeysInOrder) {
    GameAnalytics::StartAnalyticsHub("player-1", {});
    Collector().XPromoPopupOpened("42", "Other Game", "InterstitialCurrencyReward", "Video", false);
    const std::vector<ValueMap> pushed = Sent("promoButtonPushed");
    ASSERT_EQ(pushed.size(), 1u);
    // The event's own five keys come first, followed by the block of session and ordering keys.
    EXPECT_EQ(Keys(pushed[0]), (std::vector<std::string>{"Rewarded", "Title", "Intent", "AssetType", "Id",
                                                         "NumSessions", "GameTime", "session_id", "event_order"}));
    EXPECT_EQ(pushed[0].Find("Intent")->AsText(), "InterstitialCurrencyReward");
    EXPECT_EQ(pushed[0].Find("Rewarded")->AsText(), "FALSE");
}

TEST_F(AnalyticsCollectorTest, OnlyTheFirstStageUnlockIsAnEngagement) {
    GameAnalytics::StartAnalyticsHub("player-1", {});
    Collector().StageUnlock("City1", false);
    // The flag marks a bought stage, reported as "Purchased". This second unlock sends its own
    // event but no further engagement.
    Collector().StageUnlock("City2", true);
    EXPECT_EQ(Sent("Track.Unlock").size(), 2u);
    EXPECT_EQ(Sent("Engaged").size(), 1u);
    EXPECT_EQ(Sent("Track.Unlock")[1].Find("Acquired")->AsText(), "Purchased");
    EXPECT_EQ(Logged("Sending engaged event to MAT/Singular..."), 1);
}

TEST_F(AnalyticsCollectorTest, RestoredOrUnknownPurchasesAreNotReported) {
    GameAnalytics::StartAnalyticsHub("player-1", {});
    // The flag false stands for a restored purchase, which leaves even the product's own counter
    // alone.
    Collector().OnPurchaseComplete("premium_pack_1", false);
    EXPECT_EQ(AnalyticsCollector::GetIntStat("NumPurchased_premium_pack_1", 0), 0);
    Collector().OnPurchaseComplete("premium_pack_1", true);
    EXPECT_EQ(AnalyticsCollector::GetIntStat("NumPurchased_premium_pack_1", 0), 1);
    // The new purchase raised the product's counter, yet with no known product behind the name the
    // overall count and the event are left out.
    EXPECT_EQ(AnalyticsCollector::NumPurchases(), 0);
    EXPECT_TRUE(Sent("Store.PurchaseComplete").empty());
}

TEST_F(AnalyticsCollectorTest, TheRaceAndTheTrucksReachItThroughTheirAnnouncements) {
    GameAnalytics::StartAnalyticsHub("player-1", {});
    Collector();
    LevelServices::RaceStarted()();
    // Abandoning a race also goes out as Race.Finished, with the cause passed here.
    LevelServices::RaceAbandoned()(Player::CauseOfDeath::Restart);
    TruckServices::UpgradePurchased()("Engine 3", "Tank");
    TruckServices::TruckUnlocked()("Tank", true);
    // Called directly, unlike the announcements above; the amount of 120 goes to the counter named
    // after its currency.
    Collector().CurrencySpent("Upgrade", "Engine", 0, 0, Currency::Amount("TankCoins", 120));

    EXPECT_EQ(Collector().RunsThisSession(), 1);
    EXPECT_EQ(Sent("Race.Finished").at(0).Find("CauseOfDeath")->AsText(), "Restart");
    EXPECT_EQ(Sent("Upgrade.Purchase").at(0).Find("UpgradePurchased")->AsText(), "Engine 3");
    EXPECT_EQ(Sent("Car.Unlock").at(0).Find("Acquired")->AsText(), "Purchased");
    EXPECT_EQ(Sent("SpendCurrency").size(), 1u);
    EXPECT_EQ(AnalyticsCollector::GetIntStat("CurrencySpentTankCoins", 0), 120);
    EXPECT_EQ(AnalyticsCollector::GetIntStat("PerRecordUpgrades", 0), 1);
}

TEST_F(AnalyticsCollectorTest, RewardedAdvertsAndSignInsReachItFromTheirFacades) {
    GameAnalytics::StartAnalyticsHub("player-1", {});
    Collector();
    WexelAds::RaiseIncentivePerformed("Coins", 250);
    // Still counts as a watched video, but the event then carries no Reward key.
    WexelAds::RaiseIncentivePerformed("", 0);
    const Ref<WexelSocial> social = WexelSingleton<WexelSocial>::Get();
    // The first three providers each have an event name of their own; the fourth checks that
    // others are passed over.
    for (const char* provider : {"GooglePlayGames", "AppleSignIn", "AppleGameCenter", "Facebook"}) {
        social->NetworkLoginSuccess(provider);
    }

    const std::vector<ValueMap> watched = Sent("VideoWatched");
    ASSERT_EQ(watched.size(), 2u);
    EXPECT_EQ(watched[0].Find("Reward")->AsText(), "Coins");
    EXPECT_EQ(watched[0].Find("Quantity")->AsText(), "250");
    EXPECT_FALSE(watched[1].Find("Reward")) << "an empty reward sends the basic block alone";
    EXPECT_EQ(Sent("LogIn.GPGS").size(), 1u);
    EXPECT_EQ(Sent("LogIn.Apple").size(), 1u);
    EXPECT_EQ(Sent("LogIn.GameCenter").size(), 1u);
    EXPECT_TRUE(Sent("LogIn.FaceBook").empty()) << "other providers send nothing";
}

TEST_F(AnalyticsCollectorTest, CounterTextsTakeTheirFixedShapes) {
    // 3725.5 s is 0 days, 1 hour, 2 minutes, 5 seconds and 50 hundredths, the five places in
    // order.
    EXPECT_EQ(AnalyticsCollector::MakeTimeString(3725.5f, "{0} {1} {2} {3} {4}"), "0 1 2 5 50");
    // 90061 s is 86400 + 3600 + 60 + 1, so days, hours and minutes are all 1; the format leaves
    // out the seconds.
    EXPECT_EQ(AnalyticsCollector::MakeTimeString(90061.0f, "{0}:{1:00}:{2:00}"), "1:01:01");
    EXPECT_EQ(AnalyticsCollector::MakeRacesRecord("Races"), "WR:0-DY:0-EX:0-LR:0-PT:0-SD:0-JP:0");
}

} // namespace
} // namespace Axle
