/*
 * Checks how the two pedals become motor commands, fuel burn and rotation in the air, and how keys
 * and touches become pedals. The right input is the gas and the left one the brake. Most tests
 * press the pedals by direct calls, step the world and read the truck; the last one feeds raw
 * input events and has UpdateInput translate them. A step lasts 0.02 s, so step counts stand for
 * exact times, and FakeRace holds the race state that the truck depends on.
 */
#include "Code/Game/Physics/TruckController.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Application.h"
#include "Tests/Code/Game/Physics/FakeRace.h"
#include "Tests/Code/Game/Physics/TruckControllerFixture.h"

namespace Axle {
namespace {

TEST_F(TruckControllerTest, BurnsFuelOnlyInARunningRaceAndStopsThePedalsWhenEmpty) {
    Ground(-50.0f, 200.0f, [](float) { return 0.0f; });
    FakeRace race;
    const Ref<TruckController> truck = Micro();
    // The Micro starts with a full tank of this many seconds of driving.
    const float full = truck->CurrentFuel();
    ASSERT_GT(full, 1.0f);
    // Each phase changes one race flag. Its 25 steps are half a second, so a flag that was ignored
    // would show as a burn of 0.5.
    race.raceStarted = false;
    Step(25);
    EXPECT_FLOAT_EQ(truck->CurrentFuel(), full) << "no clock, no burn";
    race.raceStarted = true;
    race.unlimitedFuel = true;
    Step(25);
    EXPECT_FLOAT_EQ(truck->CurrentFuel(), full);
    race.unlimitedFuel = false;
    Step(50);
    EXPECT_NEAR(truck->CurrentFuel(), full - 1.0f, 1e-3f) << "a second of race time burns a second";

    race.player = truck.Get();
    const Ref<TruckController> ghost = Micro({-20.0f, 0.0f});
    Step(50);
    EXPECT_FLOAT_EQ(ghost->CurrentFuel(), full) << "the ghost burns nothing";

    // The bound of 3500 steps, 70 s of driving, keeps a tank that never empties from hanging the
    // test.
    for (int i = 0; i < 3500 && truck->CurrentFuel() > 0.0f; ++i) {
        truck->SetRightInput(true);
        Step();
    }
    // The pedal is pressed once more on the empty tank, so the check sees it let go within that
    // step.
    truck->SetRightInput(true);
    Step();
    EXPECT_FALSE(truck->RightInput()) << "an empty tank lets go of the pedals";
    truck->RefillFuel();
    truck->SetRightInput(true);
    Step();
    EXPECT_TRUE(truck->RightInput());
}

// One pedal state at a given speed, with the motor command expected one step later. A negative
// motorSpeed drives forwards, zero holds the wheels and a positive one drives backwards.
struct PedalCase {
    const char* what;
    bool gas;
    bool brake;
    float speed;
    float motorSpeed;
    bool reversing;
};

TEST_F(TruckControllerTest, TurnsThePedalsIntoMotorCommands) {
    Ground(-50.0f, 200.0f, [](float) { return 0.0f; });
    const Ref<TruckController> truck = Micro();
    Step(25);
    const PedalCase k_cases[] = {
        {"gas", true, false, 0.0f, -1500.0f, false},
        {"brake while rolling on", false, true, 5.0f, 0.0f, false},
        {"brake at a stand", false, true, 0.0f, 1500.0f * 0.85f, true},
        {"both pedals", true, true, 0.0f, -1500.0f, false},
        {"neither", false, false, 3.0f, 0.0f, false},
    };
    for (const PedalCase& pedals : k_cases) {
        // Each case starts from the same rest: the reset clears the pedals and the used brake,
        // which would otherwise carry over from the case before, and 20 steps let the truck
        // settle.
        truck->ResetPosition({-5.0f, truck->SpawnHeight()}, false);
        Step(20);
        // The speed goes to every body, wheels and shells alike. Set on a shell alone, it would be
        // dragged down through the joints within the step that is checked.
        for (Ref<RigidBody2D> body : truck->Owner().FindAllInChildren<RigidBody2D>()) {
            body->SetVelocity({pedals.speed, 0.0f});
        }
        truck->SetRightInput(pedals.gas);
        truck->SetLeftInput(pedals.brake);
        Step();
        EXPECT_FLOAT_EQ(truck->Motor().speed, pedals.motorSpeed) << pedals.what;
        EXPECT_EQ(truck->IsReversing(), pedals.reversing) << pedals.what;
        EXPECT_EQ(truck->UsedBrake(), pedals.brake) << pedals.what;
    }
    // Braking on the ground holds the wheels with full torque at once; the gas then starts from there.
    EXPECT_FLOAT_EQ(truck->Motor().maxTorque, 0.0f);
    truck->SetLeftInput(true);
    for (Ref<RigidBody2D> body : truck->Owner().FindAllInChildren<RigidBody2D>()) {
        body->SetVelocity({5.0f, 0.0f});
    }
    Step();
    EXPECT_FLOAT_EQ(truck->Motor().maxTorque, 500.0f);
    truck->SetLeftInput(false);
    // A ramp from zero would reach only 500 * 0.02 / 0.8 = 12.5 after one step. Full torque shows
    // that the gas takes over what the brake left.
    truck->SetRightInput(true);
    Step();
    EXPECT_FLOAT_EQ(truck->Motor().maxTorque, 500.0f);
}

TEST_F(TruckControllerTest, TheGasRampsToFullTorqueOverTheThrottleTime) {
    Ground(-50.0f, 200.0f, [](float) { return 0.0f; });
    const Ref<TruckController> truck = Micro();
    Step(25);
    truck->SetRightInput(true);
    Step(20);
    // Twenty steps are 0.4 s, half of the 0.8 s throttle time, so half of the 500 is due: 250.
    EXPECT_NEAR(truck->Motor().maxTorque, 500.0f * 20 * 0.02f / 0.8f, 0.5f);
    Step(20);
    EXPECT_FLOAT_EQ(truck->Motor().maxTorque, 500.0f);
    EXPECT_FLOAT_EQ(truck->NormalizedEngineLoad(), 1.0f);
}

TEST_F(TruckControllerTest, InvertedControlsSwapTheAirRotationAlone) {
    FakeRace race;
    for (const bool inverted : {false, true}) {
        race.inverted = inverted;
        // No ground is laid and the truck starts 20 units up, so it stays in the air for the 11
        // steps that it is watched.
        const Ref<TruckController> truck = Micro({0.0f, 20.0f});
        Step();
        truck->SetRightInput(true);
        Step(10);
        const float spin = truck->RigidBodyNear()->AngularVelocity();
        // Turning the sign lets one bound serve both directions: plain gas must spin above 12,
        // inverted gas below -12.
        EXPECT_GT(inverted ? -spin : spin, 12.0f) << "the gas lifts the nose unless inverted";
        truck->Owner().Destroy();
        Step();
    }
}

struct DirectInputCase {
    const char* what;
    std::vector<InputEvent> events;
    bool gas;
    bool brake;
};

TEST_F(TruckControllerTest, TheDirectReaderTakesThePedalsFromTheArrowKeysOrTheFirstTouch) {
    Ground(-50.0f, 200.0f, [](float) { return 0.0f; });
    const Ref<TruckController> truck = Micro();
    // Taken from the display, so the touches fall 10 to either side of the middle whatever the
    // screen size.
    const float half = static_cast<float>(Display::Width()) * 0.5f;
    using namespace InputEvents;
    const DirectInputCase k_cases[] = {
        {"nothing held", {}, false, false},
        {"right arrow", {KeyChange{Key::Right, true}}, true, false},
        {"left arrow", {KeyChange{Key::Left, true}}, false, true},
        {"both arrows", {KeyChange{Key::Right, true}, KeyChange{Key::Left, true}}, true, true},
        {"a touch right of the middle", {TouchChange{1, {half + 10.0f, 50.0f}, true}}, true, false},
        {"a touch left of the middle", {TouchChange{1, {half - 10.0f, 50.0f}, true}}, false, true},
        {"the first touch counts, not the second",
         {TouchChange{1, {half - 10.0f, 50.0f}, true}, TouchChange{2, {half + 10.0f, 50.0f}, true}},
         false,
         true},
    };
    for (const DirectInputCase& c : k_cases) {
        // Keys and touches stay held until released, so each case begins by letting go of those
        // from the one before.
        FeedInput(ReleaseAll{});
        for (const InputEvent& event : c.events) {
            FeedInput(event);
        }
        Step();
        // The order matters: events are fed, a step passes, and only then does UpdateInput turn
        // what is held into pedals.
        truck->UpdateInput();
        EXPECT_EQ(truck->RightInput(), c.gas) << c.what;
        EXPECT_EQ(truck->LeftInput(), c.brake) << c.what;
    }
}

} // namespace
} // namespace Axle
