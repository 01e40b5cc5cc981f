/*
 * Tests the currency balances: how they are stored, changed, reported to analytics and raised by
 * completed store packs. Calls go mostly to static methods of WexelCurrency, and two recorders
 * catch the results: one takes the analytics calls, the other the balance events. An in-memory
 * store double stands in for the shop, so that a test can complete a purchase directly. A currency
 * has to be registered with AddCurrency before its balance can be changed by name.
 */
#include "Plugins/WexelStore/WexelCurrency.h"

#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Tests/Plugins/WexelStore/LocalStoreDouble.h"
#include "Tests/Support/WorldTest.h"

#include <fmt/format.h>

#include <limits>

namespace Axle {
namespace {

// Keeps each report as one line of text, so that a test can compare both content and order. Values
// are parted by single spaces, so an empty value shows up as two spaces in a row.
class RecordingAnalytics : public WexelCurrency::IAnalytics {
public:
    void LogCurrencyGiven(const std::string& currency, std::int32_t amount, const std::string& rewardType,
                          float bonus) override {
        lines.push_back(fmt::format("given {} {} {} {}", currency, amount, rewardType, bonus));
    }
    void LogCurrencySpent(const std::string& currency, std::int32_t amount, const std::string& itemType,
                          const std::string& item, float discount) override {
        lines.push_back(fmt::format("spent {} {} {} {} {}", currency, amount, itemType, item, discount));
    }
    void LogCurrencyBalance(const std::string& currency, std::int32_t balance) override {
        lines.push_back(fmt::format("balance {} {}", currency, balance));
    }
    std::vector<std::string> lines;
};

class WexelCurrencyTest : public WorldTest {
protected:
    // The members exist before this body runs, so the store double has already attached itself
    // when Listen calls WexelCurrency::Get().
    WexelCurrencyTest() {
        WexelCurrency::SetAnalytics(&analytics);
        Listen();
    }
    // The recorder is handed over as a plain pointer, so it is cleared here, before the member is
    // destroyed.
    ~WexelCurrencyTest() override { WexelCurrency::SetAnalytics(nullptr); }

    void Listen() {
        WexelCurrency::Get()->CurrencyBalanceChanged.Add(
            [this](const std::string& name, std::int32_t balance, std::int32_t change) {
                changes.push_back(fmt::format("{} {} {}", name, balance, change));
            });
    }
    static WexelCurrency::Currency Gems(std::vector<WexelStoreProduct> packs = {}) {
        return {"Premium", std::move(packs)};
    }

