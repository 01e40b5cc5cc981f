/*
 * Checks how the pool manager hands out effect items and takes them back. The fixture spawns one
 * pool of several items and one of a single item, because the manager treats them differently.
 * Items go back either through ReturnItem or through a timer armed on the item itself. An item's
 * parent tells where it is, and since GetItem leaves a pooled item under its container, the timer
 * test first takes it out by hand.
 */
#include "Code/Game/PoolManager.h"

#include "Engine/Scene/Time.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class PoolManagerTest : public WorldTest {
protected:
    PoolManagerTest() {
        // Pool 0 holds three coin effects, pool 1 a single fuel effect. Containers are inactive.
        m_manager = Spawn(R"({"PoolManager": {}, "children": {
            "Coins": {"active": false, "children": {
                "C#1": {"PoolItem": {"type": "CoinFX"}}, "C#2": {"PoolItem": {"type": "CoinFX"}},
                "C#3": {"PoolItem": {"type": "CoinFX"}}}},
            "Fuel": {"active": false, "children": {"F": {"PoolItem": {"type": "FuelFX"}}}}}})")
                        ->Find<PoolManager>();
    }

    Ref<SceneObject> Pool(int index) const { return m_manager->Owner().Child(index); }

    Ref<PoolManager> m_manager;
};

TEST_F(PoolManagerTest, APoolOfSeveralHandsOutItsLastItemInPlace) {
    ASSERT_EQ(m_manager->m_pools.size(), 2u);
    const Ref<PoolItem> item = m_manager->GetItem(PoolItem::PoolType::CoinFX);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Owner().Parent(), Pool(0));
    // Index 2 is the last of three, and the item keeps that place.
    EXPECT_EQ(item->Owner().SiblingIndex(), 2);
}

TEST_F(PoolManagerTest, APoolOfOneCopiesItsTemplateWithAWarning) {
    const Ref<PoolItem> item = m_manager->GetItem(PoolItem::PoolType::FuelFX);
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->Owner().Parent());
    EXPECT_TRUE(item->Owner().IsActive());
    // The template stays behind as the pool's one child, so there is still something to copy next
    // time.
    EXPECT_EQ(Pool(1)->ChildCount(), 1);
    EXPECT_EQ(Logged("The FuelFX Pool is empty! Instantiating new prefab!"), 1);

    m_manager->ReturnItem(item);
    EXPECT_EQ(Pool(1)->ChildCount(), 2) << "the extra copy joins the pool";
    EXPECT_FALSE(item->Owner().IsActive());
}

TEST_F(PoolManagerTest, ATypeWithoutAPoolIsAnError) {
    EXPECT_FALSE(m_manager->GetItem(PoolItem::PoolType::None));
    EXPECT_EQ(Logged("No pool found for item type: None"), 1);

    const Ref<PoolItem> stray = SceneObject::Create("Stray")->Add<PoolItem>();
    m_manager->ReturnItem(stray);
    // The count covers the whole test: one message from the failed request and one from this
    // return. The stray item's type was not set, so it reports None.
    EXPECT_EQ(Logged("No pool found for item type: None"), 2);
    EXPECT_FALSE(stray->Owner().Parent());
}

TEST_F(PoolManagerTest, AnArmedItemReturnsOnTheFirstFrameBeyondItsTime) {
    const Ref<PoolItem> item = m_manager->GetItem(PoolItem::PoolType::CoinFX);
    item->Owner().SetParent({}, Keep::WorldPose);
    item->ReturnAfter(0.5f);
    const float armedAt = Time::Now();
    ASSERT_TRUE(StepUntil([&] { return item->Owner().Parent() == Pool(0); }, 2.0));
    EXPECT_GT(Time::Now() - armedAt, 0.5f);
    // The return is checked once a frame, so it may come late, but by less than two frames.
    EXPECT_LT(Time::Now() - armedAt, 0.5f + 2 * static_cast<float>(k_frame));
    EXPECT_FALSE(item->IsReturnArmed());

    item->Owner().SetParent({}, Keep::WorldPose);
    item->ReturnAfter(0.1f);
    item->Reset();
    // Waits well past the 0.1 seconds that were armed, so a timer still running would have fired.
    Advance(0.5);
    EXPECT_FALSE(item->Owner().Parent()) << "a disarmed item stays out";
}

} // namespace
} // namespace Axle
