#pragma once

#include "Engine/Host/CommandLine.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

/// The commands of axlebreak-dev. Each is declared at namespace scope beside the code that carries it out, so that
/// the game adds its own ("drive", "gallery") without touching the host.
namespace Axle::Host {

struct CommandOption {
    /// Without dashes: "stage" is given as --stage.
    std::string name;
    std::string help;
    bool isFlag = false;
    bool required = false;
};

struct DevCommand {
    std::string name;
    std::string help;
    /// Required arguments in order, such as "FILE".
    std::vector<std::string> arguments;
    std::vector<CommandOption> options;
    /// Runs once the settings are applied and answers the exit code. Throws SetupError for a bad argument.
    std::function<int(const ProgramInfo&, const StartOptions&)> run;
};

class DevCommandRegistration {
public:
    explicit DevCommandRegistration(DevCommand command);
};

/// In order of name.
std::span<const DevCommand> DevCommands();
const DevCommand* FindDevCommand(std::string_view name);

/// A list that check-content reports, such as "stages", filled by whoever knows it.
class ContentListRegistration {
public:
    ContentListRegistration(std::string key, std::function<std::vector<std::string>()> list);
};

/// The keys of the lists "stages", "trucks" and "languages", with any others that were registered; each empty until
/// someone provides it.
std::vector<std::pair<std::string, std::vector<std::string>>> ContentLists();

} // namespace Axle::Host
