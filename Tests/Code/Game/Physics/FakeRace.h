/*
 * Stands in for the running race: while it lives it is the game registered with TruckRace, answers
 * from its public fields and records requests in the order they arrive.
 */
#pragma once

#include "Code/Game/Physics/TruckRace.h"

#include <string>
#include <vector>

namespace Axle {

/// A race around the trucks that a test sets up by hand, and that notes what the trucks ask of it.
class FakeRace : public ITruckRace {
public:
    // Not owned; null until a test sets it.
    const TruckController* player = nullptr;
    bool raceStarted = true;
    bool unlimitedFuel = false;
    bool watchingReplay = false;
    bool inverted = false;
    std::vector<std::string> calls;

    FakeRace() { TruckRace::SetGame(this); }
    ~FakeRace() override { TruckRace::SetGame(nullptr); }
    // A copy would not register itself, yet its destructor would clear the registration of the
    // original.
    FakeRace(const FakeRace&) = delete;
    FakeRace& operator=(const FakeRace&) = delete;

    const TruckController* PlayerTruckController() const override { return player; }
    bool HasRaceStarted() const override { return raceStarted; }
    bool UnlimitedFuel() const override { return unlimitedFuel; }
    bool WatchingVIPReplay() const override { return watchingReplay; }
    bool InvertedControls() const override { return inverted; }
    void HideInGameHUD(bool hide) override { calls.push_back(hide ? "hide hud" : "show hud"); }
    void DisablePlayerRecorder() override { calls.push_back("stop recorder"); }
    void FinishRace() override { calls.push_back("finish"); }
    // The cause is noted as its enum number, so a cause of value 2 reads "end of run 2".
    void ShowEndOfRun(Player::CauseOfDeath cause) override {
        calls.push_back("end of run " + std::to_string(static_cast<int>(cause)));
    }
};

} // namespace Axle
