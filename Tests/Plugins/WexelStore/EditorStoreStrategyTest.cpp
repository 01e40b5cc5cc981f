/*
 * Runs the store facade on the simulated strategy and checks which events come out and when.
 * Handlers hooked up in the fixture's constructor turn store events into short strings in one
 * shared list. The tests then start a request, a purchase or a restore, move the world's time on
 * and compare that list. Time has to be advanced because the simulated answers arrive after a
 * delay, not inside the call.
 */
#include "Plugins/WexelStore/Strategies/EditorStoreStrategy.h"

#include "Plugins/WexelStore/WexelStore.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

/// The store facade run on the simulated strategy, with one pack and one non-consumable.
class EditorStoreStrategyTest : public WorldTest {
protected:
    EditorStoreStrategyTest() {
        m_store = WexelSingleton<WexelStore>::Get();
        m_store->UseStrategy(std::make_unique<EditorStoreStrategy>());
        m_store->AddProduct("pack", 100, true);
        m_store->AddProduct("elite", 1, false);
        auto& events = m_store->Events();
        events.StoreSetup.Add([this] { heard.emplace_back("setup"); });
        events.PurchaseStart.Add([this](const std::string& id) { heard.push_back("start " + id); });
        events.PurchaseComplete.Add(
            [this](const std::string& id, bool sale) { heard.push_back((sale ? "sale " : "restored ") + id); });
        events.PurchaseHasFailed.Add([this](const std::string& reason) { heard.push_back("failed: " + reason); });
        m_store->RestoreStarted.Add([this] { heard.emplace_back("restore"); });
        m_store->RestoreFinished.Add([this] { heard.emplace_back("finished"); });
    }

    Ref<WexelStore> m_store;
    std::vector<std::string> heard;
};

TEST_F(EditorStoreStrategyTest, TheListComesLaterWithEveryProductAvailableAndPurchasesCompleteOrFail) {
    m_store->RequestProductList(false);
    EXPECT_FALSE(m_store->IsStoreSetup());
    EXPECT_TRUE(m_store->Strategy().WaitingForProductList);
    ASSERT_TRUE(StepUntil([&] { return m_store->IsStoreSetup(); }, 3.0));
    EXPECT_TRUE(m_store->IsProductAvailableInStore("pack"));
    EXPECT_TRUE(m_store->IsProductAvailableInStore("elite"));

    // Two purchases back to back both end, each after its own delay; an unknown id is accepted and fails later.
    EXPECT_TRUE(m_store->StartPurchaseStoreProduct("pack"));
    EXPECT_TRUE(m_store->StartPurchaseStoreProduct("elite"));
    EXPECT_TRUE(m_store->StartPurchaseStoreProduct("nothing"));
    Advance(2.5);
    // The delays decide the order in which the purchases end, so the list is sorted and the
    // expected strings stand in alphabetical order, not in order of arrival.
    std::ranges::sort(heard);
    EXPECT_EQ(heard, (std::vector<std::string>{"failed: Can't find product nothing", "sale elite", "sale pack", "setup",
                                               "start elite", "start nothing", "start pack"}));
    EXPECT_TRUE(m_store->GetProduct("elite")->m_bHasBeenPurchased);
    // On this strategy the call throws rather than doing nothing.
    EXPECT_THROW(m_store->FinishPendingTransactions(), std::logic_error);
}

TEST_F(EditorStoreStrategyTest, ARestoreReReportsOnlyTheNonConsumablesAndNeverFinishes) {
    m_store->RestorePurchases();
    // The start of a restore is announced inside the call, before any time passes.
    EXPECT_EQ(heard, std::vector<std::string>{"restore"});
    Advance(1.5);
    // The pack is left out because it was added as consumable. No "finished" entry follows, though
    // the fixture listens for it.
    EXPECT_EQ(heard, (std::vector<std::string>{"restore", "restored elite"}));

    m_store->RemoveProduct("elite");
    heard.clear();
    m_store->RestorePurchases();
    Advance(1.5);
    // With the non-consumable gone, nothing is left to report, so only the start is heard.
    EXPECT_EQ(heard, std::vector<std::string>{"restore"});
}

} // namespace
} // namespace Axle
