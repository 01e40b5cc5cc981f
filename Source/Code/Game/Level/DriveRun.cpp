#include "Code/Game/Level/DriveRun.h"

#include "Code/Game/Core/IWallet.h"
#include "Code/Game/Game.h"
#include "Code/Game/Level/Autopilot.h"
#include "Code/Game/Level/Level.h"
#include "Code/Game/Level/LevelServices.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Physics/TruckController.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/Truck/TruckServices.h"
#include "Code/Game/UI/ScreenBase.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Engine/Base/Names.h"
#include "Engine/Host/Host.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Resources.h"
#include "Engine/Scene/Time.h"
#include "Engine/Scene/World.h"
#include "Plugins/WexelCore/Prefs.h"

#include <fmt/format.h>

namespace Axle {

namespace {

/// Frames that start-up may take before the game hands out its player and stages.
constexpr int k_startFrames = 3000;
/// Frames that the game may take to stand a stage's level up before the run does it itself.
constexpr int k_levelFrames = 300;
/// Seconds on the race clock after which a run that neither finished nor died is given up.
constexpr float k_longestRace = 600.0f;
/// A dry truck slower than this, m/s, for this long has stopped for good; so has one that rocks to and fro in a
/// dip without getting any further for the longer time.
constexpr float k_stoppedSpeed = 0.2f;
constexpr float k_stoppedSeconds = 3.0f;
constexpr float k_rockingSeconds = 15.0f;
/// Frames that the end of a run may take to reach the results before a restart goes on without them.
constexpr int k_endOfRunFrames = 1200;
/// The screen that a restart from the results comes back to.
const std::string k_raceScreen = "HudScreen";

} // namespace

std::string DriveRun::Hash(ByteView bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const auto b : bytes) {
        hash ^= static_cast<std::uint64_t>(b);
        hash *= 1099511628211ull;
    }
    return fmt::format("{:016x}", hash);
}

namespace {

/// Runs frames until `done` answers true or the session ends, at most `frames` of them; answers `done` at the end.
bool RunUntil(Host::Session& session, const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !session.IsEnding(); ++i) {
        if (done()) {
            return true;
        }
        session.RunFrame();
    }
    return done();
}

/// 0 without a wallet or for an unknown currency.
std::int32_t Balance(const std::string& currency) {
    const IWallet* wallet = IWallet::Current();
    return wallet ? std::max(wallet->GetBalance(currency), 0) : 0;
}

} // namespace

void DriveRun::Boot() {
    // The upgrade levels are set through the library, which the game hands out a little after the player. The menus
    // stand on the last stage raced: a stage asked for while that one is still loading would be dropped.
    const auto started = [] {
        return Game::Player() && Game::StageLibrary() && TruckServices::Library() && Game::Level();
    };
    if (!RunUntil(m_session, started, k_startFrames)) {
        throw SetupError("drive: the game did not start");
    }
}

void DriveRun::Start() {
    Boot();
    const Ref<StageInfo> stage = Game::StageLibrary()->FindStageByName(m_plan.stage);
    // The library answers its first stage for a name it does not know.
    if (!stage || stage->m_name != m_plan.stage) {
        throw SetupError(fmt::format("drive: no stage {}", m_plan.stage));
    }

    const Ref<Player> player = Game::Player();
    player->LoadTruck(m_plan.truck, -1);
    Truck* truck = player->GetTruck();
    auto* controller = truck ? dynamic_cast<TruckController*>(truck->TruckController()) : nullptr;
    if (!controller || truck->TruckType() != m_plan.truck) {
        throw SetupError(fmt::format("drive: no truck {}", m_plan.truck));
    }
    for (const UpgradePart part : k_upgradeParts) {
        UpgradeComponent& upgrade = truck->GetUpgradeComponent(part);
        upgrade.SetLevel(m_plan.upgradeLevel, false);
        upgrade.SaveComponent();
    }
    truck->ApplyUpgrades();

    Game::Get()->LoadStage(stage);
    if (!RunUntil(m_session, [] { return !!Game::Level(); }, k_levelFrames)) {
        // The game stands the level up itself once it can; until then the run does as it would.
        const Ref<SceneObject> level = Resources::LoadTemplate(stage->m_levelName);
        if (!level || !level->Find<Level>()) {
            throw SetupError(fmt::format("drive: no level {} for the stage {}", stage->m_levelName, m_plan.stage));
        }
        const Ref<Level> made = level->Instantiate()->Find<Level>();
        made->SetStageInfo(stage);
        made->SetupCoinsForPlayerTruck();
        m_session.RunFrame();
    }
    m_level = Game::Level() ? Game::Level().Get() : LevelServices::CurrentLevel();
    if (!m_level) {
        throw SetupError(fmt::format("drive: the stage {} did not load", m_plan.stage));
    }
    m_driven = controller;
    m_currency = truck->CurrencyName();
    m_autopilot = m_level->Owner().Add<Autopilot>();
    m_autopilot->SetGasOnly(m_plan.gasOnly);
    StartRun();
}

