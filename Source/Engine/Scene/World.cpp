/*
 * Runs the program's single World: it owns the systems, the object lifecycle and the scheduler,
 * and drives them through one frame at a time. RunFrame advances the clock, alternates system
 * stages with component callbacks, and ends in FinishFrame, where deferred destroys, queued scene
 * loads and the freeing of objects happen in that order. Other code reaches the World through
 * static functions that go by way of a world-local pointer. Work from other threads enters through
 * Post and runs at the start of the next Input stage.
 */
#include "Engine/Scene/World.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Settings.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Private/Clock.h"
#include "Engine/Scene/Private/Lifecycle.h"
#include "Engine/Scene/Private/Scheduler.h"
#include "Engine/Scene/Private/TemplateAccess.h"
#include "Engine/Scene/Random.h"

#include <mutex>

namespace Axle {
namespace {

WorldLocal<World*> g_world{nullptr};

/// The programs and the tests live in a folder beside "share", in the build tree as in an installation.
std::vector<Path> ShippedContent() {
    // A program at /a/bin/game gives /a/share/axlebreak. If the link cannot be read, the path is
    // empty and the folders become relative to the working directory.
    std::error_code error;
    const Path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const Path share = program.parent_path().parent_path() / "share" / "axlebreak";
    return {share / "Content", share / "Baked"};
}

} // namespace

struct World::State {
    struct Load {
        std::string name;
        SceneLoad mode;
    };

    Lifecycle lifecycle;
    Scheduler scheduler;
    std::vector<std::unique_ptr<System>> systems;

    // Guards posted alone; running is touched only by the thread that runs the frame.
    std::mutex postLock;
    std::vector<std::function<void()>> posted;
    // Swapped with posted each frame, so that both keep their capacity.
    std::vector<std::function<void()>> running;

