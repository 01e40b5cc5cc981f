/*
 * Measures whole game frames of a race with drawing switched off. The set-up builds a World, a
 * player with a truck and a level with an autopilot, in that order, since the later parts use the
 * truck. Each iteration then runs one frame and restarts the race when a run is over.
 */
#include "Code/Game/Level/Autopilot.h"
#include "Code/Game/Level/Level.h"
#include "Code/Game/Physics/TruckController.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Truck/Truck.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Resources.h"
#include "Engine/Scene/World.h"
#include "Tests/Support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

// The race without drawing: the countryside stage driven by the autopilot in the Micro, restarted whenever a run
// ends. simSpeed is game seconds per real second.
namespace Axle {
namespace {

constexpr double k_frame = 0.02;

void RaceTheCountryside(benchmark::State& state) {
    TemporaryFolder folder;
    WorldOptions options;
    options.dataFolder = folder.Get();
    options.fixedClock = true;
    World world(std::move(options));
    Display::SetDrawing(false);
    const Ref<SceneObject> playerObject = SceneObject::Create("Player");
    const Ref<Player> player = playerObject->Add<Player>();
    player->LoadTruck("Micro", 0);
    // The cast gives null when the truck has another kind of controller, and the benchmark is then
    // skipped with an error.
    auto* truck = dynamic_cast<TruckController*>(player->GetTruck()->TruckController());
    const Ref<SceneObject> levelTemplate = Resources::LoadTemplate("CountrysideLevel");
    if (!truck || !levelTemplate) {
        state.SkipWithError("the Micro or the countryside stage is missing");
        return;
    }
    const Ref<Level> level = levelTemplate->Instantiate()->Find<Level>();
    level->SetupCoinsForPlayerTruck();
    const Ref<Autopilot> autopilot = level->Owner().Add<Autopilot>();
    autopilot->SetVehicle(truck);
    level->StartRace();
    double gameSeconds = 0.0;
    for (auto _ : state) {
        world.RunFrame(k_frame);
        gameSeconds += k_frame;
        // The time limit also ends a run in which the truck neither dies nor finishes, for example
        // when it is stuck.
        if (truck->IsDead() || level->PlayerHasFinished() || level->RaceTime() > 300.0f) {
            level->Reset();
            level->StartRace();
        }
    }
    // kIsRate divides by the measured time: 3000 frames are 60 game seconds, so 0.5 measured
    // seconds would show 120.
    state.counters["simSpeed"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    // The truck's position when the loop ends, not a sum over the runs.
    state.counters["distance"] = truck->PlayerPosition();
}
// The fixed count makes every measurement cover the same stretch of game time, so the distances
// can be compared.
BENCHMARK(RaceTheCountryside)->Iterations(3000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Axle