void DriveRun::StartRun() {
    Display::SetDrawing(m_plan.drawn);
    // As the end-of-run screen does after a run: the truck of an earlier race starts afresh.
    m_level->Reset();
    m_level->SetupRace();
    m_session.RunFrame();
    // As the race screen does when the first pedal goes down: the preference files wait for the end of the race
    // rather than being rewritten at every coin.
    *Prefs::m_blockAutoSave = true;
    Game::Unpause();
    m_level->StartRace();
    m_autopilot->SetVehicle(m_driven.Get());
    m_stoppedFor = 0.0f;
    m_dryFor = 0.0f;
    m_dryFurthest = 0.0f;
    m_leastFuel = m_driven->CurrentFuel();
    m_lastFuel = m_leastFuel;
    m_refuels.clear();
    m_coinsAtStart = Balance(m_currency);
    m_premiumAtStart = Balance("Premium");
}

void DriveRun::Restart() {
    m_autopilot->SetVehicle(nullptr);
    // A player restarts from the results, once the wreck has played out its end, and comes back to the race screen;
    // a wreck still playing would finish the next run and put the results over it.
    RunUntil(m_session, [this] { return !m_driven || !m_driven->IsPlayingDeath(); }, k_endOfRunFrames);
    const Ref<ScreenManager> screens = Game::ScreenManager();
    const Ref<ScreenBase> top = screens ? screens->TopScreen() : Ref<ScreenBase>();
    if (top && top->Owner().Name() != k_raceScreen && screens->HasScreen(k_raceScreen)) {
        m_level->Reset();
        screens->SwitchTo(k_raceScreen);
    }
    StartRun();
}

bool DriveRun::IsOver() {
    // Menus that open over the race pause it; nobody is there to close them.
    if (Time::Scale() == 0.0f) {
        Game::Unpause();
    }
    const TruckController* driven = m_driven.Get();
    if (driven) {
        const float fuel = driven->CurrentFuel();
        m_leastFuel = std::min(m_leastFuel, fuel);
        // The tank is filled once as the race starts; a can fills it again.
        if (fuel > m_lastFuel && m_level->RaceTime() > 0.5f) {
            m_refuels.emplace_back(driven->CourseDistance(), m_level->RaceTime());
        }
        m_lastFuel = fuel;
    }
    if (!driven || driven->HasFinished() || driven->IsDead() || m_level->RaceTime() > k_longestRace ||
        driven->CourseDistance() >= m_plan.stopAt) {
        return true;
    }
    const bool stopped =
        driven->CurrentFuel() <= 0.0f && glm::length(m_driven->RigidBodyNear()->Velocity()) < k_stoppedSpeed;
    m_stoppedFor = stopped ? m_stoppedFor + Time::Delta() : 0.0f;
    const bool dry = driven->CurrentFuel() <= 0.0f && driven->CourseDistance() <= m_dryFurthest;
    m_dryFor = dry ? m_dryFor + Time::Delta() : 0.0f;
    m_dryFurthest = std::max(m_dryFurthest, driven->CourseDistance());
    return RanDry();
}

bool DriveRun::RanDry() const {
    return m_stoppedFor > k_stoppedSeconds || m_dryFor > k_rockingSeconds;
}

DriveRun::Result DriveRun::Race() {
    Start();
    RunUntil(m_session, [this] { return IsOver(); }, std::numeric_limits<int>::max());
    return Finish();
}

DriveRun::Result DriveRun::Finish() {
    m_autopilot->SetVehicle(nullptr);
    // As the race screen does when it leaves: the changes of the race are saved from the next frame on.
    *Prefs::m_blockAutoSave = false;
    const TruckController* driven = m_driven.Get();
    if (!driven) {
        throw SetupError("drive: the truck went during the run");
    }
    Result result;
    result.finished = driven->HasFinished();
    result.time = m_level->RaceTime();
    result.distance = driven->CourseDistance();
    result.leastFuel = std::max(m_leastFuel, 0.0f);
    result.refuels = m_refuels;
    result.cause = result.finished                    ? "None"
                   : driven->IsDead()                 ? EnumName(driven->CauseOfDeath())
                   : RanDry()                         ? "NoFuel"
                   : result.distance >= m_plan.stopAt ? "Stopped"
                                                      : "Timeout";
    result.coins = Balance(m_currency) - m_coinsAtStart;
    result.premium = Balance("Premium") - m_premiumAtStart;
    result.ghost = m_level->PlayerRaceRecorder()->Data();
    result.ghostHash = Hash(result.ghost);
    return result;
}

} // namespace Axle
