/*
 * Applies a truck's saved upgrade levels to a vehicle built from real physics parts and reads the
 * results back from the joints, bodies and colliders. Truck talks to the vehicle through the
 * ITruckController interface; JointVehicle passes tuning on to its parts, keeps the current values
 * in one struct and notes the other calls in order. The fixture builds the vehicle in code and
 * hands it over through its owner object, so no vehicle template is needed until a test loads
 * another type.
 */
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Joint2D.h"
#include "Engine/Physics/PhysicsMaterial2D.h"
#include "Engine/Scene/Register.h"
#include "Tests/Code/Game/Truck/TruckFixture.h"

namespace Axle {

/// A two-wheeled vehicle whose tuning setters act on real joints, bodies and colliders, as the race's controller
/// does: stiffness is each wheel spring's frequency, damping its ratio, the mass each wheel body's.
class JointVehicle : public Component, public ITruckController {
public:
    // Used twice by the vehicle: once for the untouched starting values and once for the current
    // ones. The wheel mass is missing on purpose of neither copy, as it lives on the wheel bodies
    // alone.
    struct Base {
        Vec2 centreOfMass{0.0f};
        float forwardSpeed = 10.0f;
        float maxTorque = 300.0f;
        float friction = 0.8f;
        float throttleTime = 0.5f;
        float stiffness = 4.0f;
        float damping = 0.3f;
        float midAirTorque = 50.0f;
        float midAirMaxRotate = 90.0f;
    };

    Ref<RigidBody2D> shell;
    std::vector<Ref<WheelJoint2D>> joints;
    std::vector<Ref<CircleCollider2D>> tyres;
    Base base;
    Base live;
    // Keeps calls in the order they came, so a test can check both which ones were made and which
    // came first.
    std::vector<std::string> calls;

    float SpawnHeight() const override { return 2.0f; }
    float CourseDistance() const override { return 0.0f; }
    void SetEnvironmentType(const std::string& environment) override { calls.push_back("environment " + environment); }
    void ResetPosition(Vec2 position, bool isReplay) override {
        // Notes the call and moves nothing; a changed position in a test therefore comes from the
        // caller.
        calls.push_back(fmt::format("reset {} {} {}", position.x, position.y, isReplay));
    }
    void SetCollisionLayers(PlayerType side) override { calls.push_back("layers " + EnumName(side)); }
    void SetBaseUpgradesFromPrefs(const std::string& truckType) override { calls.push_back("base " + truckType); }
    void SetBaseUpgradesFromABTestData(const std::string& truckType) override { calls.push_back("ab " + truckType); }
    // Restores the stored numbers without touching joints or colliders. Those keep their old
    // settings until the setters run again, so the upgrades have to be applied after a reset.
    void ResetUpgrades() override { live = base; }