    LocalStoreDouble store;
    RecordingAnalytics analytics;
    std::vector<std::string> changes;
};

TEST_F(WexelCurrencyTest, BalancesAreStoredUnderTheirNameAndSurviveARestart) {
    WexelCurrency::Currency gems = Gems();
    ASSERT_TRUE(WexelCurrency::AddCurrency(gems));
    EXPECT_EQ(WexelCurrency::GetBalance("Premium"), 0);
    EXPECT_EQ(WexelCurrency::GetBalance("MicroCoins"), -1);
    EXPECT_TRUE(WexelCurrency::CurrencyAddToBalance("Premium", 70, false));
    EXPECT_TRUE(WexelCurrency::CurrencySubtractFromBalance("Premium", 20, false));
    EXPECT_EQ(WexelPlayerPrefs::GetInt("Premium", -1, true), 50);

    Restart();
    WexelCurrency::Currency again = Gems();
    ASSERT_TRUE(WexelCurrency::AddCurrency(again));
    // AddCurrency also loads the stored balance, 70 - 20 = 50, into the object it is given.
    EXPECT_EQ(again.Balance(), 50);
    EXPECT_EQ(WexelCurrency::GetBalance("Premium"), 50);
}

TEST_F(WexelCurrencyTest, UnregisteredAndTakenNamesAnswerFalseAndChangeNothing) {
    WexelCurrency::Currency gems = Gems();
    ASSERT_TRUE(WexelCurrency::AddCurrency(gems));
    WexelCurrency::SetBalance("Premium", 9);
    WexelCurrency::Currency twin = Gems();
    EXPECT_FALSE(WexelCurrency::AddCurrency(twin));
    EXPECT_EQ(twin.Balance(), 9) << "the stored balance is loaded all the same";
    EXPECT_FALSE(WexelCurrency::SetBalance("Gold", 1));
    EXPECT_FALSE(WexelCurrency::CurrencyAddToBalance("Gold", 1, true));
    EXPECT_FALSE(WexelCurrency::CurrencySubtractFromBalance("Gold", 1, true));
    EXPECT_FALSE(WexelPlayerPrefs::HasKey("Gold", true));
    // Just the one successful SetBalance is announced, from 0 to 9; the refused calls raise no
    // event.
    EXPECT_THAT(changes, testing::ElementsAre("Premium 9 9"));
}

TEST_F(WexelCurrencyTest, SpendingTheWholeBalanceWorksAndOneMoreFailsSilently) {
    WexelCurrency::Currency gems = Gems();
    WexelCurrency::AddCurrency(gems);
    WexelCurrency::SetBalance("Premium", 30);
    WexelCurrency::SetCurrencySpendContext("Upgrade", "Engine", 0.5f);
    EXPECT_FALSE(WexelCurrency::CurrencySubtractFromBalance("Premium", 31, true));
    EXPECT_TRUE(analytics.lines.empty()) << "a refused spend keeps its context";
    EXPECT_TRUE(WexelCurrency::CurrencySubtractFromBalance("Premium", 30, true));
    EXPECT_EQ(WexelCurrency::GetBalance("Premium"), 0);
    // The spend before used up the context, so this one reports an empty type, an empty item and a
    // discount of 1. A spend of 0 is accepted and still reported, both to analytics and as a
    // change of 0.
    WexelCurrency::CurrencySubtractFromBalance("Premium", 0, true);
    EXPECT_THAT(analytics.lines, testing::ElementsAre("spent Premium 30 Upgrade Engine 0.5", "balance Premium 0",
                                                      "spent Premium 0   1", "balance Premium 0"));
    EXPECT_THAT(changes, testing::ElementsAre("Premium 30 30", "Premium 0 -30", "Premium 0 0"));
}

TEST_F(WexelCurrencyTest, AGrantReportsItsContextOnceAndSumsSaturate) {
    WexelCurrency::Currency gems = Gems();
    WexelCurrency::AddCurrency(gems);
    WexelCurrency::SetCurrencyGiveContext("Gift", 2.0f);
    WexelCurrency::CurrencyAddToBalance("Premium", 5, false);
    EXPECT_EQ(WexelCurrency::Get()->RewardType(), "Gift") << "an unlogged grant leaves the context";
    WexelCurrency::CurrencyAddToBalance("Premium", 5, true);
    EXPECT_EQ(WexelCurrency::Get()->RewardType(), "");
    EXPECT_EQ(WexelCurrency::Get()->Bonus(), 1.0f);
    EXPECT_THAT(analytics.lines, testing::ElementsAre("given Premium 5 Gift 2", "balance Premium 10"));

    constexpr std::int32_t k_most = std::numeric_limits<std::int32_t>::max();
    WexelCurrency::SetBalance("Premium", k_most - 1);
    // The true sum would be 9 above the largest 32-bit value; the balance stops at 2147483647
    // instead of wrapping round.
    WexelCurrency::CurrencyAddToBalance("Premium", 10, false);
    EXPECT_EQ(WexelCurrency::GetBalance("Premium"), k_most);
    WexelCurrency::SetBalance("Premium", -5);
    EXPECT_EQ(WexelCurrency::GetBalance("Premium"), -5) << "no bounds of its own";
}

TEST_F(WexelCurrencyTest, ACompletedPackGrantsItsQuantityOnEveryCompletion) {
    WexelCurrency::Currency gems = Gems({{"gems.small", 100, "", false}, {"gems.big", 900, "", false}});
    ASSERT_TRUE(WexelCurrency::AddCurrency(gems));
    ASSERT_EQ(store.catalogue.size(), 2U);
    // Registration passed the packs on to the store with the currency's name as their game item;
    // that name leads a completion back to the currency.
    EXPECT_EQ(store.catalogue[0].m_sGameItem, "Premium");
    EXPECT_TRUE(store.catalogue[0].m_bIsConsumable);

    // A completion that is not an actual sale grants the pack just the same, so two completions
    // give 200. The unknown id grants nothing.
    store.Complete("gems.small", false);
    store.Complete("gems.small", true);
    store.Complete("unknown.product");
    EXPECT_EQ(WexelCurrency::GetBalance("Premium"), 200);
    EXPECT_THAT(analytics.lines, testing::ElementsAre("given Premium 100 IAP_Premium_100 1", "balance Premium 100",
                                                      "given Premium 100 IAP_Premium_100 1", "balance Premium 200"));
    EXPECT_EQ(WexelCurrency::Get()->RewardType(), "");
}

TEST_F(WexelCurrencyTest, APackListedUnderTwoCurrenciesGrantsTheLastOneItNames) {
    WexelCurrency::Currency gems = Gems({{"shared.pack", 10, "", false}});
    WexelCurrency::Currency coins{"MicroCoins", {{"shared.pack", 10, "", false}}};
    WexelCurrency::AddCurrency(gems);
    WexelCurrency::AddCurrency(coins);
    ASSERT_EQ(store.catalogue.size(), 1U) << "the first registration's product stays";
    // The double ignores a second product with the same id, so the record still names Premium.
    // Changing the name here sends the grant to MicroCoins, which shows that the product's game
    // item decides.
    store.catalogue[0].m_sGameItem = "MicroCoins";
    store.Complete("shared.pack");
    EXPECT_EQ(WexelCurrency::GetBalance("MicroCoins"), 10);
    EXPECT_EQ(WexelCurrency::GetBalance("Premium"), 0);
}

TEST_F(WexelCurrencyTest, AStoreThatArrivesLaterStillGrantsPacks) {
    WexelStoreAccess::Attach(nullptr);
    WexelCurrency::Currency gems = Gems({{"gems.small", 100, "", false}});
    ASSERT_TRUE(WexelCurrency::AddCurrency(gems));
    // The constructor attaches this store, and the pack registered earlier is handed to it at that
    // moment. It is destroyed before the fixture's store, whose destructor then finds that it is
    // not the attached one and leaves the attachment alone.
    LocalStoreDouble late;
    EXPECT_EQ(late.catalogue.size(), 1U);
    late.Complete("gems.small");
    EXPECT_EQ(WexelCurrency::GetBalance("Premium"), 100);
}

TEST_F(WexelCurrencyTest, ReloadingAnnouncesOnlyTheBalancesThatChanged) {
    WexelCurrency::Currency gems = Gems();
    WexelCurrency::Currency coins{"MicroCoins"};
    WexelCurrency::AddCurrency(gems);
    WexelCurrency::AddCurrency(coins);
    WexelCurrency::SetBalance("Premium", 10);
    WexelCurrency::SetBalance("MicroCoins", 10);
    changes.clear();
    // Written past WexelCurrency, so its own balance stays at 10 until the event below makes it
    // read again. The announced change is 4 - 10 = -6, and Premium, still 10, stays silent.
    WexelPlayerPrefs::SetInt("MicroCoins", 4, true);
    WexelPlayerPrefs::Get()->PrefsUpdatedEvent();
    EXPECT_THAT(changes, testing::ElementsAre("MicroCoins 4 -6"));
    EXPECT_EQ(WexelCurrency::GetBalance("MicroCoins"), 4);
}

} // namespace
} // namespace Axle
