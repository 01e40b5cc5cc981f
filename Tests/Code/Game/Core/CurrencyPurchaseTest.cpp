#include "Code/Game/Core/Currency.h"
#include "Engine/Scene/Application.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Tests/Plugins/WexelStore/LocalStoreDouble.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class CurrencyPurchaseTest : public WorldTest {
protected:
    Ref<Currency> OpenWallet() {
        Ref<Currency> wallet = Spawn(R"({"Currency": {"Currencies": [
            {"sName": "Premium", "products": [{"sProductIdentifier": "gems.small", "nQuantity": 100}]}]}})")
                                   ->Find<Currency>();
        wallet->PurchaseSucceeded.Add([this](const std::string& id) { heard.push_back("succeeded " + id); });
        wallet->PurchaseFailed.Add([this](const std::string& id) { heard.push_back("failed " + id); });
        wallet->PurchaseCancelled.Add([this](const std::string& id) { heard.push_back("cancelled " + id); });
        return wallet;
    }

    std::vector<std::string> heard;
};

TEST_F(CurrencyPurchaseTest, OnePurchaseAtATimeAndAPackIsGrantedOnCompletion) {
    LocalStoreDouble store;
    Ref<Currency> wallet = OpenWallet();
    EXPECT_TRUE(wallet->StartPurchase("gems.small"));
    EXPECT_FALSE(wallet->StartPurchase("gems.small")) << "one is pending";
    EXPECT_THAT(store.started, testing::ElementsAre("gems.small"));
    store.Complete("gems.small", true);
    EXPECT_EQ(wallet->GetBalance("Premium"), 100);
    EXPECT_EQ(wallet->PendingPurchase(), "");
    EXPECT_THAT(heard, testing::ElementsAre("succeeded gems.small"));

    // Starting again works because completion cleared the pending purchase; the failure and the
    // cancellation below must clear it as well.
    EXPECT_TRUE(wallet->StartPurchase("gems.small"));
    store.events.PurchaseHasFailed("declined");
    EXPECT_TRUE(wallet->StartPurchase("gems.small"));
    store.events.PurchaseIsCancelled();
    EXPECT_THAT(heard, testing::ElementsAre("succeeded gems.small", "failed gems.small", "cancelled gems.small"));
    // Three purchases were started, but the one that completed is the only one counted.
    EXPECT_EQ(WexelPlayerPrefs::GetInt("Purchases", 0, true), 1);
}

TEST_F(CurrencyPurchaseTest, ADeferredOrderLeavesTheShopOpenAndCompletesLater) {
    LocalStoreDouble store;
    Ref<Currency> wallet = OpenWallet();
    EXPECT_TRUE(wallet->StartPurchase("gems.small"));
    // Deferring clears the pending purchase without raising an event, as the outcome is not known
    // yet.
    store.events.PurchaseDeferred("gems.small");
    EXPECT_EQ(wallet->PendingPurchase(), "");
    EXPECT_TRUE(wallet->StartPurchase("gems.other"));
    // The late completion names a different product from the pending one. It must grant its 100
    // gems without ending the wait for "gems.other".
    store.Complete("gems.small", true);
    EXPECT_EQ(wallet->GetBalance("Premium"), 100) << "the approved order is granted";
    EXPECT_EQ(wallet->PendingPurchase(), "gems.other") << "the purchase under way is still awaited";
    EXPECT_THAT(heard, testing::ElementsAre("succeeded gems.small"));
}

TEST_F(CurrencyPurchaseTest, ARestoredPurchaseCountsButIsNoSale) {
    LocalStoreDouble store;
    Ref<Currency> wallet = OpenWallet();
    EXPECT_FALSE(wallet->IsPayingCustomer());
    // False marks a completion that is not a new sale: the customer counts as paying, yet no
    // success event is raised.
    store.Complete("gems.small", false);
    EXPECT_TRUE(wallet->IsPayingCustomer());
    EXPECT_TRUE(heard.empty());
}

TEST_F(CurrencyPurchaseTest, ARefusedPurchaseIsNotLeftPending) {
    LocalStoreDouble store;
    store.acceptPurchases = false;
    Ref<Currency> wallet = OpenWallet();
    // A refusal on the spot is told by the return value alone; `heard` below holds no entry for
    // it.
    EXPECT_FALSE(wallet->StartPurchase("gems.small"));
    EXPECT_EQ(wallet->PendingPurchase(), "");

    store.setUp = false;
    store.acceptPurchases = true;
    // True means accepted by the wallet, not yet by the store.
    EXPECT_TRUE(wallet->StartPurchase("gems.small")) << "waits for the product list";
    EXPECT_TRUE(store.started.size() == 1);
    store.acceptPurchases = false;
    // The waiting purchase is now handed to the store and refused. The caller was already told
    // true, so the failure event is the one way left to report it.
    store.events.StoreSetup();
    EXPECT_EQ(wallet->PendingPurchase(), "");
    EXPECT_THAT(heard, testing::ElementsAre("failed gems.small"));

    store.acceptPurchases = true;
    EXPECT_TRUE(wallet->StartPurchase("gems.small"));
    store.events.StoreSetup();
    EXPECT_EQ(store.started.back(), "gems.small");
    EXPECT_EQ(wallet->PendingPurchase(), "gems.small");
}

TEST_F(CurrencyPurchaseTest, AnInterruptedFailedPurchaseAsksForARestoreOnce) {
    LocalStoreDouble store;
    Ref<Currency> wallet = OpenWallet();
    Step();
    EXPECT_EQ(store.listRequests, 1) << "the product list is asked for on the first frame";
    wallet->StartPurchase("gems.small");
    // Losing focus while a purchase is pending is what makes the later failure count as
    // interrupted. The five extra frames show that the restore is not asked for again.
    Application::SetFocused(false);
    Step();
    store.events.PurchaseHasFailed("interrupted");
    Step(5);
    EXPECT_EQ(store.restores, 1);
    EXPECT_EQ(Logged("Currency: purchase interrupted? True"), 1);
}

TEST_F(CurrencyPurchaseTest, AWalletThatStartsBeforeTheStoreWakesWhenItArrives) {
    Ref<Currency> wallet = OpenWallet();
    EXPECT_EQ(Logged("[Currency] - Adding 'Premium' once WexelStore is initialised"), 1);
    EXPECT_EQ(Logged("[Currency] - Trying to add a currency when WexelStore is not initialised!"), 0)
        << "a store still to come is no fault";
    // -1 means the currency is not registered, which differs from an empty balance of 0.
    EXPECT_EQ(wallet->GetBalance("Premium"), -1);
    EXPECT_FALSE(wallet->StartPurchase("gems.small")) << "no store, no purchase";
    Step();

    // Creating the store is enough to wake the wallet: no frame passes before the balance reads 0
    // and the pack is in the catalogue.
    LocalStoreDouble store;
    EXPECT_EQ(wallet->GetBalance("Premium"), 0);
    EXPECT_EQ(store.catalogue.size(), 1U);
    EXPECT_EQ(store.listRequests, 1);
    EXPECT_TRUE(wallet->StartPurchase("gems.small"));
    store.Complete("gems.small");
    EXPECT_EQ(wallet->GetBalance("Premium"), 100);
    EXPECT_THAT(heard, testing::ElementsAre("succeeded gems.small"));
}

} // namespace
} // namespace Axle
