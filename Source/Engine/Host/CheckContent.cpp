/*
 * Opens a session without its start scene, gathers the content lists and the findings of
 * Resources::CheckAll into one map and prints it, with the exit code taken from the findings
 * alone.
 */
#include "Engine/Base/Json.h"
#include "Engine/Host/DevCommands.h"
#include "Engine/Host/Host.h"
#include "Engine/Scene/Resources.h"

#include <iostream>

// "check-content": loads everything and prints one JSON line; fails when anything is wrong.
namespace Axle::Host {
namespace {

ValueList AsValues(const std::vector<std::string>& texts) {
    ValueList values;
    for (const std::string& text : texts) {
        values.emplace_back(text);
    }
    return values;
}

int CheckContent(const ProgramInfo& program, const StartOptions& options) {
    const Session session(program, options, {.fixedClock = true, .window = false, .loadStartScene = false});
    ValueMap report;
    for (const auto& [key, list] : ContentLists()) {
        report[key] = Value(AsValues(list));
    }
    const std::vector<std::string> problems = Resources::CheckAll();
    // Written after the content lists, so a list keyed "problems" would be replaced here. AsValues
    // copies the texts, which leaves `problems` whole for the exit code once the report has been
    // moved away.
    report["problems"] = Value(AsValues(problems));
    std::cout << Json::Write(Value(std::move(report))) << std::endl;
    return problems.empty() ? 0 : 1;
}

const DevCommandRegistration k_checkContent{{
    .name = "check-content",
    .help = "Loads all content and prints one JSON line: stages, trucks, languages and problems",
    .arguments = {},
    .options = {},
    .run = &CheckContent,
}};

} // namespace
} // namespace Axle::Host
