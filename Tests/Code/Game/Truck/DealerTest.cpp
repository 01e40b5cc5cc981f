/*
 * Exercises the dealer and its items through free, bought, won and cross-promotion trucks,
 * checking the saved state, the wallet and the events each one causes. Asking whether a truck is
 * unlocked is not a plain read: the first ask that succeeds saves the unlock and reports it. The
 * fixture listens to the unlock event and writes every report down as the name with "bought" or
 * "won", so tests can check that it comes once and with the right cause.
 */
#include "Tests/Code/Game/Truck/TruckFixture.h"

namespace Axle {
namespace {

/// A win condition that the test meets or not.
class TestCriterion : public IWinCriterion {
public:
    // Public, so a test can meet the condition after the item has been handed to the dealer. The
    // debug calls flip the same flag.
    bool met = false;
    bool xpromo = false;
    bool IsSatisfied() const override { return met; }
    bool IsXPromo() const override { return xpromo; }
    void DebugLock() override { met = false; }
    void DebugUnlock() override { met = true; }
};

class DealerTest : public TruckTest {
protected:
    DealerTest() {
        TruckServices::TruckUnlocked().Add(
            [this](const std::string& name, bool bought) { unlocks.push_back(name + (bought ? " bought" : " won")); });
    }
    Dealer& TheDealer() { return *TruckServices::TheDealer(); }
    /// Four trucks: a free one, the shipped Premium one and two that can be won.
    std::array<std::shared_ptr<TestCriterion>, 2> AddWinnableTrucks() {
        std::array<std::shared_ptr<TestCriterion>, 2> criteria;
        for (int i = 0; i < 2; ++i) {
            DealerItem item;
            item.m_name = fmt::format("Won{}", i);
            item.m_cost = {"Premium", 900};
            item.m_isWinnable = true;
            criteria.at(static_cast<std::size_t>(i)) = std::make_shared<TestCriterion>();
            // The item and the returned array share the criterion, so it can still be changed
            // after the item has been moved into the dealer's list.
            item.SetWinCriterion(criteria.at(static_cast<std::size_t>(i)));
            TheDealer().Items().push_back(std::move(item));
        }
        return criteria;
    }

