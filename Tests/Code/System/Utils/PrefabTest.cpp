/*
 * Checks how prefabs are placed, pooled and placed by a component, and that a static singleton
 * holds one value. The fixture provides two small templates as JSON text, and the tests put copies
 * under a parent object or load a "Boot" object whose component places its listed prefabs. Results
 * are read back as child names, positions and counts of logged messages. A "Boot" template must be
 * provided before it is loaded, because its fields decide what happens on creation.
 */
#include "Code/System/Kwendle/Sys/StaticSingleton.h"
#include "Code/System/Utils/PrefabInstantiator.h"
#include "Code/System/Utils/PrefabUtils.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

using testing::ElementsAre;

class PrefabTest : public WorldTest {
protected:
    // The template's own position is away from the origin, so a test can tell a reset position
    // from one carried over out of the content.
    PrefabTest() {
        Resources::Provide("Coin.object.json", R"({"position": [5, 6, 0], "children": {"Shine": {}}})");
        Resources::Provide("Services.object.json", R"({"children": {"Inner": {}}})");
    }

    // Names come back in child order, so a comparison with ElementsAre checks the order as well as
    // the set.
    static std::vector<std::string> ChildNames(const SceneObject& object) {
        std::vector<std::string> names;
        for (const SceneObject* child : object.ChildSpan()) {
            names.push_back(child->Name());
        }
        return names;
    }

    Ref<SceneObject> m_parent = SceneObject::Create("Parent");
};

TEST_F(PrefabTest, APrefabIsPlacedAtItsParentsOriginUnderItsOwnName) {
    // With the parent at (1, 2, 3) and the template at (5, 6, 0), a kept offset would show as (6,
    // 8, 3) and an ignored parent as (5, 6, 0). Only a local position of zero gives the expected
    // value.
    m_parent->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    const Ref<SceneObject> coin = PrefabUtils::InstantiatePrefab("Coin", m_parent);
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->Name(), "Coin");
    EXPECT_EQ(coin->Parent(), m_parent);
    EXPECT_EQ(coin->GetTransform().Position(), Vec3(1.0f, 2.0f, 3.0f));

    // An empty name and an unknown one both give an empty reference instead of throwing; the
    // unknown one is also logged, once.
    EXPECT_FALSE(PrefabUtils::InstantiatePrefab("", m_parent));
    EXPECT_FALSE(PrefabUtils::InstantiatePrefab("Nugget", m_parent));
    EXPECT_EQ(Logged("PrefabUtils::InstantiatePrefab - Could not load prefab resource Nugget"), 1);
}

TEST_F(PrefabTest, APoolIsANumberedSetOfInactiveCopies) {
    const auto pool = PoolUtils::CreatePool("Coin", 3, m_parent);
    ASSERT_TRUE(pool);
    ASSERT_EQ(pool->size(), 3u);
    // The index is appended to the prefab's name and counts from zero, so a size of 3 ends at
    // Coin2.
    EXPECT_THAT(ChildNames(*m_parent), ElementsAre("Coin0", "Coin1", "Coin2"));
    for (const Ref<SceneObject>& coin : *pool) {
        EXPECT_FALSE(coin->IsActiveSelf());
        EXPECT_EQ(coin->GetTransform().Position(), Vec3(0.0f)) << "copied at the origin, world placement kept";
    }
}

TEST_F(PrefabTest, APoolIsRefusedForEachBadRequest) {
    // Zero and negative sizes share one message, and an unknown name is refused under the pool's
    // own prefix, not that of PrefabUtils.
    const struct {
        std::string_view name;
        int size;
        std::string_view error;
    } k_cases[] = {
        {"", 3, "PoolUtils::CreatePool - Null prefab name supplied."},
        {"Coin", 0, "PoolUtils::CreatePool - Zero pool size supplied."},
        {"Coin", -2, "PoolUtils::CreatePool - Zero pool size supplied."},
        {"Nugget", 2, "PoolUtils::CreatePool - Could not load prefab resource Nugget"},
    };
    for (const auto& [name, size, error] : k_cases) {
        // Two rows expect the same text, so the log is compared by difference. By the third row
        // the total is already 1 before the call and 2 after it.
        const int before = Logged(error);
        EXPECT_FALSE(PoolUtils::CreatePool(name, size, m_parent)) << name << " " << size;
        EXPECT_EQ(Logged(error), before + 1) << error;
    }
    // A refused request must leave no half-made copies under the parent.
    EXPECT_EQ(m_parent->ChildCount(), 0);
}