    std::vector<Load> loads;
    bool isLoading = false;
    std::string activeScene;
    Event<const std::string&, SceneLoad> sceneLoaded;
};

World::World(WorldOptions options) : m_options(std::move(options)) {
    if (*g_world) {
        throw std::logic_error("Only one World may exist at a time");
    }
    if (m_options.contentFolders.empty()) {
        m_options.contentFolders = ShippedContent();
    }
    Clock::Current().Start(m_options.fixedClock);
    Random::Shared() = Random(m_options.seed);
    // The pointer is set last, so a constructor that throws, for example over a bad clock.utc,
    // leaves no World registered.
    m_state = std::make_unique<State>();
    *g_world = this;
}

// The scene goes first, since its components may still use the systems; everything process-wide follows.
World::~World() {
    State& state = *m_state;
    state.lifecycle.DestroyAll();
    state.scheduler.StopEverything();
    state.scheduler.SweepDestroyed();
    state.lifecycle.FreeDestroyed();
    // Popped one at a time because a vector promises no order when it destroys its elements. The
    // youngest goes first, so a system can still reach older ones while it is torn down.
    while (!state.systems.empty()) {
        state.systems.pop_back();
    }
    m_state.reset();
    Detail::ResetWorldLocals();
}

World& World::Get() {
    if (!*g_world) {
        throw std::logic_error("There is no World");
    }
    return **g_world;
}

bool World::Exists() {
    return *g_world != nullptr;
}

void World::Adopt(std::unique_ptr<System> system) {
    m_state->systems.push_back(std::move(system));
}

void World::RunFrame(double seconds) {
    Clock& clock = Clock::Current();
    Scheduler& scheduler = m_state->scheduler;
    // Comes before any stage, so that all callbacks of the frame see its new time and scale.
    clock.BeginFrame(seconds);
    RunStage(FrameStage::Input);
    RunStage(FrameStage::Interact);
    scheduler.RunFirstFrames();
    // May run no pass or several: with an empty store and scale 1, a frame of 0.01 s runs none and
    // one of 0.05 s runs two.
    while (clock.BeginFixedStep()) {
        scheduler.RunFixedStep();
        RunStage(FrameStage::Simulate);
        scheduler.ResumeAfterFixedStep();
    }
    // Has to precede Interpolate: it returns Now and Delta to the frame's values and computes the
    // StepFraction for this frame.
    clock.EndFixedSteps();
    RunStage(FrameStage::Interpolate);
    scheduler.RunUpdates();
    scheduler.ResumeAfterFrame();
    RunStage(FrameStage::Animate);
    scheduler.RunAfterFrames();
    RunStage(FrameStage::Layout);
    RunStage(FrameStage::Audio);
    RunStage(FrameStage::Render);
    RunStage(FrameStage::Present);
    scheduler.ResumeAtEndOfFrame();
    FinishFrame();
}

void World::RunStage(FrameStage stage) {
    State& state = *m_state;
    if (stage == FrameStage::Input) {
        {
            // Held for the swap alone. An action may call Post itself, which would deadlock if the
            // lock were still held; what it posts runs in the next frame.
            const std::lock_guard lock(state.postLock);
            std::swap(state.posted, state.running);
        }
        // Guarded one by one, so that an action that throws does not keep the rest from running.
        for (const std::function<void()>& action : state.running) {
            Console::Guarded(action);
        }
        state.running.clear();
    }
    // By index, since a system may bring in another.
    for (std::size_t i = 0; i < state.systems.size(); ++i) {
        // Refers to the object, not to its slot in the vector, so it stays valid when Adopt makes
        // the vector grow during Run.
        System& system = *state.systems[i];
        Console::Guarded([&] { system.Run(stage); });
    }
}

void World::FinishFrame() {
    State& state = *m_state;
    state.lifecycle.RunDeferredDestroys();
    // Loads asked for while these run wait for the next frame.
    const std::vector<State::Load> loads = std::exchange(state.loads, {});
    for (const State::Load& load : loads) {
        Console::Guarded([&] { LoadSceneNow(load.name, load.mode); });
    }
    // Comes after the loads, so that roots destroyed by a replacing scene are freed in the same
    // frame. The sweep precedes the freeing, as in the destructor.
    if (state.lifecycle.HasDestroyed()) {
        if (state.lifecycle.IsAnyDestroyedListed()) {
            state.scheduler.SweepDestroyed();
        }
        state.lifecycle.FreeDestroyed();
    }
}

bool World::IsWaitingForOutside() const {
    return std::ranges::any_of(m_state->systems, [](const auto& system) { return system->IsWaitingForOutside(); });
}

void World::LoadScene(std::string name, SceneLoad mode) {
    Get().m_state->loads.push_back({std::move(name), mode});
}

void World::LoadSceneNow(const std::string& name, SceneLoad mode) {
    State& state = *Get().m_state;
    const Ref<SceneObject> scene = TemplateAccess::LoadScene(name);
    if (!scene) {
        throw SetupError("There is no scene \"" + name + "\"");
    }
    Lifecycle& lifecycle = state.lifecycle;
    // Listed before the copies are made, so that Replace cannot destroy the new objects. They are
    // held as Ref because destroying one root may take another with it, which the loop then finds
    // empty.
    const std::vector<Ref<SceneObject>> former(lifecycle.Roots().begin(), lifecycle.Roots().end());
    // Copied before anything goes, so that a failure changes nothing; the copies wait inactive.
    const std::vector<SceneObject*> loaded = lifecycle.CopyAll(scene->ChildSpan());
    state.isLoading = true;
    if (mode == SceneLoad::Replace) {
        for (const Ref<SceneObject>& root : former) {
            if (root && !root->IsPersistent()) {
                root->DestroyNow();
            }
        }
    }
    lifecycle.AwakenAll(loaded);
    if (mode == SceneLoad::Replace) {
        state.activeScene = name;
    }
    // Cleared before the event, so that a handler asking IsLoadingScene sees true only if another
    // load is queued.
    state.isLoading = false;
    state.sceneLoaded(name, mode);
}

bool World::IsLoadingScene() {
    const State& state = *Get().m_state;
    // A queued load counts too, so the answer is true straight after LoadScene, before any of the
    // work has begun.
    return state.isLoading || !state.loads.empty();
}

const std::string& World::ActiveSceneName() {
    return Get().m_state->activeScene;
}

Event<const std::string&, SceneLoad>& World::SceneLoaded() {
    return Get().m_state->sceneLoaded;
}

std::span<SceneObject* const> World::Roots() {
    return Lifecycle::Current().Roots();
}

void World::Post(std::function<void()> action) {
    State& state = *Get().m_state;
    const std::lock_guard lock(state.postLock);
    state.posted.push_back(std::move(action));
}

} // namespace Axle
