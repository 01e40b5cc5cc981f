/*
 * Follows a purchase from the store to what it grants: a truck, premium currency or leaderboard
 * access. The fixture opens the whole game with a small product table, and a test then either
 * raises the store's completion event itself or pays through the purchase sheet. Results are read
 * from the dealer, the currency balance and the player, not from the table. Restarting the game
 * shows that grants are kept and not given again.
 */
#include "Code/Game/Products.h"

#include "Code/Game/Level/StageServices.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Truck/Dealer.h"
#include "Platform/Purchases/PurchaseService.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Plugins/WexelStore/WexelStore.h"
#include "Tests/Code/Game/GameFixture.h"

namespace Axle {
namespace {

/// The game with its product table over the real store: a Hauler offer that is a bundle, a premium bundle, a free
/// entry and elite access.
class ProductsTest : public GameTest {
protected:
    Products& Start() {
        // Two offers name the Hauler, so either can grant it, and one names a truck that the
        // dealer does not have. The elite entry must stay last, because the counter test takes it
        // from the end of the table.
        Open("", R"("Products": {"products": [
            {"productType": "k_eOther", "isBundle": true, "bundlePremium": 50,
             "wexelStoreProduct": {"sProductIdentifier": "special_offer_hauler", "sGameItem": "Hauler"}},
            {"productType": "k_eOther", "isBundle": true, "bundlePremium": 30,
             "wexelStoreProduct": {"sProductIdentifier": "special_offer_ghost", "sGameItem": "NoSuchTruck"}},
            {"productType": "k_eOther", "isBundle": true, "bundlePremium": 40,
             "wexelStoreProduct": {"sProductIdentifier": "special_offer_monsterrod", "sGameItem": "Hauler"}},
            {"productType": "k_ePremium", "isBundle": true, "bundlePremium": 20,
             "wexelStoreProduct": {"sProductIdentifier": "premium_bundle"}},
            {"productType": "k_eFree", "wexelStoreProduct": {"sProductIdentifier": "free_thing"}},
            {"productType": "k_eOther", "numRacesBetweenUpsells": 12,
             "wexelStoreProduct": {"sProductIdentifier": "vip_access"}}]})");
        Step(2);
        return *Game::Get()->Owner().Find<Products>();
    }
    static WexelStore& Store() { return *WexelSingleton<WexelStore>::Get(); }
    // Raises the completion event without going through the sheet, so a test can complete the same
    // product twice or one that is not in the table.
    static void Complete(const std::string& id) { Store().Events().PurchaseComplete(id, true); }
    static std::int32_t Premium() { return Game::Currency()->GetBalance("Premium"); }
    // The item is dereferenced unchecked, so Start must have opened the game first.
    static const DealerItem& Hauler() { return *Game::Dealer()->GetItem("Hauler"); }
};

TEST_F(ProductsTest, AnOfferGrantsItsTruckAndPremiumOnceAndNothingWhenTheTruckIsOwned) {
    Start();
    EXPECT_TRUE(Store().GetProduct("special_offer_hauler"));
    EXPECT_FALSE(Store().GetProduct("free_thing")) << "a free entry is never sold";
    ASSERT_FALSE(Hauler().IsPurchased());

    Complete("special_offer_hauler");
    EXPECT_TRUE(Hauler().IsPurchased());
    EXPECT_EQ(Premium(), 50);
    Complete("special_offer_hauler");
    EXPECT_EQ(Premium(), 50) << "an owned truck's offer grants nothing, not even its premium";

    // The truck cannot be found, so it cannot count as owned either, and the balance goes from 50
    // to 80.
    Complete("special_offer_ghost");
    EXPECT_EQ(Premium(), 80) << "a missing truck still grants the bundle's premium";
    // No truck is tied to this bundle, so nothing stops it from paying out each time: 80 + 20 + 20
    // = 120.
    Complete("premium_bundle");
    Complete("premium_bundle");
    EXPECT_EQ(Premium(), 120);
    // An identifier outside the table is ignored and leaves the balance as it was.
    Complete("unknown");
    EXPECT_EQ(Premium(), 120);
}

TEST_F(ProductsTest, EachOfferIsBoughtThroughThePurchaseSheetAndARelaunchGrantsAndCountsNothing) {
    Start();
    Store().RequestProductList(false);
    // The product list arrives some frames after it is asked for, and the purchases below wait for
    // the store to be set up.
    ASSERT_TRUE(StepUntil([] { return Store().IsStoreSetup(); }));
    // A pack's relaunch is the store's own test; these are the table's non-consumables.
    for (const char* id : {"vip_access", "special_offer_monsterrod"}) {
        ASSERT_TRUE(Store().StartPurchaseStoreProduct(id)) << id;
        // Answers the open sheet; the steps that follow give the result time to reach the game.
        PurchaseService::Choose(PurchaseService::SheetChoice::Pay);
        Step(2);
    }
    EXPECT_TRUE(Game::Player()->HasVIPLeaderboardAccess());
    ASSERT_TRUE(Hauler().IsPurchased());
    // All 40 come from the truck offer, as the elite entry has no premium.
    EXPECT_EQ(Premium(), 40);
    const std::int32_t purchases = WexelPlayerPrefs::GetInt("Purchases", 0, true);
    EXPECT_EQ(purchases, 2);

    std::vector<std::string> completed;
    // Two launches are made so that the second also checks the state the first one left behind.
    for (int launch = 0; launch < 2; ++launch) {
        Restart();
        Start();
        // The listener is added before the list is requested, so a completion raised while the
        // store sets up would be noted too.
        Store().Events().PurchaseComplete.Add([&](const std::string& id, bool) { completed.push_back(id); });
        Store().RequestProductList(false);
        ASSERT_TRUE(StepUntil([] { return Store().IsStoreSetup(); }));
        Step(5);
    }
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(Premium(), 40);
    EXPECT_EQ(WexelPlayerPrefs::GetInt("Purchases", 0, true), purchases);
    EXPECT_TRUE(Game::Player()->HasVIPLeaderboardAccess());
    EXPECT_TRUE(Hauler().IsPurchased());
}

