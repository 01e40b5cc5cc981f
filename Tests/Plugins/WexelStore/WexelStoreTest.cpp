/*
 * Drives the real store from catalogue to granted currency, with the local purchase service in
 * place of a platform shop. The fixture opens the store, buys by answering the purchase sheet and
 * can restart the game, cleanly or as if killed, to see what the next launch delivers. Store
 * events fill the fixture's lists, while grants are read from the Premium balance. Two table tests
 * at the end check static helpers for price symbols and countries without a world.
 */
#include "Plugins/WexelStore/WexelStore.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Settings.h"
#include "Platform/Purchases/PurchaseService.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Plugins/WexelStore/Strategies/PlatformIAPStrategy.h"
#include "Plugins/WexelStore/WexelCurrency.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

constexpr std::string_view k_pack = "premium_pack_500";
constexpr std::string_view k_elite = "vip_access";

/// The real store over the local purchase service, with the Premium packs and elite access in its catalogue, as the
/// game registers them.
class WexelStoreTest : public WorldTest {
protected:
    WexelStoreTest() { Open(); }

    // Runs at the first launch and again after a restart, which needs the catalogue and the
    // listeners set up anew. The currency and the listeners come before the product list is
    // requested, so that an order left from the last run is granted and heard during setup. It is
    // a method of its own because ASSERT_TRUE needs a function that returns void, which a
    // constructor is not.
    void Open() {
        m_store = WexelSingleton<WexelStore>::Get();
        WexelCurrency::Currency premium("Premium",
                                        {{std::string(k_pack), 500, "", true}, {"premium_pack_100", 100, "", true}});
        WexelCurrency::AddCurrency(premium);
        m_store->AddProduct(std::string(k_elite), 1, false);
        m_store->Events().PurchaseComplete.Add([this](const std::string& id, bool) { completed.push_back(id); });
        m_store->Events().PurchaseHasFailed.Add([this](const std::string& reason) { outcomes.push_back(reason); });
        m_store->Events().PurchaseIsCancelled.Add([this] { outcomes.emplace_back("cancelled"); });
        m_store->Events().PurchaseDeferred.Add([this](const std::string& id) { outcomes.push_back("deferred " + id); });
        m_store->PurchaseReceiptReceived.Add(
            [this](const WexelStore::Receipt& receipt) { receipts.push_back(receipt); });
        m_store->RequestProductList(false);
        ASSERT_TRUE(StepUntil([this] { return m_store->IsStoreSetup(); }));
        Step(2);
    }

    // The two lists are emptied before the restart, so what they hold afterwards came from the new
    // launch. outcomes is not emptied.
    void Reopen(bool kill) {
        completed.clear();
        receipts.clear();
        kill ? RestartAfterKill() : Restart();
        Open();
    }

    /// Starts a purchase and answers the sheet as the player does.
    void Buy(std::string_view id, PurchaseService::SheetChoice choice) {
        // A failed ASSERT leaves only Buy; the test that called it goes on.
        ASSERT_TRUE(m_store->StartPurchaseStoreProduct(std::string(id)));
        ASSERT_TRUE(PurchaseService::CurrentSheet());
        PurchaseService::Choose(choice);
        Step(2);
    }

    static std::int32_t Premium() { return WexelCurrency::GetBalance("Premium"); }

    Ref<WexelStore> m_store;
    std::vector<std::string> completed;
    std::vector<std::string> outcomes;
    std::vector<WexelStore::Receipt> receipts;
};

TEST_F(WexelStoreTest, APaidPackIsGrantedOnceWithAReceiptAndTheStoreHasThePlatformData) {
    const WexelStore::Product* pack = m_store->GetProduct(std::string(k_pack));
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->m_sFormattedPrice, "$4.99");
    EXPECT_EQ(pack->m_sPrice, "4.99");
    EXPECT_EQ(pack->m_sCurrencySymbol, "$");
    EXPECT_TRUE(m_store->IsProductAvailableInStore(std::string(k_pack)));
    EXPECT_EQ(m_store->CurrencyCode(), "USD");

    Buy(k_pack, PurchaseService::SheetChoice::Pay);
    EXPECT_EQ(Premium(), 500);
    EXPECT_THAT(completed, testing::ElementsAre(std::string(k_pack)));
    ASSERT_EQ(receipts.size(), 1U);
    EXPECT_FALSE(receipts[0].m_sData.empty());
    EXPECT_EQ(receipts[0].m_rawData.size(), receipts[0].m_sData.size());
    EXPECT_TRUE(receipts[0].m_bActualPurchase);
    EXPECT_FALSE(m_store->Strategy().IsWaitingForPurchaseToComplete);

    Buy(k_pack, PurchaseService::SheetChoice::Pay);
    EXPECT_EQ(Premium(), 1000) << "a consumable can be bought again";
    Reopen(false);
    EXPECT_EQ(Premium(), 1000) << "a confirmed consumable is not delivered again";
    EXPECT_TRUE(completed.empty());
}