    std::vector<std::string> unlocks;
};

TEST_F(DealerTest, AFreeTruckUnlocksOnTheFirstAskWithoutBeingBought) {
    const DealerItem& micro = *TheDealer().GetItem("Micro");
    // The saved value is still -100 before the first ask. IsUnlocked then stores 2, which means
    // owned without a purchase, while a purchase stores 1.
    EXPECT_EQ(Saved("MicroIsPurchased"), -100);
    EXPECT_TRUE(micro.IsUnlocked());
    EXPECT_EQ(Saved("MicroIsPurchased"), 2);
    EXPECT_FALSE(micro.IsPurchased());
    // The second ask finds the saved state and must not report the truck again.
    EXPECT_TRUE(micro.IsUnlocked());
    EXPECT_THAT(unlocks, testing::ElementsAre("Micro won")) << "reported once";
    EXPECT_EQ(TheDealer().NumItemsOwned(), 1);
}

TEST_F(DealerTest, ACrossPromotionTruckIsNotFreeEvenAtNoCost) {
    DealerItem promo;
    promo.m_name = "Promo";
    promo.m_cost = CurrencyAmount::Zero();
    auto criterion = std::make_shared<TestCriterion>();
    criterion->xpromo = true;
    promo.SetWinCriterion(criterion);
    // At no cost an ordinary item would unlock by itself, as the Micro does. The cross-promotion
    // criterion blocks that until it is met.
    EXPECT_FALSE(promo.IsUnlocked());
    promo.m_isWinnable = true;
    EXPECT_TRUE(promo.IsXPromo());
    // Goes through the criterion, whose flag it sets; the next IsUnlocked then finds the condition
    // satisfied.
    promo.DebugUnlock();
    EXPECT_TRUE(promo.IsUnlocked());
}

TEST_F(DealerTest, BuyingSpendsThePriceOrNothing) {
    const DealerItem& hauler = *TheDealer().GetItem("Hauler");
    std::vector<std::string> bought;
    TruckServices::ItemPurchased().Add([&](const DealerItem& item) { bought.push_back(item.Name()); });
    // One below Hauler's price of 250. The purchase must then change nothing and raise no event,
    // while exactly 250 is enough and leaves 0.
    wallet.balances["Premium"] = 249;
    EXPECT_EQ(hauler.CanPurchase(), DealerItem::DealerPurchaseResult::NotEnoughCurrency);
    hauler.Purchase();
    EXPECT_FALSE(hauler.IsUnlocked());
    EXPECT_TRUE(bought.empty());

    wallet.balances["Premium"] = 250;
    EXPECT_EQ(hauler.CanPurchase(), DealerItem::DealerPurchaseResult::ReadyToProcess);
    hauler.Purchase();
    EXPECT_TRUE(hauler.IsPurchased());
    EXPECT_EQ(Saved("HaulerIsPurchased"), 1);
    EXPECT_EQ(wallet.balances["Premium"], 0);
    EXPECT_THAT(bought, testing::ElementsAre("Hauler"));
    EXPECT_THAT(unlocks, testing::ElementsAre("Hauler bought"));
    EXPECT_THAT(wallet.spends, testing::ElementsAre("Car Hauler 250 Premium"));
}

TEST_F(DealerTest, WonTrucksShowTheirMarkerUntilTheGarageClearsIt) {
    // The trucks now stand in the order Micro, Hauler, Won0, Won1, which the left and right counts
    // below depend on.
    const auto criteria = AddWinnableTrucks();
    EXPECT_FALSE(TheDealer().GetItem("Hauler")->ShowUnlocked()) << "not winnable";
    criteria[0]->met = true;
    criteria[1]->met = true;
    EXPECT_EQ(TheDealer().GetUnlockedItems(), 2);
    // The counts leave out the named truck itself. Nothing lies left of Micro and both won trucks
    // lie right of it; Won1 has Won0 on its left and nothing on its right. An unknown name gives
    // 0.
    EXPECT_EQ(TheDealer().GetUnlockItemsLeft("Micro"), 0);
    EXPECT_EQ(TheDealer().GetUnlockItemsRight("Micro"), 2);
    EXPECT_EQ(TheDealer().GetUnlockItemsLeft("Won1"), 1);
    EXPECT_EQ(TheDealer().GetUnlockItemsRight("Won1"), 0);
    EXPECT_EQ(TheDealer().GetUnlockItemsRight("Nobody"), 0);
    TheDealer().GetItem("Won0")->SetShowUnlocked(false);
    // The saved number is not the flag passed in: hiding the marker stores 1.
    EXPECT_EQ(Saved("Won0ShowUnlocked"), 1);
    TheDealer().ClearUnlockedItems();
    // Clearing removes the markers, not the trucks, which still count as owned below.
    EXPECT_EQ(TheDealer().GetUnlockedItems(), 0);

    EXPECT_EQ(TheDealer().NumItemsOwned(), 3) << "the free truck and both won ones";
    EXPECT_EQ(Saved("Won1IsPurchased"), 2);
}

TEST_F(DealerTest, LooksUpTrucksByNameIdAndPlace) {
    // Ids and places count from 0, so Hauler is 1 in both. A failed lookup gives a null pointer
    // for an item and -1 for an index.
    EXPECT_EQ(TheDealer().GetItemById(1)->Name(), "Hauler");
    EXPECT_EQ(TheDealer().GetItemById(99), nullptr);
    EXPECT_EQ(TheDealer().GetItem("Nobody"), nullptr);
    EXPECT_EQ(TheDealer().GetVehicleIndex("Hauler"), 1);
    EXPECT_EQ(TheDealer().GetVehicleIndex("Nobody"), -1);
    // The unknown name was looked up twice, as an item and as an index, yet the message may appear
    // just once.
    EXPECT_EQ(Logged("Truck name mapping not found for: Nobody"), 1);
    const DealerItem& micro = *TheDealer().GetItem("Micro");
    // The currency and icon names are built from the truck's name, while the description is a text
    // of its own that calls the truck something else.
    EXPECT_EQ(micro.CurrencyName(), "MicroCoins");
    EXPECT_EQ(micro.LockedIconName(), "Icon_Truck_Micro_Locked");
    EXPECT_EQ(micro.DescriptionText(), "Small, light and nimble: the Sprout loves a bumpy track.");
}

} // namespace
} // namespace Axle
