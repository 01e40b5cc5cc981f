#include "Code/Game/Game.h"
#include "Code/Game/Level/DriveRun.h"
#include "Code/Game/Level/Level.h"
#include "Code/Game/Level/StageInfo.h"
#include "Engine/Host/Bench.h"
#include "Engine/Scene/Resources.h"

#include <memory>

// What "bench" races: the stages it times, and a race of one kept going by the autopilot.
namespace Axle {
namespace {

/// The truck that every player owns from the start.
constexpr const char* k_benchTruck = "Micro";
/// Upgraded well enough that the autopilot gets through the set pieces rather than restarting at the first.
constexpr int k_benchUpgradeLevel = 12;

/// Set pieces and props that stand on the track: every section that is not a plain hill, and every prop. A track
/// built in full before the start has them in both lanes.
int Weight(const StageInfo& stage) {
    const Ref<SceneObject> levelTemplate = Resources::LoadTemplate(stage.m_levelName);
    const Level* level = levelTemplate ? levelTemplate->Find<Level>().Get() : nullptr;
    if (!level) {
        return -1;
    }
    int weight = 0;
    for (const LevelSection& section : level->Sections()) {
        weight +=
            (section.m_type == LevelSection::LevelSectionType::Dira ? 0 : 1) + static_cast<int>(section.m_props.size());
    }
    return level->IsPreBuilt() ? 2 * weight : weight;
}

std::map<std::string, std::string> BenchStages(Host::Session& session) {
    DriveRun(session, {}).Boot();
    const StageInfo* heaviest = nullptr;
    const StageInfo* shortest = nullptr;
    const StageInfo* longest = nullptr;
    int heaviestWeight = -1;
    for (const Ref<StageInfo>& stage : Game::StageLibrary()->Stages()) {
        if (!stage) {
            continue;
        }
        if (const int weight = Weight(*stage); weight > heaviestWeight) {
            heaviest = stage.Get();
            heaviestWeight = weight;
        }
        shortest = !shortest || stage->m_distance < shortest->m_distance ? stage.Get() : shortest;
        longest = !longest || stage->m_distance > longest->m_distance ? stage.Get() : longest;
    }
    if (!heaviest) {
        throw SetupError("bench: the game has no stage to race");
    }
    return {{"heaviest", heaviest->m_name}, {"shortest", shortest->m_name}, {"longest", longest->m_name}};
}

Host::BenchRace StartBenchRace(Host::Session& session, const Host::BenchRaceRequest& request) {
    DriveRun::Plan plan;
    plan.stage = request.stage;
    plan.truck = request.truck.empty() ? k_benchTruck : request.truck;
    plan.upgradeLevel = k_benchUpgradeLevel;
    plan.drawn = request.drawn;
    const auto run = std::make_shared<DriveRun>(session, std::move(plan));
    run->Start();
    return {request.stage, [run] {
                if (run->IsOver()) {
                    run->Restart();
                }
            }};
}

/// The questions of the first launch, answered as a player would: the age, the privacy choices (which settle the
/// targeted adverts too), then the terms. The timed launches after it find them answered, as a returning player's do.
constexpr const char* k_firstLaunch =
    "wait-for-text 18+\nclick 18+\nwait-for ConsentDialog\nclick Accept all\n"
    "wait-for TermsOfServicePopup\nkey Enter\nwait-gone TermsOfServicePopup\nwait 1\n";

const Host::BenchGameRegistration k_benchGame{
    {.firstLaunch = k_firstLaunch, .stages = &BenchStages, .start = &StartBenchRace}};

} // namespace
} // namespace Axle