TEST_F(ProductsTest, CountersStoreTheirBetweenValuesForMinusOne) {
    const Products& products = Start();
    EXPECT_EQ(products.NumRacesUntilNextUpsell(), Products::k_defaultNumRacesToFirstUpsell);
    products.SetNumRacesUntilNextUpsell(-1);
    // Here -1 means "start the usual interval again": the stored number is the general default
    // between upsells, not the longer or shorter wait for the first one.
    EXPECT_EQ(products.NumRacesUntilNextUpsell(), Products::k_defaultNumRacesBetweenAnyUpsell);
    products.SetNumRacesUntilNextUpsell(9);
    EXPECT_EQ(products.NumRacesUntilNextUpsell(), 9);
    const Products::Product& elite = products.AllProducts().back();
    elite.SetNumRacesUntilNextUpsell(-1);
    // A product's own -1 takes the interval from its table entry, which is 12 here, instead of the
    // general default.
    EXPECT_EQ(elite.NumRacesUntilNextUpsell(), 12);
    // Being ready is a flag of its own: setting the counter does not raise it.
    EXPECT_FALSE(elite.IsReadyForUpsell());
    elite.SetIsReadyForUpsell(true);
    EXPECT_TRUE(elite.IsReadyForUpsell());
}

/// Hears the store through the stages' seam, as the elite opponents do.
struct StoreEar : StageServices::IStoreListener {
    // Each notice becomes one entry, so a test can compare the whole sequence, including what must
    // not be in it.
    std::vector<std::string> heard;
    void OnStoreSetup() override { heard.emplace_back("setup"); }
    void OnStoreSetupFailed(const std::string&) override { heard.emplace_back("setup failed"); }
    void OnPurchaseStarted(const std::string& id) override { heard.push_back("start " + id); }
    void OnPurchaseSucceeded(const std::string& id, bool) override { heard.push_back("bought " + id); }
    void OnPurchaseFailed(const std::string&) override { heard.emplace_back("failed"); }
    void OnPurchaseCancelled() override { heard.emplace_back("cancelled"); }
};

TEST_F(ProductsTest, TheStagesReachTheStoreAndHearItsAnswersThroughTheGame) {
    Start();
    StageServices::IStore* store = StageServices::Store();
    ASSERT_TRUE(store);
    const std::vector<StageServices::StoreProduct> products = store->GetProductList();
    const auto bundle = std::ranges::find(products, std::string("vip_access"), &StageServices::StoreProduct::key);
    ASSERT_NE(bundle, products.end());
    // The table entry gives no quantity, so it is listed as 1.
    EXPECT_EQ(bundle->quantity, 1);

    StoreEar ear;
    store->SetSetupListener(&ear);
    store->SetPurchaseListener(&ear);
    store->RequestProductList(false);
    ASSERT_TRUE(StepUntil([&] { return store->IsStoreSetup(); }));
    ASSERT_TRUE(Store().StartPurchaseStoreProduct("vip_access"));
    PurchaseService::Choose(PurchaseService::SheetChoice::Cancel);
    Step(2);
    store->SetPurchaseListener(nullptr);
    // The same product is tried again after the cancel, this time with no listener attached. The
    // sale must still go through and grant its access, since the game does not depend on the
    // stage's listener.
    ASSERT_TRUE(Store().StartPurchaseStoreProduct("vip_access"));
    PurchaseService::Choose(PurchaseService::SheetChoice::Pay);
    Step(2);
    // The whole list is compared, so it also holds that the product request brought neither
    // "setup" nor "setup failed".
    EXPECT_EQ(ear.heard, (std::vector<std::string>{"start vip_access", "cancelled"}))
        << "a listener that stopped hears nothing more";
    EXPECT_TRUE(Game::Player()->HasVIPLeaderboardAccess());
}

} // namespace
} // namespace Axle

#include "Code/Wexel/Debug/DebugPanel.h"

namespace Axle {
namespace {

TEST_F(ProductsTest, TheDeveloperPanelHasTheProductsSectionWhileTheTableLives) {
    DebugPanel::Get();
    Products& products = Start();
    // The sections are read afresh on each call, so the same helper serves before and after the
    // table is gone.
    const auto names = [] {
        std::vector<std::string> found;
        for (const DebugPanel::DebugSection& section : DebugPanel::Get()->Sections()) {
            found.push_back(section.sName + " " + std::to_string(section.priority));
        }
        return found;
    };
    EXPECT_THAT(names(), testing::Contains("Products 90"));
    // Only the product part is destroyed, not the game around it, so the section must go with the
    // part itself.
    products.DestroyNow();
    EXPECT_THAT(names(), testing::Not(testing::Contains(testing::StartsWith("Products"))));
}

} // namespace
} // namespace Axle
