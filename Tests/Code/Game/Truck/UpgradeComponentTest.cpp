/*
 * Follows one upgrade part through buying, waiting, skipping, capping and saving. A part takes its
 * prices and limits from the upgrade library and pays through the wallet, while its level and any
 * running wait are kept in the preferences under keys that begin with the truck's name. Many tests
 * therefore plant or read those keys directly, and the last one restarts the world to prove that
 * they last.
 */
#include "Tests/Code/Game/Truck/TruckFixture.h"

namespace Axle {
namespace {

using UpgradeComponentTest = TruckTest;

TEST_F(UpgradeComponentTest, BuyingALevelSpendsTheTrucksCoinsAndAwardsIt) {
    // Enough for level 2 at 100 coins, with 50 left to show that only the price was taken.
    wallet.balances["MicroCoins"] = 150;
    std::vector<std::string> purchases;
    TruckServices::UpgradePurchased().Add(
        [&](const std::string& upgrade, const std::string& truck) { purchases.push_back(upgrade + " " + truck); });
    int xp = 0;
    TruckServices::PurchaseXPEarned().Add([&](int earned) { xp += earned; });
    Truck truck("Micro", 0);
    int heard = 0;
    truck.TiltUpgrade().OnSuccessfulUpgrade.Add([&] { ++heard; });

    ASSERT_EQ(truck.TiltUpgrade().CheckUpgradeAvailabilty(), UpgradeComponent::UpgradeResult::ReadyToProcess);
    EXPECT_TRUE(truck.TiltUpgrade().ProcessUpgrade(false));
    EXPECT_EQ(truck.TiltUpgrade().Level(), 2);
    EXPECT_EQ(wallet.balances["MicroCoins"], 50);
    EXPECT_EQ(Saved("MicroTilt"), 2);
    EXPECT_THAT(purchases, testing::ElementsAre("Tilt 2 Micro"));
    EXPECT_EQ(xp, 20);
    EXPECT_EQ(heard, 1);
    // The answer is given per truck: buying a part for the Micro leaves the Hauler as it was.
    EXPECT_TRUE(Truck::HasBeenUpgraded("Micro"));
    EXPECT_FALSE(Truck::HasBeenUpgraded("Hauler"));
}

TEST_F(UpgradeComponentTest, AFailedSpendAwardsNothing) {
    // One coin short of the 100 that level 2 costs.
    wallet.balances["MicroCoins"] = 99;
    Truck truck("Micro", 0);
    EXPECT_EQ(truck.EngineUpgrade().CheckUpgradeAvailabilty(), UpgradeComponent::UpgradeResult::NotEnoughCurrency);
    EXPECT_FALSE(truck.EngineUpgrade().ProcessUpgrade(false));
    EXPECT_EQ(truck.EngineUpgrade().Level(), 1);
    // Level 1 is what a part reports with no key at all, so a failed purchase must not write one.
    EXPECT_EQ(Saved("MicroEngine"), -100) << "nothing saved";
    EXPECT_EQ(wallet.balances["MicroCoins"], 99);

    // One Premium fills the one missing coin. The check now reports a different result, so a
    // caller can tell such a purchase from one in coins alone.
    wallet.balances["Premium"] = 1;
    EXPECT_EQ(truck.EngineUpgrade().CheckUpgradeAvailabilty(),
              UpgradeComponent::UpgradeResult::ReadyButNeedsRainbowCurrency);
    EXPECT_TRUE(truck.EngineUpgrade().ProcessUpgrade(false));
    EXPECT_EQ(wallet.balances["Premium"], 0);

    // Coins and Premium are both at 0 by now, so the flag alone must be enough to award level 3.
    EXPECT_TRUE(truck.EngineUpgrade().ProcessUpgrade(true)) << "an advert pays for it";
    EXPECT_EQ(truck.EngineUpgrade().Level(), 3);
}

TEST_F(UpgradeComponentTest, LevelsStopAtTheCapAndPricesAtTheLastLevel) {
    Truck truck("Micro", 0);
    UpgradeComponent& engine = truck.EngineUpgrade();
    engine.SetLevel(40, false);
    EXPECT_EQ(engine.Level(), 10);
    EXPECT_TRUE(engine.IsMaxLevel());
    EXPECT_EQ(engine.CheckUpgradeAvailabilty(), UpgradeComponent::UpgradeResult::NoFurtherUpgrades);
    // At the cap there is no next row, so the next price repeats the current 2500 and the next
    // description is empty.
    EXPECT_EQ(engine.CostForNextLevel(), engine.Cost());
    EXPECT_EQ(engine.Cost().Quantity(), 2500);
    EXPECT_EQ(engine.DescriptionNextLevel(), "");
    engine.SetLevel(-4, false);
    EXPECT_EQ(engine.Level(), 1);
}

TEST_F(UpgradeComponentTest, AnEarlierPrestigeLevelIsAlwaysComplete) {
    UpgradeLibrary::SetPrestigeLevel("Micro", 2);
    // The second argument picks the prestige level to show. It lies below the saved level of 2, so
    // the parts count as finished at that level's cap of 11, whatever is saved for them.
    Truck shown("Micro", 1);
    EXPECT_TRUE(shown.SuspensionUpgrade().IsMaxLevel());
    EXPECT_EQ(shown.SuspensionUpgrade().Level(), 11);
    EXPECT_TRUE(shown.IsAtMaxCurrency()) << "coins collect nothing";
    EXPECT_FALSE(shown.IsCurrentPrestigeLevel());
    // Without a level the truck takes the saved one, where its parts start at 1.
    Truck current("Micro");
    EXPECT_EQ(current.SelectedPrestigeLevel(), 2);
    EXPECT_EQ(current.SuspensionUpgrade().Level(), 1);
}

TEST_F(UpgradeComponentTest, ADamagedSavedLevelIsRepairedAndABadWaitIgnored) {
    // Levels begin at 1, so a saved 0 is raised when the part loads, and the repaired value is
    // written back.
    WexelPlayerPrefs::SetInt("MicroTyres", 0, true);
    WexelPlayerPrefs::SetString("MicroTyresTime", "not a date", true);
    Truck truck("Micro", 0);
    EXPECT_EQ(truck.TyresUpgrade().Level(), 1);
    EXPECT_EQ(Saved("MicroTyres"), 1);
    EXPECT_FALSE(truck.TyresUpgrade().IsWaitingForUpgrade());
    EXPECT_EQ(Logged("Failed to parse saved time of upgrade"), 1);
}

TEST_F(UpgradeComponentTest, AWaitDelaysTheLevelUntilItIsSkipped) {
    // Level 2 costs 10 coins, carries a wait and can be skipped for 7 Premium.
    const Ref<SceneObject> slow =
        Spawn(R"({ "UpgradeLibrary": { "upgrades": [ { "truckType": "Micro", "componentData": [
        { "type": "DefaultUpgradeList", "upgradePart": "Engine", "items": [
          { "level": 1 }, { "level": 2, "cost": 10, "time": 60, "skipCost": { "sName": "Premium", "nQuantity": 7 } } ] } ] } ] } })");
    // The slow library is found after the shipped one only when that one is gone.
    TruckServices::Library()->Owner().DestroyNow();
    ASSERT_EQ(TruckServices::Library().Get(), slow->Find<UpgradeLibrary>().Get());
    wallet.balances["MicroCoins"] = 10;
    Truck truck("Micro", 0);
    UpgradeComponent& engine = truck.EngineUpgrade();
    // False here means that the level has not been awarded yet, not that nothing happened: the
    // wait has begun and its time is saved.
    EXPECT_FALSE(engine.ProcessUpgrade(false));
    EXPECT_TRUE(engine.IsWaitingForUpgrade());
    EXPECT_EQ(engine.Level(), 1);
    EXPECT_NE(WexelPlayerPrefs::GetString("MicroEngineTime", "", true), "");
    EXPECT_EQ(engine.CheckUpgradeAvailabilty(), UpgradeComponent::UpgradeResult::UpgradeHasWaitTime);

    // A skip that cannot be paid for leaves the wait running, so the same call works once the 7
    // Premium are there.
    EXPECT_FALSE(engine.SkipUpgrade(true)) << "no Premium";
    wallet.balances["Premium"] = 7;
    EXPECT_TRUE(engine.SkipUpgrade(true));
    EXPECT_EQ(engine.Level(), 2);
    EXPECT_FALSE(engine.IsWaitingForUpgrade());
    // The saved time must go together with the wait, or the next load would find a wait for a
    // level already awarded.
    EXPECT_FALSE(WexelPlayerPrefs::HasKey("MicroEngineTime", true));
}

