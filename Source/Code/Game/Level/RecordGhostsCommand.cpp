#include "Code/Game/Game.h"
#include "Code/Game/Level/DriveRun.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/ReplayDescription.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Json.h"
#include "Engine/Base/Settings.h"
#include "Engine/Host/DevCommands.h"
#include "Engine/Host/Host.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentFlow.h"

#include <fmt/format.h>

#include <cmath>
#include <iostream>

// "record-ghosts": races every built-in ghost of every stage with the autopilot and writes its replay file, one JSON
// line for each.
namespace Axle {
namespace {

/// Ghost 0 is the weakest: each later one drives with its upgrades this many levels higher.
constexpr int k_levelsPerGhost = 2;
constexpr std::string_view k_defaultFolder = "Content";

int RecordGhosts(const Host::ProgramInfo& program, const Host::StartOptions& options) {
    const Path folder(options.Value("out").empty() ? std::string(k_defaultFolder) : std::string(options.Value("out")));
    // It races for the figures: a player who is asked nothing, whatever the settings say.
    ConsentFlow::SetSkipRule([] { return true; });
    Host::Session session(program, options, {.fixedClock = true, .window = false});
    for (int frame = 0; frame < 3000 && !Game::StageLibrary(); ++frame) {
        session.RunFrame();
    }
    if (!Game::StageLibrary()) {
        throw SetupError("record-ghosts: the game did not start");
    }
    // A copy: each race loads the scenes again.
    const std::vector<Ref<StageInfo>> stages = Game::StageLibrary()->Stages();
    int failed = 0;
    for (const Ref<StageInfo>& stage : stages) {
        if (!stage) {
            continue;
        }
        const std::string name = stage->m_name;
        const std::int32_t version = stage->m_version;
        const std::vector<StageInfo::Ghost> stageGhosts = stage->m_ghosts;
        for (std::size_t i = 0; i < stageGhosts.size(); ++i) {
            const StageInfo::Ghost& ghost = stageGhosts[i];
            const int level = 1 + k_levelsPerGhost * static_cast<int>(i);
            // A ghost that never finished gives up at its listed distance, so the weakest stays within a new
            // player's reach.
            DriveRun::Plan plan{name, ghost.m_truckType, level, i == 0};
            if (!ghost.m_completedStage) {
                plan.stopAt = static_cast<float>(ghost.m_distance);
            }
            DriveRun run(session, std::move(plan));
            DriveRun::Result result;
            try {
                result = run.Race();
            } catch (const SetupError& error) {
                std::cerr << error.what() << "\n";
                ++failed;
                continue;
            }
            const auto distance = static_cast<std::int32_t>(std::floor(result.distance));
            const ReplayDescription replay(distance, result.time, {}, ReplayType::Wexel, version, result.ghost);
            const Path file = folder / (ghost.m_resourceName + ".bytes");
            std::filesystem::create_directories(file.parent_path());
            const bool written = !Files::Write(file, replay.ToBytes());
            failed += written ? 0 : 1;

            ValueMap report;
            report["stage"] = name;
            report["ghost"] = static_cast<std::int32_t>(i);
            report["truck"] = ghost.m_truckType;
            report["level"] = level;
            report["finished"] = result.finished;
            report["cause"] = result.cause;
            report["time"] = static_cast<double>(result.time);
            report["distance"] = distance;
            report["file"] = file.string();
            std::cout << Json::Write(Value(std::move(report))) << std::endl;
        }
    }
    session.Close();
    return failed == 0 ? 0 : 1;
}

const Host::DevCommandRegistration k_recordGhosts{{
    .name = "record-ghosts",
    .help = "Races every stage's built-in ghosts with the autopilot and writes their replay files",
    .arguments = {},
    .options = {{.name = "out", .help = "the content folder that the ghosts' resources are under (Content)"}},
    .run = &RecordGhosts,
}};

} // namespace
} // namespace Axle
