/*
 * Runs the stage code against the real dealer, wallet and player where other tests use doubles.
 * The three are spawned as children of one object, and StageServices and IWallet::Current then
 * reach them without being handed a reference. The tests go through those static calls and compare
 * the answers with the spawned data, and the last one destroys the object and expects null.
 */
#include "Code/Game/Level/StageServiceSeams.h"

#include "Code/Game/Core/Currency.h"
#include "Code/Game/Core/IWallet.h"
#include "Code/Game/Level/Leaderboard.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Level/StageServices.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Truck/Dealer.h"
#include "Tests/Plugins/WexelStore/LocalStoreDouble.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

/// The shipped trucks' dealer, a Premium wallet and the player, as the game object holds them.
constexpr const char* k_game = R"({"children": {
    "Dealer": {"Dealer": {"items": [
        {"name": "Micro", "displayName": "VEHICLES_MICRO", "id": 0, "cost": {"sName": "Free", "nQuantity": 0}},
        {"name": "Hauler", "displayName": "VEHICLES_HAULER", "id": 1, "cost": {"sName": "Premium", "nQuantity": 250}}]}},
    "Wallet": {"Currency": {"Currencies": [{"sName": "Premium"}, {"sName": "Free"}]}},
    "Player": {"Player": {}}}})";

class StageServiceSeamsTest : public WorldTest {
protected:
    // Spawned in the body and not earlier, because the wallet needs m_store to be built when it
    // registers its currencies.
    StageServiceSeamsTest() { m_game = Spawn(k_game); }

    /// The wallet registers its currencies with the store.
    LocalStoreDouble m_store;
    // The parent of the dealer, the wallet and the player; destroying it removes the three
    // together.
    Ref<SceneObject> m_game;
};

TEST_F(StageServiceSeamsTest, ALeaderboardRowKeepsATruckTheRealDealerSells) {
    const Leaderboard::LeaderboardEntry row(1, "Rival", 60.0f, 2000, false, -1, true, "NONE", "Hauler", false, 0, "r",
                                            0, false, false);
    EXPECT_EQ(row.m_item, "Hauler");
    // No log line may mention the truck: the row took the name without complaint.
    EXPECT_EQ(Logged("Hauler"), 0);
    EXPECT_EQ(StageServices::TruckId("Hauler"), 1);
    EXPECT_EQ(StageServices::TruckName(0), "Micro");
    // The Micro costs nothing and counts as unlocked without a purchase; the Hauler costs 250 and
    // has not been bought.
    EXPECT_TRUE(StageServices::IsTruckUnlocked("Micro"));
    EXPECT_FALSE(StageServices::IsTruckUnlocked("Hauler"));
    EXPECT_LT(StageServices::Dealer()->MaxPrestigeLevel("Hauler"), 0) << "no upgrade library in this scene";
}

TEST_F(StageServiceSeamsTest, ACheckpointPaysPremiumIntoTheRealWallet) {
    const Ref<StageInfo> stage =
        Spawn(R"({"StageInfo": {"name": "Hills", "checkpoints": [[500, 40]]}})")->Find<StageInfo>();
    ASSERT_EQ(stage->GetNextCheckpointDistance(), 500);
    stage->CheckpointPassed();
    // The wallet held nothing before, so the balance is the reward alone. A price equal to it can
    // be paid, one more cannot.
    EXPECT_EQ(m_game->FindInChildren<Currency>()->GetBalance("Premium"), 40);
    EXPECT_TRUE(StageServices::CanAfford("Premium", 40));
    EXPECT_FALSE(StageServices::CanAfford("Premium", 41));
}

TEST_F(StageServiceSeamsTest, ThePlayersLoadedTruckIsTheCurrentOne) {
    EXPECT_EQ(StageServices::CurrentTruckType(), "") << "nothing loaded yet";
    // Nothing is told to the services here; loading the truck is enough to change what they
    // answer.
    m_game->FindInChildren<Player>()->LoadTruck("Hauler", 0);
    EXPECT_EQ(StageServices::CurrentTruckType(), "Hauler");
    EXPECT_EQ(StageServices::CurrentPrestigeLevel(), 0);
}

TEST_F(StageServiceSeamsTest, ObjectsThatGoTakeTheirSeamsWithThem) {
    // Destroyed at once, without waiting for a step, so the services must answer null in the very
    // next lines.
    m_game->DestroyNow();
    EXPECT_EQ(StageServices::Dealer(), nullptr);
    EXPECT_EQ(IWallet::Current(), nullptr);
    EXPECT_EQ(StageServices::Player(), nullptr);
}

} // namespace
} // namespace Axle
