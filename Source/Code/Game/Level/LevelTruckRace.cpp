/*
 * Passes the trucks' questions on to the level, the level services and the game settings, keeping
 * nothing but a reference to the level, which must therefore outlive this object.
 */
#include "Code/Game/Level/LevelTruckRace.h"

#include "Code/Game/Game.h"
#include "Code/Game/GameSettings.h"
#include "Code/Game/Level/Level.h"
#include "Code/Game/Level/LevelServices.h"
#include "Code/Game/Physics/TruckController.h"
#include "Code/Game/RaceRecorder.h"
#include "Code/Game/Truck/Truck.h"

namespace Axle {

// Null when there is no player, no truck, or a controller of another type, so callers must test
// the result.
const TruckController* LevelTruckRace::PlayerTruckController() const {
    const Player* player = LevelServices::ThePlayer();
    const Truck* truck = player ? player->GetTruck() : nullptr;
    return truck ? dynamic_cast<const TruckController*>(truck->TruckController()) : nullptr;
}

bool LevelTruckRace::HasRaceStarted() const {
    return m_level.HasRaceStarted();
}

bool LevelTruckRace::WatchingVIPReplay() const {
    const Player* player = LevelServices::ThePlayer();
    return player && player->IsWatchingVIPReplay();
}

// Without settings the controls count as not inverted.
bool LevelTruckRace::InvertedControls() const {
    const Ref<GameSettings> settings = Game::Settings();
    return settings && settings->InvertedControls();
}

void LevelTruckRace::DisablePlayerRecorder() {
    // A level without a player recorder has nothing to switch off.
    if (RaceRecorder* recorder = m_level.PlayerRaceRecorder()) {
        recorder->SetEnabled(false);
    }
}

void LevelTruckRace::FinishRace() {
    m_level.FinishRace();
}

void LevelTruckRace::ShowEndOfRun(Player::CauseOfDeath cause) {
    LevelServices::SwitchScreen("EndOfRunScreen", cause);
}

} // namespace Axle
