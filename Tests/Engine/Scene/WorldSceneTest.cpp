/*
 * Checks how the world swaps and adds scenes, and how spawned copies relate to their template.
 * Probes write their callbacks to a journal as objects come and go; a test steps the world, then
 * compares what Take returns with an exact list. The fixture provides its scene under a name, so
 * the tests load it as they would load any other resource.
 */
#include "Tests/Engine/Scene/Probe.h"

namespace Axle {
namespace {

using testing::ElementsAre;

class WorldSceneTest : public JournalTest {
protected:
    WorldSceneTest() {
        // The orders run against the listing: Light at -1 must get its callbacks before Lift at 1.
        // Door is inactive, so its probe must stay silent.
        Resources::Provide("Garage.scene.json", R"({"children": {
            "Lift": {"Probe": {"order": 1}},
            "Door": {"active": false, "Probe": {}},
            "Light": {"Probe": {"order": -1, "target": "Lift"}}
        }})");
    }

    static std::vector<std::string> RootNames() {
        std::vector<std::string> names;
        for (const SceneObject* root : World::Roots()) {
            names.push_back(root->Name());
        }
        return names;
    }
};

TEST_F(WorldSceneTest, ALoadWaitsForTheFrameEndAndSparesPersistentRoots) {
    const Ref<Probe> kept = MakeProbe("Kept");
    kept->Owner().MarkPersistent();
    const Ref<Probe> dropped = MakeProbe("Dropped");
    const Ref<SceneObject> child = SceneObject::Create("Child", dropped->Owner());
    child->MarkPersistent();
    std::vector<std::string> loaded;
    World::SceneLoaded().Add([&](const std::string& name, SceneLoad) { loaded.push_back(name); });
    Step();
    // Drops the entries written while setting up, so that the list below holds only what the load
    // causes.
    Take();

    World::LoadScene("Garage");
    EXPECT_TRUE(World::IsLoadingScene());
    // LoadScene only queues the load; the old root must live until the step ends the frame.
    EXPECT_TRUE(dropped);
    Step();
    EXPECT_FALSE(World::IsLoadingScene());
    EXPECT_FALSE(dropped);
    EXPECT_FALSE(child) << "a child's mark has no effect";
    EXPECT_TRUE(kept);
    // The old scene is torn down before the first new object is created.
    EXPECT_THAT(Take(), ElementsAre("Dropped.Disable", "Dropped.Destroy", "Light.Create", "Light.Enable", "Lift.Create",
                                    "Lift.Enable"));
    // Roots keep the order of the scene text, not that of the callbacks.
    EXPECT_THAT(RootNames(), ElementsAre("Kept", "Lift", "Door", "Light"));
    EXPECT_EQ(World::ActiveSceneName(), "Garage");
    const Ref<Probe> light = SceneObject::FindActive("Light")->Find<Probe>();
    EXPECT_EQ(light->m_target.Get(), SceneObject::FindActive("Lift").Get()) << "references point into the copy";

    World::LoadSceneNow("Garage", SceneLoad::Additive);
    // The four roots above stay and three more join them.
    EXPECT_EQ(World::Roots().size(), 7u);
    EXPECT_THAT(loaded, ElementsAre("Garage", "Garage"));
}

TEST_F(WorldSceneTest, AMissingSceneIsLoggedAndChangesNothing) {
    MakeProbe("Stays");
    World::LoadScene("Nowhere");
    Step();
    // A queued load has no caller left to throw to, so the error is logged in the step;
    // LoadSceneNow throws directly.
    EXPECT_EQ(TakeExceptions().size(), 1u);
    EXPECT_THAT(RootNames(), ElementsAre("Stays"));
    EXPECT_THROW(World::LoadSceneNow("Nowhere"), SetupError);
    EXPECT_TRUE(World::ActiveSceneName().empty());
}

TEST_F(WorldSceneTest, ASpawnedTemplateRunsItsCallbacksAndTheTemplateStaysUntouched) {
    const Ref<SceneObject> truck =
        Spawn(R"({"Probe": {"partner": "Wheel"}, "children": {"Wheel": {"Probe": {"order": -1}}}})");
    EXPECT_THAT(Take(), ElementsAre("Wheel.Create", "Wheel.Enable", "Spawned1.Create", "Spawned1.Enable"));
    const Ref<Probe> wheel = truck->FindChild("Wheel")->Find<Probe>();
    EXPECT_EQ(truck->Find<Probe>()->m_partner, wheel);
    const Ref<SceneObject> original = Resources::LoadTemplate("Spawned1");
    EXPECT_TRUE(original->IsTemplate());
    EXPECT_NE(original->FindChild("Wheel")->Find<Probe>(), wheel);
    // Only the copy's two probes count, not the template's.
    EXPECT_EQ(FindAllByType<Probe>().size(), 2u);
}

TEST_F(WorldSceneTest, TheShippedContentIsFoundBesideTheProgram) {
    const std::vector<Path>& folders = World::Get().Options().contentFolders;
    ASSERT_FALSE(folders.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folders.front())) << folders.front();
}

} // namespace
} // namespace Axle
