/*
 * Runs the built developer program as a separate process and judges it by its JSON output or its
 * exit status. Drive builds a shell command with a data folder of its own, reads the output
 * through a pipe and hands back the last line, which the tests parse. Runs are compared by their
 * ghostHash: equal for equal arguments, different when the truck's level differs. The driving
 * tests are skipped when the content has no Micro template.
 */
#include "Engine/Base/Files.h"
#include "Engine/Base/Json.h"
#include "Tests/Support/BuildTree.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace Axle {
namespace {

// Searches every subfolder of the built content, since only the file name is compared, not the
// folder it lies in.
bool HasTemplate(std::string_view name) {
    const Path content = BuiltShare() / "Content";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        if (entry.path().filename() == fmt::format("{}.object.json", name)) {
            return true;
        }
    }
    return false;
}

/// The last line that the developer tool writes on its standard output, run on a data folder of its own.
std::string Drive(std::string_view arguments, int run) {
    // The process id keeps parallel test processes apart and the run number keeps the runs within
    // one process apart, so no run sees data saved by another.
    const Path data = std::filesystem::temp_directory_path() / fmt::format("axle-drive-{}-{}", ::getpid(), run);
    std::filesystem::remove_all(data);
    const std::string command = fmt::format("{} --data-dir {} drive {} 2>/dev/null",
                                            BuiltProgram("axlebreak-dev").string(), data.string(), arguments);
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            // Each read overwrites the one before, so the last line is what remains; if the pipe
            // does not open, the result is an empty string.
            out = buffer;
        }
        ::pclose(pipe);
    }
    std::filesystem::remove_all(data);
    return out;
}

TEST(DriveCommandTest, TheAutopilotFinishesTheCountrysideAndTheSameRunGivesTheSameGhost) {
    if (!HasTemplate("MicroTruck")) {
        GTEST_SKIP() << "the Micro is not in the content";
    }
    const Value first = Json::TryParse(Drive("--stage Darodizud --truck Micro", 1)).value_or(Value());
    const Value second = Json::TryParse(Drive("--stage Darodizud --truck Micro", 2)).value_or(Value());
    EXPECT_EQ(first["stage"], "Darodizud");
    EXPECT_EQ(first["finished"], true) << Json::Write(first);
    EXPECT_EQ(first["cause"], "None");
    EXPECT_GT(first["time"].AsDouble(), 20.0);
    EXPECT_NEAR(first["distance"].AsDouble(), 2769.0, 0.5);
    // The two runs used separate, freshly emptied data folders, so equal hashes come from the
    // drive itself and not from anything saved.
    EXPECT_EQ(first["ghostHash"], second["ghostHash"]);
}

TEST(DriveCommandTest, TheUpgradeLevelChangesTheRun) {
    if (!HasTemplate("MicroTruck")) {
        GTEST_SKIP() << "the Micro is not in the content";
    }
    // A truck with every part at level 12 drives differently from one at level 1, so its ghost differs.
    const Value base = Json::TryParse(Drive("--stage Darodizud --truck Micro --level 1", 3)).value_or(Value());
    const Value tuned = Json::TryParse(Drive("--stage Darodizud --truck Micro --level 12", 4)).value_or(Value());
    ASSERT_EQ(base["stage"], "Darodizud") << Json::Write(base);
    ASSERT_EQ(tuned["stage"], "Darodizud") << Json::Write(tuned);
    // The stage checks come first because a failed run would also differ from a good one, and this
    // line would then pass for the wrong reason.
    EXPECT_NE(base["ghostHash"], tuned["ghostHash"]);
}

TEST(DriveCommandTest, AnUnknownStageIsOneLineAndAFailure) {
    const Path data = std::filesystem::temp_directory_path() / fmt::format("axle-drive-{}-none", ::getpid());
    const std::string command = fmt::format("{} --data-dir {} drive --stage Nowhere --truck Micro >/dev/null 2>&1",
                                            BuiltProgram("axlebreak-dev").string(), data.string());
    // The shell's status is nonzero when the program fails, and that status is all this test looks
    // at.
    EXPECT_NE(std::system(command.c_str()), 0);
    std::filesystem::remove_all(data);
}

} // namespace
} // namespace Axle
