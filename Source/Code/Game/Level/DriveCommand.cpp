/*
 * Turns a set of command options into one autopilot race and writes its outcome to standard
 * output. The steps run in a fixed order: the level text is parsed, the consent rule set, a
 * windowless session opened, the race run and the session closed, and the report is built last.
 * Bad options and a failed start leave as SetupError, so no JSON is printed for them.
 */
#include "Code/Game/Level/DriveRun.h"
#include "Engine/Base/Json.h"
#include "Engine/Base/Settings.h"
#include "Engine/Host/DevCommands.h"
#include "Engine/Host/Host.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentFlow.h"

#include <fmt/format.h>

#include <iostream>

// "drive": boots the game, races one stage with the autopilot and prints the run as one JSON line.
namespace Axle {
namespace {

int Drive(const Host::ProgramInfo& program, const Host::StartOptions& options) {
    const std::string stage(options.Value("stage"));
    const std::string truck(options.Value("truck"));
    const std::string levelText(options.Value("level"));
    int upgradeLevel = 1;
    if (!levelText.empty()) {
        try {
            // std::stoi throws for text that does not begin with a number and for one outside the
            // range of int; both end as the SetupError below. An absent level skips this and
            // leaves 1.
            upgradeLevel = std::stoi(levelText);
        } catch (const std::exception&) {
            throw SetupError(fmt::format("drive: --level {} is no whole number", levelText));
        }
    }
    // It races for the figures: a player who is asked nothing, whatever the settings say.
    ConsentFlow::SetSkipRule([] { return true; });
    Host::Session session(program, options, {.fixedClock = true, .window = false});
    // The flag arrives as text, so only the exact word true holds the gas. The plan's stopAt and
    // drawn keep their defaults: no distance limit and no drawing.
    DriveRun run(session, {stage, truck, upgradeLevel, options.Value("gas-only") == "true"});
    const DriveRun::Result result = run.Race();
    session.Close();

    ValueMap report;
    report["stage"] = stage;
    report["truck"] = truck;
    report["finished"] = result.finished;
    report["cause"] = result.cause;
    report["time"] = static_cast<double>(result.time);
    report["distance"] = static_cast<double>(result.distance);
    report["leastFuel"] = static_cast<double>(result.leastFuel);
    ValueList refuels;
    for (const auto& [metres, seconds] : result.refuels) {
        // Each fill becomes a list of two numbers, metres first: a can taken at 350 m after 21.5 s
        // gives 350, 21.5.
        refuels.push_back(Value(ValueList{Value(static_cast<double>(metres)), Value(static_cast<double>(seconds))}));
    }
    report["refuels"] = Value(std::move(refuels));
    report["coins"] = result.coins;
    report["premium"] = result.premium;
    // Only the hash is reported, not the recording, so two runs can be compared by one short text.
    report["ghostHash"] = result.ghostHash;
    std::cout << Json::Write(Value(std::move(report))) << std::endl;
    return 0;
}

const Host::DevCommandRegistration k_drive{{
    .name = "drive",
    .help = "Races a stage with the autopilot and every upgrade at one level, and prints the run as one JSON line",
    .arguments = {},
    .options = {{.name = "stage", .help = "the stage's name", .required = true},
                {.name = "truck", .help = "the truck's type", .required = true},
                {.name = "level", .help = "the level of all four upgrades (1)"},
                {.name = "gas-only", .help = "hold the gas all the way", .isFlag = true}},
    .run = &Drive,
}};

} // namespace
} // namespace Axle
