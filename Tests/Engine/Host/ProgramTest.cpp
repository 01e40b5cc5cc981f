#include "Engine/Base/Files.h"
#include "Engine/Base/Json.h"
#include "Tests/Support/BuildTree.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

extern char** environ;

namespace Axle {
namespace {

using namespace std::chrono_literals;

struct Finished {
    int exitCode = -1;
    std::string out;
    std::string error;
};

/// Runs a program with a fresh data folder and no user settings. While it runs, `whileRunning` is asked with the
/// standard error so far and may act on the process; it answers true once it is done with it.
Finished RunProgram(std::string_view name, std::vector<std::string> arguments,
                    std::vector<std::string> environment = {},
                    const std::function<bool(pid_t, const std::string&)>& whileRunning = {}) {
    const Path home = std::filesystem::temp_directory_path() / fmt::format("axle-program-{}-{}", ::getpid(), name);
    std::filesystem::create_directories(home);
    environment.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    environment.push_back("XDG_DATA_HOME=" + (home / "data").string());
    environment.push_back("HOME=" + home.string());
    for (char** variable = environ; *variable; ++variable) {
        environment.emplace_back(*variable); // earlier entries win
    }
    const std::string program = BuiltProgram(name).string();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    int out[2];
    int error[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(error), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, error[1], 2);
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()), 0) << program;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(error[1]);

