#include "Code/Game/Level/Autopilot.h"
#include "Code/Game/Physics/TruckController.h"
#include "Tests/Code/Game/Level/LatePedals.h"
#include "Tests/Code/Game/Level/LevelFixture.h"

#include <cmath>
#include <ostream>

namespace Axle {
namespace {

/// Who holds the pedals over the arena's big jump.
enum class Driver {
    /// The gas held all the way, on the ground and in the air.
    GasAlone,
    /// A person at the keys: the gas on the ground, off once the truck is thrown into the air, and the brake held
    /// there while the nose points up. Looking a few times a second and acting a moment later.
    Player,
};

struct JumpCase {
    const char* truck;
    Driver driver;
    /// Metres of flat before the kicker's section from which the truck sets off.
    float runUp;
    bool crashes;
};

std::string Name(const JumpCase& jump) {
    return fmt::format("{}{}From{}m", jump.truck, jump.driver == Driver::GasAlone ? "GasAlone" : "Player",
                       static_cast<int>(jump.runUp));
}

/// The case as the test list shows it.
void PrintTo(const JumpCase& jump, std::ostream* out) {
    *out << Name(jump);
}

class Stadium1LevelTest : public LevelTest, public testing::WithParamInterface<JumpCase> {
protected:
    /// The arena's kicker: the one section that rises more than 4 m above its start and ends below it.
    static const LevelSection* Kicker(const Level& level) {
        for (const LevelSection& section : level.Sections()) {
            const Curve curve = section.DiraCurve();
            const std::span<const CurveKey> keys = curve.Keys();
            if (keys.empty() || section.m_type != LevelSectionType::Dira) {
                continue;
            }
            const float start = keys.front().value;
            const bool high = std::ranges::any_of(keys, [&](const CurveKey& key) { return key.value > start + 4.0f; });
            if (high && keys.back().value < start) {
                return &section;
            }
        }
        return nullptr;
    }
};

TEST_P(Stadium1LevelTest, TheKickerPutsATruckOnFullGasOnItsRoofAndLandsOneWhoseDriverEasesOff) {
    constexpr float k_brakeAbove = 10.0f;
    const JumpCase jump = GetParam();
    m_player->LoadTruck(jump.truck, 0);
    auto* truck = dynamic_cast<TruckController*>(m_player->GetTruck()->TruckController());
    ASSERT_NE(truck, nullptr);
    const Ref<Level> level = MakeLevel(R"({ "extends": "Stadium1Level" })");
    level->SetStageInfo(MakeStage(1));
    Step();
    const LevelSection* kicker = Kicker(*level);
    ASSERT_NE(kicker, nullptr) << "the arena has its big jump";
    level->SetupRace();
    level->StartRace();
    // From a standstill on the flat before it, where the truck has the run-up of a race to reach its speed.
    const float from = kicker->m_startPos.x - jump.runUp;
    truck->ResetPosition({from, Autopilot::GroundHeight(*level, from) + truck->SpawnHeight()}, false);
    Step(10);

    LatePedals driver(*truck);
    bool flown = false;
    const float past = kicker->m_endPos.x + 20.0f;
    ASSERT_TRUE(StepUntil(
        [&] {
            const bool grounded = truck->AreWheelsGrounded();
            flown = flown || !grounded;
            if (jump.driver == Driver::GasAlone) {
                truck->SetRightInput(true);
                truck->SetLeftInput(false);
            } else {
                driver.Step([&] {
                    const float tilt = std::remainder(truck->NearRotation(), 360.0f);
                    return LatePedals::Press{grounded, !grounded && tilt > k_brakeAbove};
                });
            }
            return truck->IsDead() || truck->NearPosition().x > past;
        },
        60.0))
        << "stuck at x " << truck->NearPosition().x;

    EXPECT_TRUE(flown) << "the lip throws the truck into the air";
    if (jump.crashes) {
        ASSERT_TRUE(truck->IsDead()) << "landed whole at x " << truck->NearPosition().x;
        EXPECT_EQ(truck->CauseOfDeath(), Player::CauseOfDeath::Mascot);
        EXPECT_GT(truck->NearPosition().x, kicker->m_startPos.x) << "it goes over at the jump, not before it";
    } else {
        EXPECT_FALSE(truck->IsDead()) << "died at x " << truck->NearPosition().x;
        for (const TruckController::Axle& axle : truck->Axles()) {
            EXPECT_FALSE(axle.broken) << "an axle broke on the landing";
        }
    }
    EXPECT_TRUE(TakeExceptions().empty());
}

INSTANTIATE_TEST_SUITE_P(ArenaJump, Stadium1LevelTest,
                         testing::Values(JumpCase{"Micro", Driver::GasAlone, 25.0f, true},
                                         JumpCase{"Micro", Driver::GasAlone, 40.0f, true},
                                         JumpCase{"Micro", Driver::Player, 25.0f, false},
                                         JumpCase{"Micro", Driver::Player, 40.0f, false},
                                         JumpCase{"Buggy", Driver::Player, 40.0f, false}),
                         [](const testing::TestParamInfo<JumpCase>& info) { return Name(info.param); });

} // namespace
} // namespace Axle
