/*
 * Checks the step from one prestige level to the next: its price, what it takes from the wallet,
 * when it is refused, and how the rows behind it are read from text. Complete saves finished parts
 * through a short-lived Truck, and the Truck and library calls that follow work from those saved
 * levels. A test therefore sets up parts, balances and the saved prestige level before it asks to
 * prestige.
 */
#include "Tests/Code/Game/Truck/TruckFixture.h"

namespace Axle {
namespace {

class PrestigeTest : public TruckTest {
protected:
    /// Every part of the truck at its cap.
    void Complete(const std::string& truckType) {
        Truck truck(truckType);
        for (const auto& part : truck.UpgradeComponents()) {
            // SetLevel lowers the request to the cap of the truck's prestige level, so at prestige
            // 0 each part ends at 10.
            part->SetLevel(UpgradeLibrary::k_absoluteMaximumUpgradeLevel, false);
        }
    }
    int Price() { return Library().GetPrestigeCost("Micro").Quantity(); }
};

TEST_F(PrestigeTest, PriceIsTwiceTheMeanOfTheFinalPricesRoundedTo1000) {
    // Final prices at level 10: 2500 for each part gives a mean of 2500, 3000 after rounding, and 6000.
    EXPECT_EQ(Library().GetPrestigeCost("Micro"), CurrencyAmount("MicroCoins", 6000));
    // The mean is 26050 / 4 = 6512.5, which rounds to 7000 and doubles to 14000. Doubling before
    // rounding would give 13000, so these prices pin the order of the two steps.
    const Ref<SceneObject> custom =
        Spawn(R"({ "UpgradeLibrary": { "upgrades": [ { "truckType": "Micro", "componentData": [
        { "type": "DefaultUpgradeList", "upgradePart": "Engine", "items": [ { "level": 10, "cost": 5000 } ] },
        { "type": "DefaultUpgradeList", "upgradePart": "Suspension", "items": [ { "level": 10, "cost": 6000 } ] },
        { "type": "DefaultUpgradeList", "upgradePart": "Tilt", "items": [ { "level": 10, "cost": 7000 } ] },
        { "type": "DefaultUpgradeList", "upgradePart": "Tyres", "items": [ { "level": 10, "cost": 8050 } ] } ] } ] } })");
    EXPECT_EQ(custom->Find<UpgradeLibrary>()->GetPrestigeCost("Micro").Quantity(), 14000);
}

TEST_F(PrestigeTest, PrestigeTakesEveryCoinAndResetsTheParts) {
    Complete("Micro");
    Truck truck("Micro");
    EXPECT_FALSE(truck.Prestige()) << "no coins";
    // Twice the price, so that an empty balance afterwards shows that the surplus goes too, not
    // just the price.
    wallet.balances["MicroCoins"] = 2 * Price();
    wallet.balances["Premium"] = 500;
    std::vector<int> levels;
    TruckServices::PrestigeLevelUp().Add([&](const std::string&, int level) { levels.push_back(level); });

    ASSERT_TRUE(truck.Prestige());
    EXPECT_EQ(wallet.balances["MicroCoins"], 0);
    EXPECT_EQ(wallet.balances["Premium"], 500);
    EXPECT_EQ(Saved("MicroPrestigeLevel"), 1);
    EXPECT_EQ(Saved("MicroEngine"), 1);
    EXPECT_EQ(truck.SelectedPrestigeLevel(), 0) << "the selected level stays";
    EXPECT_THAT(levels, testing::ElementsAre(1));
    EXPECT_FALSE(Library().CanPrestige("Micro", 1, false, false)) << "the parts are back at 1";
    // A prestige level of -1 means the saved one, now 1, which raises the cap from 10 to 11.
    EXPECT_EQ(Library().GetMaxLevel("Micro", UpgradePart::Engine, -1), 11);
}

