/*
 * Turns the program's arguments into StartOptions, then those options and the user's settings file
 * into live settings. ParseCommandLine comes first and answers either the options or an exit code
 * to end with; it changes no setting itself. ApplySettings then relies on the checks made there.
 * While parsing, CLI11 writes straight into the StartOptions through references and callbacks, so
 * that object has to outlive the parser's work.
 */
#include "Engine/Host/CommandLine.h"

#include "Engine/Base/Json.h"
#include "Engine/Base/Settings.h"
#include "Engine/Host/DevCommands.h"
#include "Engine/Scene/Application.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cstdlib>

namespace Axle::Host {
namespace {

const Setting k_debugPanel{"debug.panel", false, "Shows the developer overlay"};

constexpr int k_largestWindowSide = 16384;
constexpr int k_usageExitCode = 2;

// Takes the variable only when it holds an absolute path: XDG_DATA_HOME=/srv/d gives /srv/d, while
// "d" or an empty value falls back to the folder below HOME, or below /tmp when HOME is unset or
// empty.
Path FromEnvironment(const char* variable, const char* fallbackBelowHome) {
    if (const char* value = std::getenv(variable); value && *value == '/') {
        return value;
    }
    const char* home = std::getenv("HOME");
    return Path(home && *home ? home : "/tmp") / fallbackBelowHome;
}

/// "1280x720" as a width and a height within reason.
std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    const auto number = [](std::string_view digits) -> std::optional<int> {
        int value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The digits must fill the whole text, so "1280x720x2" fails: the split is at the first x,
        // and "720x2" stops being a number at the second.
        if (error != std::errc() || end != digits.data() + digits.size() || value <= 0 || value > k_largestWindowSide) {
            return std::nullopt;
        }
        return value;
    };
    const auto width = number(text.substr(0, cross));
    const auto height = number(text.substr(cross + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return std::pair(*width, *height);
}

void AddCommonOptions(CLI::App& app, StartOptions& options, std::string& size) {
    app.add_option("--data-dir", options.dataFolder, "Where the player's files go")
        ->default_str(DefaultDataFolder().string());
    // Each --set takes one value. Otherwise the option, being a list, would also swallow the words
    // after it, such as the command in "--set a=1 bench".
    app.add_option("--set", options.settings, "Sets a setting, over the user's settings file (KEY=VALUE, repeatable)")
        ->allow_extra_args(false);
    app.add_flag("--list-settings", options.listSettings, "Lists every setting with its value and help, then ends");
    app.add_flag("--log", options.log, "Keeps the console on although the game switches it off");
    app.add_option("--size", size, "The window's size in pixels, such as 1280x720");
    app.add_flag("--fullscreen", options.fullscreen, "Fills the screen");
    app.add_option("--quality", options.quality, "The quality level: 0 (plain) to 2 (everything)")
        ->check(CLI::Range(0, 2));
    app.add_flag("--debug-panel", options.debugPanel, "Shows the developer overlay");
}

void AddCommands(CLI::App& app, StartOptions& options, bool optional) {
    app.require_subcommand(optional ? 0 : 1, 1);
    for (const DevCommand& command : DevCommands()) {
        CLI::App* sub = app.add_subcommand(command.name, command.help);
        // Lets the common options stand after the command too, as in "bench --quality 1".
        sub->fallthrough();
        for (const std::string& argument : command.arguments) {
            // CLI11 keeps a reference to this entry and fills it during the parse. Indexing
            // creates the entry, so it exists, empty, even when its command isn't given; commands
            // that use the same name share one entry.
            sub->add_option(argument, options.commandValues[argument], argument)->required();
        }
        for (const CommandOption& option : command.options) {
            const std::string flag = "--" + option.name;
            if (option.isFlag) {
                sub->add_flag_callback(
                    flag, [&options, name = option.name] { options.commandValues[name] = "true"; }, option.help);
            } else {
                sub->add_option(flag, options.commandValues[option.name], option.help)->required(option.required);
            }
        }
        sub->callback([&options, name = command.name] { options.command = name; });
    }
}

/// CLI11's messages name the option; they are kept to one line.
std::string OneLine(std::string text) {
    // A closing line break becomes a space first, and the loop below then trims it.
    std::ranges::replace(text, '\n', ' ');
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

} // namespace

// Answers an empty view both for an unknown name and for an option that wasn't given. The view
// points into these options, so it must not outlive them.
std::string_view StartOptions::Value(std::string_view name) const {
    const auto found = commandValues.find(name);
    return found == commandValues.end() ? std::string_view() : std::string_view(found->second);
}

bool IsDebugPanelRequested() {
    return k_debugPanel();
}

Path DefaultDataFolder() {
    return FromEnvironment("XDG_DATA_HOME", ".local/share") / "axlebreak";
}

Path UserSettingsFile() {
    return FromEnvironment("XDG_CONFIG_HOME", ".config") / "axlebreak" / "settings.json";
}

std::variant<StartOptions, int> ParseCommandLine(const ProgramInfo& program, std::span<const char* const> arguments,
                                                 std::ostream& out, std::ostream& error) {
    StartOptions options;
    options.dataFolder = DefaultDataFolder();
    std::string size;
    bool version = false;

    CLI::App app(program.summary, program.name);
    app.add_flag("--version", version, "Prints the version, then ends");
    // Help and the version come before any check, as they do for every program on the desktop.
    const auto asked = [&](std::string_view flag) {
        // Needs the program's name as the first argument, and compares whole words wherever they
        // stand after it.
        return std::ranges::any_of(arguments.subspan(1), [&](const char* given) { return given == flag; });
    };
    AddCommonOptions(app, options, size);
    if (program.takesCommands) {
        // Listing the settings runs nothing, so it needs no command.
        AddCommands(app, options, program.commandOptional || asked("--list-settings"));
    }
    if (asked("--version")) {
        out << program.name << ' ' << Application::Version() << '\n';
        return 0;
    }
    try {
        // This overload of parse wants the arguments last to first, without the program's name:
        // {"axle", "--log", "bench"} becomes {"bench", "--log"}.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend() - 1);
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so it has to be caught first, or asking for help
        // would end as a usage error.
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& failure) {
        error << program.name << ": " << OneLine(failure.what()) << '\n';
        return k_usageExitCode;
    }
    if (!size.empty()) {
        options.size = ParseSize(size);
        if (!options.size) {
            error << program.name << ": --size: expected WIDTHxHEIGHT, such as 1280x720, not \"" << size << "\"\n";
            return k_usageExitCode;
        }
    }
    // ApplySettings splits each of these at its '=' without looking again, so one without it must
    // stop here.
    for (const std::string& setting : options.settings) {
        if (setting.find('=') == std::string::npos) {
            error << program.name << ": --set: expected KEY=VALUE, not \"" << setting << "\"\n";
            return k_usageExitCode;
        }
    }
    return options;
}

// Later layers win: defaults, the user's file, each --set in order, then the flags of their own.
// With "--set display.quality=0 --quality 2" the level is 2. A file that can't be read is passed
// over, but a malformed one throws SetupError with its path.
void ApplySettings(const StartOptions& options, const Path& userFile) {
    Settings::ResetToDefaults();
    if (const std::optional<std::string> text = Files::ReadText(userFile)) {
        try {
            const Value document = Json::ParseAuthored(*text);
            if (!document.IsMap()) {
                throw SetupError("expected an object of settings");
            }
            Settings::Apply(document.AsMap());
        } catch (const std::exception& failure) {
            throw SetupError(fmt::format("{}: {}", userFile.string(), failure.what()));
        }
    }
    for (const std::string& setting : options.settings) {
        // Splits at the first '=', so a value may hold more of them: "a=b=c" sets a to "b=c".
        const auto equals = setting.find('=');
        Settings::Set(std::string_view(setting).substr(0, equals), std::string_view(setting).substr(equals + 1));
    }
    // The flag can only switch the panel on; without it, whatever the file or --set chose stays.
    if (options.debugPanel) {
        Settings::Set("debug.panel", "true");
    }
    if (options.quality) {
        Settings::Set("display.quality", std::to_string(*options.quality));
    }
}

} // namespace Axle::Host
