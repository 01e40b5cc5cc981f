/*
 * Takes a coin label from a spawned pool, gives it an amount and a truck type, and then steps the
 * world past the label's duration to see it return. The label is moved out of its container first,
 * so its parent shows whether the pool has taken it back.
 */
#include "Code/Game/Rendering/PickupFX.h"

#include "Code/Game/PoolManager.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextMesh.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class PickupFXTest : public WorldTest {
protected:
    /// A pool manager with one coin label in its coin pool.
    Ref<PoolManager> Pools() {
        const Ref<SceneObject> pools = Spawn(R"({"PoolManager": {}, "children": {
            "CoinFX": {"active": false, "children": {"Label": {"extends": "CoinFX"}}},
            "FuelFX": {"active": false, "children": {"Label": {"extends": "FuelFX"}}}}})");
        Step();
        return pools->Find<PoolManager>();
    }
};

TEST_F(PickupFXTest, ACoinLabelShowsItsAmountAndItsTrucksCoinThenGoesBackToItsPool) {
    const Ref<PoolManager> pools = Pools();
    const Ref<PoolItem> item = pools->GetItem(PoolItem::PoolType::CoinFX);
    ASSERT_TRUE(item);
    const Ref<PickupFX> label = item->Owner().Find<PickupFX>();
    ASSERT_TRUE(label);
    const Ref<SpriteRenderer> icon = label->Owner().FindChild("Icon")->Find<SpriteRenderer>();
    // Kept as the reference for both sprite checks: setting Micro must leave this same sprite
    // object in place, and setting Hauler must replace it.
    const std::shared_ptr<Sprite> microCoin = icon->GetSprite();
    label->SetCoinData("Micro", 5);
    EXPECT_EQ(icon->GetSprite(), microCoin) << "the label holds the Micro's coin already";
    label->SetCoinData("Hauler", 25);
    EXPECT_EQ(label->Owner().FindChild("Text")->Find<TextMesh>()->Text(), "+25");
    EXPECT_EQ(label->TruckType(), "Hauler");
    EXPECT_NE(icon->GetSprite(), microCoin);

    const Ref<SceneObject> container = pools->Owner().FindChild("CoinFX");
    label->Owner().SetParent({});
    // Two frames short of the duration the label must still be out. The four further frames end
    // two past it, which leaves room for rounding in the division.
    Step(static_cast<int>(label->Duration() / k_frame) - 2);
    EXPECT_FALSE(label->Owner().Parent()) << "still showing";
    Step(4);
    EXPECT_EQ(label->Owner().Parent(), container) << "back in its pool";
}

} // namespace
} // namespace Axle
