/*
 * Checks the gift data on its own, with no manager or clock: reading a list by index, filling one
 * gift's wait and amounts, and turning the amounts into reward text. The first two tests pin what
 * out-of-range indices and unset amounts give, as callers rely on that instead of checking bounds.
 * The last test loads the shipped list and holds it to the rules the gift cycle needs.
 */
#include "Code/Game/Player/GiftList.h"

#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

TEST(GiftListTest, IndicesBelowZeroCountAsTheFirstAndPastTheEndGiveNothing) {
    GiftList list;
    GiftItem first;
    first.m_time = 60;
    first.SetMicroCurrency("250");
    GiftItem second;
    second.m_time = 90;
    list.SetEntries(std::array{first, second});
    // An index below zero is read as 0, so -3 gives the first gift's 60, while index 2 of two
    // gifts gives a zero wait and a null item.
    EXPECT_EQ(list.GetTime(-3), 60);
    EXPECT_EQ(list.GetTime(2), 0);
    EXPECT_EQ(list.GetItem(2), nullptr);
    EXPECT_EQ(list.GetCurrency(0, "MicroCoins"), CurrencyAmount("MicroCoins", 250));
    EXPECT_FALSE(list.GetCurrency(0, "Micro")) << "only the exact currency name";
    EXPECT_FALSE(list.GetCurrency(1, "MicroCoins")) << "an unset amount is absent";
    EXPECT_EQ(list.GetNextIndex(0), 1);
    // The last index stays where it is: stepping through a list neither wraps nor runs off the
    // end.
    EXPECT_EQ(list.GetNextIndex(1), 1);
    EXPECT_EQ(list.GetPreviousIndex(1), 0);
    EXPECT_EQ(list.GetPreviousIndex(0), 0);
}

TEST(GiftListTest, GiftDataReadsItsFirstListOnly) {
    GiftData data;
    EXPECT_EQ(data.GetItem(0), nullptr);
    // With no list to clamp against, the index comes back unchanged.
    EXPECT_EQ(data.GetNextIndex(4), 4);
    auto list = std::make_shared<GiftList>();
    GiftItem item;
    item.SetPremiumCurrency("5");
    list->SetEntries(std::array{item, item});
    // The second list is empty, so index 1 can only be answered from the first. An unset amount
    // reads as 0 here, where GiftList reports it as absent.
    data.SetWorkSheets({list, std::make_shared<GiftList>()});
    EXPECT_EQ(data.GetCurrency(1, "Premium"), 5);
    EXPECT_EQ(data.GetCurrency(1, "TankCoins"), 0);
    EXPECT_EQ(data.GetNextIndex(0), 1);
}

TEST(GiftItemTest, TheFirstSoftCurrencyAboveZeroAndTheRewardTextFollowTruckOrder) {
    GiftItem gift;
    // Filled amounts are present but zero, and zeros count neither as a soft currency nor in the
    // text.
    gift.FillAbsentAmounts();
    EXPECT_FALSE(gift.GetSoftCurrency());
    EXPECT_EQ(gift.GetRewardString(false), "");
    // BigRig is set before APC on purpose: the results below still put APC first, so the order of
    // setting has no effect.
    gift.SetBigRigCurrency("40");
    gift.SetAPCCurrency("30");
    EXPECT_EQ(gift.GetSoftCurrency(), CurrencyAmount("APCCoins", 30));
    EXPECT_EQ(gift.GetRewardString(false), "30 APCCoins, 40 BigRigCoins");
    // With true, the "Coins" ending of each name is replaced by "[".
    EXPECT_EQ(gift.GetRewardString(true), "30 APC[, 40 BigRig[");
    EXPECT_FALSE(GiftItem::SetCurrency("TankCoins", ""));
    // Appending to an empty text adds no separator.
    EXPECT_EQ(GiftItem::AppendGiftValue("", "a"), "a");
}

TEST(GiftItemTest, ASheetRowFillsTheWaitAndTheAmountsByTheirColumns) {
    GiftItem gift;
    EXPECT_TRUE(gift.SetCell("Time (Seconds)", "900"));
    EXPECT_TRUE(gift.SetCell("m_tankCurrency", "120"));
    EXPECT_TRUE(gift.SetCell("m_premiumCurrency", "3"));
    EXPECT_FALSE(gift.SetCell("Time", "5")) << "the wait's column names its unit";
    EXPECT_EQ(gift.Time(), 900);
    EXPECT_EQ(gift.GetRewardString(false), "120 TankCoins, 3 Premium");
}

class ShippedGiftsTest : public WorldTest {};

TEST_F(ShippedGiftsTest, TheShippedListCyclesInsideItselfAndEveryAmountIsPresent) {
    const std::shared_ptr<GiftList> gifts = Resources::Load<GiftList>("Gifts");
    ASSERT_TRUE(gifts);
    // The cycle returns to index 14 after the last gift, so the list needs at least 15 entries.
    EXPECT_GT(gifts->GiftCount(), 14);
    for (const GiftItem& gift : gifts->m_items) {
        EXPECT_GT(gift.Time(), 0);
        for (const GiftItem::Slot& slot : GiftItem::Slots()) {
            ASSERT_TRUE(gift.GetCurrency(slot.currency));
            EXPECT_EQ(gift.GetCurrency(slot.currency)->Name(), slot.currency);
        }
        EXPECT_TRUE(gift.GetSoftCurrency());
    }
}

} // namespace
} // namespace Axle
