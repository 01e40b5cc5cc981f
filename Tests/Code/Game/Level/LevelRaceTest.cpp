/*
 * Runs whole tracks to check that a race can be finished, that restarts leave nothing behind and
 * that the ground has no gaps or steps. The stage runs use the Micro, steered by the autopilot or
 * by delayed pedals that imitate a person; the other drives use the fixture's test truck. Several
 * tests count the scene's objects before a run and again after it, so a piece made or lost on the
 * way shows as a difference. Predicates passed to the stepping helpers often measure as well as
 * decide when to stop, so they have to run at every step.
 */
#include "Code/Game/GameEventCode.h"
#include "Code/Game/Level/Autopilot.h"
#include "Code/Game/Physics/CoinObject.h"
#include "Code/Game/Physics/FuelObject.h"
#include "Code/Game/Physics/TruckController.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Engine/Physics/Collider2D.h"
#include "Tests/Code/Game/Level/LatePedals.h"
#include "Tests/Code/Game/Level/LevelFixture.h"

#include <cmath>

namespace Axle {
namespace {

/// Every object in the scene, roots and descendants, leaving out the tree that holds `outside`.
int ObjectCount(const SceneObject* outside = nullptr) {
    // Climbs to the root first, so any object inside a tree can be passed to leave the whole tree
    // out. With null the loop does nothing and everything is counted.
    while (outside && outside->Parent()) {
        outside = outside->Parent().Get();
    }
    int count = 0;
    // A std::function, because the lambda has to call itself by name.
    const std::function<void(const SceneObject&)> walk = [&](const SceneObject& object) {
        if (&object == outside) {
            return;
        }
        ++count;
        for (const SceneObject* child : object.ChildSpan()) {
            walk(*child);
        }
    };
    for (const SceneObject* root : World::Roots()) {
        walk(*root);
    }
    return count;
}

class LevelRaceTest : public LevelTest {
protected:
    Ref<Level> LoadStage() {
        const Ref<Level> level = MakeLevel(R"({ "extends": "CountrysideLevel" })");
        level->SetStageInfo(MakeStage(1));
        Step();
        return level;
    }
};

TEST_F(LevelRaceTest, DrivesTheCountrysideStageToItsFinishWithRealPhysics) {
    // The Micro and the autopilot: the stage's loops, bridges and props need the real truck.
    m_player->LoadTruck("Micro", 0);
    // The cast gives null when the loaded truck has another kind of controller, which the next
    // line turns into a failure.
    auto* micro = dynamic_cast<TruckController*>(m_player->GetTruck()->TruckController());
    ASSERT_NE(micro, nullptr);
    const Ref<Level> level = LoadStage();
    ASSERT_TRUE(level->IsRendering());
    // The truck lights its exhaust flames the first time they are needed; the track must make nothing.
    const int objects = ObjectCount(&micro->Owner());
    level->SetupRace();
    level->StartRace();
    const Ref<Autopilot> autopilot = level->Owner().Add<Autopilot>();
    autopilot->SetVehicle(micro);
    // Ends on the finish or on death, so a dead truck does not use up the 400 seconds; the next
    // check tells the two apart.
    ASSERT_TRUE(StepUntil([&] { return Switches("EndOfRunScreen") > 0 || micro->IsDead(); }, 400.0))
        << "stuck at x " << micro->PlayerPosition();
    ASSERT_FALSE(micro->IsDead()) << "died at x " << micro->PlayerPosition();
    // Goes on past the finish so that a second hand-over would have time to happen before the
    // count is read.
    Step(50);

    ASSERT_EQ(Switches("EndOfRunScreen"), 1) << "the finish is handed on once";
    EXPECT_EQ(switches.front().cause, Player::CauseOfDeath::None);
    EXPECT_TRUE(micro->HasFinished());
    EXPECT_FLOAT_EQ(micro->CourseDistance(), level->GetLevelDistance());
    EXPECT_GT(micro->PlayerPosition(), static_cast<float>(level->CheckPointDistances().at(0)));
    EXPECT_GT(level->RaceTime(), 60.0f);
    EXPECT_GT(level->NormalCurrencyCollected(), 0) << "coins lie on the truck's line";
    const bool refuelled = std::ranges::any_of(level->Sections(), [](const LevelSection& section) {
        return std::ranges::any_of(section.m_fuel, [](const LevelSection::Fuel& can) { return can.m_collected; });
    });
    EXPECT_TRUE(refuelled) << "and fuel cans";
    autopilot->SetVehicle(nullptr);
    EXPECT_EQ(ObjectCount(&micro->Owner()), objects) << "no track piece is made or lost during a run";
    const LevelSection& gate =
        level->Sections()[static_cast<std::size_t>(level->SectionsOf(LevelSectionType::Checkpoint).at(0))];
    // Each ray starts 5 m above the gate's start height and is 10 m long, so it finds ground up to
    // 5 m below that height too, and a wrong height is reported by the comparison instead of as a
    // miss.
    for (const float into : {0.5f, 5.0f, 9.5f}) {
        const Vec2 above{gate.m_startPos.x + into, gate.m_startPos.y + 5.0f};
        const std::optional<RaycastHit2D> ground =
            Physics2D::Raycast(above, {0.0f, -1.0f}, 10.0f, LayerMask::Of({"Default"}));
        ASSERT_TRUE(ground) << "the finish gate carries its own ground, " << into << " m in";
        EXPECT_NEAR(ground->point.y, gate.m_startPos.y, 1e-3f);
    }
    EXPECT_TRUE(TakeExceptions().empty());
}

TEST_F(LevelRaceTest, ANewPlayerWhoBrakesWhenTheNoseRisesClearsTheFirstStagesRavinesWhole) {
    // A person at the keys, not the autopilot: holds the gas, lets it go when the nose rises past 25 degrees and
    // taps the brake past 35, looking a few times a second and acting a moment later. Off a lip that still rises at
    // its end the Micro is thrown nose-up faster than such a player can answer and lands on its tail beyond the
    // ravine, where it goes over; the first stage's lips let it land on its wheels.
    constexpr int k_longestTapSteps = 25;
    constexpr float k_letGo = 25.0f;
    constexpr float k_brake = 35.0f;
    m_player->LoadTruck("Micro", 0);
    auto* micro = dynamic_cast<TruckController*>(m_player->GetTruck()->TruckController());
    ASSERT_NE(micro, nullptr);
    const Ref<Level> level = LoadStage();
    const std::vector<int> ravines = level->SectionsOf(LevelSectionType::Ravine);
    // The second ravine is used below, so the test must stop here when there are fewer than two.
    ASSERT_GE(ravines.size(), 2u);
    const LevelSection& second = level->Sections()[static_cast<std::size_t>(ravines[1])];
    level->SetupRace();
    level->StartRace();
    // From the foot of the hill before the second ravine, where the truck has its whole climb to reach full speed.
    const LevelSection& hill = level->Sections()[static_cast<std::size_t>(ravines[1] - 1)];
    const float foot = hill.m_startPos.x + 1.0f;
    // The spawn height is added to the ground's height at that point, so the truck is set on the
    // slope and not into it. The ten steps after it let the truck settle before the driver takes
    // over.
    micro->ResetPosition({foot, Autopilot::GroundHeight(*level, foot) + micro->SpawnHeight()}, false);
    Step(10);

    LatePedals driver(*micro);
    int braking = 0;
    // True while a new tap of the brake may start. It is lost when a tap runs out with the nose
    // still past 35 degrees, and comes back once the nose is below 25.
    bool armed = true;
    float steepest = -180.0f;
    const float landing = second.m_endPos.x;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Brings the angle into -180 to 180, so a nose slightly down at 350 degrees reads as
            // -10 and not as a steep climb.
            const float tilt = std::remainder(micro->NearRotation(), 360.0f);
            const float x = micro->NearPosition().x;
            // The steepest tilt is taken from 10 m before the ravine to 60 m past its end, which
            // covers the jump and the landing but not the hills further on.
            if (x > second.m_startPos.x - 10.0f && x < landing + 60.0f) {
                steepest = std::max(steepest, tilt);
            }
            driver.Step([&] {
                const bool brake = tilt > k_brake && armed && braking < k_longestTapSteps;
                // Counts the length of the tap in steps, adding the steps between two looks each
                // time, and returns to 0 when the brake is let go. At a steady 40 degrees the tap
                // ends once the count reaches 25; armed then turns false, so the next look does
                // not start another.
                braking = brake ? braking + LatePedals::k_lookSteps : 0;
                // A tap that has run its length waits for the nose to come down before the next.
                armed = tilt < k_letGo || (armed && (brake || tilt <= k_brake));
                // Between 25 and 35 degrees neither pedal is pressed, unless armed or the tap
                // length says otherwise for the brake above 35.
                return LatePedals::Press{tilt < k_letGo, brake};
            });
            return micro->IsDead() || x > landing + 250.0f;
        },
        150.0))
        << "stuck at x " << micro->NearPosition().x;

    EXPECT_FALSE(micro->IsDead()) << "died at x " << micro->NearPosition().x;
    EXPECT_LT(steepest, 60.0f) << "thrown nose-up over the second ravine";
    for (const TruckController::Axle& axle : micro->Axles()) {
        EXPECT_FALSE(axle.broken) << "an axle broke on the way over the ravines";
    }
    EXPECT_TRUE(TakeExceptions().empty());
}

