/*
 * Starts the game as a child process, gathers what it prints and checks the save tables it leaves.
 * The constructor writes the script, forks and keeps the read end of a pipe; IsRunning, Kill and
 * Output all empty that pipe into one string. The exit status is stored once, by whichever of
 * IsRunning and Kill reaps the child, and Wait is built on both. ReadSavedTable needs no process,
 * only the data folder.
 */
#include "Tests/Robustness/GameRun.h"

#include "Plugins/WexelCore/Prefs.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

extern char** environ;

namespace Axle::Robustness {
namespace {

Path ProgramPath() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "axlebreak-dev";
}

// A child ended by SIGKILL (9) gives 137, which keeps it apart from the small codes of a normal
// exit.
int ExitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// The salt of the shipped settings, which the game runs with here.
constexpr std::string_view k_salt = "Kx7Qm2Vb";

} // namespace

GameRun::GameRun(Options options) {
    const Path folder = options.dataFolder;
    std::filesystem::create_directories(folder);
    const Path scratch = options.scratch.empty() ? folder.parent_path() : options.scratch;
    // With no scratch given, a data folder /tmp/a/data puts the script at /tmp/a/data.script.txt,
    // beside the folder and not in it.
    const std::string stem = (scratch / folder.filename()).string();
    m_script = stem + ".script.txt";
    if (Files::Write(m_script, options.script)) {
        throw std::runtime_error("cannot write the script beside " + folder.string());
    }
    const std::string program = ProgramPath().string();
    // The play starts at the game's own first screens, past the age gate and the consent dialog.
    std::vector<std::string> arguments{program,  "script",           m_script.string(), "--data-dir", folder.string(),
                                       "--size", "320x180",          "--quality",       "0",          "--log",
                                       "--set",  "consent.skip=true"};
    // The pointers are taken only once the list of strings is complete, since a growing vector
    // moves its strings. Both arrays must end in a null pointer for execve, and both are built
    // before the fork so that the child need not allocate.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // No settings of whoever runs the tests, and one drawing thread, as many of these run beside each other.
    std::vector<std::string> environment{"XDG_CONFIG_HOME=" + stem + ".config", "LP_NUM_THREADS=1",
                                         "ASAN_OPTIONS=detect_leaks=0"};
    for (char** variable = environ; *variable; ++variable) {
        environment.emplace_back(*variable); // earlier entries win
    }
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    const std::size_t limit = options.fileSizeLimit;
    int pipe[2];
    // Close-on-exec keeps the pipe's own descriptors out of the game and out of other children.
    // The copies that dup2 makes on 1 and 2 lack the flag, so they survive execve.
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe for the game's output");
    }
    m_pid = ::fork();
    if (m_pid < 0) {
        throw std::runtime_error("cannot start the game");
    }
    if (m_pid == 0) {
        ::dup2(pipe[1], 1);
        ::dup2(pipe[1], 2);
        if (limit > 0) {
            // Writes past the cap fail as they would on a full disk, rather than killing the process.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit capped{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &capped);
        }
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipe[1]);
    // Reads must not block, or Drain would hang whenever the game is running but silent.
    m_output = pipe[0];
    ::fcntl(m_output, F_SETFL, O_NONBLOCK);
}

GameRun::~GameRun() {
    // No child outlives its object: one still running is killed and reaped before the pipe closes.
    if (IsRunning()) {
        Kill();
    }
    ::close(m_output);
}

void GameRun::Drain() {
    char buffer[65536];
    ssize_t got = 0;
    // Stops at end of file as well as when the pipe is empty for now, so it can be called at any
    // time.
    while ((got = ::read(m_output, buffer, sizeof buffer)) > 0) {
        m_printed.append(buffer, static_cast<std::size_t>(got));
    }
}

// Needs calling often while the game runs: a pipe holds only so much, and a game that fills it
// would block on its next write.
bool GameRun::IsRunning() {
    Drain();
    // Once reaped, the process id may belong to another process, so it is not used again.
    if (m_status) {
        return false;
    }
    int status = 0;
    if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_status = status;
        // Picks up what was printed between the first drain and the end.
        Drain();
        return false;
    }
    return true;
}

void GameRun::Kill() {
    if (!m_status) {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_status = status;
    }
    Drain();
}

int GameRun::Wait(std::chrono::seconds limit) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (IsRunning() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Does nothing to a child that has already been reaped, so its own exit code stands; one past
    // the limit yields 137. With a limit of zero the child is looked at once, then killed.
    Kill();
    return ExitCode(*m_status);
}

const std::string& GameRun::Output() {
    Drain();
    return m_printed;
}

std::optional<std::map<std::string, std::string>> ReadSavedTable(const Path& dataFolder, std::string_view name) {
    const std::optional<std::string> text = Files::ReadText(dataFolder / (std::string(name) + ".dat"));
    const std::string device = Files::ReadText(dataFolder / "deviceid.dat").value_or("");
    // Nothing is returned for a missing file, a cut line or a wrong check, whereas a count of 0
    // gives an empty table.
    if (!text) {
        return std::nullopt;
    }
    std::map<std::string, std::string> entries;
    std::size_t at = 0;
    const auto nextLine = [&]() -> std::optional<std::string_view> {
        const std::size_t end = text->find('\n', at);
        // A last line without its newline counts as cut off, even if its text is complete.
        if (end == std::string::npos) {
            return std::nullopt;
        }
        const std::string_view line = std::string_view(*text).substr(at, end - at);
        at = end + 1;
        return line;
    };
    const std::optional<std::string_view> countLine = nextLine();
    if (!countLine) {
        return std::nullopt;
    }
    const int count = std::stoi(std::string(*countLine));
    for (int i = 0; i < count; ++i) {
        const std::optional<std::string_view> line = nextLine();
        const std::size_t eq = line ? line->find('=') : std::string_view::npos;
        // After the key come '=', eight hex digits, two characters that are skipped, then the
        // value. For "Coins=" eq is 5, the digits fill 6 to 13 and the value starts at 16; a line
        // of exactly 16 characters has an empty value.
        if (eq == std::string_view::npos || line->size() < eq + 11) {
            return std::nullopt;
        }
        const std::string key(line->substr(0, eq));
        const std::string value(line->substr(eq + 11));
        // The device id is part of the hash, so a table copied from another install does not pass.
        const std::uint32_t check = Prefs::FNV1aHash32(key + value + device + std::string(k_salt));
        if (std::stoul(std::string(line->substr(eq + 1, 8)), nullptr, 16) != check) {
            return std::nullopt;
        }
        entries[key] = value;
    }
    return entries;
}

} // namespace Axle::Robustness