TEST_F(WexelStoreTest, APackPaidJustBeforeAKillIsGrantedOnceOnTheNextLaunch) {
    // Buy is not used because its two steps would deliver the order before the kill.
    ASSERT_TRUE(m_store->StartPurchaseStoreProduct(std::string(k_pack)));
    PurchaseService::Choose(PurchaseService::SheetChoice::Pay);
    // Killed with the payment in the ledger and nothing delivered, granted or confirmed.
    Reopen(true);
    EXPECT_EQ(Premium(), 500);
    EXPECT_THAT(completed, testing::ElementsAre(std::string(k_pack)));
    // A second kill tells a saved grant from one that is merely repeated: the balance must stay at
    // 500 rather than reach 1000.
    Reopen(true);
    EXPECT_EQ(Premium(), 500) << "the grant was saved and the order confirmed before the second kill";
    EXPECT_TRUE(completed.empty());
}

TEST_F(WexelStoreTest, CancelFailAndDeferGrantNothingAtOnceAndBuyingStillWorksAfterwards) {
    const struct {
        PurchaseService::SheetChoice choice;
        std::string outcome;
    } cases[] = {{PurchaseService::SheetChoice::Cancel, "cancelled"},
                 {PurchaseService::SheetChoice::Fail, "PaymentDeclined"},
                 {PurchaseService::SheetChoice::Defer, "deferred premium_pack_500"}};
    // The same pack is bought in each round, so a choice also has to leave the store ready for the
    // next purchase. The last round leaves a deferred order open, and the paid purchase after the
    // loop still goes through.
    for (const auto& [choice, outcome] : cases) {
        outcomes.clear();
        Buy(k_pack, choice);
        EXPECT_THAT(outcomes, testing::ElementsAre(outcome));
        EXPECT_EQ(Premium(), 0) << outcome;
        EXPECT_TRUE(completed.empty()) << outcome;
    }
    Buy(k_pack, PurchaseService::SheetChoice::Pay);
    EXPECT_EQ(Premium(), 500);
}

TEST_F(WexelStoreTest, ADeferredOrderIsGrantedOnceWhenItIsApprovedInThisRunOrALaterOne) {
    // A low value lets the approval arrive while the test steps; the 1000 used further down keeps
    // the order open until the game is closed.
    Settings::Set("purchases.approval", "2");
    Buy(k_pack, PurchaseService::SheetChoice::Defer);
    Buy("premium_pack_100", PurchaseService::SheetChoice::Pay);
    EXPECT_EQ(Premium(), 100);
    // The deferred 500 joins the 100 paid in the meantime. The paid pack completes first although
    // it was bought second.
    ASSERT_TRUE(StepUntil([] { return Premium() == 600; })) << "approved while the game runs";
    EXPECT_THAT(completed, testing::ElementsAre("premium_pack_100", std::string(k_pack)));
    EXPECT_TRUE(receipts.back().m_bActualPurchase);

    Settings::Set("purchases.approval", "1000");
    Buy(k_pack, PurchaseService::SheetChoice::Defer);
    Reopen(false);
    EXPECT_EQ(Premium(), 1100) << "approved while the game was closed";
    EXPECT_THAT(completed, testing::ElementsAre(std::string(k_pack)));
    Reopen(true);
    EXPECT_EQ(Premium(), 1100);
    EXPECT_TRUE(completed.empty());
}

TEST_F(WexelStoreTest, AnOwnedNonConsumableIsReportedButNotSoldAgainAtTheNextLaunch) {
    Buy(k_elite, PurchaseService::SheetChoice::Pay);
    EXPECT_THAT(completed, testing::ElementsAre(std::string(k_elite)));
    // Elite is owned now, so a further report of it would not be a sale. The pack is consumable
    // and can be sold again; an id outside the catalogue gives false.
    EXPECT_FALSE(m_store->IsPurchaseActualSale(std::string(k_elite)));
    EXPECT_TRUE(m_store->IsPurchaseActualSale(std::string(k_pack)));
    EXPECT_FALSE(m_store->IsPurchaseActualSale("unknown"));

    Reopen(false);
    EXPECT_TRUE(m_store->GetProduct(std::string(k_elite))->m_bHasBeenPurchased) << "its receipt is known at once";
    Step(5);
    EXPECT_TRUE(completed.empty());
    ASSERT_EQ(receipts.size(), 1U) << "the confirmed order is reported as a receipt";
    EXPECT_EQ(receipts[0].m_sProductID, k_elite);
    EXPECT_TRUE(receipts[0].m_sData.empty());
    EXPECT_FALSE(receipts[0].m_bActualPurchase);
}