TEST_F(LevelRaceTest, FiftyRestartsLeaveTheSceneAsItWas) {
    const Ref<Level> level = LoadStage();
    const int objects = ObjectCount();
    const std::size_t assets = Resources::LoadedAssets().size();
    int resets = 0;
    EventRouter::Global().AddHandlerForValues(EventRouter::Handler1([&](EventValue) { ++resets; }),
                                              std::array{EventValue(GameEventCode::Level_Reset)});
    for (int run = 0; run < 50; ++run) {
        level->StartRace();
        // Each run is 3 m longer than the last, from 40 m to 187 m, so the restarts come at
        // different places on the track.
        DriveUntil([&] { return Truck().PlayerPosition() > 40.0f + 3.0f * static_cast<float>(run); }, 30.0);
        level->Reset();
        Step();
    }
    // One event for each Reset; a further one from StartRace would push the count past 50.
    EXPECT_EQ(resets, 50);
    EXPECT_EQ(ObjectCount(), objects);
    EXPECT_EQ(Resources::LoadedAssets().size(), assets) << "no mesh or material is made per run";
    EXPECT_EQ(level->CheckPointDistances().size(), 1u) << "the finish distances are not stacked up";
    EXPECT_FALSE(level->HasRaceStarted());
    EXPECT_EQ(level->RaceTime(), 0.0f);
    EXPECT_EQ(level->NormalCurrencyCollected(), 0);
    EXPECT_NEAR(Truck().PlayerPosition(), Level::k_startX, 0.3f);
    for (const LevelSection& section : level->Sections()) {
        for (const LevelSection::Coin& coin : section.m_coins) {
            ASSERT_FALSE(coin.m_collected);
        }
    }
    EXPECT_TRUE(TakeExceptions().empty());
}

