/*
 * Checks how the upgrade library turns its tables into prices, level caps and neutral answers. A
 * request goes from the library to the truck's table, then to the list for the part, then to the
 * row for the level, and the tests remove one of these at a time to see what comes back. Others
 * build lists and rows by hand to check how cells are read and which row wins. Missing data gives
 * different answers from call to call (0, -1, null or no value), so callers must not treat them
 * alike.
 */
#include "Tests/Code/Game/Truck/TruckFixture.h"

namespace Axle {
namespace {

using PricesTest = TruckTest;

TEST_F(PricesTest, PricesGrowWithThePrestigeLevelAndRoundTo25) {
    // The Micro's engine costs 100 at level 2 and 200 at level 3 in its table.
    struct Case {
        int prestige;
        int level2;
        int level3;
    };
    // Rounding can hide the growth: level 2 costs 125 at both prestige 1 and 2, while level 3
    // rises from 225 to 275. Checking both levels shows that the price still follows the prestige
    // level.
    for (const Case& c : {Case{0, 100, 200}, Case{1, 125, 225}, Case{2, 125, 275}, Case{3, 150, 300}}) {
        UpgradeLibrary::SetPrestigeLevel("Micro", c.prestige);
        EXPECT_EQ(Library().GetCost("Micro", UpgradePart::Engine, 2, true), CurrencyAmount("MicroCoins", c.level2))
            << "prestige " << c.prestige;
        EXPECT_EQ(Library().GetCost("Micro", UpgradePart::Engine, 3, true)->Quantity(), c.level3);
    }
}

TEST_F(PricesTest, RoundsToTheNearestMultiple) {
    struct Case {
        int number;
        int factor;
        int rounded;
    };
    // The first two cases lie on either side of the halfway point: 112 is 12 above 100 and rounds
    // down, 113 is 13 above it and rounds up.
    for (const Case& c : {Case{112, 25, 100}, Case{113, 25, 125}, Case{288, 25, 300}, Case{1322, 25, 1325},
                          Case{6512, 1000, 7000}, Case{6499, 1000, 6000}, Case{-40, 25, -25}}) {
        EXPECT_EQ(UpgradeLibrary::RoundToNearest(c.number, c.factor), c.rounded) << c.number << " by " << c.factor;
    }
}

TEST_F(PricesTest, DiscountTruncatesAndTrucksWithoutATableArePricedFromTheMicroInTheirOwnCoins) {
    Library().SetDiscountMultiplier("Micro", UpgradePart::Tilt, 0.5f);
    EXPECT_EQ(Library().GetCost("Micro", UpgradePart::Tilt, 3, true)->Quantity(), 100);
    // The last argument chooses whether the discount applies, so the full 200 can still be shown
    // beside the reduced 100.
    EXPECT_EQ(Library().GetCost("Micro", UpgradePart::Tilt, 3, false)->Quantity(), 200);
    EXPECT_EQ(Library().GetUpgradeData("Micro")->CountDiscountedUpgradesForTruck(), 1);
    Library().ResetDiscountMultipliers();
    EXPECT_EQ(Library().GetDiscountMultiplier("Micro", UpgradePart::Tilt), 1.0f);

    // The Micro's row supplies the amount of 100, and the truck's own name supplies the currency.
    // An empty name gives no price at all.
    EXPECT_EQ(Library().GetCost("Ghost", UpgradePart::Engine, 2, true), CurrencyAmount("GhostCoins", 100));
    EXPECT_EQ(Library().GetCost("", UpgradePart::Engine, 2, true), std::nullopt);
    EXPECT_EQ(Library().GetCost("Micro", UpgradePart::Engine, 40, true)->Quantity(), 0) << "a missing row is free";
}

TEST_F(PricesTest, ListsTakeTheLastRowOfALevelAndPriceItInSinglePrecision) {
    DefaultUpgradeList list;
    list.SetEntries({{.m_level = 1, .m_cost = 10}, {.m_level = 2, .m_cost = 333}, {.m_level = 2, .m_cost = 334}},
                    "Suspension");
    EXPECT_EQ(list.GetUpgradePart(), UpgradePart::Suspension);
    // A level below the first row gives the first row, while a level above the last gives null. A
    // caller must check for null only at the upper end.
    EXPECT_EQ(list.GetItem(-5)->m_cost, 10);
    EXPECT_EQ(list.GetItem(3), nullptr);
    EXPECT_EQ(list.GetCost(2, true), 334);
    list.SetEntries({{.m_level = 2, .m_cost = 333}}, "Nothing");
    // 333 * 0.9 is 299.7, which is cut to 299 rather than rounded to 300.
    list.SetDiscountMultiplier(0.9f);
    EXPECT_EQ(list.GetUpgradePart(), UpgradePart::Suspension) << "a name that is no part changes nothing";
    EXPECT_EQ(list.GetCost(2, true), 299);
    EXPECT_EQ(list.GetCost(2, false), 333);
    // The list reports a missing row as -1, whereas the library's own GetCost answers 0 for one.
    EXPECT_EQ(list.GetCost(3, false), -1);
}

TEST_F(PricesTest, LevelCapFollowsThePrestigeRowWithin1To12) {
    EXPECT_EQ(Library().GetMaxLevel("Micro", UpgradePart::Engine, 0), 10);
    EXPECT_EQ(Library().GetMaxLevel("Micro", UpgradePart::Engine, 2), 12);
    EXPECT_EQ(Library().GetMaxLevel("Micro", UpgradePart::Engine, 9), 10) << "no row for the level";
    UpgradeLibrary::SetPrestigeLevel("Micro", 1);
    EXPECT_EQ(Library().GetMaxLevel("Micro", UpgradePart::Engine, -1), 11) << "the saved level";
    TruckServices::SetPrestigeEnabled(false);
    // With prestige switched off the cap is 10 even when a higher prestige level is asked for.
    EXPECT_EQ(Library().GetMaxLevel("Micro", UpgradePart::Engine, 2), 10);
    TruckServices::SetPrestigeEnabled(true);

    // Both limits lie outside the allowed range, so 15 must come back as 12 and 0 as 1.
    const Ref<SceneObject> odd = Spawn(R"({ "UpgradeLibrary": { "prestiges": { "data": [
        { "type": "DefaultPrestigeList", "truckType": "Odd",
          "items": [ { "level": 0, "upgradeLimit": 15 }, { "level": 1, "upgradeLimit": 0 } ] } ] } } })");
    const UpgradeLibrary& library = *odd->Find<UpgradeLibrary>();
    EXPECT_EQ(library.GetMaxLevel("Odd", UpgradePart::Tilt, 0), 12);
    EXPECT_EQ(library.GetMaxLevel("Odd", UpgradePart::Tilt, 1), 1);
    // For rows 0 and 1 the answer is 2, one more than the last row's level.
    EXPECT_EQ(library.GetMaxPrestigeLevel("Odd"), 2);
    EXPECT_EQ(library.GetMaxPrestigeLevel("Micro"), 1) << "no list for the truck";
}

