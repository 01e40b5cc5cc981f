// Random clicks, keys, pad buttons and pauses from the first start on: no crash, no exception that the loop
// catches, no screen that the input cannot leave, nothing selected or pressed beneath a popup. AXLE_MONKEY_SECONDS and
// AXLE_MONKEY_SEEDS make the long run.
#include "Tests/Robustness/GameRun.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace Axle::Robustness {
namespace {

using namespace std::chrono_literals;

std::string FromEnvironment(const char* name, std::string_view fallback) {
    const char* text = std::getenv(name);
    return text ? std::string(text) : std::string(fallback);
}

/// The game time that the run's report gives, or nothing when it ended without one.
std::optional<int> GameSeconds(const std::string& report) {
    const auto after = report.find(" after ");
    if (after == std::string::npos) {
        return std::nullopt;
    }
    return std::atoi(report.c_str() + after + 7);
}

TEST(MonkeyTest, RandomInputFindsNoCrashNoCaughtExceptionAndNoScreenThatCannotBeLeft) {
    const int seconds = std::stoi(FromEnvironment("AXLE_MONKEY_SECONDS", "90"));
    std::istringstream seeds(FromEnvironment("AXLE_MONKEY_SEEDS", "1 2"));
    const Path root = std::filesystem::temp_directory_path() / fmt::format("axlebreak-monkey-{}", ::getpid());
    for (int seed = 0; seeds >> seed;) {
        // The input may well answer the quit question; the player then comes back to the same data folder.
        int played = 0;
        for (int part = 0; played < seconds; ++part) {
            SCOPED_TRACE(fmt::format("seed {} part {}", seed, part));
            const int monkeySeed = seed * 100 + part;
            GameRun run({.dataFolder = root / std::to_string(seed),
                         .script = fmt::format("monkey {} {}\nquit\n", seconds - played, monkeySeed)});
            const int code = run.Wait(std::chrono::seconds((seconds - played) * 20 + 120));
            const std::string& output = run.Output();
            ASSERT_EQ(code, 0) << output;
            const auto start = output.rfind(fmt::format("monkey {}:", monkeySeed));
            ASSERT_NE(start, std::string::npos) << output;
            const std::string report = output.substr(start, output.find('\n', start) - start);
            std::printf("%s\n", report.c_str());
            const std::optional<int> time = GameSeconds(report);
            ASSERT_TRUE(time) << report;
            played += std::max(*time, 1);
        }
    }
    if (!testing::Test::HasFailure()) {
        std::filesystem::remove_all(root);
    }
}

} // namespace
} // namespace Axle::Robustness
