/*
 * Runs the race on a level: each frame it moves the clock, looks for a checkpoint reward and the
 * finish, and refreshes the track; other methods start, restart and quit a run. The sign of
 * m_raceTime tells the phases apart: negative while waiting at the line, zero or more once
 * StartRace has been called. A run goes through SetupRace and StartRace, and Reset brings
 * everything back to the line. The player's truck is looked up afresh on each use, while the
 * opponent's belongs to the level and is driven by a recorded ghost. One recorder serves each
 * truck, and both stay off until a run or replay needs them.
 */
#include "Code/Game/Level/Level.h"

#include "Code/Game/Game.h"
#include "Code/Game/GameEventCode.h"
#include "Code/Game/Level/IRaceVehicle.h"
#include "Code/Game/Level/LevelServices.h"
#include "Code/Game/Level/LevelTruckRace.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Level/TruckRaceSide.h"
#include "Code/Game/Physics/CoinObject.h"
#include "Code/Game/Physics/FuelObject.h"
#include "Code/Game/Physics/PropObject.h"
#include "Code/Game/ReplayManager.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/VIPManager.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

#include <cmath>

// The race on a level: its creation, the frame step with the clock, the checkpoint reward and the finish, and the
// start, restart and quit of a run.
namespace Axle {

AXLE_REGISTER(Level, Component);

namespace {

constexpr std::string_view k_hasStartedARaceKey = "HasStartedARace";
constexpr std::string_view k_endOfRunScreen = "EndOfRunScreen";
constexpr std::string_view k_vehicleSelectScreen = "VehicleSelectScreen";
constexpr float k_fiveSeconds = 5.0f;
/// The debug jump puts the truck this far into the section and this high above its start.
constexpr Vec2 k_jumpInto{3.0f, 2.0f};

IRaceVehicle* RaceSide(ITruckController* controller) {
    return TruckRaceSide::Of(controller);
}

} // namespace

Level::Level() = default;

// Defaulted here, where LevelTruckRace and Truck are complete types, as the unique_ptr members
// need for their destruction.
Level::~Level() = default;

// Creation and frames.

void Level::OnCreate() {
    m_render = true;
    m_rendering = false;
    AppendMarathonLevels();
    UpdateLevelSectionPositions();
    // Made equal so that the first FrameStep does not see a change of environment.
    m_previousEnvironmentType = m_environmentType;
    LevelServices::SetCurrentLevel(this);
    TruckServices::SetLevel(this);
    // A race game that is already registered stays in charge. m_truckRace is then null, which
    // OnDestroy checks before it clears the entry.
    if (!TruckRace::Game()) {
        m_truckRace = std::make_unique<LevelTruckRace>(*this);
        TruckRace::SetGame(m_truckRace.get());
    }

    // The truck has to be loaded before the controllers are given the environment further down, or
    // there would be no player controller to tell.
    Player* player = LevelServices::ThePlayer();
    if (player && !player->GetTruck()) {
        player->LoadLastLoadedTruck();
    }
    m_playerRaceRecorder = Owner().Add<RaceRecorder>();
    m_playerRaceRecorder->SetEnabled(false);
    m_opponentRaceRecorder = Owner().Add<RaceRecorder>();
    m_opponentRaceRecorder->SetReplay(true);
    m_opponentRaceRecorder->SetEnabled(false);
    if (ITruckController* controller = PlayerController()) {
        controller->SetEnvironmentType(EnvironmentName());
    }
    if (ITruckController* controller = OpponentTruckController()) {
        controller->SetEnvironmentType(EnvironmentName());
    }
    // The track stands before anyone is handed the level.
    FrameStep(0.0f);
}

// Runs later than OnCreate, so whoever creates the level can set the stage in between, as
// DriveRun::Start does before it runs a frame. Without a stage the opponent and the reward
// distance wait for a Reset.
void Level::OnFirstFrame() {
    RegisterDebugSection();
    if (m_stageInfo) {
        SetupOpponent();
        m_checkpointRewardDistance = m_stageInfo->GetNextCheckpointDistance();
    }
}

void Level::OnDestroy() {
    UnregisterDebugSection();
    // Each global entry is cleared only while it still points to this level's object. Another
    // level may have registered before this one goes, and its entry must stay.
    if (LevelServices::CurrentLevel() == this) {
        LevelServices::SetCurrentLevel(nullptr);
    }
    if (TruckServices::Level() == this) {
        TruckServices::SetLevel(nullptr);
    }
    if (m_truckRace && TruckRace::Game() == m_truckRace.get()) {
        TruckRace::SetGame(nullptr);
    }
    // The target lets go of the truck before the truck loses its controller.
    m_opponentTarget.SetTruck(nullptr);
    if (m_opponentTruck) {
        m_opponentTruck->DestroyController();
    }
    m_opponentReplayDesc = nullptr;
}

void Level::OnUpdate() {
    FrameStep(Time::Delta());
}

void Level::FrameStep(float delta) {
    if (m_previousEnvironmentType != m_environmentType) {
        m_rendering = false;
        if (ITruckController* controller = PlayerController()) {
            controller->SetEnvironmentType(EnvironmentName());
        }
    }
    m_previousEnvironmentType = m_environmentType;

    // The clock stands still while negative, which is how Reset leaves it.
    if (m_raceTime >= 0.0f) {
        m_raceTime += delta;
        // True in the one frame that crosses the mark: with a step of 0.02 s, going from 4.99 to
        // 5.01 calls it, and the next frame starts from 5.01 and does not.
        if (m_raceTime >= k_fiveSeconds && m_raceTime - delta < k_fiveSeconds) {
            LevelServices::RaceFiveSeconds()();
        }
    }
    PayCheckpointReward();
    if (k_input.WasPressed(Key::Q)) {
        OnQuit();
    }
    WatchEliteReplay(delta);
    HandOffFinish();
    TakePositions();
    ReadDebugKeys();
    // The quit, replay and restart steps above may have called Reset, which raises this flag, so
    // the track is brought up to date within the same frame. The flag is lowered only after
    // UpdateTrack has run.
    if (m_forceRefresh) {
        UpdateBridgeSectionPoolSize();
        UpdateLevelSectionFilters();
        UpdateLevelSectionPositions();
    }
    UpdateTrack();
    m_forceRefresh = false;
}

void Level::PayCheckpointReward() {
    const IRaceVehicle* vehicle = PlayerVehicle();
    if (!vehicle || !vehicle->IsDriving() || !m_stageInfo) {
        return;
    }
    // With a checkpoint at 500 m nothing is paid at exactly 500, only beyond it. k_noCheckpoint
    // therefore has to be a distance that no truck passes.
    if (vehicle->PlayerPosition() > static_cast<float>(m_checkpointRewardDistance)) {
        m_stageInfo->CheckpointPassed();
        // One reward a run: the next is armed by the next restart, from the stage's stored index.
        m_checkpointRewardDistance = k_noCheckpoint;
    }
}

void Level::WatchEliteReplay(float delta) {
    Player* player = LevelServices::ThePlayer();
    // The timer test keeps a replay that remains finished from starting the wait again each frame.
    // The wait already loses this frame's delta in the block below.
    if (player && player->IsWatchingVIPReplay() && m_opponentRaceRecorder->FinishedReplay() &&
        m_resetReplayTimer <= 0.0f) {
        m_resetReplayTimer = k_resetReplayTime;
    }
    if (m_resetReplayTimer > 0.0f) {
        m_resetReplayTimer -= delta;
        if (m_resetReplayTimer <= 0.0f) {
            m_resetReplayTimer = 0.0f;
            if (player) {
                // Cleared before Reset, because Reset points the camera by this flag: the other
                // way round it would go on following the opponent.
                player->SetIsWatchingVIPReplay(false);
            }
            Reset();
        }
    }
}

void Level::HandOffFinish() {
    IRaceVehicle* vehicle = PlayerVehicle();
    // PlayerHasFinished answers false without a vehicle, so the pointer is not null in the second
    // test. HasFinished lets the hand-off happen once a run; ResetTrucks clears it for the next.
    if (!PlayerHasFinished() || vehicle->HasFinished()) {
        return;
    }
    // Credits the length of all sections together, not the spot where the truck crossed the line.
    vehicle->SetCourseDistance(GetLevelDistance());
    // The recording closes first, with its final and closing samples, as on the death path: the results store it as
    // the personal best the moment they open.
    FinishRace();
    LevelServices::SwitchScreen(std::string(k_endOfRunScreen), LevelServices::CauseOfDeath::None);
    vehicle->SetHasFinished(true);
    vehicle->StopCameraFollow();
}

void Level::TakePositions() {
    // Without a vehicle the last known position is kept.
    if (const IRaceVehicle* vehicle = PlayerVehicle()) {
        m_playerPosition = vehicle->PlayerPosition();
    }
    if (const IRaceVehicle* vehicle = OpponentVehicle()) {
        m_opponentPosition = vehicle->PlayerPosition();
    }
}

void Level::ReadDebugKeys() {
    if (k_input.WasPressed(Key::R)) {
        // Sent before Reset, while the clock and the pickup counts still hold the values of the
        // abandoned run.
        LevelServices::RaceAbandoned()(LevelServices::CauseOfDeath::Restart);
        Reset();
    }
    if (k_input.WasPressed(Key::Period)) {
        MovePlayer(1);
    }
    if (k_input.WasPressed(Key::Comma)) {
        MovePlayer(-1);
    }
}

// The race's state.

float Level::RaceTime() const {
    // Cuts down to hundredths instead of rounding: 12.3456 becomes 1234 hundredths and reads as
    // 12.34. The -1 of a waiting race reads as 0.
    return std::max(0.0f, std::floor(m_raceTime * 100.0f) * 0.01f);
}

bool Level::PlayerHasFinished() const {
    const IRaceVehicle* vehicle = PlayerVehicle();
    // m_endCheckpoint counts from 1 and zero or less means a stage without a finish. A value of 3
    // tests entry 2 of the distances; one past the end of the list never finishes. A dead truck
    // does not finish even if its wreck slides over the line.
    if (!m_stageInfo || m_stageInfo->m_endCheckpoint <= 0 || !vehicle || vehicle->IsDead()) {
        return false;
    }
    const auto entry = static_cast<std::size_t>(m_stageInfo->m_endCheckpoint - 1);
    return entry < m_checkPointDistances.size() &&
           vehicle->PlayerPosition() > static_cast<float>(m_checkPointDistances[entry]);
}

StageInfo* Level::GetStageInfo() const {
    return m_stageInfo.Get();
}

void Level::SetStageInfo(Ref<StageInfo> stage) {
    // Only stores the stage. The opponent and the reward distance still belong to the earlier one
    // until OnFirstFrame or Reset works them out.
    m_stageInfo = stage;
}

RaceRecorder* Level::PlayerRaceRecorder() const {
    return m_playerRaceRecorder.Get();
}

RaceRecorder* Level::OpponentRaceRecorder() const {
    return m_opponentRaceRecorder.Get();
}

Truck* Level::PlayerTruck() const {
    // Asked for anew each time, since loading another truck may replace the object; do not keep
    // the pointer across a LoadTruck.
    Player* player = LevelServices::ThePlayer();
    return player ? player->GetTruck() : nullptr;
}

ITruckController* Level::PlayerController() const {
    Truck* truck = PlayerTruck();
    return truck ? truck->TruckController() : nullptr;
}

IRaceVehicle* Level::PlayerVehicle() const {
    return RaceSide(PlayerController());
}

ITruckController* Level::OpponentTruckController() const {
    return m_opponentTruck ? m_opponentTruck->TruckController() : nullptr;
}

IRaceVehicle* Level::OpponentVehicle() const {
    return RaceSide(OpponentTruckController());
}

float Level::GetLevelDistance() const {
    float distance = 0.0f;
    for (const LevelSection& section : m_levelSections) {
        distance += GetSectionLength(section);
    }
    return distance;
}

float Level::GetCoinsTotal() const {
    constexpr std::array<float, 3> k_authoredValues{5.0f, 10.0f, 20.0f};
    float total = 0.0f;
    for (const LevelSection& section : m_levelSections) {
        for (const LevelSection::Coin& coin : section.m_coins) {
            // m_value is a grade from 1 to 3, not an amount, and is clamped into that range: 0
            // counts as grade 1 and adds 5, 7 counts as grade 3 and adds 20. Collected coins count
            // too, so the total does not shrink during a run.
            total += k_authoredValues[static_cast<std::size_t>(std::clamp(coin.m_value, 1, 3) - 1)];
        }
    }
    return total;
}

// The run.

void Level::SetupRace() {
    m_playerTarget.SetTruck(PlayerTruck());
    m_playerRaceRecorder->SetTarget(&m_playerTarget);
    SetupOpponent();
}

void Level::StartRace() {
    Player* player = LevelServices::ThePlayer();
    // While an elite replay is watched the player's recorder is left alone, so no recording of a
    // standing truck is made. The clock and the run counts below go on as in a normal race.
    const bool watchingElite = player && player->IsWatchingVIPReplay();
    if (!watchingElite) {
        // SetupRace did this as well, but the player may have changed trucks since.
        m_playerTarget.SetTruck(PlayerTruck());
        m_playerRaceRecorder->SetTarget(&m_playerTarget);
        m_playerRaceRecorder->Restart();
        m_playerRaceRecorder->SetEnabled(true);
    }
    SetCameraTracking();
    const std::string firstRace(k_hasStartedARaceKey);
    if (!WexelPlayerPrefs::HasKey(firstRace, true)) {
        // The stored key makes this a one-time step: later races find it and skip the block.
        WexelPlayerPrefs::SetInt(firstRace, 1, true);
        if (Truck* truck = PlayerTruck()) {
            truck->ApplyLatestABTestData();
        }
    }
    m_opponentRaceRecorder->SetTarget(m_opponentTruck ? &m_opponentTarget : nullptr);
    // A replay that is already running goes back to its beginning. After a Reset the recorder is
    // off, so the second branch is the usual one: it needs both data and a controller, lets the
    // recorder move the truck itself and holds the ghost's gas down. With neither, the opponent
    // stays still.
    if (m_opponentRaceRecorder->IsEnabled()) {
        m_opponentRaceRecorder->Restart();
    } else if (m_opponentRaceRecorder->HasData() && OpponentTruckController()) {
        m_opponentRaceRecorder->SetEnabled(true);
        m_opponentRaceRecorder->SetSelfApply(true);
        if (IRaceVehicle* ghost = OpponentVehicle()) {
            ghost->SetRightInput(true);
        }
    }
    m_raceTime = 0.0f;
    if (m_stageInfo) {
        // Counted at the start, so an abandoned run counts as well.
        m_stageInfo->SetRuns(m_stageInfo->Runs() + 1);
        m_stageInfo->SetCurrentVehicleRuns(m_stageInfo->CurrentVehicleRuns() + 1);
    }
    LevelServices::RaceStarted()();
    // FinishRace and OnQuit lift this hold again.
    LevelServices::ProfileSavesHeld()(true);
}

void Level::FinishRace() {
    m_playerRaceRecorder->SetEnabled(false);
    LevelServices::ProfileSavesHeld()(false);
}

void Level::SetupOpponent() {
    const Ref<ReplayManager> replays = Game::ReplayManager() ? Game::ReplayManager() : FindByType<ReplayManager>();
    const Ref<VIPManager> elite = Game::VIPManager() ? Game::VIPManager() : FindByType<VIPManager>();
    // Emptied first, so that a missing replay manager or stage leads to the branch that removes
    // the opponent.
    m_opponentReplayDesc = nullptr;
    if (replays && m_stageInfo) {
        const ReplayType type = elite && elite->HasEntry(*m_stageInfo) ? ReplayType::Elite : ReplayType::Social;
        m_opponentReplayDesc =
            replays->GetNextReplay(m_stageInfo->m_name, m_stageInfo->BestDistance(), m_stageInfo->BestTime(), type);
    }
    if (m_opponentReplayDesc) {
        // The data goes in before the model and the prestige are asked for, as both are read from
        // the recording.
        m_opponentRaceRecorder->SetData(m_opponentReplayDesc->ghostData());
        const std::string& model = m_opponentRaceRecorder->TruckModel();
        const int prestige = m_opponentRaceRecorder->PrestigeValue();
        // The truck is kept from one setup to the next and made only when there is none. It starts
        // with the player's type, which remains when the dealer does not know the ghost's model.
        if (!m_opponentTruck) {
            const Truck* player = PlayerTruck();
            m_opponentTruck = std::make_unique<Truck>(
                player ? player->TruckType() : std::string(Truck::k_defaultTruckType), prestige);
        }
        m_opponentTarget.SetTruck(m_opponentTruck.get());
        if (model != RaceRecorder::k_notFoundOnDealer) {
            m_opponentTruck->LoadController(model, false);
            m_opponentTruck->LoadCustomisation(model, prestige);
        }
        m_opponentReplayDesc->setWasBeaten(false);
    } else {
        m_opponentRaceRecorder->Reset();
        m_opponentRaceRecorder->SetTarget(nullptr);
        if (m_opponentTruck) {
            // Recorder, controller and target are all detached before the truck itself is deleted,
            // so nothing is left pointing to it.
            m_opponentTruck->DestroyController();
        }
        m_opponentTarget.SetTruck(nullptr);
        m_opponentTruck.reset();
    }
    if (Truck* truck = PlayerTruck()) {
        truck->RestPosition();
    }
}

void Level::Reset() {
    // The collected marks live in the section data and are cleared before the track is refreshed
    // from it in the next frame step.
    for (LevelSection& section : m_levelSections) {
        for (LevelSection::Coin& coin : section.m_coins) {
            coin.m_collected = false;
        }
        for (LevelSection::Fuel& fuel : section.m_fuel) {
            fuel.m_collected = false;
        }
    }
    for (const Ref<PropObject>& prop : m_props) {
        if (prop) {
            prop->ResetProp();
        }
    }
    m_currentSectionLastFrame = -1;
    ResetBridgesAndPieces();
    EventRouter::Global().RouteEvent(GameEventCode::Level_Reset);
    m_checkpointRewardDistance = m_stageInfo ? m_stageInfo->GetNextCheckpointDistance() : k_noCheckpoint;
    m_forceRefresh = true;
    // Both recorders stop before SetupOpponent swaps the ghost's data, and StartRace then takes
    // its branch for a replay that is off.
    m_playerRaceRecorder->SetEnabled(false);
    m_opponentRaceRecorder->SetEnabled(false);
    SetupOpponent();
    // Follows SetupOpponent, which may have made, changed or removed the opponent's truck.
    ResetTrucks();
    SetCameraTracking();
    // Back to waiting: FrameStep leaves the clock alone until StartRace sets it to 0.
    m_raceTime = -1.0f;
    m_normalCurrencyCollected = 0;
    m_premiumCurrencyCollected = 0;
}

void Level::ResetBridgesAndPieces() {
    // Streamed kinds are laid out afresh by their windows; those with a piece per section are laid out here.
    const auto relay = [&](int& previous, const std::vector<int>& filter, std::string_view type) {
        // With 5 matching sections and no prebuilt track, the -1 only marks the window as
        // outdated. With 2, pieces 0 and 1 are laid at once on the sections named by the filter's
        // first and second entries.
        if (filter.size() > 3 && !m_preBuildTrack) {
            previous = -1;
            return;
        }
        for (int i = 0; i < static_cast<int>(filter.size()); ++i) {
            LayElement(type, i, m_levelSections[static_cast<std::size_t>(filter[static_cast<std::size_t>(i)])]);
        }
    };
    relay(m_previousBridgePlatformSection, m_bridgePlatformLevelSections, "BridgePlatform");
    RelaySetPieces();
}

void Level::ResetTrucks() {
    ITruckController* player = PlayerController();
    if (ITruckController* ghost = OpponentTruckController()) {
        // The ghost takes the player's spawn height, so both trucks start level even if their own
        // heights differ; its own serves when there is no player truck.
        const float height = player ? player->SpawnHeight() : ghost->SpawnHeight();
        ghost->ResetPosition({k_startX, height}, true);
        if (m_opponentRaceRecorder->HasData()) {
            m_opponentRaceRecorder->SetTarget(&m_opponentTarget);
            // Rewinds the replay, but the recorder stays disabled until StartRace.
            m_opponentRaceRecorder->Restart();
        }
        if (IRaceVehicle* vehicle = OpponentVehicle()) {
            // Comes after ResetPosition, because the wheels are put back under the shells where
            // those now stand. The gas that StartRace pressed is then let go.
            vehicle->ResetWheelPositions();
            vehicle->SetRightInput(false);
        }
    }
    if (player) {
        if (IRaceVehicle* vehicle = PlayerVehicle()) {
            vehicle->SetHasFinished(false);
        }
        player->ResetPosition({k_startX, player->SpawnHeight()}, false);
    }
}

void Level::SetCameraTracking() {
    if (IRaceVehicle* vehicle = PlayerVehicle()) {
        Player* player = LevelServices::ThePlayer();
        vehicle->SetCameraTracksOpponent(player && player->IsWatchingVIPReplay());
    }
}

void Level::OnQuit() {
    // The event and the screen change come before Reset, while the level still holds the run's
    // values. The hold on saves is lifted here because this way out does not pass through
    // FinishRace.
    EventRouter::Global().RouteEvent(GameEventCode::Level_Quit);
    LevelServices::SwitchScreen(std::string(k_vehicleSelectScreen));
    LevelServices::ProfileSavesHeld()(false);
    Reset();
}

void Level::MovePlayer(int moveDelta) {
    ITruckController* controller = PlayerController();
    if (!controller || m_levelSections.empty()) {
        return;
    }
    const int current = GetCurrentSection(m_playerPosition, 0.75f);
    // Stays on the track at both ends: with 10 sections, a step forward from section 9 puts the
    // truck back near the start of section 9. The race clock is not touched.
    const int target = std::clamp(current + moveDelta, 0, static_cast<int>(m_levelSections.size()) - 1);
    const Vec3 start = m_levelSections[static_cast<std::size_t>(target)].m_startPos;
    controller->ResetPosition({start.x + k_jumpInto.x, start.y + k_jumpInto.y}, false);
}

void Level::ApplyReplayToPlayer(const Bytes& bytes) {
    Player* player = LevelServices::ThePlayer();
    if (!player) {
        return;
    }
    // Switched off while its data is exchanged, and on again only once truck, target and mode all
    // fit the replay.
    m_playerRaceRecorder->SetEnabled(false);
    m_playerRaceRecorder->SetData(bytes);
    const std::string model = m_playerRaceRecorder->TruckModel();
    // A ghost of a truck that the dealer does not know cannot drive: the player keeps its own truck.
    if (model.empty() || model == RaceRecorder::k_notFoundOnDealer) {
        m_playerRaceRecorder->Reset();
        return;
    }
    player->LoadTruck(model, m_playerRaceRecorder->PrestigeValue());
    // LoadTruck may have replaced the truck, so the target is pointed to the current one before
    // the recorder uses it.
    m_playerTarget.SetTruck(player->GetTruck());
    m_playerRaceRecorder->SetTarget(&m_playerTarget);
    m_playerRaceRecorder->SetReplay(true);
    if (ITruckController* controller = PlayerController()) {
        // Passes true as ResetTrucks does for the ghost; a truck that the player drives gets
        // false.
        controller->ResetPosition({k_startX, controller->SpawnHeight()}, true);
    }
    m_playerRaceRecorder->SetSelfApply(true);
    m_playerRaceRecorder->SetEnabled(true);
}

void Level::SetupCoinsForPlayerTruck() {
    const Truck* truck = PlayerTruck();
    if (m_coins.empty() || !truck) {
        return;
    }
    for (const Ref<CoinObject>& coin : m_coins) {
        // Currency, icon and colour are copied to each coin from the truck of the moment, so this
        // has to run again after a change of truck. The coin is reset last, with its new looks in
        // place.
        coin->SetCurrencyName(truck->CurrencyName());
        coin->SetIconTexture(truck->CoinTexture());
        coin->SetColour(LevelServices::TruckColour());
        coin->ResetCoin();
    }
}

void Level::UpdatePerTruckValues() {
    UpdatePerTruckCrumbleValues();
    UpdatePerTruckDrawbridgeValues();
    UpdatePerTruckBoosterValues();
    UpdatePerTruckPropValues();
}

} // namespace Axle