    Vec2 CentreOfMassOffset() const override { return live.centreOfMass; }
    void SetCentreOfMassOffset(Vec2 offset) override {
        live.centreOfMass = offset;
        shell->SetCentreOfMass(offset);
    }
    float WheelFriction() const override { return live.friction; }
    void SetWheelFriction(float friction) override {
        live.friction = friction;
        for (const Ref<CircleCollider2D>& tyre : tyres) {
            // Each tyre gets a new material with the given friction and no bounce, so no material
            // is shared between tyres.
            tyre->SetMaterial(std::make_shared<PhysicsMaterial2D>(friction, 0.0f));
        }
    }
    float SuspensionStiffness() const override { return live.stiffness; }
    void SetSuspensionStiffness(float stiffness) override {
        live.stiffness = stiffness;
        for (const Ref<WheelJoint2D>& joint : joints) {
            // The spring is read, changed in one field and written back whole. Writing a new one
            // would lose the damping, just as SetSuspensionDamping would lose the frequency.
            Suspension2D spring = joint->Suspension();
            spring.frequency = stiffness;
            joint->SetSuspension(spring);
        }
    }
    float SuspensionDamping() const override { return live.damping; }
    void SetSuspensionDamping(float damping) override {
        live.damping = damping;
        for (const Ref<WheelJoint2D>& joint : joints) {
            Suspension2D spring = joint->Suspension();
            spring.dampingRatio = damping;
            joint->SetSuspension(spring);
        }
    }
    // Reads the first wheel for all of them, which holds because the setter gives every wheel the
    // same mass. There must be at least one joint with a connected body.
    float WheelMass() const override { return joints.front()->ConnectedBody()->Mass(); }
    void SetWheelMass(float mass) override {
        for (const Ref<WheelJoint2D>& joint : joints) {
            joint->ConnectedBody()->SetMass(mass);
        }
    }
    // These five hand out references into the current values, so the caller adds to them directly
    // and no setter runs. ResetUpgrades overwrites the numbers in place, which keeps such a
    // reference valid.
    float& ForwardSpeed() override { return live.forwardSpeed; }
    float& MaxTorque() override { return live.maxTorque; }
    float& ThrottleTime() override { return live.throttleTime; }
    float& MidAirTorque() override { return live.midAirTorque; }
    float& MidAirMaxRotate() override { return live.midAirMaxRotate; }
};
AXLE_REGISTER(JointVehicle, Component);

namespace {

class ApplyUpgradesTest : public TruckTest {
protected:
    // Builds a shell at the origin and two wheels at x -1 and 1, half a unit below it. The shell's
    // body is added before the joints, which tie it to the wheel bodies.
    ApplyUpgradesTest() {
        const Ref<SceneObject> body = SceneObject::Create("Vehicle");
        vehicle = body->Add<JointVehicle>();
        vehicle->shell = body->Add<RigidBody2D>();
        body->Add<BoxCollider2D>();
        for (const float x : {-1.0f, 1.0f}) {
            const Ref<SceneObject> wheel = SceneObject::Create("Wheel");
            wheel->GetTransform().SetPosition({x, -0.5f, 0.0f});
            const Ref<RigidBody2D> wheelBody = wheel->Add<RigidBody2D>();
            // A known starting mass, so that the tyre row's 0.182 is expected to give 1.182.
            wheelBody->SetMass(1.0f);
            vehicle->tyres.push_back(wheel->Add<CircleCollider2D>());
            const Ref<WheelJoint2D> joint = body->Add<WheelJoint2D>();
            // The anchor is in the shell's own space. With the shell at the origin it matches the
            // wheel's world position, so the spring starts without an offset.
            joint->SetAnchor({x, -0.5f});
            joint->SetConnectedBody(wheelBody);
            vehicle->joints.push_back(joint);
        }
        Step();
    }

