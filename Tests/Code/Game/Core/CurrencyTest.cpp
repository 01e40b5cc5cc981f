/*
 * Exercises the wallet's bookkeeping: registering currencies, granting, spending, clamping, saving
 * and reporting changes. The fixture opens one wallet against a store double, and Reopen builds a
 * second one from the saved preferences, which is how persistence and bad stored values are
 * tested. Balances set through the wallet stay between 0 and k_cap, while the lower-level currency
 * calls and notifications can go beyond. An unknown currency is answered with -1, false, null or
 * an empty result instead of an exception.
 */
#include "Code/Game/Core/Currency.h"

#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Plugins/WexelNotifications/WexelNotifications.h"
#include "Tests/Plugins/WexelStore/LocalStoreDouble.h"
#include "Tests/Support/WorldTest.h"

#include <fmt/format.h>

namespace Axle {
namespace {

constexpr std::int32_t k_cap = Currency::k_defaultMaxCurrency;

// Writes down spending reports as text, so that one comparison covers both their content and their
// number.
class RecordingSpends : public Currency::IAnalytics {
public:
    void CurrencySpent(const std::string& itemType, const std::string& item, std::int32_t totalPremiumCost,
                       std::int32_t premiumSpent, const Currency::Amount& amount) override {
        lines.push_back(fmt::format("{} {} total {} premium {} {}", itemType, item, totalPremiumCost, premiumSpent,
                                    amount.Quantity()));
    }
    std::vector<std::string> lines;
};

/// A wallet authored with "Premium" and its two packs, as the game's object carries it, and "MicroCoins" added as
/// start-up adds a truck's coins.
class CurrencyTest : public WorldTest {
protected:
    CurrencyTest() {
        Currency::SetAnalytics(&spends);
        Open();
    }
    // The wallet code keeps a plain pointer to `spends`, a member of this fixture, so it has to be
    // cleared before the member is destroyed.
    ~CurrencyTest() override { Currency::SetAnalytics(nullptr); }

    void Open() {
        wallet = Spawn(R"({"Currency": {"Currencies": [
            {"sName": "Premium", "products": [{"sProductIdentifier": "gems.small", "nQuantity": 100},
                                              {"sProductIdentifier": "gems.big", "nQuantity": 900}]},
            {"sName": "Free"}]}})")
                     ->Find<Currency>();
        wallet->AddCurrency("MicroCoins", "", k_white);
    }
    // The store double lives on through the restart and is attached again before the wallet opens,
    // so that the wallet registers its currencies straight away. The saved preferences carry the
    // balances over.
    void Reopen() {
        Restart();
        WexelStoreAccess::Attach(&store);
        Open();
    }
    // The default of -100 cannot be confused with a real balance or with the wallet's own -1, so a
    // key that was never written stands out.
    static int Saved(const std::string& key) { return WexelPlayerPrefs::GetInt(key, -100, true); }

    LocalStoreDouble store;
    RecordingSpends spends;
    Ref<Currency> wallet;
};

TEST_F(CurrencyTest, BalancesAndTotalsSurviveARestartUnderTheirKeys) {
    wallet->SetBalance("Premium", 40);
    wallet->AddToBalance({"MicroCoins", 250});
    store.Complete("gems.small", true);
    EXPECT_EQ(Saved("Premium"), 140);
    EXPECT_EQ(Saved("MicroCoins"), 250);
    // The total holds the 250 coins granted, but neither the 40 set directly nor the 100 bought.
    EXPECT_EQ(Saved("LifetimeEarnings"), 250);
    EXPECT_EQ(Saved("Purchases"), 1);

    Reopen();
    EXPECT_EQ(wallet->GetBalance("Premium"), 140);
    EXPECT_EQ(wallet->GetBalance("MicroCoins"), 250);
    EXPECT_TRUE(wallet->IsPayingCustomer());
    EXPECT_EQ(wallet->GetBalance("HaulerCoins"), -1);
}

TEST_F(CurrencyTest, TheWalletsListShowsTheBalancesAsTheyChange) {
    store.Complete("gems.small", true);
    wallet->AddToBalance({"MicroCoins", 250});
    wallet->AddCurrency("LaterCoins", "", k_white);
    wallet->AddToBalance({"LaterCoins", 7});
    std::vector<std::string> listed;
    for (const WexelCurrency::Currency& currency : wallet->Currencies()) {
        listed.push_back(fmt::format("{} {}", currency.m_sName, currency.Balance()));
    }
    // Authored currencies come first, then added ones in the order they were added. The balances
    // are current, not those at registration.
    EXPECT_THAT(listed, testing::ElementsAre("Premium 100", "Free 0", "MicroCoins 250", "LaterCoins 7"));
}

