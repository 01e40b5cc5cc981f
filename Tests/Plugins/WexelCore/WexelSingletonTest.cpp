/*
 * Checks how WexelSingleton finds, makes, names and retires its one instance, with a small
 * component as the service. Get returns the present instance, adopts one already in the scene, or
 * makes one from a template or bare. The text in m_source tells which way was taken, since its
 * default stays unless a template or the test changes it. Destroy also stops the making on demand
 * until Create is called.
 */
#include "Plugins/WexelCore/WexelSingleton.h"

#include "Engine/Scene/Register.h"
#include "Engine/Scene/World.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {

class SampleService : public WexelSingleton<SampleService> {
public:
    // Templates set this field under the key "source", without the m_ prefix.
    AXLE_FIELDS(m_source)
    std::string m_source = "bare";

    // Lets a test have a component of its own choice ask to be the instance.
    void Adopt() { SetInstance(); }
};
AXLE_REGISTER(SampleService, Component);

namespace {

class WexelSingletonTest : public WorldTest {};

TEST_F(WexelSingletonTest, TheFirstGetMakesANamedPersistentObjectAndLaterOnesFindIt) {
    EXPECT_FALSE(WexelSingleton<SampleService>::Exists());
    EXPECT_FALSE(SceneObject::FindActive("SampleService"));

    const Ref<SampleService> first = WexelSingleton<SampleService>::Get();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Owner().Name(), "SampleService");
    EXPECT_TRUE(first->Owner().IsPersistent());
    EXPECT_EQ(first->m_source, "bare");
    EXPECT_EQ(WexelSingleton<SampleService>::Get(), first);

    Resources::Provide("Empty.scene.json", R"({"children": {}})");
    // The loaded scene is empty, so the service is found again because its object is persistent
    // and outlives the change of scene.
    World::LoadSceneNow("Empty");
    EXPECT_EQ(WexelSingleton<SampleService>::Get(), first);
}

TEST_F(WexelSingletonTest, TheMostParticularTemplateForTheDeviceWins) {
    Resources::Provide("SampleService.object.json", R"({"SampleService": {"source": "bare template"}})");
    Resources::Provide("SampleServiceAndroid.object.json", R"({"SampleService": {"source": "Android"}})");
    Resources::Provide("SampleServiceAndroidTV.object.json", R"({"SampleService": {"source": "AndroidTV"}})");
    // The device is not a TV here, so the AndroidTV template does not apply, and the Android one
    // goes before the bare name.
    EXPECT_EQ(WexelSingleton<SampleService>::Get()->m_source, "Android");
}

TEST_F(WexelSingletonTest, ATvDeviceTakesItsOwnTemplate) {
    // Set before the first Get, because the template is picked when the instance is made.
    Settings::Set("device.tv", "true");
    Resources::Provide("SampleServiceAndroid.object.json", R"({"SampleService": {"source": "Android"}})");
    Resources::Provide("SampleServiceAndroidTV.object.json", R"({"SampleService": {"source": "AndroidTV"}})");
    EXPECT_EQ(WexelSingleton<SampleService>::Get()->m_source, "AndroidTV");
}

TEST_F(WexelSingletonTest, AServiceAlreadyInTheSceneIsAdoptedWithoutATemplate) {
    Resources::Provide("SampleServiceAndroid.object.json", R"({"SampleService": {"source": "Android"}})");
    const Ref<SampleService> present = SceneObject::Create("Somewhere")->Add<SampleService>();
    present->m_source = "scene";

    // The object takes the service's name and becomes persistent, just like one that Get makes,
    // while the Android template on offer stays unused.
    EXPECT_EQ(WexelSingleton<SampleService>::Get(), present);
    EXPECT_EQ(present->Owner().Name(), "SampleService");
    EXPECT_TRUE(present->Owner().IsPersistent());
}

TEST_F(WexelSingletonTest, AfterDestroyNothingIsCreatedUntilCreate) {
    const Ref<SampleService> first = WexelSingleton<SampleService>::Get();
    WexelSingleton<SampleService>::Destroy();
    // Refused already before the Step, while the destruction may still be under way.
    EXPECT_FALSE(WexelSingleton<SampleService>::Get());
    Step();
    // A Ref turns false once its object is gone, so it can still be tested here.
    EXPECT_FALSE(first);
    EXPECT_FALSE(WexelSingleton<SampleService>::Get());

    const Ref<SampleService> fresh = WexelSingleton<SampleService>::Create();
    EXPECT_TRUE(fresh);
    EXPECT_TRUE(WexelSingleton<SampleService>::Exists());
}

TEST_F(WexelSingletonTest, ASecondComponentAskingToBeTheInstanceLeavesTheFirst) {
    const Ref<SampleService> first = WexelSingleton<SampleService>::Get();
    const Ref<SampleService> second = SceneObject::Create("Other")->Add<SampleService>();
    second->Adopt();
    EXPECT_EQ(WexelSingleton<SampleService>::Get(), first);
    // An adopted object would have been renamed, so the old name shows that the request had no
    // effect.
    EXPECT_EQ(second->Owner().Name(), "Other");
}

} // namespace
} // namespace Axle