TEST_F(PricesTest, RowLookUpsAnswerNeutrallyWithoutATableListOrRow) {
    EXPECT_EQ(Library().GetValue("Micro", UpgradePart::Engine, 99), -1.0f);
    EXPECT_EQ(Library().GetWaitTime("Micro", UpgradePart::Engine, 99), 0.0f);
    EXPECT_EQ(Library().GetPurchaseXP("Micro", UpgradePart::Engine, 3), 30);
    EXPECT_EQ(Library().GetDescription("Micro", UpgradePart::Engine, 99), "");
    // The Micro's table here has an engine list without rows and no Tilt list, which separates a
    // missing row from a missing list.
    const Ref<SceneObject> bare = Spawn(R"({ "UpgradeLibrary": { "upgrades": [
        { "truckType": "Micro", "componentData": [ { "type": "DefaultUpgradeList", "upgradePart": "Engine" } ] } ] } })");
    const UpgradeLibrary& library = *bare->Find<UpgradeLibrary>();
    // A missing list gives -1, but a missing row in an existing list gave 0 above, so a wait of 0
    // does not prove that the level exists.
    EXPECT_EQ(library.GetWaitTime("Micro", UpgradePart::Tilt, 1), -1.0f) << "no list for the part";
    EXPECT_EQ(library.GetPurchaseXP("Micro", UpgradePart::Tilt, 1), -1);
    EXPECT_EQ(library.GetSkipCost("Micro", UpgradePart::Engine, 1, true), std::nullopt);
}

