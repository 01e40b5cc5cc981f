#pragma once

#include "Code/Game/Player/Player.h"
#include "Engine/Base/Ref.h"

namespace Axle {

class TouchLook;
class TruckController;

/// What the race trucks ask of the game around them: the player, the level in play, the player's options and the
/// screens. The game installs its side when it starts and clears it with null when it ends; until then a truck is
/// nobody's (it burns no fuel and its death starts no sequence), as on a bench with no game.
class ITruckRace {
public:
    virtual ~ITruckRace() = default;

    /// The player's loaded truck's controller; null while the player has none.
    virtual const TruckController* PlayerTruckController() const = 0;
    /// The level's race clock runs.
    virtual bool HasRaceStarted() const = 0;
    virtual bool UnlimitedFuel() const = 0;
    /// An elite ghost's replay is being watched: nothing burns.
    virtual bool WatchingVIPReplay() const = 0;
    /// The player's option that swaps the pedals' air rotation.
    virtual bool InvertedControls() const = 0;

    /// The race HUD's canvas hidden or shown again.
    virtual void HideInGameHUD(bool hide) = 0;
    /// Closes the recording of the player's run.
    virtual void DisablePlayerRecorder() = 0;
    virtual void FinishRace() = 0;
    /// Hands over to the end-of-run screen with the cause.
    virtual void ShowEndOfRun(Player::CauseOfDeath cause) = 0;
};

namespace TruckRace {

/// The race installed by SetGame, else the running game's, else null while no game lives.
ITruckRace* Game();
/// Stands in for the game, as a bench or test does; the race must outlive its registration, or clear it with null.
void SetGame(ITruckRace* race);
/// The running game's race; null while no game lives.
ITruckRace* GameRace();
/// The level's ghost truck; null without a level or ghost.
TruckController* OpponentTruckController();

/// The race camera's follower, registered by the race camera holder; empty without one.
Ref<TouchLook> Camera();
void SetCamera(Ref<TouchLook> camera);

} // namespace TruckRace
} // namespace Axle