    Finished run;
    bool done = !whileRunning;
    pollfd reading[] = {{out[0], POLLIN, 0}, {error[0], POLLIN, 0}};
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    int open = 2;
    while (open > 0 && std::chrono::steady_clock::now() < giveUp) {
        poll(reading, 2, 50);
        for (pollfd& stream : reading) {
            if (stream.fd >= 0 && (stream.revents & (POLLIN | POLLHUP))) {
                char buffer[4096];
                const ssize_t got = read(stream.fd, buffer, sizeof buffer);
                if (got <= 0) {
                    close(stream.fd);
                    stream.fd = -1;
                    --open;
                } else {
                    (stream.fd == out[0] ? run.out : run.error).append(buffer, static_cast<std::size_t>(got));
                }
            }
        }
        if (!done) {
            done = whileRunning(child, run.error);
        }
    }
    for (const pollfd& stream : reading) {
        if (stream.fd >= 0) {
            close(stream.fd);
        }
    }
    if (open > 0) {
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::filesystem::remove_all(home);
    return run;
}

/// The graphics driver keeps what it allocated until the process ends, which the leak checker would count against us.
const std::string k_withGraphics = "ASAN_OPTIONS=detect_leaks=0";

/// Sends the signal once the game says that it runs.
std::function<bool(pid_t, const std::string&)> SignalWhenRunning(int signal) {
    return [signal](pid_t child, const std::string& error) {
        if (error.find("is running on") == std::string::npos) {
            return false;
        }
        kill(child, signal);
        return true;
    };
}

TEST(Programs, AStopSignalDeliversThePauseAndThenQuitsCleanly) {
    for (const int signal : {SIGTERM, SIGINT}) {
        const Finished run = RunProgram("axlebreak", {"--log"}, {"SDL_VIDEODRIVER=offscreen", k_withGraphics},
                                        SignalWhenRunning(signal));
        EXPECT_EQ(run.exitCode, 0) << run.error;
        const auto paused = run.error.find("Application paused");
        const auto quit = run.error.find("Quit");
        ASSERT_NE(paused, std::string::npos) << run.error;
        ASSERT_NE(quit, std::string::npos) << run.error;
        EXPECT_LT(paused, quit);
    }
}

/// A virtual X display for as long as it lives; none when Xvfb is not installed.
class VirtualDisplay {
public:
    VirtualDisplay() : m_name(fmt::format(":{}", 100 + ::getpid() % 800)) {
        std::string screen = "1280x720x24";
        std::vector<char*> argv{const_cast<char*>("Xvfb"), m_name.data(), const_cast<char*>("-screen"),
                                const_cast<char*>("0"),    screen.data(), const_cast<char*>("-nolisten"),
                                const_cast<char*>("tcp"),  nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&m_server, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) {
            m_server = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
        const Path socket = fmt::format("/tmp/.X11-unix/X{}", m_name.substr(1));
        for (int i = 0; i < 500 && m_server && !std::filesystem::exists(socket); ++i) {
            std::this_thread::sleep_for(10ms);
        }
        m_ready = m_server && std::filesystem::exists(socket);
    }
    ~VirtualDisplay() {
        if (m_server) {
            kill(m_server, SIGTERM);
            waitpid(m_server, nullptr, 0);
        }
    }

    bool IsReady() const { return m_ready; }
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
    pid_t m_server = 0;
    bool m_ready = false;
};

TEST(Programs, OnAnXDisplayTheGameOpensARealWindow) {
    const VirtualDisplay display;
    if (!display.IsReady()) {
        GTEST_SKIP() << "Xvfb is not at hand";
    }
    const Finished run =
        RunProgram("axlebreak", {"--log", "--size", "640x360"},
                   {"DISPLAY=" + display.Name(), "SDL_VIDEODRIVER=x11", k_withGraphics}, SignalWhenRunning(SIGTERM));
    EXPECT_EQ(run.exitCode, 0) << run.error;
    EXPECT_NE(run.error.find("in a window"), std::string::npos) << run.error;
    EXPECT_LT(run.error.find("Application paused"), run.error.find("Quit"));
}

/// Runs a tool to its end, on the X display if one is given; false when it cannot be started or fails.
bool RunTool(std::vector<std::string> arguments, const std::string& display = {}) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::string displayVariable = "DISPLAY=" + display;
    std::vector<char*> envp{displayVariable.data()};
    for (char** variable = environ; *variable; ++variable) {
        envp.push_back(*variable); // the first DISPLAY wins
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t tool = 0;
    const bool started = posix_spawnp(&tool, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return started && waitpid(tool, &status, 0) == tool && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(Programs, TheWidgetPageInARealWindowAnswersAClickFromOutside) {
    if (!RunTool({"xdotool", "--version"})) {
        GTEST_SKIP() << "xdotool is not at hand";
    }
    const VirtualDisplay display;
    if (!display.IsReady()) {
        GTEST_SKIP() << "Xvfb is not at hand";
    }
    const Path folder = std::filesystem::temp_directory_path() / fmt::format("axle-window-{}", ::getpid());
    const Path shown = folder / "Window.json";
    std::filesystem::remove_all(folder);
    // The third row of the list, where the page lays it out at 1280x720; picking it shows its name alone.
    const std::vector<std::string> clickRow = {"xdotool", "mousemove", "800", "325", "click", "1"};
    const std::string picked = "\"Lava Run · 溶岩ラン\"";
    const auto retry = 2s;
    std::optional<std::chrono::steady_clock::time_point> clicked;
    bool pickedBeforeClick = false;
    bool answered = false;
    const Finished run = RunProgram(
        "axlebreak-dev", {"gallery", folder.string(), "--window", "--size", "1280x720", "--log"},
        {"DISPLAY=" + display.Name(), "SDL_VIDEODRIVER=x11", k_withGraphics}, [&](pid_t child, const std::string&) {
            const std::optional<std::string> dump = Files::ReadText(shown);
            if (!dump) {
                return false;
            }
            if (!clicked) {
                pickedBeforeClick = dump->find(picked) != std::string::npos;
            }
            answered = dump->find(picked) != std::string::npos;
            if (answered || pickedBeforeClick) {
                kill(child, SIGTERM);
                return true;
            }
            // The first click can come before the window is on the screen: try again until the run gives up.
            if (!clicked || std::chrono::steady_clock::now() - *clicked > retry) {
                RunTool(clickRow, display.Name());
                clicked = std::chrono::steady_clock::now();
            }
            return false;
        });
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(pickedBeforeClick);
    EXPECT_TRUE(answered) << run.error;
    EXPECT_EQ(run.exitCode, 0) << run.error;
    EXPECT_LT(run.error.find("Application paused"), run.error.find("Quit")) << run.error;
}

TEST(Programs, WithoutADisplayTheGameStillRuns) {
    const Finished run =
        RunProgram("axlebreak", {"--log"}, {"SDL_VIDEODRIVER=none-such", "DISPLAY="}, SignalWhenRunning(SIGTERM));
    EXPECT_EQ(run.exitCode, 0) << run.error;
    EXPECT_NE(run.error.find("without a window"), std::string::npos) << run.error;
}

TEST(Programs, ABadOptionOrSettingGivesOneLineAndAFailingExit) {
    const std::pair<std::vector<std::string>, std::string> mistakes[] = {
        {{"--bogus"}, "--bogus"},
        {{"--set", "device.tv=perhaps"}, "device.tv"},
        {{"--set", "no.such.setting=1"}, "no.such.setting"},
    };
    for (const auto& [arguments, culprit] : mistakes) {
        const Finished run = RunProgram("axlebreak", arguments);
        EXPECT_NE(run.exitCode, 0) << culprit;
        EXPECT_EQ(std::ranges::count(run.error, '\n'), 1) << run.error;
        EXPECT_NE(run.error.find(culprit), std::string::npos) << run.error;
    }
}

TEST(Programs, ListSettingsShowsTheCommandLinesValues) {
    const Finished run = RunProgram("axlebreak-sdk-test", {"--set", "device.locale=pt-BR", "--list-settings"});
    EXPECT_EQ(run.exitCode, 0) << run.error;
    EXPECT_NE(run.out.find("device.locale"), std::string::npos);
    EXPECT_NE(run.out.find("pt-BR"), std::string::npos);
}

TEST(Programs, CheckContentPrintsOneJsonLine) {
    const Finished run = RunProgram("axlebreak-dev", {"check-content"});
    EXPECT_EQ(run.exitCode, 0) << run.error;
    // The shipped content: its lists are filled, and it has no problem.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_NE(run.out.find("\"stages\":[\"Darodizud\","), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"trucks\":[\"Micro\","), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"problems\":[]}"), std::string::npos) << run.out;
}

TEST(Programs, BenchTimesTheHeaviestStageAtEachQualityAndTheShortestAndLongestUndrawn) {
    const Finished run = RunProgram("axlebreak-dev", {"bench", "--frames", "20"});
    ASSERT_EQ(run.exitCode, 0) << run.error;
    const Value report = Json::TryParse(run.out).value_or(Value());
    ASSERT_TRUE(report["stage"].IsText()) << run.out;
    for (const char* quality : {"0", "1", "2"}) {
        EXPECT_GT(report["frameMsMedian"][quality].AsDouble(), 0.0) << run.out;
        EXPECT_GE(report["frameMsP99"][quality].AsDouble(), report["frameMsMedian"][quality].AsDouble()) << run.out;
    }
    for (const char* role : {"shortest", "longest"}) {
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
        EXPECT_FALSE(Files::Write(m_file, text));
        return RunProgram("axlebreak-dev", {"script", m_file.string(), "--log"});
    }

private:
    Path m_file = std::filesystem::temp_directory_path() / fmt::format("axle-script-{}.txt", ::getpid());
};

TEST_F(Scripts, AScriptPlaysToItsEndAndQuitsAsClosingTheWindowDoes) {
    const Finished run =
        RunScript("# a comment\nwait-for Game\nwait-gone Nowhere\nkey Right\nkey Space down\nwait 0.5\nkey Space up\n"
                  "pad South\ntype hello world\nquit\nwait 1000\n");
    EXPECT_EQ(run.exitCode, 0) << run.error;
    EXPECT_LT(run.error.find("Application paused"), run.error.find("Quit"));
}

TEST_F(Scripts, ACommandThatCannotBeCarriedOutFailsTheRunWithItsLine) {
    const std::pair<std::string_view, std::string_view> failures[] = {
        {"wait 1\nfly away\n", "line 2: unknown command \"fly\""},
        {"key Hyperspace\n", "line 1: key: unknown key \"Hyperspace\""},
        {"pad South sideways\n", "line 1: pad: expected down or up"},
        {"wait soon\n", "line 1: wait: expected a number of seconds"},
    };
    for (const auto& [script, reason] : failures) {
        const Finished run = RunScript(script);
        EXPECT_NE(run.exitCode, 0) << script;
        EXPECT_NE(run.error.find(reason), std::string::npos) << run.error;
    }
}

} // namespace
} // namespace Axle
