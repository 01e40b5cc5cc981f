#include "Code/Game/AnalyticsCollector.h"
#include "Code/Game/GameAnalytics.h"
#include "Engine/Scene/World.h"
#include "Tests/Support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

namespace Axle {
namespace {

/// One reported run as a device sends it: the collector's payload through the five services and their journals.
void ReportedRun(benchmark::State& state) {
    TemporaryFolder folder;
    WorldOptions options;
    options.dataFolder = folder.Get();
    options.fixedClock = true;
    World world(std::move(options));
    GameAnalytics::StartAnalyticsHub("player-1", {});
    for (int frame = 0; frame < 5; ++frame) {
        world.RunFrame(0.02);
    }
    AnalyticsCollector& collector = *WexelSingleton<AnalyticsCollector>::Get();
    for (auto _ : state) {
        collector.TrackStarted();
        collector.RaceFinished(Player::CauseOfDeath::Fell, false, 0, false);
    }
}
BENCHMARK(ReportedRun)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Axle
