#include "Code/Game/Level/Autopilot.h"
#include "Engine/Base/Names.h"
#include "Engine/Scene/Resources.h"
#include "Tests/Code/Game/Level/SetPieceFixture.h"

#include <algorithm>

namespace Axle {
namespace {

/// The flyover's broken span near its end: a kicker at the top of a climb and a gap whose far side lies well below
/// the lip, so that a truck is long in the air. In the air the gas lifts the nose: held all the way over, it turns
/// the Micro onto its roof; let go as the wheels leave the lip, the Micro comes down on its wheels and drives on.
class FlyoverGapTest : public SetPieceTest {
protected:
    void SetUp() override {
        if (!Resources::LoadTemplate("City2Level") || !Resources::LoadTemplate("MicroTruck")) {
            GTEST_SKIP() << "the flyover or the Micro is not in the content";
        }
        m_player->LoadTruck("Micro", 0);
        m_micro = dynamic_cast<TruckController*>(m_player->GetTruck()->TruckController());
        ASSERT_NE(m_micro, nullptr);
        m_level = MakeLevel(R"({ "extends": "City2Level" })");
        m_level->SetStageInfo(MakeStage(1));
        Step();
        m_level->Reset();
        m_level->SetupRace();
        Step();
        m_level->StartRace();
        const std::vector<LevelSection>& sections = m_level->Sections();
        const auto gap = std::ranges::find_if(sections, [](const LevelSection& section) {
            return section.m_type == LevelSectionType::Ravine && section.m_bridgeType == LevelSection::BridgeType::Off;
        });
        ASSERT_NE(gap, sections.end()) << "the flyover has a gap to jump";
        m_gap = &*gap;
    }

    /// From a standstill on the climb, far enough down it to come up to speed, full gas to the lip; in the air the
    /// gas stays down or comes off; full gas again once the wheels are down beyond the gap. Ends once the truck is
    /// well past the gap, or dead.
    void JumpTheGap(bool gasInTheAir) {
        const float foot = m_gap->m_startPos.x - 60.0f;
        m_micro->ResetPosition({foot, Autopilot::GroundHeight(*m_level, foot) + m_micro->SpawnHeight()}, false);
        Step(30);
        const float lip = m_gap->m_startPos.x;
        const float farRim = m_gap->m_endPos.x;
        ASSERT_TRUE(Drive([&] { return At().x > lip - 1.0f && !m_micro->AreWheelsGrounded(); }))
            << "took off from the lip; died at " << At().x << " of " << EnumName(m_micro->CauseOfDeath());
        m_liftOff = At();
        m_micro->SetRightInput(gasInTheAir);
        ASSERT_TRUE(StepUntil([&] { return m_micro->IsDead() || (At().x > farRim && m_micro->AreWheelsGrounded()); }));
        m_landing = At();
        Drive([&] { return At().x > farRim + 40.0f; });
    }

    Ref<Level> m_level;
    const LevelSection* m_gap = nullptr;
    Vec2 m_liftOff{0.0f};
    Vec2 m_landing{0.0f};
};

TEST_F(FlyoverGapTest, TheGasHeldOverTheGapPutsTheTruckOnItsRoof) {
    JumpTheGap(true);
    EXPECT_TRUE(m_micro->IsDead()) << "drove on from " << m_landing.x << ", " << m_landing.y;
    EXPECT_EQ(m_micro->CauseOfDeath(), Player::CauseOfDeath::Mascot);
    EXPECT_LT(At().x, m_gap->m_endPos.x + 20.0f) << "at the gap, not further on";
}

TEST_F(FlyoverGapTest, LettingGoInTheAirLandsTheTruckOnItsWheels) {
    JumpTheGap(false);
    EXPECT_FALSE(m_micro->IsDead()) << EnumName(m_micro->CauseOfDeath()) << " at " << At().x;
    EXPECT_GT(At().x, m_gap->m_endPos.x + 40.0f);
    EXPECT_LT(m_landing.y, m_liftOff.y - 4.0f) << "a long drop: from " << m_liftOff.y << " to " << m_landing.y;
}

} // namespace
} // namespace Axle
