/*
 * Stands in for the level behind the race service, so that screens can be tested without a running
 * race. A test writes the public fields and the screens read them through the getters, while the
 * level commands they send are kept in calls, in the order they came.
 */
#pragma once

#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/ReplayDescription.h"
#include "Code/Game/UI/UIServices.h"

#include <string>
#include <vector>

namespace Axle {

/// A run that the test steers: where the truck is, its fuel and clock, and what the screens asked of the level.
/// Installed for its life, with a 2000 m stage "TestHills" made in the scene.
class FakeRace final : public UIServices::IRace {
public:
    FakeRace() {
        stage = SceneObject::Create("TestHills")->Add<StageInfo>();
        stage->m_name = "TestHills";
        stage->m_displayName = "~Test Hills";
        stage->m_distance = 2000;
        stage->m_leaderboardName = "board_hills";
        UIServices::SetRace(this);
    }
    // Passes null, not the race installed before, so two of these must not be alive at once.
    ~FakeRace() override { UIServices::SetRace(nullptr); }
    FakeRace(const FakeRace&) = delete;
    FakeRace& operator=(const FakeRace&) = delete;

    void SetupRace() override { calls.push_back("SetupRace"); }
    void StartRace() override {
        calls.push_back("StartRace");
        started = true;
    }
    // Clears only the start flag and the clock; a test that reuses the run sets finished, dead,
    // fuel and distance back itself.
    void Reset() override {
        calls.push_back("Reset");
        started = false;
        time = 0.0f;
    }
    void OnQuit() override { calls.push_back("OnQuit"); }
    void FinishRace() override { calls.push_back("FinishRace"); }
    bool HasRaceStarted() const override { return started; }
    bool PlayerHasFinished() const override { return finished; }
    float RaceTime() const override { return time; }
    // Fixed, so a changed m_distance on the stage does not show here.
    float LevelDistance() const override { return 2000.0f; }
    std::int32_t CheckpointRewardDistance() const override { return checkpoint; }
    StageInfo* Stage() const override { return stage.Get(); }
    // The pointer leads into the optional itself and holds until ghost is reset; ghost is mutable
    // because this const method hands it out for writing.
    ReplayDescription* OpponentReplay() const override { return ghost ? &*ghost : nullptr; }
    Bytes PlayerGhostData() const override { return ghostBytes; }
    float FuelLevel() const override { return fuel; }
    bool IsPlayerDead() const override { return dead; }
    float CourseDistance() const override { return distance; }
    // Keeps just the latest state and adds nothing to calls.
    void SetPedals(bool brakePressed, bool gasPressed) override {
        brake = brakePressed;
        gas = gasPressed;
    }
    std::optional<Vec2> OpponentViewportPosition() const override { return std::nullopt; }

    Ref<StageInfo> stage;
    mutable std::optional<ReplayDescription> ghost;
    Bytes ghostBytes{7, 0, 42};
    std::vector<std::string> calls;
    bool started = false;
    bool finished = false;
    bool dead = false;
    float time = 0.0f;
    float distance = 0.0f;
    float fuel = 1.0f;
    std::int32_t checkpoint = 2147483647;
    bool brake = false;
    bool gas = false;
};

} // namespace Axle
