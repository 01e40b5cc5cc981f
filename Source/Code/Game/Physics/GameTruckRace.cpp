/*
 * Connects the truck physics to the running game through the ITruckRace interface. Calls look up
 * the player, level, settings or screens afresh from Game and keep nothing between them, so a
 * replaced level or player is picked up at the next call. When the object needed is absent,
 * questions answer null or false and commands do nothing.
 */
#include "Code/Game/Game.h"
#include "Code/Game/GameSettings.h"
#include "Code/Game/Level/Level.h"
#include "Code/Game/Physics/TruckController.h"
#include "Code/Game/Physics/TruckRace.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/RaceRecorder.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Engine/Base/WorldLocal.h"

namespace Axle {
namespace {

/// The race as the running game answers it: its player, level, options and screens.
class GameTruckRace : public ITruckRace {
public:
    const TruckController* PlayerTruckController() const override {
        const Ref<Axle::Player> player = Game::Player();
        const Truck* truck = player ? player->GetTruck() : nullptr;
        // The cast gives null when the truck is driven by another kind of controller, so callers
        // have to expect null even while a player truck exists.
        return truck ? dynamic_cast<const TruckController*>(truck->TruckController()) : nullptr;
    }
    bool HasRaceStarted() const override {
        const Ref<Axle::Level> level = Game::Level();
        return level && level->HasRaceStarted();
    }
    bool UnlimitedFuel() const override {
        const Ref<Axle::Player> player = Game::Player();
        return player && player->IsUnlimitedFuel();
    }
    bool WatchingVIPReplay() const override {
        const Ref<Axle::Player> player = Game::Player();
        return player && player->IsWatchingVIPReplay();
    }
    bool InvertedControls() const override {
        const Ref<GameSettings> settings = Game::Settings();
        return settings && settings->InvertedControls();
    }
    void HideInGameHUD(bool hide) override {
        if (const Ref<ScreenManager> screens = Game::ScreenManager()) {
            screens->HideInGameHUD(hide);
        }
    }
    void DisablePlayerRecorder() override {
        const Ref<Axle::Level> level = Game::Level();
        // Both a missing level and a level without a recorder end up as null here and are skipped.
        if (RaceRecorder* recorder = level ? level->PlayerRaceRecorder() : nullptr) {
            recorder->SetEnabled(false);
        }
    }
    void FinishRace() override {
        if (const Ref<Axle::Level> level = Game::Level()) {
            level->FinishRace();
        }
    }
    void ShowEndOfRun(Player::CauseOfDeath cause) override {
        if (const Ref<ScreenManager> screens = Game::ScreenManager()) {
            screens->SwitchTo(std::string(Game::k_endOfRunScreenName), cause);
        }
    }
};

// One shared instance is enough because the class has no state; callers get a plain pointer to it
// and must not delete it.
GameTruckRace g_gameRace;

} // namespace

// Null means that no Game exists, which lets callers tell running outside the game from a race
// that has not started.
ITruckRace* TruckRace::GameRace() {
    return WexelSingleton<Axle::Game>::Exists() ? &g_gameRace : nullptr;
}

TruckController* TruckRace::OpponentTruckController() {
    const Ref<Axle::Level> level = Game::Level();
    return level ? dynamic_cast<TruckController*>(level->OpponentTruckController()) : nullptr;
}

} // namespace Axle