    Ref<JointVehicle> vehicle;
};

TEST_F(ApplyUpgradesTest, TheRowsOfTheCurrentLevelsReachTheJointsBodiesAndColliders) {
    // The keys are the truck type followed by the part's name. The levels are saved before the
    // Truck is made, so they are there when its parts are set up.
    WexelPlayerPrefs::SetInt("MicroSuspension", 5, true);
    WexelPlayerPrefs::SetInt("MicroTyres", 3, true);
    WexelPlayerPrefs::SetInt("MicroEngine", 4, true);
    WexelPlayerPrefs::SetInt("MicroTilt", 2, true);
    Truck truck("Micro", 0);
    truck.SetTruckController(vehicle->Owner());
    truck.ApplyUpgrades();

    // The Micro's rows at those levels: suspension +0.327 Hz and +0.038 damping, tyres +0.227 friction and +0.182 kg,
    // engine +90 speed and +95.5 torque, tilt +0.727 air torque and -0.009 m on the centre of mass.
    for (const Ref<WheelJoint2D>& joint : vehicle->joints) {
        EXPECT_FLOAT_EQ(joint->Suspension().frequency, 4.0f + 0.327f);
        EXPECT_FLOAT_EQ(joint->Suspension().dampingRatio, 0.3f + 0.038f);
        EXPECT_FLOAT_EQ(joint->ConnectedBody()->Mass(), 1.0f + 0.182f);
    }
    for (const Ref<CircleCollider2D>& tyre : vehicle->tyres) {
        EXPECT_FLOAT_EQ(tyre->Friction(), 0.8f + 0.227f);
    }
    EXPECT_FLOAT_EQ(vehicle->live.forwardSpeed, 10.0f + 90.0f);
    EXPECT_FLOAT_EQ(vehicle->live.maxTorque, 300.0f + 95.5f);
    EXPECT_FLOAT_EQ(vehicle->live.midAirTorque, 50.0f + 0.727f);
    EXPECT_FLOAT_EQ(vehicle->shell->CentreOfMass().y, -0.009f);
    // One apply asks for the saved base values once. The double merely notes the request, so the
    // sums above start from the defaults in Base.
    EXPECT_THAT(vehicle->calls, testing::ElementsAre("base Micro"));

    // Applying again starts from the base values, so nothing piles up, apart from the wheel mass, which has no base.
    truck.ApplyUpgrades();
    // The frequency is reset to 4 and raised by 0.327 again. The mass is read from the body, which
    // already has 1.182, so a second 0.182 makes 1.364.
    EXPECT_FLOAT_EQ(vehicle->joints.front()->Suspension().frequency, 4.327f);
    EXPECT_FLOAT_EQ(vehicle->joints.front()->ConnectedBody()->Mass(), 1.364f);
    Step(5);
}

TEST_F(ApplyUpgradesTest, RemoteTuningRefreshesTheBaseBeforeTheRows) {
    Truck truck("Micro", 0);
    truck.SetTruckController(vehicle->Owner());
    truck.ApplyLatestABTestData();
    // Remote values have to come first: the base is read after them, and the upgrade rows are then
    // added on top. Setting the controller left no call of its own.
    EXPECT_THAT(vehicle->calls, testing::ElementsAre("ab Micro", "base Micro"));
    truck.RestPosition();
    EXPECT_EQ(vehicle->calls.back(), "reset -5 2 false");
    // The height 2 is the vehicle's SpawnHeight. The double's ResetPosition moves nothing, so
    // Truck has placed the owner object itself, including its depth of -3.9.
    EXPECT_EQ(vehicle->Owner().GetTransform().Position(), Vec3(-5.0f, 2.0f, -3.9f));
    truck.DestroyController();
    EXPECT_EQ(truck.TruckController(), nullptr);
}

TEST_F(ApplyUpgradesTest, ReloadingTheSameTypeKeepsTheVehicleAndAMissingTemplateLeavesNone) {
    Truck truck("Micro", 0);
    truck.SetTruckController(vehicle->Owner());
    WexelPlayerPrefs::SetInt("MicroEngine", 3, true);
    truck.LoadController("Micro", true);
    // Compares addresses: the same type has to keep the very vehicle that was handed over, not
    // build an equal one.
    EXPECT_EQ(truck.TruckController(), vehicle.Get());
    EXPECT_EQ(truck.EngineUpgrade().Level(), 3) << "the parts are rebuilt from the saved levels";
    EXPECT_THAT(vehicle->calls, testing::ElementsAre("base Micro"));
    EXPECT_EQ(Saved("MicroLastLoadedTruckPrestigeLevel"), 0);

    truck.LoadController("Nothing", false);
    // Lets the destruction take effect before the Ref is tested.
    Step();
    EXPECT_EQ(truck.TruckController(), nullptr);
    // The old vehicle goes even though nothing could replace it, so a failed load leaves the truck
    // without a controller.
    EXPECT_FALSE(vehicle) << "the other type's vehicle is gone";
    EXPECT_EQ(Logged("Truck: no vehicle template for Nothing"), 1);
}

} // namespace
} // namespace Axle
