/*
 * Plays a game session from a text file of commands. Registrations fill one shared table of
 * commands, ParseScript turns the text into steps that point into that table, and RunSteps starts
 * the steps between frames and holds back the next one while a wait is pending. Checks added
 * through WatchEveryFrame run after each frame. A ScriptError or a logged exception ends the run,
 * and RunScript turns it into exit code 1.
 */
#include "Engine/Host/Script.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Settings.h"
#include "Engine/Host/DevCommands.h"
#include "Engine/Host/Host.h"
#include "Engine/Scene/Application.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <map>

namespace Axle::Host {
namespace {

// Built on first use, so registrations in other source files can run during static initialisation
// in whatever order. Map nodes stay put, which keeps the pointers in ScriptStep valid as commands
// are added.
std::map<std::string, ScriptCommand, std::less<>>& Commands() {
    static std::map<std::string, ScriptCommand, std::less<>> commands;
    return commands;
}

/// The checks of the running script; one script runs in a process.
std::vector<std::function<void()>>& Watches() {
    static std::vector<std::function<void()>> watches;
    return watches;
}

// Strips a carriage return too, so files with Windows line ends parse alike: " key A \r" becomes
// "key A".
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Trimming before each word means the text starts with a non-blank, so each turn takes at least
// one character and the loop ends.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    while (!(text = Trimmed(text)).empty()) {
        const auto end = std::min(text.find_first_of(" \t"), text.size());
        words.emplace_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

/// Remembers the first exception that the loop caught and logged.
class ExceptionWatch {
public:
    // The console is given this object's address, hence the removal in the destructor and the
    // deleted copying.
    ExceptionWatch() { Console::LineWritten().Add(this, &ExceptionWatch::OnLine); }
    ~ExceptionWatch() { Console::LineWritten().RemoveAll(this); }
    ExceptionWatch(const ExceptionWatch&) = delete;
    ExceptionWatch& operator=(const ExceptionWatch&) = delete;

    const std::optional<std::string>& Caught() const { return m_caught; }

private:
    void OnLine(Console::Level level, std::string_view text) {
        if (level == Console::Level::Exception && !m_caught) {
            m_caught = fmt::format("an exception was caught: {}", Console::StripMarkup(text));
        }
    }

    std::optional<std::string> m_caught;
};

/// Runs the steps on a session until they end, the game quits or something fails. Answers the failure, if any.
std::optional<std::string> RunSteps(Session& session, const std::vector<ScriptStep>& steps) {
    const ExceptionWatch watch;
    // A reference, so the loop below sees an exception as soon as the watch has noted it.
    const auto& caught = watch.Caught();
    std::size_t next = 0;
    const ScriptStep* current = nullptr;
    ScriptWait waiting;
    const auto where = [&] {
        return current ? fmt::format("line {}: {}: ", current->lineNumber, current->command->name) : "";
    };
    try {
        while (!caught) {
            // Steps that need no wait all start in the same gap between two frames.
            while (!waiting && next < steps.size() && !session.IsEnding()) {
                current = &steps[next++];
                waiting = current->command->start(current->line);
                // Asking at once lets a wait that is already met, such as "wait 0", pass without
                // costing a frame.
                if (waiting && waiting()) {
                    waiting = nullptr;
                }
            }
            if (session.IsEnding() || (!waiting && next == steps.size())) {
                break;
            }
            session.RunFrame();
            for (const auto& check : Watches()) {
                check();
            }
            if (waiting && !caught && waiting()) {
                waiting = nullptr;
            }
        }
        // Inside the try, and before the last look at caught, so that failures while closing also
        // fail the run.
        session.Close();
    } catch (const ScriptError& failure) {
        return where() + failure.what();
    }
    if (caught) {
        return where() + *caught;
    }
    return std::nullopt;
}

int RunScript(const ProgramInfo& program, const StartOptions& options) {
    const std::string file(options.Value("FILE"));
    const std::optional<std::string> text = Files::ReadText(file);
    if (!text) {
        throw SetupError(fmt::format("script: cannot read {}", file));
    }
    std::vector<ScriptStep> steps;
    try {
        // Parsing precedes the session, so an unknown command on the last line is reported before
        // the game starts. Arguments are checked only when their step starts.
        steps = ParseScript(*text);
    } catch (const ScriptError& failure) {
        throw SetupError(fmt::format("{}: {}", file, failure.what()));
    }
    Session session(program, options, {.fixedClock = true, .window = false});
    if (const auto failure = RunSteps(session, steps)) {
        std::cerr << fmt::format("{}: {}: {}\n", program.name, file, *failure);
        return 1;
    }
    return 0;
}

const DevCommandRegistration k_script{{
    .name = "script",
    .help = "Plays the game by the commands in FILE, one a line, on a fixed clock without a display",
    .arguments = {"FILE"},
    .options = {},
    .run = &RunScript,
}};

} // namespace

// A check must not call this itself: push_back may move the vector that RunSteps is walking at
// that moment.
void WatchEveryFrame(std::function<void()> check) {
    Watches().push_back(std::move(check));
}

ScriptCommandRegistration::ScriptCommandRegistration(ScriptCommand command) {
    // The name is copied because the command keeps its own for failure messages. Registering a
    // name again replaces the earlier command.
    std::string name = command.name;
    Commands().insert_or_assign(std::move(name), std::move(command));
}

std::vector<ScriptStep> ParseScript(std::string_view text) {
    std::vector<ScriptStep> steps;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trimmed(text.substr(0, end));
        // Clamped for a last line without a newline: for "quit", end is 4 and 4 characters go, not
        // 5.
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        const auto nameEnd = std::min(line.find_first_of(" \t"), line.size());
        const std::string_view name = line.substr(0, nameEnd);
        const auto found = Commands().find(name);
        if (found == Commands().end()) {
            throw ScriptError(fmt::format("line {}: unknown command \"{}\"", lineNumber, name));
        }
        // Drops just one blank, so "type  hi" with two blanks keeps the second one in rest. A bare
        // "quit" leaves rest empty.
        const std::string_view rest = line.substr(std::min(nameEnd + 1, line.size()));
        steps.push_back({lineNumber, &found->second, {Words(rest), std::string(rest)}});
    }
    return steps;
}

} // namespace Axle::Host
