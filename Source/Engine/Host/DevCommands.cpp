/*
 * Collects developer commands and content lists from registration objects, and answers queries
 * over them. Commands are sorted by name as they arrive, while lists stay in order of arrival and
 * are merged by key only when ContentLists is called.
 */
#include "Engine/Host/DevCommands.h"

#include <algorithm>

namespace Axle::Host {
namespace {

// Filled while the program starts and never changed after, so these are registries rather than per-World state.
std::vector<DevCommand>& Commands() {
    // A function-local static is built on first use, so registrations at namespace scope in other
    // source files work whatever order those files are initialized in.
    static std::vector<DevCommand> commands;
    return commands;
}

std::vector<std::pair<std::string, std::function<std::vector<std::string>()>>>& Lists() {
    static std::vector<std::pair<std::string, std::function<std::vector<std::string>()>>> lists;
    return lists;
}

constexpr std::string_view k_reportedLists[] = {"stages", "trucks", "languages"};

} // namespace

DevCommandRegistration::DevCommandRegistration(DevCommand command) {
    auto& commands = Commands();
    // Inserting at the lower bound keeps the order by name. A second command of the same name
    // lands before the first, so FindDevCommand answers the newer one.
    const auto place = std::ranges::lower_bound(commands, command.name, {}, &DevCommand::name);
    commands.insert(place, std::move(command));
}

std::span<const DevCommand> DevCommands() {
    return Commands();
}

const DevCommand* FindDevCommand(std::string_view name) {
    const auto found = std::ranges::find(Commands(), name, &DevCommand::name);
    return found == Commands().end() ? nullptr : &*found;
}

ContentListRegistration::ContentListRegistration(std::string key, std::function<std::vector<std::string>()> list) {
    Lists().emplace_back(std::move(key), std::move(list));
}

std::vector<std::pair<std::string, std::vector<std::string>>> ContentLists() {
    std::vector<std::pair<std::string, std::vector<std::string>>> all;
    for (const std::string_view key : k_reportedLists) {
        all.emplace_back(std::string(key), std::vector<std::string>());
    }
    for (const auto& [key, list] : Lists()) {
        auto found = std::ranges::find(all, key, &std::pair<std::string, std::vector<std::string>>::first);
        if (found == all.end()) {
            found = all.insert(all.end(), {key, {}});
        }
        // Each provider runs anew on every call, and providers under one key have their entries
        // joined in order of registration.
        std::ranges::copy(list(), std::back_inserter(found->second));
    }
    return all;
}

} // namespace Axle::Host
