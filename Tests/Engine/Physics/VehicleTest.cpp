/*
 * Drives the test vehicle over hills, flat ground and a hinged bridge, and checks speed, grip on
 * the ground and repeatability. Each test lays its ground first, then makes the vehicle, calls Gas
 * once and steps until a distance or a step limit is reached. Along the way it keeps the worst
 * value seen, because a brief fault would not show in the final state. The last test hashes whole
 * runs to compare them bit by bit.
 */
#include "Tests/Engine/Physics/TestVehicle.h"

#include <fmt/format.h>

#include <bit>

namespace Axle {
namespace {

class VehicleTest : public PhysicsTest {
protected:
    /// Wheels that sink show as a wheel centre closer to the ground line than its radius.
    static float Clearance(const TestVehicle& vehicle, const std::function<float(float)>& height) {
        float least = std::numeric_limits<float>::infinity();
        for (const Ref<RigidBody2D>& wheel : vehicle.wheels) {
            // The gap is measured straight down, less the radius of 0.5: zero is touching on the
            // flat, and a negative value means the wheel is in the ground. On an even slope a
            // resting wheel reads slightly above zero.
            least = std::min(least, wheel->Position().y - height(wheel->Position().x) - 0.5f);
        }
        return least;
    }
};

TEST_F(VehicleTest, DrivesTwoKilometresOfHillsWithoutSinkingOrSnagging) {
    // Lays 100 m more than the drive needs, so the vehicle does not run off the end.
    LayTrack(2100.0f, Hills);
    const TestVehicle vehicle = TestVehicle::Make({0.0f, 1.2f});
    vehicle.Gas();
    float leastClearance = std::numeric_limits<float>::infinity();
    float sharpestStop = 0.0f;
    float lastSpeed = 0.0f;
    int steps = 0;
    // 12000 steps are 240 s. At the top speed of about 14 m/s, 2000 m take some 143 s, so the
    // limit matters only when the vehicle is stuck or far too slow.
    for (; steps < 12000 && vehicle.Position().x < 2000.0f; ++steps) {
        Step();
        leastClearance = std::min(leastClearance, Clearance(vehicle, Hills));
        const float speed = vehicle.near->Velocity().x;
        // Only losses count: when the vehicle speeds up the difference is negative, and the
        // maximum stays as it was.
        sharpestStop = std::max(sharpestStop, lastSpeed - speed);
        lastSpeed = speed;
    }
    EXPECT_GE(vehicle.Position().x, 2000.0f) << "after " << steps * 0.02f << " s";
    EXPECT_GT(leastClearance, -0.05f) << "a wheel sank into the ground";
    EXPECT_LT(sharpestStop, 1.0f) << "m/s lost in one step: a snag";
    EXPECT_NEAR(vehicle.near->Position().x, vehicle.far->Position().x, 0.5f) << "the shells drive side by side";
    EXPECT_TRUE(TakeExceptions().empty());
}

TEST_F(VehicleTest, TopsOutAtTheWheelsRimSpeedOnTheFlat) {
    LayTrack(500.0f, [](float) { return 0.0f; });
    // The wheels hang 0.6 below the shells, so their centres start at 0.5 and just touch the flat
    // ground.
    const TestVehicle vehicle = TestVehicle::Make({0.0f, 1.1f});
    vehicle.Gas();
    float fastest = 0.0f;
    for (int i = 0; i < 1000; ++i) {
        Step();
        fastest = std::max(fastest, vehicle.near->Velocity().x);
    }
    // 1600 / d degrees per second on a wheel of diameter d rolls at 1600 pi / 360 = 13.96 m/s.
    EXPECT_GT(fastest, 13.8f);
    EXPECT_LT(fastest, 14.05f);
    EXPECT_NEAR(vehicle.near->Velocity().x, 13.9f, 0.05f) << "the steady speed";
}

TEST_F(VehicleTest, AChainOfThirtyHingedPlanksCarriesIt) {
    constexpr int k_planks = 30;
    constexpr float k_span = 29.0f;
    Line("Before", {{-100.0f, 0.0f}, {0.0f, 0.0f}});
    Line("After", {{k_span, 0.0f}, {k_span + 100.0f, 0.0f}});
    std::vector<Ref<RigidBody2D>> planks;
    for (int i = 0; i < k_planks; ++i) {
        // The centres are 29 / 30 = 0.967 apart while each plank is 1 long. That makes 30 m of
        // planks over a 29 m gap, which is the slack that lets the bridge sag.
        planks.push_back(Box(fmt::format("Plank{}", i), {(i + 0.5f) * k_span / k_planks, -0.1f}, {1.0f, 0.2f}, 2.0f));
    }
    // 31 hinges for 30 planks: the last round takes the last plank again, for its right edge.
    for (int i = 0; i <= k_planks; ++i) {
        // Each plank hangs from its left edge; the last is also held at its right edge.
        const Ref<RigidBody2D> plank = planks[std::min(i, k_planks - 1)];
        const Ref<HingeJoint2D> hinge = plank->Owner().Add<HingeJoint2D>();
        // 0.1 above a plank's centre is its top surface, so the hinges lie at y = 0, level with
        // the ground on both sides.
        hinge->SetAnchor({i < k_planks ? -0.5f : 0.5f, 0.1f});
        if (i == 0 || i == k_planks) {
            // The two end hinges have no connected body and are pinned to the world, at x = 0 and
            // x = 29.
            hinge->SetConnectedAnchor({i == 0 ? 0.0f : k_span, 0.0f});
        }
        if (i > 0 && i < k_planks) {
            hinge->SetConnectedBody(planks[i - 1]);
        }
    }
    const TestVehicle vehicle = TestVehicle::Make({-40.0f, 1.1f});
    vehicle.Gas();
    float lowest = 0.0f;
    for (int i = 0; i < 1000 && vehicle.Position().x < k_span + 15.0f; ++i) {
        Step();
        lowest = std::min(lowest, vehicle.Position().y);
    }
    EXPECT_GT(vehicle.Position().x, k_span + 15.0f);
    EXPECT_GT(lowest, -3.5f) << "it dips with the slack bridge, far above the ravine's floor 10 below";
    // Crossing is not enough: each hinge must still hold afterwards.
    for (const Ref<RigidBody2D>& plank : planks) {
        for (const Ref<HingeJoint2D>& hinge : plank->Owner().FindAll<HingeJoint2D>()) {
            EXPECT_TRUE(hinge->IsHolding());
        }
    }
}

/// FNV-1a over the exact bits of every body's pose after every step of a 10 s drive over hills.
std::uint64_t DriveHash() {
    LayTrack(300.0f, Hills);
    const TestVehicle vehicle = TestVehicle::Make({0.0f, 1.2f});
    vehicle.Gas();
    std::uint64_t hash = 14695981039346656037ull;
    // Works on the raw bits, so even 0.0 and -0.0 give different hashes. The result also depends
    // on the order of the values, so the bodies must be visited in the same order in each run.
    const auto mix = [&hash](float value) { hash = (hash ^ std::bit_cast<std::uint32_t>(value)) * 1099511628211ull; };
    for (int i = 0; i < 500; ++i) {
        // A free function cannot call the fixture's Step, so it runs the world itself, one frame
        // of 0.02 s at a time.
        World::Get().RunFrame(0.02);
        for (const Ref<RigidBody2D>& body : {vehicle.near, vehicle.far}) {
            mix(body->Position().x);
            mix(body->Position().y);
            mix(body->Rotation());
        }
        for (const Ref<RigidBody2D>& wheel : vehicle.wheels) {
            mix(wheel->Position().x);
            mix(wheel->Position().y);
            mix(wheel->Rotation());
        }
    }
    return hash;
}

TEST_F(VehicleTest, TheSameRunTwiceGivesTheSameHash) {
    const std::uint64_t first = DriveHash();
    // Clears away the first run; otherwise its track and vehicle would still be in the world
    // during the second.
    Restart();
    const std::uint64_t second = DriveHash();
    EXPECT_EQ(first, second);
    // Changes whenever the physics' results change in any bit; update it only for a change that means to.
    EXPECT_EQ(first, 0xb4a4d1b057145c8aull) << std::hex << first;
}

} // namespace
} // namespace Axle
