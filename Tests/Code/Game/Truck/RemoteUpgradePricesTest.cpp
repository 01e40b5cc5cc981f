/*
 * Checks that a remotely set scale reaches the upgrade prices and survives a failed fetch. Each
 * price is read in a fresh launch: the settings are changed, Reopen restarts the world, and
 * PrestigeEnginePrice starts analytics, applies the values and asks the library.
 */
#include "Code/Game/GameAnalytics.h"
#include "Engine/Base/Settings.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Tests/Code/Game/Truck/TruckFixture.h"

namespace Axle {
namespace {

class RemoteUpgradePricesTest : public TruckTest {
protected:
    /// The Micro's level-2 engine at prestige 1, after the remote values of this launch were applied.
    int PrestigeEnginePrice() {
        GameAnalytics::StartAnalyticsHub("player-1", {});
        // The game hands the trucks the hub's values so.
        TruckServices::SetRemoteFloats([](const std::string& key, float fallback) {
            return WexelSingleton<WexelAnalytics>::Get()->GetABTestAttributeFloat(key, fallback);
        });
        // Gives the hub some frames to work before the library applies its values.
        Step(5);
        UpgradeLibrary::SetPrestigeLevel("Micro", 1);
        Library().ApplyLatestABTestData();
        return Library().GetCost("Micro", UpgradePart::Engine, 2, true)->Quantity();
    }
};

TEST_F(RemoteUpgradePricesTest, ARemoteScaleChangesPrestigePricesAndHoldsWhenTheNextFetchFails) {
    const int standard = PrestigeEnginePrice();
    EXPECT_EQ(standard, 125);
    Settings::Set("remote.UpgradeCostScale", "2");
    Reopen();
    EXPECT_EQ(PrestigeEnginePrice(), 200);

    Settings::Set("remote.UpgradeCostScale", "3");
    // A new scale of 3 is waiting, but the fetch fails, so the price must stay at the 200 of the
    // last launch that succeeded, not fall back to 125.
    Settings::Set("remoteValues.fetch", "Fail");
    Reopen();
    EXPECT_EQ(PrestigeEnginePrice(), 200);
}

TEST_F(RemoteUpgradePricesTest, AScaleThatDoesNotParseGivesTheStandardPrice) {
    Settings::Set("remote.UpgradeCostScale", "two");
    Reopen();
    EXPECT_EQ(PrestigeEnginePrice(), 125);
}

} // namespace
} // namespace Axle
