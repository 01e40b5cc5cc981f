/*
 * Follows saved upgrade levels all the way to the physics of the Micro's race truck. Read takes a
 * snapshot of the joints, wheels and controller, once before and once after the upgrades are
 * applied, and the test compares the differences with the table's rows. It works on differences,
 * so the template's own base values can change without breaking it.
 */
#include "Code/Game/Truck/ITruckController.h"
#include "Engine/Physics/Joint2D.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Tests/Code/Game/Truck/TruckFixture.h"

namespace Axle {
namespace {

/// What the upgrades change on the race truck's physics, read from its joints and bodies.
struct Physics {
    // The three lists run in step: one index stands for one wheel joint and the body it connects.
    std::vector<float> frequencies;
    std::vector<float> dampings;
    std::vector<float> wheelMasses;
    float forwardSpeed = 0.0f;
    float maxTorque = 0.0f;
};

Physics Read(ITruckController& controller) {
    Physics read;
    // The cast to a reference throws std::bad_cast if the controller is not also a Component, so a
    // wrong type ends the test at once.
    const SceneObject& vehicle = dynamic_cast<Component&>(controller).Owner();
    for (const Ref<WheelJoint2D>& joint : vehicle.FindAllInChildren<WheelJoint2D>()) {
        read.frequencies.push_back(joint->Suspension().frequency);
        read.dampings.push_back(joint->Suspension().dampingRatio);
        read.wheelMasses.push_back(joint->ConnectedBody()->Mass());
    }
    read.forwardSpeed = controller.ForwardSpeed();
    read.maxTorque = controller.MaxTorque();
    return read;
}

TEST_F(TruckTest, TheMicrosUpgradeRowsReachTheJointsOfItsRaceTruck) {
    Truck truck("Micro", 0);
    truck.LoadController("Micro", true);
    ASSERT_NE(truck.TruckController(), nullptr) << "the Micro's race truck template";
    const Physics base = Read(*truck.TruckController());
    // Without any joints the loop below would check nothing and still pass.
    ASSERT_FALSE(base.frequencies.empty());

    WexelPlayerPrefs::SetInt("MicroSuspension", 5, true);
    WexelPlayerPrefs::SetInt("MicroTyres", 3, true);
    WexelPlayerPrefs::SetInt("MicroEngine", 4, true);
    // The new levels were written straight to the preferences, so the parts are set up again
    // before ApplyUpgrades passes their values to the controller.
    truck.SetUpgradeComponents();
    truck.ApplyUpgrades();
    const Physics upgraded = Read(*truck.TruckController());

    // The table's rows at those levels: suspension +0.327 Hz and +0.038 damping, tyres +0.182 kg, engine +90 and
    // +95.5.
    ASSERT_EQ(upgraded.frequencies.size(), base.frequencies.size());
    for (std::size_t i = 0; i < base.frequencies.size(); ++i) {
        // Joints at 1000 Hz or more are left out of the frequency check only. Their damping and
        // wheel mass must still rise.
        if (base.frequencies[i] < 1000.0f) {
            EXPECT_NEAR(upgraded.frequencies[i], base.frequencies[i] + 0.327f, 1e-4f) << "joint " << i;
        }
        EXPECT_NEAR(upgraded.dampings[i], base.dampings[i] + 0.038f, 1e-4f) << "joint " << i;
        EXPECT_NEAR(upgraded.wheelMasses[i], base.wheelMasses[i] + 0.182f, 1e-4f) << "wheel " << i;
    }
    EXPECT_NEAR(upgraded.forwardSpeed, base.forwardSpeed + 90.0f, 1e-3f);
    EXPECT_NEAR(upgraded.maxTorque, base.maxTorque + 95.5f, 1e-3f);
}

} // namespace
} // namespace Axle
