/*
 * Runs the built programs from outside and judges them by exit code, standard output and log. The
 * first tests give options or a subcommand straight to RunProgram; the Scripts fixture writes a
 * command script to a temporary file and has the developer tool play it. Programs that would run
 * on are ended by a signal through SignalWhenRunning, or by the script's own quit.
 */
#include "Engine/Base/Files.h"
#include "Engine/Base/Json.h"
#include "Tests/Engine/Host/ProgramRun.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace Axle {
namespace {

TEST(Programs, AStopSignalDeliversThePauseAndThenQuitsCleanly) {
    for (const int signal : {SIGTERM, SIGINT}) {
        const Finished run = RunProgram("axlebreak", {"--log"}, {"SDL_VIDEODRIVER=offscreen", k_withGraphics},
                                        SignalWhenRunning(signal));
        EXPECT_EQ(run.exitCode, 0) << run.error;
        // Both positions are checked against npos before they are compared, so the order is judged
        // only when both messages are there.
        const auto paused = run.error.find("Application paused");
        const auto quit = run.error.find("Quit");
        ASSERT_NE(paused, std::string::npos) << run.error;
        ASSERT_NE(quit, std::string::npos) << run.error;
        EXPECT_LT(paused, quit);
    }
}
TEST(Programs, WithoutADisplayTheGameStillRuns) {
    // These entries precede the inherited ones, so the empty DISPLAY hides a real display of the
    // machine that runs the test.
    const Finished run =
        RunProgram("axlebreak", {"--log"}, {"SDL_VIDEODRIVER=none-such", "DISPLAY="}, SignalWhenRunning(SIGTERM));
    EXPECT_EQ(run.exitCode, 0) << run.error;
    EXPECT_NE(run.error.find("without a window"), std::string::npos) << run.error;
}

TEST(Programs, ABadOptionOrSettingGivesOneLineAndAFailingExit) {
    // Each mistake is paired with the text that the error message must name, so that a user can
    // tell which argument was wrong.
    const std::pair<std::vector<std::string>, std::string> mistakes[] = {
        {{"--bogus"}, "--bogus"},
        {{"--set", "device.tv=perhaps"}, "device.tv"},
        {{"--set", "no.such.setting=1"}, "no.such.setting"},
    };
    for (const auto& [arguments, culprit] : mistakes) {
        const Finished run = RunProgram("axlebreak", arguments);
        EXPECT_NE(run.exitCode, 0) << culprit;
        // Exactly one newline means one complete line, with no usage text or second message after
        // it.
        EXPECT_EQ(std::ranges::count(run.error, '\n'), 1) << run.error;
        EXPECT_NE(run.error.find(culprit), std::string::npos) << run.error;
    }
}

TEST(Programs, EveryProgramListsItsSettingsWithTheCommandLinesValues) {
    // The developer tool's own setting to skip the consent flow is no part of the shipped game.
    for (const auto& [program, skips] :
         {std::pair{"axlebreak", false}, {"axlebreak-sdk-test", false}, {"axlebreak-dev", true}}) {
        const Finished run = RunProgram(program, {"--set", "device.locale=pt-BR", "--list-settings"});
        EXPECT_EQ(run.exitCode, 0) << program << ": " << run.error;
        EXPECT_NE(run.out.find("device.locale = \"pt-BR\""), std::string::npos) << program << ": " << run.out;
        // Comparing with the flag tests both directions: the setting must be listed by
        // axlebreak-dev and be absent from the other two.
        EXPECT_EQ(run.out.find("consent.skip") != std::string::npos, skips) << program;
    }
}

TEST(Programs, CheckContentPrintsOneJsonLine) {
    const Finished run = RunProgram("axlebreak-dev", {"check-content"});
    EXPECT_EQ(run.exitCode, 0) << run.error;
    // The shipped content: its lists are filled, and it has no problem.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_NE(run.out.find("\"stages\":[\"Darodizud\","), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"trucks\":[\"Micro\","), std::string::npos) << run.out;
    // The closing brace is part of the search, so the list must be empty and also be the last
    // member of the object.
    EXPECT_NE(run.out.find("\"problems\":[]}"), std::string::npos) << run.out;
}

TEST(Programs, BenchTimesTheHeaviestStageAtEachQualityAndTheShortestAndLongestUndrawn) {
    const Finished run = RunProgram("axlebreak-dev", {"bench", "--frames", "20"});
    ASSERT_EQ(run.exitCode, 0) << run.error;
    // Output that does not parse becomes a default Value, which leaves it to the check of "stage"
    // to stop the test and show the text.
    const Value report = Json::TryParse(run.out).value_or(Value());
    ASSERT_TRUE(report["stage"].IsText()) << run.out;
    for (const char* quality : {"0", "1", "2"}) {
        EXPECT_GT(report["frameMsMedian"][quality].AsDouble(), 0.0) << run.out;
        // Equality is allowed, since the slow frames may take no longer than the median one, above
        // all in a run of only 20.
        EXPECT_GE(report["frameMsP99"][quality].AsDouble(), report["frameMsMedian"][quality].AsDouble()) << run.out;
    }
    for (const char* role : {"shortest", "longest"}) {
        // A lookup in two steps: the role gives the name of a stage, and that name is the key into
        // "simSpeed".
        EXPECT_GT(report["simSpeed"][report[role].AsText()].AsDouble(), 0.0) << run.out;
    }
    EXPECT_GT(report["startMs"].AsDouble(), 0.0);
    EXPECT_GT(report["peakRssMb"].AsDouble(), 0.0);
}

TEST(Programs, BenchNamesTheStageOrPartThatItCannotRun) {
    for (const auto& [arguments, culprit] :
         {std::pair<std::vector<std::string>, std::string>{{"bench", "--frames", "5", "--stage", "Nowhere"}, "Nowhere"},
          {{"bench", "--part", "fly"}, "fly"}}) {
        const Finished run = RunProgram("axlebreak-dev", arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.error.find(culprit), std::string::npos) << run.error;
    }
}

class Scripts : public testing::Test {
protected:
    ~Scripts() override { std::filesystem::remove(m_file); }

