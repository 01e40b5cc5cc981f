#include "Code/Game/Level/Autopilot.h"
#include "Code/Game/Physics/TruckController.h"
#include "Tests/Code/Game/Level/LatePedals.h"
#include "Tests/Code/Game/Level/LevelFixture.h"

#include <algorithm>
#include <cmath>

namespace Axle {
namespace {

/// The building site ends on a long ramp that throws the truck over an open gap to a lower road. The Micro as bought
/// is raced at it from the ramp's foot by two drivers: one who holds the gas all the way, and one who holds it on the
/// ground but lets it go once off the lip and dabs the brake while the nose is up, seeing a few times a second and
/// acting a moment later, as a person does.
class BuildingSiteJumpTest : public LevelTest {
protected:
    struct Outcome {
        bool dead = false;
        Player::CauseOfDeath cause = Player::CauseOfDeath::None;
        float x = 0.0f;
    };

    void SetUp() override {
        m_player->LoadTruck("Micro", 0);
        m_micro = dynamic_cast<TruckController*>(m_player->GetTruck()->TruckController());
        ASSERT_NE(m_micro, nullptr);
        m_level = MakeLevel(R"({ "extends": "City3Level" })");
        m_level->SetStageInfo(MakeStage(1));
        Step();
        const std::vector<LevelSection>& sections = m_level->Sections();
        const auto gap = std::ranges::find_if(sections, [](const LevelSection& section) {
            return section.m_type == LevelSectionType::Ravine && section.m_bridgeType == LevelSection::BridgeType::Off;
        });
        ASSERT_TRUE(gap != sections.end()) << "the stage has a gap to jump";
        ASSERT_TRUE(gap != sections.begin());
        m_gap = *gap;
        m_ramp = *(gap - 1);
        EXPECT_GT(m_ramp.m_endPos.y - m_ramp.m_startPos.y, 8.0f) << "a ramp that climbs to the gap";
        EXPECT_LT(m_gap.m_endPos.y, m_gap.m_startPos.y) << "the far side lies lower";
    }

    /// Races from the ramp's foot until the truck dies or is well down the road beyond the gap.
    Outcome Jump(bool easesOff) {
        constexpr float k_noseUp = 10.0f;
        m_level->SetupRace();
        m_level->StartRace();
        const float foot = m_ramp.m_startPos.x + 1.0f;
        m_micro->ResetPosition({foot, Autopilot::GroundHeight(*m_level, foot) + m_micro->SpawnHeight()}, false);
        Step(10);

        LatePedals driver(*m_micro);
        const float lip = m_gap.m_startPos.x;
        const float landed = m_gap.m_endPos.x + 30.0f;
        const float away = m_gap.m_endPos.x + 100.0f;
        const bool ended = StepUntil(
            [&] {
                const float x = m_micro->NearPosition().x;
                const float tilt = std::remainder(m_micro->NearRotation(), 360.0f);
                driver.Step([&] {
                    const bool flying = easesOff && x > lip - 2.0f && x < landed;
                    return LatePedals::Press{!flying, flying && tilt > k_noseUp};
                });
                return m_micro->IsDead() || x > away;
            },
            60.0);
        EXPECT_TRUE(ended) << "stuck at x " << m_micro->NearPosition().x;
        EXPECT_TRUE(TakeExceptions().empty());
        return {m_micro->IsDead(), m_micro->CauseOfDeath(), m_micro->NearPosition().x};
    }

    TruckController* m_micro = nullptr;
    Ref<Level> m_level;
    LevelSection m_ramp;
    LevelSection m_gap;
};

TEST_F(BuildingSiteJumpTest, HoldingTheGasInTheAirTurnsTheTruckOntoItsMascot) {
    const Outcome outcome = Jump(false);
    EXPECT_TRUE(outcome.dead) << "drove on to x " << outcome.x;
    EXPECT_EQ(outcome.cause, Player::CauseOfDeath::Mascot);
    EXPECT_GT(outcome.x, m_gap.m_startPos.x) << "it goes over beyond the gap, not on the ramp";
}

TEST_F(BuildingSiteJumpTest, EasingOffOverTheGapLandsOnTheWheels) {
    const Outcome outcome = Jump(true);
    EXPECT_FALSE(outcome.dead) << "died at x " << outcome.x;
    for (const TruckController::Axle& axle : m_micro->Axles()) {
        EXPECT_FALSE(axle.broken) << "an axle broke on the landing";
    }
}

} // namespace
} // namespace Axle
