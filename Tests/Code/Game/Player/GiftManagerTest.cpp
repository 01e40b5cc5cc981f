/*
 * Drives a GiftManager through its waits, awards and saved values under the test clock. Start
 * loads the saved state and runs one frame; each test then moves the index or timer and reads the
 * result from the manager, the player prefs and the two event records of the fixture, buttonEvents
 * and credits. Several tests clear buttonEvents after Start, because a first run already routes
 * events of its own.
 */
#include "Engine/Base/Base64.h"
#include "Engine/Base/Settings.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Tests/Code/Game/Player/GiftTestFixture.h"

namespace Axle {
namespace {

TEST_F(GiftTest, AFirstRunStartsTheFirstGiftsWait) {
    Start(ListOf({600, 60}));
    EXPECT_EQ(SavedIndex(), 0);
    EXPECT_NEAR(Wait(), 600.0, 1.0);
    EXPECT_THAT(buttonEvents, testing::ElementsAre(false, false));
}

TEST_F(GiftTest, TheRemoteMultiplierScalesTheWaitInWholeSeconds) {
    Settings::Set("remote.GiftTimeMultiplier", "0.5");
    int served = 0;
    WexelAnalytics::RemoteConfig().Initialize([&] { ++served; });
    // The remote values arrive some frames later, so the test waits for them; otherwise the 1.0
    // below could just mean that nothing had been served yet.
    ASSERT_TRUE(StepUntil([&] { return served == 1; }, 1.0));
    GiftManager& gifts = Start(ListOf({301}));
    EXPECT_EQ(gifts.GiftTimeMultiplier(), 1.0f) << "until the A/B values are applied";
    gifts.ApplyLatestABTestData();
    EXPECT_EQ(gifts.GiftTimeMultiplier(), 0.5f);
    // 301 s times 0.5 is 150.5 s, cut to 150. Starting from x.6 s, an uncut wait would end at
    // x+151.1, in a later second than x+150.6, so the comparison can tell the two apart.
    Advance(0.6); // past the half second, where 150.5 s would round the saved second up
    gifts.ResetGiftTimer();
    // Kept to the second, as the saved text has it.
    EXPECT_EQ(gifts.GiftTimer(), DateTime::Parse((Now() + TimeSpan::FromSeconds(150)).Text()));
}

TEST_F(GiftTest, AfterTheLastGiftTheCycleGoesBackToTheFifteenth) {
    GiftManager& gifts = Start(ListOf(std::vector<std::int32_t>(20, 60)));
    // With 20 gifts the last index is 19, which leads to 14. The step from 13 reaches 14 by plain
    // counting, and the steps from 14 and 15 show that the cycle moves on from there.
    const struct {
        int from;
        int to;
    } k_steps[] = {{19, 14}, {13, 14}, {14, 15}, {15, 16}};
    for (const auto& step : k_steps) {
        gifts.StartGiftFromIndex(step.from);
        gifts.StartNextGiftTimer();
        EXPECT_EQ(gifts.GiftIndex(), step.to) << "from " << step.from;
        EXPECT_EQ(SavedIndex(), step.to);
    }
}

TEST_F(GiftTest, ThePreviousGiftOfTheFirstKeepsItUnsavedButRestartsTheWait) {
    GiftManager& gifts = Start(ListOf({600, 60}));
    // The index is deleted so that a save would show up; SavedIndex gives -100 for a missing key.
    WexelPlayerPrefs::DeleteKey("GiftIndex", true);
    // Ten seconds bring the wait down to about 590, so 600 below proves that it was restarted.
    Advance(10.0);
    buttonEvents.clear();
    gifts.StartPreviousGiftTimer();
    EXPECT_EQ(gifts.GiftIndex(), 0);
    EXPECT_EQ(SavedIndex(), -100) << "nothing saved";
    EXPECT_NEAR(Wait(), 600.0, 1.0);
    EXPECT_THAT(buttonEvents, testing::ElementsAre(false, false, false));
}

TEST_F(GiftTest, ACollectionCreditsSoftCoinsThenPremiumAndNamesThem) {
    auto list = ListOf({60});
    list->m_items[0].m_microCurrency = CurrencyAmount("MicroCoins", 250);
    list->m_items[0].m_premiumCurrency = CurrencyAmount("Premium", 5);
    GiftManager& gifts = Start(list);
    // True repeats the last gift awarded in this run, and there is none so far. False awards the
    // current gift and remembers it as the one to repeat.
    gifts.AwardGift(true);
    EXPECT_TRUE(credits.empty()) << "nothing collected yet in this run";
    EXPECT_EQ(gifts.CurrentGiftRewardString(), "");

    gifts.AwardGift(false);
    EXPECT_THAT(credits, testing::ElementsAre("250 MicroCoins", "5 Premium"));
    EXPECT_EQ(wallet->GetBalance("MicroCoins"), 250);
    ASSERT_TRUE(gifts.LastAwardedGift());
    EXPECT_EQ(gifts.LastAwardedGift()->GetRewardString(false), "250 MicroCoins, 5 Premium");
    // The text for display comes from the gift just awarded: "Coins" becomes "[" and "Premium"
    // becomes "]".
    EXPECT_EQ(gifts.CurrentGiftRewardString(), "250 Micro[, 5 ]");
    gifts.AwardGift(true);
    // Two credits for each of the two awards; the premium balance is 5 + 5 = 10.
    EXPECT_EQ(credits.size(), 4u) << "a doubling advert credits the same gift again";
    EXPECT_EQ(wallet->GetBalance("Premium"), 10);
}

TEST_F(GiftTest, ATimerFromTheServerRoutesWhetherTheGiftIsReady) {
    Start(ListOf({600}));
    buttonEvents.clear();
    IPlayerGifts& heartbeat = *manager;
    // A time already past routes true and a time still ahead routes false, one event for each
    // call.
    heartbeat.SetGiftTimer(Now() - TimeSpan::FromSeconds(5));
    heartbeat.SetGiftTimer(Now() + TimeSpan::FromSeconds(5));
    EXPECT_THAT(buttonEvents, testing::ElementsAre(true, false));
    EXPECT_NEAR(Wait(), 5.0, 1.0);
}

TEST_F(GiftTest, WithoutATimerTheWaitIsMinusOneAndRemovingRoutesNothing) {
    GiftManager& gifts = Start(ListOf({600}));
    buttonEvents.clear();
    gifts.SetGiftTimer(std::nullopt);
    // Minus one marks a missing timer. A timer that has run out can also give a negative number,
    // so the sign alone doesn't tell the two apart.
    EXPECT_EQ(gifts.SecondsUntilNextGift(), -1.0);
    EXPECT_FALSE(WexelPlayerPrefs::HasKey("GiftTimer", true));
    EXPECT_TRUE(buttonEvents.empty());
}

TEST_F(GiftTest, ADamagedTimerIsLoggedAndReplacedByAFreshWait) {
    GiftManager& gifts = Start(ListOf({600}));
    // The first text fails at decoding; the second decodes well but holds no date.
    for (const std::string& damaged : {std::string("not base64!"), Base64::Encode(AsBytes("tomorrow-ish"))}) {
        WexelPlayerPrefs::SetString("GiftTimer", damaged, true);
        // Reading is what repairs the timer: a damaged value is logged and a full 600 s wait takes
        // its place, so the caller still gets a time.
        const std::optional<DateTime> timer = gifts.GiftTimer();
        ASSERT_TRUE(timer);
        EXPECT_NEAR((*timer - Now()).TotalSeconds(), 600.0, 1.0);
    }
    EXPECT_EQ(Logged("[GiftManager] - Gift timer string 'tomorrow-ish' is not a valid date time value so may have "
                     "been tampered with."),
              1);
    // The shorter text matches the log lines of both damaged values, while the full line above
    // quotes only the decoded one.
    EXPECT_EQ(Logged("is not a valid date time value"), 2);
}

TEST_F(GiftTest, PastTheEndOfAShortListThereIsNoGiftAndTheButtonIsReadyAtOnce) {
    GiftManager& gifts = Start(ListOf({60, 60, 60}));
    buttonEvents.clear();
    // The index lies beyond a list of three, so there is no gift to wait for or to credit.
    gifts.StartGiftFromIndex(GiftManager::k_cycleIndex);
    EXPECT_EQ(gifts.CurrentGift(), nullptr);
    EXPECT_THAT(buttonEvents, testing::ElementsAre(true, false));
    EXPECT_LE(Wait(), 0.0);
    gifts.AwardGift(false);
    EXPECT_TRUE(credits.empty());
}

TEST_F(GiftTest, WithoutAListTheWaitIsFiveMinutesAndTheIndexStays) {
    GiftManager& gifts = Start(nullptr);
    // With no list there is no next index to move to, but a wait is still started, at the default
    // 300 s.
    gifts.StartNextGiftTimer();
    EXPECT_EQ(gifts.GiftIndex(), 0);
    EXPECT_NEAR(Wait(), 300.0, 1.0);
    gifts.AwardGift(false);
    EXPECT_TRUE(credits.empty());
    EXPECT_EQ(gifts.CurrentGift(), nullptr);
    EXPECT_EQ(gifts.NextGift(), nullptr);
}

TEST_F(GiftTest, TheGiftAndItsReadyTimeSurviveARestart) {
    GiftManager& gifts = Start(ListOf({600, 900, 60}));
    gifts.StartNextGiftTimer();
    const std::optional<DateTime> ready = gifts.GiftTimer();
    Restart();
    buttonEvents.clear();
    // The wallet and handlers must be set up again before Start, or the check for no button events
    // would pass just because nobody listens.
    Listen();
    GiftManager& again = Start(ListOf({600, 900, 60}));
    EXPECT_EQ(again.GiftIndex(), 1);
    EXPECT_EQ(again.GiftTimer(), ready);
    EXPECT_TRUE(buttonEvents.empty()) << "a saved timer is kept, not restarted";
    // The prefs hold the ready time's text in Base64, so decoding gives exactly what Text returns.
    const std::optional<Bytes> stored = Base64::Decode(WexelPlayerPrefs::GetString("GiftTimer", "", true));
    ASSERT_TRUE(stored);
    EXPECT_EQ(AsText(*stored), ready->Text());
}

TEST_F(GiftTest, ClearingForgetsBothSavedValuesButNotTheIndexInMemory) {
    GiftManager& gifts = Start(ListOf({600, 60}));
    gifts.StartNextGiftTimer();
    gifts.ClearFromPrefs();
    EXPECT_FALSE(WexelPlayerPrefs::HasKey("GiftTimer", true));
    EXPECT_FALSE(WexelPlayerPrefs::HasKey("GiftIndex", true));
    // The manager had moved on to gift 1 and stays there until its values are loaded again.
    EXPECT_EQ(gifts.GiftIndex(), 1);
}

} // namespace
} // namespace Axle
