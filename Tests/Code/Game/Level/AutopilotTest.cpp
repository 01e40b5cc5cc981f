#include "Code/Game/Level/Autopilot.h"

#include "Tests/Code/Game/Level/LevelFixture.h"

#include <memory>

namespace Axle {
namespace {

/// A truck that stands where it is put and remembers the pedals it was given.
struct PosedVehicle : RaceRecorder::IVehicle {
    Vec2 at{0.0f};
    float tilt = 0.0f;
    bool gas = false;
    bool brake = false;
    Vec2 NearPosition() const override { return at; }
    float NearRotation() const override { return tilt; }
    Vec2 FarPosition() const override { return at; }
    bool LeftInput() const override { return brake; }
    bool RightInput() const override { return gas; }
    void SetLeftInput(bool pressed) override { brake = pressed; }
    void SetRightInput(bool pressed) override { gas = pressed; }
    void SetAntennaInvincibility(bool) override {}
    void ResetAntennaSections() override {}
    void ForceAntennaBreak(int) override {}
    void PlacePose(Vec2, Vec2, float) override {}
    void MovePose(Vec2, Vec2, float) override {}
    void Release(Vec2) override {}
};

class AutopilotTest : public LevelTest {
protected:
    /// Flat ground, a 10 m ravine whose far rim is 3 m lower, and flat ground again.
    Ref<Level> MakeRavine() {
        return MakeTrack({Hill(50.0f), R"({ "type": "Ravine", "ravineWidth": 10, "ravineOffset": -3 })", Hill(50.0f)});
    }
};

TEST_F(AutopilotTest, OverARavineItLooksAtTheFarRim) {
    const Ref<Level> level = MakeRavine();
    EXPECT_NEAR(Autopilot::GroundTilt(*level, 20.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(Autopilot::GroundTilt(*level, 53.0f), 0.0f, 1e-4f) << "not the ravine's drop";
    EXPECT_NEAR(Autopilot::GroundHeight(*level, 55.0f), -1.5f, 1e-4f) << "the gap drawn between its rims";
    EXPECT_NEAR(Autopilot::GroundHeight(*level, 80.0f), -3.0f, 1e-4f);
}

TEST_F(AutopilotTest, ItDrivesOnTheGroundAndLevelsTheTruckInTheAir) {
    const Ref<Level> level = MakeRavine();
    PosedVehicle truck;
    const Ref<Autopilot> autopilot = level->Owner().Add<Autopilot>();
    autopilot->SetVehicle(&truck);
    struct Case {
        const char* what;
        Vec2 at;
        float tilt;
        bool gas;
        bool brake;
    };
    const std::vector<Case> cases{
        {"level on the ground", {20.0f, 0.6f}, 0.0f, true, false},
        {"a wheelie", {20.0f, 0.6f}, 35.0f, false, false},
        {"about to go over backwards", {20.0f, 0.6f}, 60.0f, false, true},
        {"nose down in the air", {55.0f, 4.0f}, -10.0f, true, false},
        {"a little nose up in the air", {55.0f, 4.0f}, 8.0f, false, false},
        {"far too nose up in the air", {55.0f, 4.0f}, 30.0f, false, true},
        {"a whole turn later, level", {20.0f, 0.6f}, 360.0f, true, false},
    };
    for (const Case& c : cases) {
        truck.at = c.at;
        truck.tilt = c.tilt;
        Step();
        EXPECT_EQ(truck.gas, c.gas) << c.what;
        EXPECT_EQ(truck.brake, c.brake) << c.what;
    }
    autopilot->SetGasOnly(true);
    Step();
    EXPECT_TRUE(truck.gas) << "gas only, whatever the truck does";
    EXPECT_FALSE(truck.brake);
    autopilot->SetVehicle(nullptr);
    EXPECT_FALSE(truck.gas) << "letting go lifts the pedals";
}

TEST_F(AutopilotTest, ATruckStuckOnTheGroundBacksOffAndTakesARunAtIt) {
    const Ref<Level> level = MakeRavine();
    PosedVehicle truck;
    truck.at = {20.0f, 0.6f};
    truck.tilt = 35.0f; // nose up against something: too steep to press on from a standstill
    const Ref<Autopilot> autopilot = level->Owner().Add<Autopilot>();
    autopilot->SetVehicle(&truck);
    // The truck goes before the world: the autopilot lets go of it, whatever the test's outcome.
    const std::shared_ptr<void> release(nullptr, [&](void*) { autopilot->SetVehicle(nullptr); });
    Advance(2.0);
    EXPECT_FALSE(truck.gas) << "no gas while the nose is up";
    EXPECT_FALSE(truck.brake);
    ASSERT_TRUE(StepUntil([&] { return truck.brake; }, 1.0)) << "a truck that gets nowhere backs off";
    EXPECT_FALSE(truck.gas);
    ASSERT_TRUE(StepUntil([&] { return truck.gas; }, 1.5)) << "then goes again";
    EXPECT_FALSE(truck.brake);
    Advance(2.0);
    EXPECT_TRUE(truck.gas) << "with the gas held through its run, nose up as it is";
    truck.tilt = 60.0f;
    Step();
    EXPECT_TRUE(truck.brake) << "but never over backwards";
    EXPECT_FALSE(truck.gas);

    // A truck that moves on is not stuck, however slowly it climbs.
    truck.tilt = 35.0f;
    autopilot->SetVehicle(&truck);
    for (int i = 0; i < 200; ++i) {
        truck.at.x += 0.02f;
        Step();
        ASSERT_FALSE(truck.brake) << "step " << i;
    }
}

TEST_F(AutopilotTest, ANoseComingUpFastLosesTheGasBeforeTheWheelieLimit) {
    const Ref<Level> level = MakeRavine();
    PosedVehicle truck;
    truck.at = {20.0f, 0.6f};
    const Ref<Autopilot> autopilot = level->Owner().Add<Autopilot>();
    autopilot->SetVehicle(&truck);
    const std::shared_ptr<void> release(nullptr, [&](void*) { autopilot->SetVehicle(nullptr); });
    // Rolling on with the nose held at 20 degrees: still well short of the limit.
    for (int i = 0; i < 10; ++i) {
        truck.at.x += 0.2f;
        truck.tilt = 20.0f;
        Step();
    }
    EXPECT_TRUE(truck.gas) << "a steady nose-up keeps the gas";
    // The same 20 degrees reached at 60 degrees a second, as a strong engine lifts a light truck.
    for (float tilt = 10.0f; tilt <= 20.0f; tilt += 1.2f) {
        truck.at.x += 0.2f;
        truck.tilt = tilt;
        Step();
    }
    EXPECT_FALSE(truck.gas) << "a nose rising fast loses the gas before it is up";
    EXPECT_FALSE(truck.brake);
    // A jump in the ground ahead is not the truck turning.
    truck.at.x += 0.2f;
    truck.tilt = 20.0f;
    Step();
    truck.at.x += 0.2f;
    truck.tilt = -5.0f;
    Step();
    truck.at.x += 0.2f;
    truck.tilt = 10.0f;
    Step();
    EXPECT_TRUE(truck.gas) << "15 degrees in one step is the ground, and 10 degrees up is no wheelie";
}

TEST_F(AutopilotTest, ATruckThrownBackDrivesOnWithoutBackingOff) {
    const Ref<Level> level = MakeRavine();
    PosedVehicle truck;
    truck.at = {40.0f, 0.6f};
    const Ref<Autopilot> autopilot = level->Owner().Add<Autopilot>();
    autopilot->SetVehicle(&truck);
    const std::shared_ptr<void> release(nullptr, [&](void*) { autopilot->SetVehicle(nullptr); });
    Step();
    // A blast throws it 30 m back; it lands and drives on at 8 m/s, for four seconds short of where it was.
    truck.at.x = 10.0f;
    Step();
    for (int i = 0; i < 200; ++i) {
        truck.at.x += 0.16f;
        Step();
        ASSERT_FALSE(truck.brake) << "a truck driving on at speed is not stuck, at " << truck.at.x;
        ASSERT_TRUE(truck.gas) << truck.at.x;
    }
}

} // namespace
} // namespace Axle
