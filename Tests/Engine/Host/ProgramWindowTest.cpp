/*
 * Runs the game and the developer tool in real windows on an X server started for the test.
 * VirtualDisplay owns that server and gives its name, which the tests pass on as DISPLAY to the
 * program and to xdotool. The click test links the two processes through a file: the tool writes
 * what its page shows, and the callback reads it to decide whether to click, wait or stop. Where
 * Xvfb or xdotool cannot be used, the tests are skipped and do not fail.
 */
#include "Engine/Base/Files.h"
#include "Tests/Engine/Host/ProgramRun.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

extern char** environ;

namespace Axle {
namespace {

using namespace std::chrono_literals;

/// A virtual X display for as long as it lives; none when Xvfb is not installed.
class VirtualDisplay {
public:
    // The number lies between 100 and 899, above the low ones that real displays use, and differs
    // between most processes: process 12345 gets 345 + 100, so ":445".
    VirtualDisplay() : m_name(fmt::format(":{}", 100 + ::getpid() % 800)) {
        std::string screen = "1280x720x24";
        std::vector<char*> argv{const_cast<char*>("Xvfb"), m_name.data(), const_cast<char*>("-screen"),
                                const_cast<char*>("0"),    screen.data(), const_cast<char*>("-nolisten"),
                                const_cast<char*>("tcp"),  nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&m_server, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) {
            // posix_spawnp leaves the process id unspecified on failure, while the wait below and
            // the destructor take 0 to mean that there is no server.
            m_server = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
        // The server's socket has the number without its colon: ":445" becomes
        // "/tmp/.X11-unix/X445".
        const Path socket = fmt::format("/tmp/.X11-unix/X{}", m_name.substr(1));
        // The server takes connections only some time after its start, so this waits for the
        // socket, at most 500 times 10 ms or about five seconds.
        for (int i = 0; i < 500 && m_server && !std::filesystem::exists(socket); ++i) {
            std::this_thread::sleep_for(10ms);
        }
        m_ready = m_server && std::filesystem::exists(socket);
    }
    ~VirtualDisplay() {
        if (m_server) {
            kill(m_server, SIGTERM);
            // Waiting after the signal collects the ended server, so no zombie process stays
            // behind for the rest of the test run.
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
    // With no display given this is an empty DISPLAY, which still comes first and so hides an
    // inherited one.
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
    // The order matters: after a failed start tool may hold no valid id, and waitpid must not run
    // with it. An exit code other than 0, or an end by a signal, also gives false.
    return started && waitpid(tool, &status, 0) == tool && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(Programs, TheWidgetPageInARealWindowAnswersAClickFromOutside) {
    // Asking for the version is a cheap way to learn whether the tool can be started at all.
    if (!RunTool({"xdotool", "--version"})) {
        GTEST_SKIP() << "xdotool is not at hand";
    }
    const VirtualDisplay display;
    if (!display.IsReady()) {
        GTEST_SKIP() << "Xvfb is not at hand";
    }
    const Path folder = std::filesystem::temp_directory_path() / fmt::format("axle-window-{}", ::getpid());
    const Path shown = folder / "Window.json";
    // Process ids come round again, and a dump left by an earlier run would be taken for this
    // one's.
    std::filesystem::remove_all(folder);
    // The third row of the list, where the page lays it out at 1280x720; picking it shows its name alone.
    const std::vector<std::string> clickRow = {"xdotool", "mousemove", "800", "325", "click", "1"};
    const std::string picked = "\"Lava Run · 溶岩ラン\"";
    const auto retry = 2s;
    // Empty until the first click, then the time of the latest one.
    std::optional<std::chrono::steady_clock::time_point> clicked;
    bool pickedBeforeClick = false;
    bool answered = false;
    const Finished run = RunProgram(
        "axlebreak-dev", {"gallery", folder.string(), "--window", "--size", "1280x720", "--log"},
        {"DISPLAY=" + display.Name(), "SDL_VIDEODRIVER=x11", k_withGraphics}, [&](pid_t child, const std::string&) {
            // No dump yet means that the page has not been written out; RunProgram asks again on
            // its next pass.
            const std::optional<std::string> dump = Files::ReadText(shown);
            if (!dump) {
                return false;
            }
            if (!clicked) {
                // Looked at only before the first click: if the name already stood there alone,
                // finding it later would not prove that the click did anything.
                pickedBeforeClick = dump->find(picked) != std::string::npos;
            }
            answered = dump->find(picked) != std::string::npos;
            if (answered || pickedBeforeClick) {
                // Either outcome settles the test, so the tool is asked to quit; its exit code and
                // the order of its last messages are checked below.
                kill(child, SIGTERM);
                return true;
            }
            // The first click can come before the window is on the screen: try again until the run gives up.
            if (!clicked || std::chrono::steady_clock::now() - *clicked > retry) {
                RunTool(clickRow, display.Name());
                // Taken after RunTool has returned, so the two seconds run from the end of the
                // click and not from its start.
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

} // namespace
} // namespace Axle
