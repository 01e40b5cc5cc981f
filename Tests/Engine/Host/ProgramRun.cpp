/*
 * Starts a built program as a child process, collects both its output streams through pipes and
 * turns its end into an exit code. One loop reads the pipes, lets the caller's callback act on the
 * process and watches the time limit; only after it is the child waited for. SignalWhenRunning
 * makes such a callback, which sends one signal once the log shows the expected text.
 */
#include "Tests/Engine/Host/ProgramRun.h"

#include "Engine/Base/Files.h"
#include "Tests/Support/BuildTree.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

extern char** environ;

namespace Axle {

using namespace std::chrono_literals;

Finished RunProgram(std::string_view name, std::vector<std::string> arguments, std::vector<std::string> environment,
                    const std::function<bool(pid_t, const std::string&)>& whileRunning) {
    const Path home = std::filesystem::temp_directory_path() / fmt::format("axle-program-{}-{}", ::getpid(), name);
    std::filesystem::create_directories(home);
    // The order sets the priority: the caller's entries come first, then these fresh folders, then
    // the inherited variables.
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
    // Pointers are taken only now that the list is complete; a later push_back could move the
    // strings and leave them dangling.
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
    // The parent must give up its write ends, or read would not report the end of the stream after
    // the child exits.
    close(out[1]);
    close(error[1]);

    Finished run;
    // Without a callback this starts as true, so the empty function is not called.
    bool done = !whileRunning;
    pollfd reading[] = {{out[0], POLLIN, 0}, {error[0], POLLIN, 0}};
    // A program that hangs is ended at last, well before the test's own time limit; the benchmark's
    // ten processes in the instrumented build on a busy machine take more than a minute.
    const auto giveUp = std::chrono::steady_clock::now() + 300s;
    int open = 2;
    while (open > 0 && std::chrono::steady_clock::now() < giveUp) {
        // The 50 ms limit lets the loop reach the callback and the deadline even while the program
        // prints nothing.
        poll(reading, 2, 50);
        for (pollfd& stream : reading) {
            if (stream.fd >= 0 && (stream.revents & (POLLIN | POLLHUP))) {
                char buffer[4096];
                const ssize_t got = read(stream.fd, buffer, sizeof buffer);
                if (got <= 0) {
                    close(stream.fd);
                    // poll skips a negative descriptor, so the other stream can go on alone.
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
    // A stream still open here means that time ran out; without the kill, waitpid could block on a
    // hanging program.
    if (open > 0) {
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A program ended by a signal gets 128 plus its number, as in a shell: SIGKILL is 9 and gives
    // 137.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::filesystem::remove_all(home);
    return run;
}

std::function<bool(pid_t, const std::string&)> SignalWhenRunning(int signal) {
    return [signal](pid_t child, const std::string& error) {
        // The search covers all of the standard error so far, so a message split over two reads is
        // still found.
        if (error.find("is running on") == std::string::npos) {
            return false;
        }
        kill(child, signal);
        return true;
    };
}

} // namespace Axle
