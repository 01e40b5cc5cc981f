#include "Engine/Scene/World.h"
#include "Tests/Support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Every allocation of the program is counted, so that a benchmark can prove that its frames allocate nothing. The
// replacements pair malloc with free throughout, which g++ cannot see across the inlined callers.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<std::size_t> g_allocations{0};
} // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace Axle {
namespace {

constexpr int k_objects = 5000;
constexpr double k_frame = 0.02;

/// Overrides no per-frame callback, as most components of a scene.
class Idle : public Component {
protected:
    void OnEnable() override { ++m_enables; }

private:
    int m_enables = 0;
};

class Busy : public Component {
    void OnUpdate() override { benchmark::DoNotOptimize(++m_updates); }

    int m_updates = 0;
};

/// Waits for the next frame, again and again.
class Looper : public Component {
protected:
    void OnEnable() override { StartRoutine(Loop()); }

private:
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            benchmark::DoNotOptimize(++m_frames);
        }
    }

    int m_frames = 0;
};

template <class T>
void RunFrames(benchmark::State& state) {
    TemporaryFolder folder;
    WorldOptions options;
    options.dataFolder = folder.Get();
    World world(std::move(options));
    for (int i = 0; i < k_objects; ++i) {
        SceneObject::Create("Object")->Add<T>();
    }
    // The first frames take the components off the lists of the callbacks that they do not override.
    world.RunFrame(k_frame);
    world.RunFrame(k_frame);

    const std::size_t before = g_allocations.load();
    for (auto _ : state) {
        world.RunFrame(k_frame);
    }
    const auto allocations = static_cast<double>(g_allocations.load() - before);
    state.counters["allocations/frame"] = allocations / static_cast<double>(state.iterations());
    if (allocations > 0) {
        state.SkipWithError("a steady frame allocated");
    }
}

void FrameOverIdleObjects(benchmark::State& state) {
    RunFrames<Idle>(state);
}
BENCHMARK(FrameOverIdleObjects)->Unit(benchmark::kMicrosecond);

void FrameOverUpdatedObjects(benchmark::State& state) {
    RunFrames<Busy>(state);
}
BENCHMARK(FrameOverUpdatedObjects)->Unit(benchmark::kMicrosecond);

void FrameOverWaitingRoutines(benchmark::State& state) {
    RunFrames<Looper>(state);
}
BENCHMARK(FrameOverWaitingRoutines)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Axle
