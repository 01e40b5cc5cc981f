#pragma once

#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

/// The commands of "axlebreak-dev script FILE", one a line. Each is declared beside the code that carries it out, so
/// that the UI, the renderer and the race add theirs ("click", "screenshot", "dump", "autopilot").
namespace Axle::Host {

/// A command that cannot be carried out. Its text names what went wrong; the run fails with it.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptLine {
    /// The words after the command's name.
    std::vector<std::string> words;
    /// Everything after the command's name and one blank, as written.
    std::string rest;
};

/// Answers true once the command is done; asked before each frame. Throws ScriptError when it can no longer be done.
using ScriptWait = std::function<bool()>;

struct ScriptCommand {
    std::string name;
    /// Such as "key NAME [down|up]".
    std::string usage;
    /// Starts the command between two frames and answers what to wait for before the next line, or nothing.
    /// Throws ScriptError for arguments that do not fit.
    std::function<ScriptWait(const ScriptLine&)> start;
};

class ScriptCommandRegistration {
public:
    explicit ScriptCommandRegistration(ScriptCommand command);
};

/// Makes a check after every frame from now to the end of the run, such as that an object never shows. The check
/// throws ScriptError when what it watches for happens.
void WatchEveryFrame(std::function<void()> check);

/// A script's lines, ready to run. Throws ScriptError, naming the line, for an unknown command.
struct ScriptStep {
    int lineNumber;
    const ScriptCommand* command;
    ScriptLine line;
};
std::vector<ScriptStep> ParseScript(std::string_view text);

} // namespace Axle::Host
