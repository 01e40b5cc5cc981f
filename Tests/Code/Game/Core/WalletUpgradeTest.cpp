/*
 * Buys upgrades for a real truck to show that the upgrade code and the wallet agree on prices and
 * balances. The fixture sets up the library, the dealer and a wallet, which the upgrades reach
 * through IWallet::Current rather than by being handed it. The first purchase leaves coins over,
 * and the second spends them together with Premium.
 */
#include "Code/Game/Core/Currency.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/Truck/TruckServices.h"
#include "Engine/Scene/Resources.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Tests/Plugins/WexelStore/LocalStoreDouble.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

/// The shipped upgrade library and dealer with the real wallet behind them.
class WalletUpgradeTest : public WorldTest {
protected:
    WalletUpgradeTest() {
        Resources::LoadTemplate("Trucks/UpgradeLibrary")->Instantiate();
        Resources::LoadTemplate("Trucks/Dealer")->Instantiate();
        wallet = Spawn(R"({"Currency": {"Currencies": [{"sName": "Premium"}, {"sName": "Free"}]}})")->Find<Currency>();
        wallet->AddCurrency("MicroCoins", "", k_white);
    }

    LocalStoreDouble store;
    Ref<Currency> wallet;
};

TEST_F(WalletUpgradeTest, AnUpgradeIsPaidFromTheTrucksCoinsWithAPremiumTopUp) {
    ASSERT_EQ(IWallet::Current(), wallet.Get());
    wallet->SetBalance("MicroCoins", 150);
    Truck truck("Micro", 0);
    const CurrencyAmount price = truck.TiltUpgrade().CostForNextLevel();
    ASSERT_EQ(price, CurrencyAmount("MicroCoins", 100));
    EXPECT_TRUE(truck.TiltUpgrade().ProcessUpgrade(false));
    EXPECT_EQ(truck.TiltUpgrade().Level(), 2);
    // 150 - 100 = 50, read from the preferences to show that the payment was saved.
    EXPECT_EQ(WexelPlayerPrefs::GetInt("MicroCoins", -1, true), 50);

    const CurrencyAmount engine = truck.EngineUpgrade().CostForNextLevel();
    // With 50 coins left, this is exactly the shortfall, so both balances must end at 0.
    wallet->SetBalance("Premium", engine.Quantity() - 50);
    EXPECT_TRUE(truck.EngineUpgrade().ProcessUpgrade(false));
    EXPECT_EQ(wallet->GetBalance("MicroCoins"), 0);
    EXPECT_EQ(wallet->GetBalance("Premium"), 0);
    EXPECT_FALSE(truck.EngineUpgrade().ProcessUpgrade(false)) << "nothing left to pay with";
    EXPECT_EQ(truck.EngineUpgrade().Level(), 2);
}

} // namespace
} // namespace Axle