TEST_F(WexelStoreTest, TheStoreAsksForTheListOnlyWhileItHasNoneAndFailedFetchesAreReported) {
    m_store->RequestProductList(true);
    Step(3);
    // Makes sure the word occurs at all: without this, find and rfind would both give npos below
    // and agree on an empty log.
    EXPECT_NE(Files::ReadText(DataFolder() / "Services" / "purchases.jsonl").value_or("").find("fetchProducts"),
              std::string::npos);
    const std::string log = Files::ReadText(DataFolder() / "Services" / "purchases.jsonl").value_or("");
    // The first and the last occurrence are the same one, so exactly one fetch was logged in spite
    // of the forced request.
    EXPECT_EQ(log.find("fetchProducts"), log.rfind("fetchProducts")) << "a held list is not asked for again";

    EXPECT_FALSE(m_store->StartPurchaseStoreProduct("not_in_catalogue"));
    m_store->AddProduct("not_sold", 1, true);
    EXPECT_FALSE(m_store->StartPurchaseStoreProduct("not_sold")) << "the platform does not list it";
    EXPECT_EQ(m_store->GetProductQuantity("unknown", 7), 7);
    EXPECT_EQ(m_store->GetProductQuantity("not_sold", 7), 1);

    std::vector<std::string> failures;
    m_store->Events().StoreSetupFailed.Add([&](const std::string& reason) { failures.push_back(reason); });
    Settings::Set("purchases.answer", "Fail");
    // Emptying the catalogue also drops the setup state, so the next request has to fetch, and now
    // meets the failing service.
    m_store->RemoveAllProducts();
    EXPECT_FALSE(m_store->IsStoreSetup());
    m_store->AddProduct(std::string(k_pack), 500, true);
    m_store->RequestProductList(true);
    Step(3);
    EXPECT_EQ(failures.size(), 1U);
    EXPECT_FALSE(m_store->IsStoreSetup());
}

TEST_F(WexelStoreTest, BundlesGrantEachAmountAndListARepeatedCurrencyTwice) {
    EXPECT_TRUE(m_store->AddBundle("starter"));
    EXPECT_FALSE(m_store->AddBundle("starter"));
    EXPECT_FALSE(m_store->SetBundleCurrencyQuantity("starter", "Premium", 1)) << "no amounts yet";
    EXPECT_TRUE(m_store->AddBundleCurrency("starter", "Premium", 10));
    EXPECT_TRUE(m_store->AddBundleCurrency("starter", "Premium", 5));
    EXPECT_TRUE(m_store->AddBundleCurrency("starter", "Unregistered", 5));
    // Premium stands in the bundle as 10 and 5, and this changes the first entry only: 20 + 5 =
    // 25. Setting both would give 40. The unregistered currency adds nothing.
    EXPECT_TRUE(m_store->SetBundleCurrencyQuantity("starter", "Premium", 20));
    EXPECT_FALSE(m_store->AddBundleCurrency("missing", "Premium", 5));
    auto product = std::make_shared<WexelStore::Product>();
    product->m_sProductIdentifier = "starter_bundle";
    // The game item holds the bundle's id, which is how the completion finds the amounts to grant.
    product->m_sGameItem = "starter";
    m_store->AddProduct(product);
    m_store->Events().PurchaseComplete("starter_bundle", false);
    EXPECT_EQ(Premium(), 25);
}

// The symbol is what is left when the number is taken out, with spaces kept: "4,99 €" gives " €".
// A price with no digits, or with nothing but digits, falls back to the currency code.
TEST(PlatformIAPStrategyTest, TheSymbolIsWhatThePriceTextShowsAroundItsDigits) {
    const struct {
        std::string price;
        std::string symbol;
    } cases[] = {{"US$4.99", "US$"}, {"4,99 €", " €"}, {"499", "EUR"}, {"", "EUR"}, {"free", "EUR"}};
    for (const auto& [price, symbol] : cases) {
        EXPECT_EQ(PlatformIAPStrategy::SymbolFromPrice(price, "EUR"), symbol) << price;
    }
}

// GBP decides alone and gives GB even on a French device. With a shared currency the device's
// country counts if it uses that currency, so EUR with NL gives NL, but EUR with US passes on to
// the language, where French gives FR and an unknown language DE. An unknown currency leaves the
// device's country standing, as XYZ with BR shows.
TEST(WexelStoreCountryTest, TheCountryComesFromTheCurrencyThenTheDeviceThenTheLanguage) {
    const struct {
        std::string currency, device, language, country;
    } cases[] = {
        {"CHF", "LI", "German", "LI"},  {"CHF", "DE", "German", "US"},  {"GBP", "FR", "French", "GB"},
        {"EUR", "US", "Klingon", "DE"}, {"EUR", "US", "French", "FR"},  {"EUR", "NL", "English", "NL"},
        {"USD", "", "English", "US"},   {"USD", "", "Ukrainian", "UA"}, {"", "", "English", "US"},
        {"XYZ", "BR", "English", "BR"},
    };
    for (const auto& [currency, device, language, country] : cases) {
        EXPECT_EQ(WexelStore::CountryFor(currency, device, language), country) << currency << " " << device;
    }
}

} // namespace
} // namespace Axle
