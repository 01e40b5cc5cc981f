#pragma once

#include "Code/Game/Level/Level.h"
#include "Code/Game/Level/LevelServices.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Truck/Truck.h"
#include "Tests/Code/Game/Level/RaceTruckDouble.h"
#include "Tests/Support/WorldTest.h"

#include <fmt/format.h>

namespace Axle {

/// A world with a player whose truck is the test truck, the screens' switches noted, and levels made in place.
class LevelTest : public WorldTest {
protected:
    struct Switch {
        std::string screen;
        std::optional<Player::CauseOfDeath> cause;
    };

    LevelTest() {
        RaceTruckDouble::Provide();
        m_player = Spawn(R"({ "Player": {} })")->Find<Player>();
        m_player->LoadTruck("Test", 0);
        LevelServices::SetScreenSwitcher([this](const std::string& screen, std::optional<Player::CauseOfDeath> cause) {
            switches.push_back({screen, cause});
        });
    }

    ~LevelTest() override { LevelServices::SetScreenSwitcher({}); }

    RaceTruckDouble& Truck() const { return *dynamic_cast<RaceTruckDouble*>(m_player->GetTruck()->TruckController()); }

    /// A level from a template in place: its Level component's fields, or a template to extend.
    Ref<Level> MakeLevel(std::string json) { return Spawn(std::move(json))->Find<Level>(); }

public:
    /// A hill of the length, rising by the height, as content writes it.
    static std::string Hill(float length, float rise = 0.0f, const std::string& extra = {}) {
        return fmt::format(R"({{ "type": "Dira", "diraCurve": [[0, 0], [{}, {}]]{} }})", length, rise,
                           extra.empty() ? "" : ", " + extra);
    }

protected:
    /// A level of the countryside with these sections.
    Ref<Level> MakeTrack(const std::vector<std::string>& sections, const std::string& extra = {}) {
        std::string list;
        for (const std::string& section : sections) {
            list += (list.empty() ? "" : ", ") + section;
        }
        return MakeLevel(fmt::format(R"({{ "Level": {{ "environmentType": "Darodizud", "levelSections": [{}]{} }} }})",
                                     list, extra.empty() ? "" : ", " + extra));
    }

    Ref<StageInfo> MakeStage(int endCheckpoint) {
        return Spawn(fmt::format(R"({{ "StageInfo": {{ "name": "Test", "endCheckpoint": {},
                                       "checkpoints": [[100, 25], [300, 25]] }} }})",
                                 endCheckpoint))
            ->Find<StageInfo>();
    }

    /// Full gas until the condition holds, at most for the game seconds given.
    bool DriveUntil(const std::function<bool()>& condition, double seconds = 200.0) {
        Truck().gas = true;
        const bool met = StepUntil(condition, seconds);
        Truck().gas = false;
        return met;
    }

    int Switches(std::string_view screen) const {
        return static_cast<int>(std::ranges::count_if(switches, [&](const Switch& s) { return s.screen == screen; }));
    }

    std::vector<Switch> switches;
    Ref<Player> m_player;
};

} // namespace Axle
