#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Base/Files.h"
#include "Engine/Scene/Component.h"

#include <typeindex>

namespace Axle {

/// The points of a frame at which systems work, in order.
enum class FrameStage {
    Input,       ///< device events, replies from other threads, background loads
    Interact,    ///< the UI and the service sheets react to input; first-frame callbacks follow
    Simulate,    ///< in each fixed step, after the components' OnFixedStep
    Interpolate, ///< after the frame's fixed steps; updates and routines follow
    Animate,     ///< the components' OnAfterFrame follow
    Layout,
    Audio,
    Render,
    Present, ///< end-of-frame routines, deferred destroys and scene loads follow
};

/// An engine module's state for one World: the physics, the renderer. See World::Use.
class System : public Object {
public:
    virtual void Run(FrameStage /*stage*/) {}
    /// True while work on another thread is pending; a fixed clock waits for it instead of timing it out.
    virtual bool IsWaitingForOutside() const { return false; }
};

enum class SceneLoad { Replace, Additive };

struct WorldOptions {
    Path dataFolder;
    /// Searched for resources; by default the Content and Baked folders that ship beside the program.
    std::vector<Path> contentFolders;
    std::uint64_t seed = 1;
    /// With a fixed clock, real and wall time advance only by the frames' lengths.
    bool fixedClock = true;
};

/// Everything that one run of the program holds: the scene, the systems and the clocks. One exists at a time.
class World {
public:
    explicit World(WorldOptions options);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Get();
    static bool Exists();

    /// The world's system of this type, made on first use and destroyed after the scene, youngest first.
    template <std::derived_from<System> T>
    static T& Use() {
        static Ref<T> system;
        if (T* existing = system.Get()) {
            return *existing;
        }
        auto made = std::make_unique<T>();
        system = made.get();
        Get().Adopt(std::move(made));
        return *system;
    }

    /// Runs one frame that lasted this many real seconds. Exceptions from callbacks are logged, never thrown.
    void RunFrame(double seconds);
    bool IsWaitingForOutside() const;

    /// Loads a scene at the end of the frame. Replacing destroys every root that is not persistent.
    /// A missing or damaged scene is logged as an exception and changes nothing.
    static void LoadScene(std::string name, SceneLoad mode = SceneLoad::Replace);
    /// Throws SetupError for a missing or damaged scene.
    static void LoadSceneNow(const std::string& name, SceneLoad mode = SceneLoad::Replace);
    static bool IsLoadingScene();
    /// The last scene that replaced another.
    static const std::string& ActiveSceneName();
    static Event<const std::string&, SceneLoad>& SceneLoaded();

    static std::span<SceneObject* const> Roots();

    /// Runs the action in the next frame's Input stage. Any thread may call this while the World exists.
    static void Post(std::function<void()> action);

    const WorldOptions& Options() const { return m_options; }

private:
    struct State;

    void Adopt(std::unique_ptr<System> system);
    void RunStage(FrameStage stage);
    void FinishFrame();

    WorldOptions m_options;
    std::unique_ptr<State> m_state;
};

} // namespace Axle
