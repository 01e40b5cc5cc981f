/*
 * Checks how a loader places templates under its own object: in which order, at what scale, on
 * which layers, and whether the quality level lets it place anything. The fixture provides two
 * templates, one with colliders on several layers and one without any, so that each layer rule has
 * an object to show it.
 */
#include "Code/System/Utils/PrefabLoader.h"

#include "Engine/Scene/Application.h"
#include "Engine/Scene/Layers.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class PrefabLoaderTest : public WorldTest {
protected:
    PrefabLoaderTest() {
        Resources::Provide("Cab.object.json", R"({"layer": "PlayerTruck", "scale": 3, "BoxCollider2D": {},
            "children": {"Seat": {"layer": "PlayerTruck"}, "Bumper": {"layer": "Player Only", "BoxCollider2D": {}},
                         "Roof": {"layer": "Default", "BoxCollider2D": {}}}})");
        Resources::Provide("Flag.object.json", R"({"layer": "PlayerTruck"})");
    }

    static std::string LayerOf(const SceneObject& object, std::string_view path = {}) {
        return Layers::Name(path.empty() ? object.Layer() : object.FindChild(path)->Layer());
    }
};

TEST_F(PrefabLoaderTest, TemplatesArePlacedInOrderAtUnitScaleWithCollidersOnOpponentLayers) {
    // Four entries give two children: the unknown name and the empty one are skipped. The prefab
    // list is placed before the resource list.
    const Ref<SceneObject> truck = Spawn(R"({"position": [4, 0, 0], "children": {
        "Part": {"PrefabLoader": {"prefabsToLoad": ["@Flag"], "resourcesToLoad": ["Cab", "Nothing", ""],
                                  "switchToOpponentLayer": true}}}})");
    const Ref<SceneObject> part = truck->FindChild("Part");
    ASSERT_EQ(part->ChildCount(), 2);
    const SceneObject& flag = *part->Child(0);
    const SceneObject& cab = *part->Child(1);
    EXPECT_EQ(flag.Name(), "Flag");
    EXPECT_EQ(cab.Name(), "Cab");
    // The cab stands where its parent does, and its own scale of 3 is reset to 1.
    EXPECT_EQ(cab.GetTransform().Position(), Vec3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(cab.GetTransform().LocalScale(), Vec3(1.0f));

    EXPECT_EQ(LayerOf(cab), "OpponentTruck");
    EXPECT_EQ(LayerOf(cab, "Bumper"), "Opponent Only");
    EXPECT_EQ(LayerOf(cab, "Seat"), "PlayerTruck") << "no collider, no switch";
    // The roof has a collider, but its layer has no opponent counterpart, so it stays.
    EXPECT_EQ(LayerOf(cab, "Roof"), "Default");
    EXPECT_EQ(LayerOf(flag), "PlayerTruck");
}

TEST_F(PrefabLoaderTest, LayersStayWithoutTheSwitchAndNothingIsPlacedBelowTheQualityFloor) {
    const Ref<SceneObject> plain = Spawn(R"({"PrefabLoader": {"resourcesToLoad": ["Cab"]}})");
    EXPECT_EQ(LayerOf(*plain->Child(0)), "PlayerTruck");

    // Level 0 lies below the loader's minimum of 1, so the loader must be spawned after this call.
    Application::SetQualityLevel(0);
    const Ref<SceneObject> fancy = Spawn(R"({"PrefabLoader": {"resourcesToLoad": ["Cab"], "minQualitySetting": 1}})");
    EXPECT_EQ(fancy->ChildCount(), 0);
}

} // namespace
} // namespace Axle