TEST_F(UpgradeComponentTest, WithoutTheLibraryAPartAnswersNeutrally) {
    TruckServices::Library()->Owner().DestroyNow();
    UpgradeComponent part("Micro", "Micro", UpgradePart::Engine);
    EXPECT_EQ(part.MaxLevel(), 1);
    EXPECT_EQ(part.GetItem(), nullptr);
    EXPECT_EQ(part.GetValue(), -1.0f);
    // Two messages in all from building the part and the three questions put to it.
    EXPECT_EQ(Logged("[UpgradeComponent] - Upgrade library doesn't exist!"), 2);
}

TEST_F(UpgradeComponentTest, TrucksUpgradesAndPrestigeSurviveARestart) {
    wallet.balances["MicroCoins"] = 1000;
    {
        // The truck lives in its own block so that it is gone before the restart, and the one
        // built afterwards has only the saved values to go by.
        Truck truck("Micro", 0);
        // The two purchases cost 100 and 200 of the 1000 coins and take the engine to level 3.
        ASSERT_TRUE(truck.EngineUpgrade().ProcessUpgrade(false));
        ASSERT_TRUE(truck.EngineUpgrade().ProcessUpgrade(false));
        truck.SetLastLoadedPrestigeLevel(1);
    }
    UpgradeLibrary::SetPrestigeLevel("Hauler", 2);
    TruckServices::TheDealer()->GetItem("Hauler")->SetIsPurchased(true);
    Reopen();
    Truck micro("Micro", 0);
    EXPECT_EQ(micro.EngineUpgrade().Level(), 3);
    EXPECT_EQ(micro.LastLoadedPrestigeLevel(), 1);
    EXPECT_EQ(Saved("MicroEngine"), 3);
    EXPECT_EQ(Saved("MicroLastLoadedTruckPrestigeLevel"), 1);
    EXPECT_EQ(Saved("HaulerPrestigeLevel"), 2);
    EXPECT_EQ(Saved("HaulerIsPurchased"), 1);
    // The dealer is fetched again because Reopen has built a new one.
    EXPECT_TRUE(TruckServices::TheDealer()->GetItem("Hauler")->IsPurchased());
}

} // namespace
} // namespace Axle
