/*
 * Checks a cache of resources keyed by path, direct and background loads through it, and the
 * making of named objects or copies. Direct loads answer at once. A background load is a routine,
 * which the fixture starts on a runner component and steps until it ends, counting frames so that
 * a callback can note when it came. The cache remembers failed lookups as well as found resources,
 * so several tests depend on whether a path was asked for before it was provided.
 */
#include "Code/System/Utils/ResourceManager.h"

#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class ResourceManagerTest : public WorldTest {
protected:
    ResourceManagerTest() { Resources::Provide("Coin.object.json", R"({"children": {"Shine": {}}})"); }

    /// Starts the routine and counts the frames until it ends, callback included.
    template <class Start>
    void Run(Start start) {
        const RoutineHandle run = m_runner->StartRoutine(start());
        while (run.IsRunning()) {
            // The count goes up before the step, so a callback made while the routine is being
            // started sees 0 and one made in the first stepped frame sees 1.
            ++m_frames;
            Step();
        }
    }

    Ref<Component> m_runner = SceneObject::Create("Runner")->Add<Component>();
    // Run adds to this and never resets it, so a test that measures a second run sets it back to
    // zero first.
    int m_frames = 0;
};

TEST_F(ResourceManagerTest, AMissingPathCachedAsEmptyStaysEmptyUntilTheCacheIsCleared) {
    // The last argument asks for the result to be cached, and that includes an empty result.
    EXPECT_FALSE(ResourceManager::LoadResource<RawAsset>("Later", true));
    EXPECT_TRUE(ResourceManager::IsCached("Later"));
    Resources::Provide("Later.txt", "here now");
    // The resource exists by now, but the cached miss still answers. Passing false stops a result
    // from being stored; it doesn't bypass the cache.
    EXPECT_FALSE(ResourceManager::LoadResource<RawAsset>("Later", false));
    EXPECT_FALSE(ResourceManager::LoadResourceDLC<RawAsset>("Later", false));

    ResourceManager::ClearCache(false);
    ASSERT_TRUE(ResourceManager::LoadResource<RawAsset>("Later", false));
    EXPECT_EQ(ResourceManager::LoadResource<RawAsset>("Later", false)->Text(), "here now");
    EXPECT_FALSE(ResourceManager::IsCached("Later")) << "a load without caching leaves no entry";
    // An empty path gives nothing and leaves no entry, even when caching is asked for.
    EXPECT_FALSE(ResourceManager::LoadResource<SceneObject>("", true));
    EXPECT_FALSE(ResourceManager::IsCached(""));
    EXPECT_EQ(Logged("Later"), 0) << "direct loads log nothing";
}

TEST_F(ResourceManagerTest, APathCachedAsOneKindIsEmptyAsAnotherAndKeepsItsEntry) {
    const Ref<SceneObject> coin = ResourceManager::LoadResource<SceneObject>("Coin", true);
    ASSERT_TRUE(coin);
    // The entry for this path holds a scene object, so asking for another type gives an empty
    // result. Neither request replaces the entry, as the last line gets the same object back.
    EXPECT_FALSE(ResourceManager::LoadResource<RawAsset>("Coin", true));
    EXPECT_FALSE(ResourceManager::LoadResource<Component>("Coin", true));
    EXPECT_EQ(ResourceManager::LoadResource<SceneObject>("Coin", false), coin);
}

TEST_F(ResourceManagerTest, ABackgroundLoadHandsOverTheTemplateAndEndsTheFrameAfter) {
    Ref<SceneObject> delivered;
    // Minus one means not called yet, which keeps a missing callback apart from one in frame 0.
    int calledAt = -1;
    Run([&] {
        return ResourceManager::LoadResourceAsync<SceneObject>("Coin", true, [&](Ref<SceneObject> loaded) {
            delivered = loaded;
            calledAt = m_frames;
        });
    });
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->Name(), "Coin");
    // If the callback comes in frame n, the routine ends in frame n + 1, so a caller waiting on
    // the routine continues one frame after the result was delivered.
    EXPECT_EQ(m_frames, calledAt + 1);
    EXPECT_TRUE(ResourceManager::IsCached("Coin"));

    // From the cache, the callback comes at once and the routine still ends a frame later.
    m_frames = 0;
    calledAt = -1;
    Run([&] {
        return ResourceManager::LoadResourceAsync<SceneObject>("Coin", false,
                                                               [&](Ref<SceneObject>) { calledAt = m_frames; });
    });
    EXPECT_EQ(calledAt, 0);
    EXPECT_EQ(m_frames, 1);
}

TEST_F(ResourceManagerTest, OnlyTheAlwaysReportingLoadCallsBackForAnEmptyPath) {
    int calls = 0;
    // The plain form drops the callback for an empty path, so code that waits for the callback
    // alone would wait forever; the routine itself still ends after one frame.
    Run([&] { return ResourceManager::LoadResourceAsync<SceneObject>("", true, [&](Ref<SceneObject>) { ++calls; }); });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(m_frames, 1);

    // Starts false so that only a callback with an empty reference can make it true.
    bool emptyResult = false;
    Run([&] {
        return ResourceManager::LoadResourceDLCAsync<SceneObject>("", true, [&](Ref<SceneObject> loaded) {
            ++calls;
            emptyResult = !loaded;
        });
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(emptyResult);
}

TEST_F(ResourceManagerTest, BackgroundLoadsOfAMissingPathDeliverEmptyAndCacheOnlyWithACallback) {
    // Without a callback the miss is not stored, although caching was asked for.
    Run([] { return ResourceManager::LoadResourceAsync<RawAsset>("Nowhere", true, nullptr); });
    EXPECT_FALSE(ResourceManager::IsCached("Nowhere"));

    int calls = 0;
    bool empty = false;
    Run([&] {
        // The same missing path with a callback delivers an empty pointer and does leave an entry.
        return ResourceManager::LoadResourceDLCAsync<RawAsset>("Nowhere", true, [&](std::shared_ptr<RawAsset> got) {
            ++calls;
            empty = !got;
        });
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(empty);
    EXPECT_TRUE(ResourceManager::IsCached("Nowhere"));
    // The entry exists but holds no asset, and the unload reports false.
    EXPECT_FALSE(ResourceManager::UnloadResourceDLC("Nowhere", true));
}

TEST_F(ResourceManagerTest, CreateMakesANamedObjectOrCopiesAnOriginal) {
    // Given only a name, Create makes a new object with that name and returns the component on it.
    const Ref<Component> made = ResourceManager::Create<Component>("Made");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Name(), "Made");

    const Ref<Component> copy = ResourceManager::Create(made, "Copy");
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, made);
    EXPECT_EQ(copy->Name(), "Copy");
    // An empty name leaves the copy with the original's name.
    EXPECT_EQ(ResourceManager::Create(made, "")->Name(), "Made");

    // Destroying the owner empties the reference to its component, so the next call gets a null
    // original. It returns empty and logs once instead of throwing.
    made->Owner().DestroyNow();
    EXPECT_FALSE(ResourceManager::Create(made, "Ghost"));
    EXPECT_EQ(Logged("Cannot create a clone of an instance if the original is null!"), 1);
}

} // namespace
} // namespace Axle
