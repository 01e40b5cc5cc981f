// SIGKILL at random moments of play and saving, again and again on one player's data folder. After every kill the
// save must be whole, and the next start must carry on from it: no more is lost than the race under way.
#include "Engine/Base/Json.h"
#include "Tests/Robustness/GameRun.h"
#include "Tests/Robustness/Scripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <thread>

namespace Axle::Robustness {
namespace {

using namespace std::chrono_literals;

/// Entries whose values only grow while nobody spends: the wallets, upgrades, trucks, stages and records.
constexpr std::string_view k_progress[] = {
    "Coins",        "Premium",          "LifetimeEarnings", "PlayerXP", "NumCarsOwned", "IsPurchased",
    "ShowUnlocked", "TrackCompletions", "BestDistace",      "Engine",   "Tyres",        "Suspension"};

using Table = std::map<std::string, std::string>;

bool IsProgress(const std::string& key) {
    return std::ranges::any_of(k_progress, [&](std::string_view part) { return key.find(part) != std::string::npos; });
}

/// What the next start lost of the save that the kill left: entries gone, or progress that went back.
std::vector<std::string> Lost(const Table& before, const Table& after) {
    std::vector<std::string> lost;
    for (const auto& [key, value] : before) {
        const auto found = after.find(key);
        if (found == after.end()) {
            lost.push_back(key + " is gone");
        } else if (IsProgress(key) &&
                   std::strtod(found->second.c_str(), nullptr) < std::strtod(value.c_str(), nullptr)) {
            lost.push_back(key + " went from " + value + " to " + found->second);
        }
    }
    return lost;
}

int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

class KillTest : public testing::Test {
protected:
    KillTest() : m_root(std::filesystem::temp_directory_path() / ("axlebreak-kills-" + std::to_string(::getpid()))) {}
    ~KillTest() override {
        if (!HasFailure()) {
            std::filesystem::remove_all(m_root);
        }
    }
    Path DataFolder() const { return m_root / "data"; }

    /// Every version of the save that appears while the game runs, each checked whole as it is seen.
    std::vector<Table> Watch(GameRun& game, std::chrono::milliseconds killAfter) {
        std::vector<Table> seen;
        std::string last;
        const auto killAt = std::chrono::steady_clock::now() + killAfter;
        while (game.IsRunning()) {
            if (std::chrono::steady_clock::now() >= killAt) {
                game.Kill();
                break;
            }
            const std::string text = Files::ReadText(DataFolder() / "user.dat").value_or("");
            if (!text.empty() && text != last) {
                last = text;
                const std::optional<Table> table = ReadSavedTable(DataFolder(), "user");
                EXPECT_TRUE(table) << "a save was seen damaged while the game ran:\n" << text;
                if (table) {
                    seen.push_back(*table);
                }
            }
            std::this_thread::sleep_for(2ms);
        }
        return seen;
    }

    Path m_root;
};

TEST_F(KillTest, EveryKillLeavesASaveThatTheNextStartCarriesOn) {
    // The short form runs with the tests, shorter still in the checked build, which plays three times slower;
    // AXLE_KILLS=200 gives the long one.
#if defined(__SANITIZE_ADDRESS__)
    constexpr int k_shortForm = 4;
#else
    constexpr int k_shortForm = 10;
#endif
    const int kills = FromEnvironment("AXLE_KILLS", k_shortForm);
    std::mt19937 random(static_cast<unsigned>(FromEnvironment("AXLE_KILL_SEED", 1)));
    {
        GameRun first({.dataFolder = DataFolder(), .script = std::string(k_firstStart)});
        ASSERT_EQ(first.Wait(300s), 0) << first.Output();
    }
    // A round of play without a kill gives the span that kills are spread over.
    const auto started = std::chrono::steady_clock::now();
    {
        GameRun round({.dataFolder = DataFolder(), .script = std::string(k_play)});
        EXPECT_EQ(round.Wait(600s), 0) << round.Output();
    }
    const auto span = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    std::uniform_int_distribution<long> moment(200, span.count());

    std::optional<Table> left = ReadSavedTable(DataFolder(), "user");
    ASSERT_TRUE(left);
    int killed = 0;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        GameRun game({.dataFolder = DataFolder(), .script = std::string(k_play)});
        const std::vector<Table> seen = Watch(game, std::chrono::milliseconds(moment(random)));
        const std::string output = game.Output();
        EXPECT_EQ(output.find("an exception was caught"), std::string::npos) << output;
        EXPECT_EQ(output.find("parse error!"), std::string::npos) << output;
        killed += game.Wait(0s) == 128 + SIGKILL ? 1 : 0;
        // The first save of the next start tells what it made of the one that the kill left.
        const auto firstSave = std::ranges::find_if(seen, [&](const Table& table) { return table != *left; });
        if (firstSave != seen.end()) {
            const std::vector<std::string> lost = Lost(*left, *firstSave);
            EXPECT_TRUE(lost.empty()) << "the start after a kill lost: " << testing::PrintToString(lost);
        }
        left = ReadSavedTable(DataFolder(), "user");
        ASSERT_TRUE(left) << "the kill left a damaged save:\n"
                          << Files::ReadText(DataFolder() / "user.dat").value_or("");
        const std::optional<std::string> preferences = Files::ReadText(DataFolder() / "preferences.json");
        ASSERT_TRUE(preferences && Json::TryParse(*preferences)) << preferences.value_or("missing preferences");
        ASSERT_TRUE(ReadSavedTable(DataFolder(), "stats"));
        if (HasFailure()) {
            break;
        }
    }
    std::printf("%d of %d rounds were killed\n", killed, kills);
    EXPECT_GE(killed, kills / 2) << "most rounds should end by the kill, not by themselves";
}

} // namespace
} // namespace Axle::Robustness