TEST_F(PrefabTest, TheSecondLikeInstantiatorRemovesItselfAndPlacesNothing) {
    // The list mixes a good name, an empty one and an unknown one. The bad entries add no child
    // and don't keep the instantiator from counting as done.
    Resources::Provide("Boot.object.json", R"({"PrefabInstantiator": {"prefabs": ["Services", "", "Nugget"]}})");
    const Ref<SceneObject> first = Resources::LoadTemplate("Boot")->Instantiate();
    const Ref<SceneObject> second = Resources::LoadTemplate("Boot")->Instantiate();
    const Ref<PrefabInstantiator> firstInstantiator = first->Find<PrefabInstantiator>();
    const Ref<PrefabInstantiator> secondInstantiator = second->Find<PrefabInstantiator>();
    // No frame has run yet, so the prefabs were placed while the object was being created.
    EXPECT_TRUE(firstInstantiator->IsInstantiated());
    EXPECT_TRUE(first->IsPersistent());
    EXPECT_THAT(ChildNames(*first), ElementsAre("Services"));
    EXPECT_EQ(second->ChildCount(), 0);
    // The surplus component is looked at only after a frame has run; its reference then turns
    // empty while the object that held it stays.
    Step();
    EXPECT_FALSE(secondInstantiator);
    EXPECT_TRUE(second) << "only the component goes";

    // Clearing the flag lets the second call go through the list again, so it is the check for an
    // existing child's name that prevents a duplicate here, not the flag.
    firstInstantiator->m_instantiated = false;
    firstInstantiator->Instantiate();
    EXPECT_THAT(ChildNames(*first), ElementsAre("Services")) << "a child of that name is not placed again";
    // The removed instantiator must have left the list of instances too, or later ones would be
    // compared with a dead one.
    EXPECT_THAT(PrefabInstantiator::AllInstances(), ElementsAre(firstInstantiator.Get()));
}

TEST_F(PrefabTest, AnInstantiatorCanRemoveItsWholeObjectOrCountOnlyLikeSiblings) {
    // With this field false, the whole surplus object goes, where the previous test lost only the
    // component.
    Resources::Provide("Boot.object.json", R"({"PrefabInstantiator": {"prefabs": ["Services"],
        "destroyIfAlreadyExists": false}})");
    const Ref<SceneObject> first = Resources::LoadTemplate("Boot")->Instantiate();
    // This copy is made between the two root objects. It has the same prefab list but another
    // parent, so it places its child, while the third copy matches the first and places nothing.
    const Ref<SceneObject> elsewhere = Resources::LoadTemplate("Boot")->Instantiate(m_parent);
    const Ref<SceneObject> second = Resources::LoadTemplate("Boot")->Instantiate();
    EXPECT_EQ(elsewhere->ChildCount(), 1) << "another parent makes it no like instance";
    EXPECT_EQ(second->ChildCount(), 0);
    Step();
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

TEST_F(PrefabTest, AnInstantiatorMadeToWaitPlacesWhenAsked) {
    // Both defaults are turned off: nothing is placed on creation, and the object doesn't become
    // persistent as it did in the test with the default fields.
    Resources::Provide("Boot.object.json", R"({"PrefabInstantiator": {"prefabs": ["Services"],
        "instantiateOnCreate": false, "dontDestroyOnLoad": false}})");
    const Ref<SceneObject> boot = Resources::LoadTemplate("Boot")->Instantiate();
    const Ref<PrefabInstantiator> instantiator = boot->Find<PrefabInstantiator>();
    EXPECT_FALSE(instantiator->IsInstantiated());
    EXPECT_EQ(boot->ChildCount(), 0);
    instantiator->Instantiate();
    // The repeated call adds nothing, so callers may ask more than once.
    instantiator->Instantiate();
    EXPECT_EQ(boot->ChildCount(), 1);
    EXPECT_FALSE(boot->IsPersistent());
}

// The default is not zero, so reading 7 shows that the value was properly constructed and not
// merely zeroed.
struct Tally {
    int count = 7;
};

TEST_F(PrefabTest, AStaticSingletonIsOneDefaultMadeValue) {
    EXPECT_EQ(StaticSingleton<Tally>::Instance().count, 7);
    // The write goes through one call and is read through another, which works only if Instance
    // returns a reference to shared storage. The check for 7 has to come before it.
    StaticSingleton<Tally>::Instance().count = 9;
    EXPECT_EQ(&StaticSingleton<Tally>::Instance(), &StaticSingleton<Tally>::Instance());
    EXPECT_EQ(StaticSingleton<Tally>::Instance().count, 9);
}

} // namespace
} // namespace Axle
