#include "Code/Game/Truck/ITruckController.h"
#include "Engine/Physics/Joint2D.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Tests/Code/Game/Truck/TruckFixture.h"

namespace Axle {
namespace {

/// What the upgrades change on the race truck's physics, read from its joints and bodies.
struct Physics {
    std::vector<float> frequencies;
    std::vector<float> dampings;
    std::vector<float> wheelMasses;
    float forwardSpeed = 0.0f;
    float maxTorque = 0.0f;
};

Physics Read(ITruckController& controller) {
    Physics read;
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
    ASSERT_FALSE(base.frequencies.empty());

    WexelPlayerPrefs::SetInt("MicroSuspension", 5, true);
    WexelPlayerPrefs::SetInt("MicroTyres", 3, true);
    WexelPlayerPrefs::SetInt("MicroEngine", 4, true);
    truck.SetUpgradeComponents();
    truck.ApplyUpgrades();
    const Physics upgraded = Read(*truck.TruckController());

    // The table's rows at those levels: suspension +1 Hz and +0.08 damping, tyres +0.2 kg, engine +1.8 and +120.
    ASSERT_EQ(upgraded.frequencies.size(), base.frequencies.size());
    for (std::size_t i = 0; i < base.frequencies.size(); ++i) {
        if (base.frequencies[i] < 1000.0f) {
            EXPECT_NEAR(upgraded.frequencies[i], base.frequencies[i] + 1.0f, 1e-4f) << "joint " << i;
        }
        EXPECT_NEAR(upgraded.dampings[i], base.dampings[i] + 0.08f, 1e-4f) << "joint " << i;
        EXPECT_NEAR(upgraded.wheelMasses[i], base.wheelMasses[i] + 0.2f, 1e-4f) << "wheel " << i;
    }
    EXPECT_NEAR(upgraded.forwardSpeed, base.forwardSpeed + 1.8f, 1e-3f);
    EXPECT_NEAR(upgraded.maxTorque, base.maxTorque + 120.0f, 1e-3f);
}

} // namespace
} // namespace Axle
