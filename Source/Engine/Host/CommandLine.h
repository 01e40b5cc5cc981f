#pragma once

#include "Engine/Base/Files.h"

#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace Axle::Host {

/// What one of the programs is.
struct ProgramInfo {
    /// As typed: "axlebreak".
    std::string name;
    std::string summary;
    /// The scene that it starts with.
    std::string startScene;
    /// Whether it takes one of the registered developer commands.
    bool takesCommands = false;
    /// Whether it also runs as a player starts it when no command is given.
    bool commandOptional = false;
};

/// The options that every program takes, and the developer command when there is one.
struct StartOptions {
    Path dataFolder;
    /// "KEY=VALUE", in the order given.
    std::vector<std::string> settings;
    bool listSettings = false;
    bool log = false;
    std::optional<std::pair<int, int>> size;
    bool fullscreen = false;
    std::optional<int> quality;
    bool debugPanel = false;

    /// The developer command's name, or empty.
    std::string command;
    /// Its arguments and options by name ("FILE", "stage"); a flag that was given reads "true".
    std::map<std::string, std::string, std::less<>> commandValues;

    /// The value given for a command's argument or option; empty when none was.
    std::string_view Value(std::string_view name) const;
};

/// Where the player's files go when --data-dir is not given: $XDG_DATA_HOME/axlebreak.
Path DefaultDataFolder();
/// The user's settings file: $XDG_CONFIG_HOME/axlebreak/settings.json.
Path UserSettingsFile();

/// Reads the command line. When the program is done already (help, version, or a mistake), answers its exit code
/// instead, having written the help or one line that names the culprit.
std::variant<StartOptions, int> ParseCommandLine(const ProgramInfo& program, std::span<const char* const> arguments,
                                                 std::ostream& out, std::ostream& error);

/// Sets the settings to their defaults, then those of the user's file, then those of the command line. Throws
/// SetupError, naming the file or the setting, for one that is unknown or does not fit.
void ApplySettings(const StartOptions& options, const Path& userFile);

} // namespace Axle::Host
