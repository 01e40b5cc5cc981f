#pragma once

#include "Code/Game/Physics/TruckRace.h"

namespace Axle {

class Level;

/// The race as the trucks ask about it, answered by the level in play: the player's controller, the clock, the
/// recording, the finish and the end-of-run screen. The level installs it while no one else has.
class LevelTruckRace : public ITruckRace {
public:
    explicit LevelTruckRace(Level& level) : m_level(level) {}

    const TruckController* PlayerTruckController() const override;
    bool HasRaceStarted() const override;
    bool UnlimitedFuel() const override { return false; }
    bool WatchingVIPReplay() const override;
    bool InvertedControls() const override;
    void HideInGameHUD(bool /*hide*/) override {}
    void DisablePlayerRecorder() override;
    void FinishRace() override;
    void ShowEndOfRun(Player::CauseOfDeath cause) override;

private:
    Level& m_level;
};

} // namespace Axle