TEST_F(PrestigeTest, PremiumPaysAShortfallOrNothingHappens) {
    Complete("Micro");
    const int price = Price();
    wallet.balances["MicroCoins"] = price - 100;
    // One Premium less than the 100 missing coins, so the spend must fail as a whole and leave the
    // coins untouched.
    wallet.balances["Premium"] = 99;
    EXPECT_FALSE(Library().Prestige("Micro"));
    EXPECT_EQ(wallet.balances["MicroCoins"], price - 100);
    EXPECT_EQ(UpgradeLibrary::GetPrestigeLevel("Micro"), 0);

    wallet.balances["Premium"] = 100;
    EXPECT_TRUE(Library().CanPrestige("Micro", 0, true, true));
    // The last flag decides here: the coins alone fall 100 short, and the answer is yes only when
    // Premium may fill the gap.
    EXPECT_FALSE(Library().CanPrestige("Micro", 0, true, false));
    EXPECT_TRUE(Library().Prestige("Micro"));
    EXPECT_EQ(wallet.balances["MicroCoins"], 0);
    EXPECT_EQ(wallet.balances["Premium"], 0);
    // The record names the full price in the truck's coins, although 100 of it came from Premium.
    EXPECT_THAT(wallet.spends, testing::ElementsAre(fmt::format("Prestige Rainbow {} MicroCoins", price)));
}

TEST_F(PrestigeTest, NoPrestigeWithoutANextRowAnIncompletePartOrTheSwitch) {
    Complete("Micro");
    // Far above the price of 6000, so a lack of coins explains none of the refusals below.
    wallet.balances["MicroCoins"] = 1'000'000;
    EXPECT_FALSE(Library().CanPrestige("Micro", 1, true, true)) << "not the saved level";
    TruckServices::SetPrestigeEnabled(false);
    EXPECT_FALSE(Library().CanPrestige("Micro", 0, false, false));
    // Back on before the next checks, which would otherwise be refused because of the switch.
    TruckServices::SetPrestigeEnabled(true);
    UpgradeLibrary::SetPrestigeLevel("Micro", 3);
    EXPECT_EQ(Library().GetNextPrestige("Micro"), nullptr);
    EXPECT_FALSE(Library().CanPrestige("Micro", 3, false, false)) << "the last level";
    // A negative level is stored as 0. This also brings the cap back to 10 for the last check,
    // where Tilt at 9 is the one part short of it.
    UpgradeLibrary::SetPrestigeLevel("Micro", -2);
    EXPECT_EQ(UpgradeLibrary::GetPrestigeLevel("Micro"), 0);
    Truck("Micro").TiltUpgrade().SetLevel(9, false);
    EXPECT_FALSE(Library().CanPrestige("Micro", 0, false, false));
}

TEST_F(PrestigeTest, TagsAndColoursFromText) {
    EXPECT_EQ(Truck::GetTruckTag(0), "");
    EXPECT_EQ(Truck::GetTruckTag(1), "GT");
    EXPECT_EQ(Truck::GetTruckTag(2), "SX1");
    EXPECT_EQ(Truck::GetTruckTag(3), "SX2");

    const Colour orange = HexToColor("#FF8000");
    EXPECT_FLOAT_EQ(orange.g, 128.0f / 255.0f);
    EXPECT_EQ(orange.a, 1.0f);
    // The 0x prefix works like #, and a fourth pair of digits gives the alpha: 80 is 128 of 255.
    const Colour seeThrough = HexToColor("0x00FF0080");
    EXPECT_EQ(seeThrough.g, 1.0f);
    EXPECT_FLOAT_EQ(seeThrough.a, 128.0f / 255.0f);
    EXPECT_EQ(ColorToHex(orange), "FF8000");

    PrestigeItem row;
    // Text that is no number gives level 0, while an empty cell keeps what the row had: the limit
    // stays 11 and the colour's red stays 1.
    row.SetLevel("x");
    row.SetUpgradeLimit("11");
    row.SetUpgradeLimit("");
    row.SetColour("");
    EXPECT_TRUE(row.SetCell("Truck Colour", "#000000"));
    EXPECT_FALSE(row.SetCell("Cost", "5"));
    EXPECT_EQ(row.TruckColour().r, 0.0f);
    EXPECT_EQ(row.Level(), 0);
    EXPECT_EQ(row.UpgradeLimit(), 11);
    EXPECT_EQ(row.GetColour().r, 1.0f);

    DefaultPrestigeList list;
    list.SetEntries({{.m_level = 0, .m_upgradeLimit = 10}, {.m_level = 0, .m_upgradeLimit = 12}}, "Micro");
    EXPECT_EQ(list.GetItemFromLevel(0)->UpgradeLimit(), 12) << "the later row wins";
    EXPECT_EQ(list.GetItem("Hauler", 0), nullptr);
    // A level below the first row gives the first row itself, so the limit is 10 here and not the
    // 12 that a search for level 0 finds.
    EXPECT_EQ(list.GetItem("Micro", -1)->UpgradeLimit(), 10);
}

} // namespace
} // namespace Axle