    Finished RunScript(std::string_view text) {
        // Files::Write gives a result that tests true on failure, hence the expectation of false.
        EXPECT_FALSE(Files::Write(m_file, text));
        // Skipping the consent flow lets the script meet the game itself; --log puts the messages
        // that the tests search into the standard error.
        return RunProgram("axlebreak-dev", {"script", m_file.string(), "--log", "--set", "consent.skip=true"});
    }

private:
    // The process id keeps test processes that run at the same time from writing each other's
    // script.
    Path m_file = std::filesystem::temp_directory_path() / fmt::format("axle-script-{}.txt", ::getpid());
};

TEST_F(Scripts, AScriptPlaysToItsEndAndQuitsAsClosingTheWindowDoes) {
    const Finished run =
        RunScript("# a comment\nwait-for Game\nwait-gone Nowhere\nkey Right\nkey Space down\nwait 0.5\nkey Space up\n"
                  "pad South\ntype hello world\nquit\nwait 1000\n");
    EXPECT_EQ(run.exitCode, 0) << run.error;
    EXPECT_LT(run.error.find("Application paused"), run.error.find("Quit"));
}

TEST_F(Scripts, AFreshStartOfTheGameLogsNoError) {
    // The two seconds after the HUD appears give errors that come late a chance to reach the log.
    const Finished run = RunScript("wait-for HudScreen\nwait 2\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.error;
    // Finding a message that is expected shows that the log was really written; otherwise the
    // missing "Error:" below would prove little.
    EXPECT_NE(run.error.find("Add currency 'Premium'"), std::string::npos) << "the wallet's currencies register";
    EXPECT_EQ(run.error.find("Error:"), std::string::npos) << run.error;
}

TEST_F(Scripts, ACommandThatCannotBeCarriedOutFailsTheRunWithItsLine) {
    const std::pair<std::string_view, std::string_view> failures[] = {
        {"wait 1\nfly away\n", "line 2: unknown command \"fly\""},
        {"key Hyperspace\n", "line 1: key: unknown key \"Hyperspace\""},
        {"pad South sideways\n", "line 1: pad: expected down or up"},
        {"wait soon\n", "line 1: wait: expected a number of seconds"},
        {"never Game\nwait 5\n", "line 2: wait: the object \"Game\" became active"},
    };
    for (const auto& [script, reason] : failures) {
        const Finished run = RunScript(script);
        EXPECT_NE(run.exitCode, 0) << script;
        EXPECT_NE(run.error.find(reason), std::string::npos) << run.error;
    }
}

} // namespace
} // namespace Axle