TEST_F(CurrencyTest, GrantsStopAtTheCapAndReportWhatWasAskedFor) {
    wallet->SetBalance("MicroCoins", k_cap - 10);
    const Currency::Amount asked{"MicroCoins", 50};
    const std::optional<Currency::Amount> granted = wallet->AddToBalance(asked);
    ASSERT_TRUE(granted);
    // There is room for 10 of the 50 asked for. The result carries both numbers, so a caller can
    // show what was lost to the cap.
    EXPECT_EQ(granted->Quantity(), 10);
    EXPECT_EQ(granted->OriginalQuantity(), 50);
    EXPECT_EQ(asked.Quantity(), 50) << "the caller's amount is a copy";
    EXPECT_EQ(wallet->GetBalance("MicroCoins"), k_cap);
    EXPECT_EQ(Saved("LifetimeEarnings"), 10);

    // Setting the balance one level down avoids the wallet's clamp and leaves it 5 above the cap.
    // The room is then negative, and the grant must come out as 0, not as a deduction.
    WexelCurrency::SetBalance("MicroCoins", k_cap + 5);
    const std::optional<Currency::Amount> none = wallet->AddToBalance({"MicroCoins", 1});
    ASSERT_TRUE(none) << "still succeeds";
    EXPECT_EQ(none->Quantity(), 0);
    EXPECT_EQ(wallet->AddToBalance({"Premium", std::numeric_limits<std::int32_t>::max()})->Quantity(), k_cap);
    EXPECT_EQ(wallet->GetBalance("Premium"), k_cap);
    EXPECT_FALSE(wallet->AddToBalance({"HaulerCoins", 5}));
    // Premium was granted up to the cap just above and the total still reads 10, so Premium does
    // not count towards lifetime earnings.
    EXPECT_EQ(Saved("LifetimeEarnings"), 10) << "nothing granted, nothing earned";
}

TEST_F(CurrencyTest, SetBalanceClampsAndStoredBalancesOutsideTheRangeAreClampedAtRegistration) {
    // A clamped value is still a success; false is kept for a currency that is not registered.
    EXPECT_TRUE(wallet->SetBalance("Premium", -4));
    EXPECT_EQ(wallet->GetBalance("Premium"), 0);
    EXPECT_TRUE(wallet->SetBalance({"Premium", k_cap + 1}));
    EXPECT_EQ(wallet->GetBalance("Premium"), k_cap);
    EXPECT_FALSE(wallet->SetBalance("Gold", 3));

    // Written straight to the preferences, past the wallet, to imitate a damaged save. The clamp
    // happens as each currency is registered: "MicroCoins" inside Reopen, "HaulerCoins" at the
    // call after it.
    WexelPlayerPrefs::SetInt("MicroCoins", k_cap * 2, true);
    WexelPlayerPrefs::SetInt("HaulerCoins", -7, true);
    Reopen();
    wallet->AddCurrency("HaulerCoins", "$", k_black);
    EXPECT_EQ(wallet->GetBalance("MicroCoins"), k_cap);
    EXPECT_EQ(wallet->GetBalance("HaulerCoins"), 0);
    EXPECT_EQ(Currency::GetCurrencySymbol("HaulerCoins"), "$");
    EXPECT_EQ(Currency::GetCurrencyColor("HaulerCoins"), k_black);
    EXPECT_EQ(Currency::GetCurrencyColor("Gold"), k_white);
    // Registering a name twice throws, whether the first came from code or from the authored list.
    EXPECT_THROW(wallet->AddCurrency("HaulerCoins", "", k_white), std::logic_error);
    EXPECT_THROW(wallet->AddCurrency("Premium", "", k_white), std::logic_error);
}

TEST_F(CurrencyTest, APremiumTopUpPaysTheShortfallOrNothingIsSpent) {
    // The shortfall is 500 - 200 = 300 and Premium covers it one for one. With 299 the purchase
    // fails as a whole, and neither balance is touched.
    wallet->SetBalance("MicroCoins", 200);
    wallet->SetBalance("Premium", 299);
    const Currency::Amount price{"MicroCoins", 500};
    EXPECT_FALSE(wallet->CanAfford(price));
    EXPECT_FALSE(wallet->CanAffordWithRainbow(price));
    EXPECT_FALSE(wallet->RemoveFromBalance(price, "Upgrade", "Engine", true, true));
    EXPECT_EQ(wallet->GetBalance("Premium"), 299);
    EXPECT_EQ(wallet->GetBalance("MicroCoins"), 200);

    wallet->SetBalance("Premium", 300);
    EXPECT_TRUE(wallet->CanAffordWithRainbow(price));
    EXPECT_TRUE(wallet->RemoveFromBalance(price, "Upgrade", "Engine", true, true));
    EXPECT_EQ(wallet->GetBalance("Premium"), 0);
    EXPECT_EQ(wallet->GetBalance("MicroCoins"), 0);
    EXPECT_EQ(price.Quantity(), 500) << "the authored price is untouched";

    wallet->SetBalance("Premium", 80);
    EXPECT_TRUE(wallet->RemoveFromBalance({"Premium", 30}, "SkipUpgrade", "Rainbow", false, true));
    // The fourth argument allows the top-up. It is false here, so one missing coin is refused
    // although 50 Premium are at hand.
    EXPECT_FALSE(wallet->RemoveFromBalance({"MicroCoins", 1}, "Upgrade", "Tilt", false, true));
    EXPECT_FALSE(wallet->RemoveFromBalance({"HaulerCoins", 5}, "Upgrade", "Tilt", true, true));
    EXPECT_EQ(wallet->GetBalance("Premium"), 50) << "no top-up for a currency that cannot be spent";
    // The first line reports 300 Premium and the 200 coins that made up the rest; its total is 0
    // because the price was not in Premium. Refused purchases leave no line.
    EXPECT_THAT(spends.lines, testing::ElementsAre("Upgrade Engine total 0 premium 300 200",
                                                   "SkipUpgrade Rainbow total 30 premium 30 30"));
}