TEST_F(PricesTest, TyreRowsSizeAndStyleTheWheels) {
    const auto* tyres = Library().GetUpgradeData("Micro")->GetList<TyreUpgradeList>(UpgradePart::Tyres);
    ASSERT_NE(tyres, nullptr);
    EXPECT_EQ(tyres->GetTyreStyle(WheelPosition::Rear, 12), WheelStyle::Wide);
    EXPECT_EQ(tyres->GetTyreSize(WheelPosition::Front, 12), 10);
    // No row has level 40, and the size falls back to 1.
    EXPECT_EQ(tyres->GetTyreSize(WheelPosition::Front, 40), 1);

    TyreItem row;
    // An empty cell keeps the row's size of 1, but text that is no number gives 0. The negative
    // level is raised to 0 in the same way.
    row.SetFrontTyreSize("");
    row.SetRearTyreSize("x");
    row.SetRearTyreStyle("Wide");
    row.SetLevel("-3");
    row.SetTime("2.5");
    EXPECT_EQ(row.GetTyreSize(WheelPosition::Front), 1);
    EXPECT_EQ(row.GetTyreSize(WheelPosition::Rear), 0);
    EXPECT_EQ(row.GetTyreStyle(WheelPosition::Rear), WheelStyle::Wide);
    EXPECT_EQ(row.m_level, 0);
    EXPECT_EQ(row.m_time, 2.5f);
}

TEST_F(PricesTest, SheetColumnsFillTheirFields) {
    TyreItem row;
    // Several headings differ from the fields they fill, such as "CoM Y" for the centre of mass
    // offset, so a renamed column is caught here. A tyre row takes the general columns as well as
    // its own.
    for (const auto& [column, cell] : std::vector<std::pair<std::string, std::string>>{{"Level", "4"},
                                                                                       {"Cost", "350"},
                                                                                       {"CoM Y", "-0.25"},
                                                                                       {"Max rotate speed", "12"},
                                                                                       {"Wheel Mass", "0.5"},
                                                                                       {"PurchaseXP", "40"},
                                                                                       {"Rear Tyre Style", "Wide"},
                                                                                       {"Front Tyre Size", "7"}}) {
        EXPECT_TRUE(row.SetCell(column, cell)) << column;
    }
    EXPECT_FALSE(row.SetCell("Colour", "#fff"));
    EXPECT_EQ(row.m_level, 4);
    EXPECT_EQ(row.m_cost, 350);
    // Values such as -0.25 and 0.5 are exact in binary, so the floats can be compared without a
    // tolerance.
    EXPECT_EQ(row.m_centreOfMassOffsetY, -0.25f);
    EXPECT_EQ(row.m_midAirMaxRotate, 12.0f);
    EXPECT_EQ(row.m_wheelMass, 0.5f);
    EXPECT_EQ(row.m_purchaseXP, 40);
    EXPECT_EQ(row.m_rearTyreStyle, WheelStyle::Wide);
    EXPECT_EQ(row.m_frontTyreSize, 7);
}

} // namespace
} // namespace Axle
