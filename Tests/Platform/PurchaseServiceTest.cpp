/*
 * Plays a shop through the service: products are fetched, a purchase opens a sheet, paying on it
 * leads to a pending order, and Confirm settles that order. Answers reach the listeners when
 * Update runs, so FetchAll and Pay end with it and the tests look at what the listeners recorded.
 * The ledger outlives a restart, but the listeners have to be added again.
 */
#include "Platform/Purchases/PurchaseService.h"

#include "Engine/Base/Settings.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

using namespace PurchaseService;

class PurchaseServiceTest : public WorldTest {
protected:
    PurchaseServiceTest() { Listen(); }

    void Listen() {
        Events& events = Listeners();
        events.OrderPending.Add([this](const Order& order) { pending.push_back(order); });
        events.ProductsFetched.Add([this] { ++fetched; });
        events.PurchasesFetched.Add(
            [this](const std::vector<Order>& deferred, const std::vector<Order>&, const std::vector<Order>& confirmed) {
                // Deferred orders are counted first and confirmed ones second; the pending ones
                // arrive one by one through OrderPending.
                counts = {deferred.size(), confirmed.size()};
            });
    }

    // The last id is not in the catalogue, so three ids are asked for and two products come back.
    void FetchAll() {
        FetchProducts({{"premium_pack_500", ProductKind::Consumable},
                       {"vip_access", ProductKind::NonConsumable},
                       {"not_sold", ProductKind::Consumable}});
        Update();
    }

    void Pay(const std::string& id) {
        Purchase(id);
        Choose(SheetChoice::Pay);
        Update();
    }

    std::vector<Order> pending;
    int fetched = 0;
    std::pair<std::size_t, std::size_t> counts;
};

TEST_F(PurchaseServiceTest, ProductsComeFromTheCatalogueAndAnswersWaitForALaterFrame) {
    FetchProducts({{"premium_pack_500", ProductKind::Consumable}, {"not_sold", ProductKind::Consumable}});
    EXPECT_EQ(fetched, 0);
    Update();
    EXPECT_EQ(fetched, 1);
    ASSERT_EQ(FetchedProducts().size(), 1U) << "an id the catalogue lacks is not sold";
    EXPECT_EQ(FetchedProducts()[0].priceText, "$4.99");
    EXPECT_FALSE(FindProduct("not_sold"));

    Purchase("premium_pack_500");
    ASSERT_TRUE(CurrentSheet());
    EXPECT_NE(CurrentSheet()->note.find("no money moves"), std::string::npos);
    Choose(SheetChoice::Pay);
    // Paying closes the sheet at once, but the order is delivered in the next Update.
    EXPECT_FALSE(CurrentSheet());
    EXPECT_TRUE(pending.empty());
    Update();
    ASSERT_EQ(pending.size(), 1U);
    EXPECT_FALSE(pending[0].receipt.empty());
    EXPECT_FALSE(pending[0].signature.empty());
}

TEST_F(PurchaseServiceTest, TheLedgerSurvivesARestartAndRedeliversAnUnconfirmedOrderUntilConfirmed) {
    FetchAll();
    Pay("vip_access");
    Pay("premium_pack_500");
    ASSERT_EQ(pending.size(), 2U);
    // The VIP order is settled and the pack's is left open, so the pack is the one that must come
    // back after the kill.
    Confirm(pending[0].transactionId);
    Update();

    RestartAfterKill();
    pending.clear();
    Listen();
    FetchAll();
    EXPECT_TRUE(FindProduct("vip_access")->hasReceipt)
        << "an owned product has its receipt before purchases are fetched";
    // Asks for open orders to be delivered again by the fetch that follows, so it has to come
    // before FetchPurchases.
    ProcessPendingOrdersOnFetch(true);
    FetchPurchases();
    Update();
    ASSERT_EQ(pending.size(), 1U);
    EXPECT_EQ(pending[0].cart, std::vector<std::string>{"premium_pack_500"});
    // No deferred order and one confirmed, the VIP access.
    EXPECT_EQ(counts, std::make_pair(std::size_t{0}, std::size_t{1}));
    Confirm(pending[0].transactionId);
    FetchAll();
    EXPECT_TRUE(FindProduct("vip_access")->hasReceipt);
    EXPECT_FALSE(FindProduct("premium_pack_500")->hasReceipt) << "a consumed pack holds no receipt";

    pending.clear();
    FetchPurchases();
    Update();
    EXPECT_TRUE(pending.empty());
}

TEST_F(PurchaseServiceTest, TheSettingsAnswerTheSheetAndFailOrSilenceTheFetches) {
    std::vector<std::string> failures;
    Listeners().PurchaseFailed.Add(
        [&](const std::string&, FailureReason reason) { failures.push_back(ReasonName(reason)); });
    Listeners().ProductsFetchFailed.Add([&](const std::string& reason, const std::vector<std::string>& ids) {
        failures.push_back(reason + " " + std::to_string(ids.size()));
    });
    FetchAll();
    // The setting answers the sheet by itself, so the cancellation is heard without a call to
    // Choose.
    Settings::Set("purchases.sheet", "Cancel");
    Purchase("premium_pack_500");
    Update();
    Purchase("not_sold");
    Update();
    EXPECT_THAT(failures, testing::ElementsAre("UserCancelled", "ProductUnavailable"));

    failures.clear();
    Settings::Set("purchases.answer", "Never");
    FetchAll();
    Update();
    EXPECT_TRUE(failures.empty());
    Settings::Set("purchases.answer", "Fail");
    FetchAll();
    // The fetch silenced by Never is not answered later either: one failure is heard, and it
    // covers the 3 ids of the last fetch.
    EXPECT_THAT(failures, testing::ElementsAre("ProductsUnavailable 3"));
}

} // namespace
} // namespace Axle