TEST_F(CurrencyTest, FreeIsAlwaysAffordable) {
    EXPECT_TRUE(wallet->CanAfford({"Free", 1'000'000'000}));
    EXPECT_TRUE(Currency::Amount(CurrencyAmount::Zero()).IsFree());
    EXPECT_TRUE(wallet->CanAfford(CurrencyAmount::Zero()));
    // Even a price of 0 is too much, since -1 is less than 0.
    EXPECT_FALSE(wallet->CanAfford({"Gold", 0})) << "an unregistered currency answers -1";
    // 12.5 becomes 13, so the half is not cut off.
    EXPECT_EQ(Currency::Amount("MicroCoins", 25) * 0.5f, CurrencyAmount("MicroCoins", 13));
    EXPECT_EQ(Currency::Amount("Premium", 7).ToString(), "7");
}

TEST_F(CurrencyTest, EveryChangeIsRoutedWithItsData) {
    std::vector<std::string> routed;
    EventRouter::Global().AddHandlerForValues(
        EventRouter::Handler2([&](EventValue, const std::any& data) {
            // The cast throws unless the event carries exactly this type, which makes it a check
            // of the payload as well.
            const auto& change = std::any_cast<const Currency::CurrencyChangeEventData&>(data);
            routed.push_back(fmt::format("{} {} {}", change.currencyName, change.newBalance, change.balanceChange));
        }),
        std::array{EventValue(Currency::Event::BalanceChanged)});
    wallet->AddToBalance({"MicroCoins", 30});
    wallet->RemoveFromBalance({"MicroCoins", 10}, "Debug", "Remove Currency", false, false);
    store.Complete("gems.big", false);
    // A reset is reported as a change too: 30 - 10 leaves 20, so going to 0 is a change of -20.
    wallet->ResetBalance("MicroCoins");
    EXPECT_THAT(routed,
                testing::ElementsAre("MicroCoins 30 30", "MicroCoins 20 -10", "Premium 900 900", "MicroCoins 0 -20"));
}

TEST_F(CurrencyTest, ProductsAreListedPerCurrency) {
    ASSERT_NE(wallet->GetProducts("Premium"), nullptr);
    EXPECT_EQ(wallet->GetProducts("Premium")->size(), 2U);
    EXPECT_EQ(wallet->GetProducts("Gold"), nullptr);
    ASSERT_NE(wallet->GetProductForId("Premium", "gems.big"), nullptr);
    EXPECT_EQ(wallet->GetProductForId("Premium", "gems.big")->m_nQuantity, 900);
    EXPECT_EQ(wallet->GetProductForId("Premium", "gems.huge"), nullptr);
    EXPECT_EQ(store.catalogue.size(), 2U);
    wallet->MaxAllCurrencies();
    EXPECT_EQ(wallet->GetBalance("MicroCoins"), k_cap);
}

TEST_F(CurrencyTest, ANotificationGrantsListedCurrenciesUncapped) {
    // Starting at the cap shows that the 25 are added in full. "Gold" is not registered and "ten"
    // is not a number, so neither entry grants anything.
    wallet->SetBalance("Premium", k_cap);
    (*WexelNotifications::NotificationReceived)({{"Premium", "25"}, {"Gold", "3"}, {"MicroCoins", "ten"}});
    EXPECT_EQ(wallet->GetBalance("Premium"), k_cap + 25);
    EXPECT_EQ(wallet->GetBalance("MicroCoins"), 0);
    // The reward type is built from the name and amount of the entry that was granted.
    EXPECT_EQ(WexelCurrency::Get()->RewardType(), "Notification_Premium_25");
    EXPECT_EQ(Logged("  25 Premium added."), 1);
}

} // namespace
} // namespace Axle
