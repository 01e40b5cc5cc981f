#pragma once

#include "Code/Game/Physics/TruckController.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Tests/Code/Game/Level/LevelFixture.h"

#include <fmt/format.h>

namespace Axle {

/// The Micro, or the truck named, on a countryside track of the sections given, with real physics: the race is
/// started and the truck waits at the line until the test presses the gas.
class SetPieceTest : public LevelTest {
protected:
    Ref<Level> Race(const std::vector<std::string>& sections, const std::string& extra = {},
                    const std::string& truck = "Micro") {
        m_player->LoadTruck(truck, 0);
        m_micro = dynamic_cast<TruckController*>(m_player->GetTruck()->TruckController());
        EXPECT_NE(m_micro, nullptr);
        Ref<Level> level = MakeTrack(sections, extra);
        level->SetStageInfo(MakeStage(1));
        Step();
        level->Reset();
        level->SetupRace();
        Step();
        level->StartRace();
        return level;
    }

    TruckController& Micro() const { return *m_micro; }
    Vec2 At() const { return Vec2(m_micro->NearShell()->GetTransform().Position()); }
    /// The depth of the truck's root, which the level keeps in its lane.
    float Depth() const { return m_micro->GetTransform().Position().z; }
    Vec2 Velocity() const { return m_micro->RigidBodyNear()->Velocity(); }

    /// Full gas until the condition holds or the truck dies, at most for the game seconds given.
    bool Drive(const std::function<bool()>& condition, double seconds = 30.0) {
        m_micro->SetRightInput(true);
        const bool met = StepUntil([&] { return condition() || m_micro->IsDead(); }, seconds) && !m_micro->IsDead();
        m_micro->SetRightInput(false);
        return met;
    }

    /// A ravine of the width and far-rim drop, spanned by the bridge type, with more fields when given.
    static std::string Ravine(float width, std::string_view bridge, float offset = 0.0f,
                              const std::string& extra = {}) {
        return fmt::format(R"({{ "type": "Ravine", "ravineWidth": {}, "ravineOffset": {}, "bridgeType": "{}"{} }})",
                           width, offset, bridge, extra.empty() ? "" : ", " + extra);
    }

    TruckController* m_micro = nullptr;
};

} // namespace Axle