TEST_F(LevelRaceTest, ATwoKilometreTrackDrivesBothWaysWithoutAHoleAStepOrASnag) {
    // Rolling hills with the ground's noise on, streamed in windows of three tiles.
    std::vector<std::string> sections;
    float length = 0.0f;
    // The hills vary without chance, so each run of the test gets the same track: lengths from 60
    // to 149 m and rises from -8 to 8 m. For i = 1 the hill is 97 m long, passes 1.5 m at its
    // middle and ends at -3 m.
    for (int i = 0; length < 2000.0f; ++i) {
        const float hill = 60.0f + static_cast<float>((i * 37) % 90);
        const float rise = static_cast<float>((i * 5) % 17) - 8.0f;
        sections.push_back(fmt::format(R"({{ "type": "Dira", "diraCurve": [[0, 0], [{}, {}], [{}, {}]] }})",
                                       hill / 2.0f, rise * 0.5f + 3.0f, hill, rise));
        length += hill;
    }
    const Ref<Level> level = MakeTrack(sections, R"("addNoise": true, "noiseAmplitude": 0.6)");
    Step();
    const int objects = ObjectCount();
    float sharpestStop = 0.0f;
    float lowest = std::numeric_limits<float>::infinity();
    const auto watch = [&](float direction) {
        float lastSpeed = 0.0f;
        // Each call of watch gives a predicate with a last speed of its own, while the sharpest
        // stop and the lowest height are shared by both directions.
        return [&, direction, lastSpeed]() mutable {
            const float speed = Truck().Near().Velocity().x * direction;
            // Keeps to 10 m to 1990 m, so pulling away at the start and turning round at the far
            // end do not count as snags.
            if (std::abs(Truck().PlayerPosition() - 1000.0f) < 990.0f) {
                // Speed is positive in the direction of travel, so a loss within one step is
                // positive and a gain is ignored: from 12 to 11.5 counts as 0.5.
                sharpestStop = std::max(sharpestStop, lastSpeed - speed);
            }
            lastSpeed = speed;
            // The height is measured from the start of the section under the truck, as the track
            // itself climbs and falls over its length.
            lowest = std::min(
                lowest,
                Truck().PlayerHeight() -
                    level
                        ->Sections()[static_cast<std::size_t>(level->GetCurrentSection(Truck().PlayerPosition(), 1.0f))]
                        .m_startPos.y);
            // Always false, so the position test after it decides when the drive ends.
            return false;
        };
    };
    auto forward = watch(1.0f);
    ASSERT_TRUE(DriveUntil([&] { return forward() || Truck().PlayerPosition() > 2000.0f; }, 400.0));
    // With the brake held the truck goes back along the track, which meets every joint from the
    // other side.
    Truck().brake = true;
    auto back = watch(-1.0f);
    EXPECT_TRUE(StepUntil([&] { return back() || Truck().PlayerPosition() < 0.0f; }, 400.0));
    Truck().brake = false;
    EXPECT_FALSE(Truck().IsDead());
    EXPECT_LT(sharpestStop, 1.0f) << "m/s lost in one step: a snag";
    EXPECT_GT(lowest, -20.0f) << "the truck fell through";
    EXPECT_EQ(ObjectCount(), objects) << "no piece is made while driving";
    EXPECT_TRUE(TakeExceptions().empty());
}

TEST_F(LevelRaceTest, NeighbouringGroundLinesMeetWithoutAStep) {
    // The second curve starts at 2 while the first ends at 1, so the lines can meet only if each
    // section is placed by where the one before it ended. The strong noise must agree at the
    // joints as well.
    const Ref<Level> level = MakeTrack({R"({ "type": "Dira", "diraCurve": [[0, 0], [30, 4], [57, 1]] })",
                                        R"({ "type": "Dira", "diraCurve": [[0, 2], [20, -3], [41, 0]] })",
                                        R"({ "type": "Dira", "diraCurve": [[0, 0], [33, 5]] })"},
                                       R"("addNoise": true, "noiseAmplitude": 1.5, "noiseSeed": 2)");
    const auto& lines = level->TileColliders();
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Compared exactly and not within a tolerance, so even a tiny step between two ground
        // lines fails.
        EXPECT_EQ(lines[i - 1]->Points().back(), lines[i]->Points().front()) << i;
    }
}

TEST_F(LevelRaceTest, KeepsTheTrucksInTheirLanes) {
    const Ref<Level> level = LoadStage();
    level->StartRace();
    DriveUntil([&] { return Truck().PlayerPosition() > 30.0f; }, 20.0);
    // Checked after some driving, since the lane is the depth in the scene and must not drift as
    // the truck moves along x.
    EXPECT_FLOAT_EQ(Truck().GetTransform().Position().z, Level::k_playerLane);
    EXPECT_TRUE(Truck().interpolation);
}

} // namespace
} // namespace Axle
