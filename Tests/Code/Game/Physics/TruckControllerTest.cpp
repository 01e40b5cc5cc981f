#include "Code/Game/Physics/TruckController.h"

#include "Code/Game/Physics/AntennaSection.h"
#include "Code/Game/Physics/GroundDetector.h"
#include "Code/Game/Truck/TruckServices.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Joint2D.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Tests/Code/Game/Physics/FakeRace.h"
#include "Tests/Code/Game/Physics/RaceTruckFixture.h"

namespace Axle {

/// Moves a truck from inside a frame's updates, as the race's restart does.
class MidFrameReset : public Component {
public:
    Ref<TruckController> truck;
    Vec2 to{0.0f};

    int Order() const override { return -1; }

protected:
    void OnUpdate() override {
        if (truck) {
            truck->ResetPosition(to, false);
            truck = {};
        }
    }
};
AXLE_REGISTER(MidFrameReset, Component);

namespace {

/// A two-wheeled cart whose rear wheel is rigid ("NoSuspension"), with the controller's defaults where the Micro
/// has its own tuning.
constexpr std::string_view k_cart = R"({
  "TruckController": { "nearPhysicsShell": "Near", "farPhysicsShell": "Far", "artShell": "Art",
    "axles": [ { "wheelLeft": "ShownLeft", "wheelRight": "ShownRight",
                 "wheelColliderLeft": "FarWheel", "wheelColliderRight": "NearWheel" },
               { "wheelColliderLeft": "FarRigid", "wheelColliderRight": "NearRigid" } ],
    "desertFrictionScale": 0.5, "desertTorqueScale": 2 },
  "children": {
    "Near": { "layer": "Player Near", "position": [0, 0, -0.5], "RigidBody2D": {},
              "BoxCollider2D": { "size": [2, 0.4] },
              "WheelJoint2D": { "connectedBody": "NearWheel", "anchor": [0.8, -0.4] },
              "WheelJoint2D#2": { "connectedBody": "NearRigid", "anchor": [-0.8, -0.4] } },
    "Far": { "layer": "Player Far", "position": [0, 0, 0.5], "RigidBody2D": {},
             "BoxCollider2D": { "size": [2, 0.4] },
             "WheelJoint2D": { "connectedBody": "FarWheel", "anchor": [0.8, -0.4] },
             "WheelJoint2D#2": { "connectedBody": "FarRigid", "anchor": [-0.8, -0.4] } },
    "NearWheel": { "layer": "Player Near", "position": [0.8, -0.4, -0.5], "RigidBody2D": {},
                   "CircleCollider2D": { "radius": 0.4 } },
    "FarWheel": { "layer": "Player Far", "position": [0.8, -0.4, 0.5], "RigidBody2D": {},
                  "CircleCollider2D": { "radius": 0.4 } },
    "NearRigid": { "tag": "NoSuspension", "layer": "Player Near", "position": [-0.8, -0.4, -0.5],
                   "RigidBody2D": {}, "CircleCollider2D": { "radius": 0.4 } },
    "FarRigid": { "tag": "NoSuspension", "layer": "Player Far", "position": [-0.8, -0.4, 0.5],
                  "RigidBody2D": {}, "CircleCollider2D": { "radius": 0.4 } },
    "ShownLeft": {}, "ShownRight": {},
    "Art": {},
    "Scenery": { "layer": "Scenery", "BoxCollider2D": { "trigger": true } }
  }
})";

class TruckControllerTest : public RaceTruckTest {
protected:
    Ref<TruckController> Cart() { return Spawn(std::string(k_cart))->Find<TruckController>(); }

    static const WheelJoint2D& JointOf(TruckController& truck, std::string_view wheel) {
        const Ref<SceneObject> body = truck.Owner().FindChild(wheel);
        for (const Ref<WheelJoint2D>& joint : truck.Owner().FindAllInChildren<WheelJoint2D>()) {
            if (&joint->ConnectedBody()->Owner() == body.Get()) {
                return *joint;
            }
        }
        throw std::runtime_error("no joint");
    }
};

TEST_F(TruckControllerTest, SetsUpShellsWheelsAndRigidWheels) {
    const Ref<TruckController> cart = Cart();
    EXPECT_EQ(cart->ShellDetectors().size(), 2u);
    EXPECT_EQ(cart->RigidBodyNear()->Owner().Tag(), "TruckCollider");
    EXPECT_TRUE(cart->Axles()[0].groundDetectorLeft->IsWheel());
    EXPECT_FLOAT_EQ(cart->Axles()[0].wheelRadius, 0.4f);
    EXPECT_EQ(cart->Owner().FindChild("NearRigid")->Tag(), "NoSuspension") << "a rigid wheel keeps its tag";
    EXPECT_FLOAT_EQ(cart->CurrentFuel(), 50.0f);

    // A rigid wheel is held at 10000 at creation, and at 1000 and 100 once the tuning reaches it.
    EXPECT_FLOAT_EQ(JointOf(*cart, "NearRigid").Suspension().frequency, 10000.0f);
    EXPECT_FLOAT_EQ(JointOf(*cart, "NearRigid").Suspension().dampingRatio, 10000.0f);
    EXPECT_FLOAT_EQ(JointOf(*cart, "NearWheel").Suspension().frequency, 1.9f);
    cart->SetSuspensionStiffness(2.5f);
    cart->SetSuspensionDamping(0.4f);
    EXPECT_FLOAT_EQ(JointOf(*cart, "NearRigid").Suspension().frequency, 1000.0f);
    EXPECT_FLOAT_EQ(JointOf(*cart, "NearRigid").Suspension().dampingRatio, 100.0f);
    EXPECT_FLOAT_EQ(JointOf(*cart, "NearWheel").Suspension().frequency, 2.5f);
    EXPECT_FLOAT_EQ(JointOf(*cart, "FarWheel").Suspension().dampingRatio, 0.4f);
}

TEST_F(TruckControllerTest, ATemplateWithoutShellsOrAxlesLeavesTheControllerOff) {
    const Ref<TruckController> bare = Spawn(R"({ "TruckController": { "maxFuel": 30 } })")->Find<TruckController>();
    const Ref<TruckController> unsprung = Spawn(R"({
      "TruckController": { "nearPhysicsShell": "Near", "farPhysicsShell": "Far" },
      "children": { "Near": { "RigidBody2D": {}, "BoxCollider2D": {} },
                    "Far": { "RigidBody2D": {}, "BoxCollider2D": {} } } })")
                                              ->Find<TruckController>();
    Step(3);
    EXPECT_FALSE(bare->IsEnabled());
    EXPECT_FLOAT_EQ(bare->CurrentFuel(), 30.0f);
    EXPECT_EQ(Logged("Disabling TruckController - Missing physics shell components."), 1);
    EXPECT_FALSE(unsprung->IsEnabled());
    EXPECT_EQ(Logged("Disabling TruckController - No axles set up."), 1);
    EXPECT_EQ(unsprung->ShellDetectors().size(), 2u) << "the set-up still runs to its end";
}

TEST_F(TruckControllerTest, TakesTheScalesOfKnownEnvironmentsOnly) {
    const Ref<TruckController> cart = Cart();
    const auto friction = [&] { return cart->Owner().FindChild("NearWheel")->Find<CircleCollider2D>()->Friction(); };
    EXPECT_FLOAT_EQ(cart->FrictionScale(), 1.0f) << "\"Default\" is none of the six";
    cart->SetEnvironmentType("Desert");
    Step();
    EXPECT_FLOAT_EQ(cart->FrictionScale(), 0.5f);
    EXPECT_FLOAT_EQ(cart->TorqueScale(), 2.0f);
    EXPECT_FLOAT_EQ(friction(), 0.5f);
    cart->SetEnvironmentType("Moon");
    Step();
    EXPECT_FLOAT_EQ(cart->FrictionScale(), 0.5f) << "an unknown name keeps the scales";
    cart->SetWheelFriction(3.0f);
    EXPECT_FLOAT_EQ(friction(), 1.5f);
}

TEST_F(TruckControllerTest, ANewEnvironmentBringsItsTyreDustAtTheNextFrame) {
    const Ref<TruckController> truck = Micro();
    EXPECT_TRUE(truck->WheelSlipInstances().empty()) << "none until a level names its environment";
    truck->SetEnvironmentType("Darodizud");
    EXPECT_TRUE(truck->WheelSlipInstances().empty());
    Step();
    ASSERT_EQ(truck->WheelSlipInstances().size(), 4u);
    const Ref<SceneObject> first = truck->WheelSlipInstances().front();
    EXPECT_TRUE(first && first->IsPersistent());
    EXPECT_EQ(first->Tag(), "TruckAsset");
    truck->SetEnvironmentType("Darodizud");
    Step();
    EXPECT_EQ(truck->WheelSlipInstances().front(), first) << "the same name loads nothing again";
    truck->Owner().DestroyNow();
    EXPECT_FALSE(first) << "the dust goes with the truck";
}

TEST_F(TruckControllerTest, ATankSharesOnlyASpinThatItKept) {
    // A tank whose axle names a wheel body that hangs from no joint: that wheel is never sensed.
    const Ref<SceneObject> tank = Spawn(R"({
      "TruckController": { "nearPhysicsShell": "Near", "farPhysicsShell": "Far", "tank": true,
                           "axles": [ { "wheelColliderLeft": "Loose", "wheelColliderRight": "Loose" } ] },
      "children": {
        "Near": { "RigidBody2D": {}, "BoxCollider2D": {} }, "Far": { "RigidBody2D": {}, "BoxCollider2D": {} },
        "Loose": { "position": [0, -2, 0], "RigidBody2D": {}, "CircleCollider2D": {} } } })");
    Step(5);
    EXPECT_EQ(Logged("non-finite"), 0);
    EXPECT_TRUE(std::isfinite(tank->FindChild("Loose")->Find<RigidBody2D>()->AngularVelocity()));
}

TEST_F(TruckControllerTest, TuningStartsFromTheBaseEveryTimeTheWheelMassToo) {
    const Ref<TruckController> cart = Cart();
    WexelPlayerPrefs::SetFloat("Cart.TopSpeed", 1800.0f, true);
    const auto load = [&] {
        cart->SetBaseUpgradesFromPrefs("Cart");
        cart->ResetUpgrades();
        cart->ForwardSpeed() += 100.0f;
        cart->SetWheelMass(cart->WheelMass() + 0.1f);
    };
    load();
    load();
    EXPECT_FLOAT_EQ(cart->ForwardSpeed(), 1900.0f);
    EXPECT_FLOAT_EQ(cart->WheelMass(), 0.15f) << "the wheel mass does not pile up on a reload";
    EXPECT_FLOAT_EQ(cart->Owner().FindChild("NearWheel")->Find<RigidBody2D>()->Mass(), 0.15f);

    // Remote tuning with nothing served saves the present base values as they are.
    TruckServices::SetRemoteFloats({});
    cart->SetBaseUpgradesFromABTestData("Cart");
    EXPECT_FLOAT_EQ(WexelPlayerPrefs::GetFloat("Cart.TopSpeed", 0.0f, true), 1800.0f);
    EXPECT_FLOAT_EQ(WexelPlayerPrefs::GetFloat("Cart.MaxTorque", 0.0f, true), 200.0f);
    TruckServices::SetRemoteFloats(
        [](const std::string& key, float fallback) { return key == "Cart.MaxTorque" ? 250.0f : fallback; });
    cart->SetBaseUpgradesFromABTestData("Cart");
    cart->ResetUpgrades();
    EXPECT_FLOAT_EQ(cart->MaxTorque(), 250.0f);
    EXPECT_FLOAT_EQ(WexelPlayerPrefs::GetFloat("Cart.MaxTorque", 0.0f, true), 250.0f);
}

TEST_F(TruckControllerTest, AResetRevivesTheTruckStillAndFull) {
    Ground(-50.0f, 50.0f, [](float) { return 0.0f; });
    const Ref<TruckController> cart = Cart();
    cart->SetRightInput(true);
    cart->SetLeftInput(true);
    Step(30);
    cart->ResetPosition({-5.0f, 3.0f}, true);
    EXPECT_TRUE(cart->RigidBodyNear()->IsKinematic()) << "a replayed truck stays kinematic";
    cart->ResetPosition({-5.0f, 3.0f}, false);
    EXPECT_FALSE(cart->RigidBodyNear()->IsKinematic());
    EXPECT_FALSE(cart->IsDead());
    EXPECT_FALSE(cart->LeftInput() || cart->RightInput() || cart->UsedBrake());
    EXPECT_FLOAT_EQ(cart->CourseDistance(), 0.0f);
    EXPECT_FLOAT_EQ(cart->RigidBodyNear()->Position().y, 3.0f);
    EXPECT_FLOAT_EQ(cart->RigidBodyFar()->Position().x, -5.0f);
    // Before the start line the wheels sit on the flat ground at zero; past it they hang from their anchors.
    EXPECT_FLOAT_EQ(cart->Owner().FindChild("NearWheel")->Find<RigidBody2D>()->Position().y, 0.4f);
    EXPECT_FLOAT_EQ(cart->Owner().FindChild("NearRigid")->Find<RigidBody2D>()->Position().y, 2.6f);
    cart->ResetPosition({10.0f, 3.0f}, false);
    EXPECT_FLOAT_EQ(cart->Owner().FindChild("FarWheel")->Find<RigidBody2D>()->Position().y, 2.6f);
}

TEST_F(TruckControllerTest, MovesEveryColliderToTheOtherLaneOnce) {
    const Ref<TruckController> cart = Cart();
    const auto layer = [&](std::string_view child) { return Layers::Name(cart->Owner().FindChild(child)->Layer()); };
    cart->SetCollisionLayers(PlayerType::Opponent);
    EXPECT_EQ(layer("Near"), "Opponent Near");
    EXPECT_EQ(layer("FarRigid"), "Opponent Far");
    EXPECT_EQ(layer("Scenery"), "Scenery") << "a layer naming neither side stays";
    cart->SetCollisionLayers(PlayerType::Opponent);
    EXPECT_EQ(layer("Near"), "Opponent Near");
    cart->SetCollisionLayers(PlayerType::Player);
    EXPECT_EQ(layer("FarWheel"), "Player Far");
}

TEST_F(TruckControllerTest, TheAntennaGoesAlongWithAResetMadeDuringTheFrame) {
    Ground(-50.0f, 100.0f, [](float) { return 0.0f; });
    const Ref<TruckController> truck = Micro();
    Step(20);
    const Ref<MidFrameReset> reset = Make<MidFrameReset>();
    reset->truck = truck;
    reset->to = {30.0f, truck->SpawnHeight()};
    Step(60);
    EXPECT_FALSE(truck->IsDead());
    for (const Ref<AntennaSection>& link : truck->AntennaSections()) {
        EXPECT_NEAR(link->Body()->Position().x, 30.0f, 1.0f) << link->Name() << " stays on the roof";
    }
}

TEST_F(TruckControllerTest, KeepsTheFurthestDistanceReachedAlive) {
    Ground(-50.0f, 100.0f, [](float) { return 0.0f; });
    const Ref<TruckController> truck = Micro({2.0f, 0.0f});
    Step(30);
    const float start = truck->CourseDistance();
    EXPECT_NEAR(start, 2.0f, 0.1f);
    for (Ref<RigidBody2D> body : truck->Owner().FindAllInChildren<RigidBody2D>()) {
        body->SetVelocity({-4.0f, 0.0f});
    }
    Step(30);
    EXPECT_FLOAT_EQ(truck->CourseDistance(), start) << "rolling back keeps it";
    FeedInput(InputEvents::KeyChange{Key::B, true});
    Step(2);
    FeedInput(InputEvents::KeyChange{Key::B, false});
    ASSERT_TRUE(truck->IsDead()) << "B kills";
    for (Ref<RigidBody2D> body : truck->Owner().FindAllInChildren<RigidBody2D>()) {
        body->SetVelocity({6.0f, 0.0f});
    }
    Step(30);
    EXPECT_FLOAT_EQ(truck->CourseDistance(), start) << "a wreck sliding on adds nothing";
}

TEST_F(TruckControllerTest, AForcedAntennaBreakFiresOnTimeUnlessTheTruckIsInARavine) {
    Ground(-50.0f, 50.0f, [](float) { return 0.0f; });
    const Ref<TruckController> truck = Micro();
    Step(10);
    truck->SetAntennaInvincibility(true);
    truck->ForceAntennaBreak(-1);
    EXPECT_FALSE(truck->AntennaSections().front()->IsInvincible()) << "-1 disarms but still clears invincibility";
    Step(5);
    EXPECT_FALSE(truck->IsDead());

    truck->ForceAntennaBreak(2);
    Step(2);
    EXPECT_FALSE(truck->IsDead());
    Step();
    EXPECT_TRUE(truck->IsDead()) << "a delay of 2 fires at the third step";
    Step();
    EXPECT_TRUE(
        std::ranges::all_of(truck->AntennaSections(), [](const Ref<AntennaSection>& s) { return s->IsBroken(); }));

    // A ravine under the truck when the break comes due cancels it.
    truck->ResetPosition({-5.0f, truck->SpawnHeight()}, false);
    Step(5);
    const Ref<SceneObject> ravine = SceneObject::Create("Ravine");
    ravine->SetTag(std::string(GroundDetector::k_ravineTag));
    ravine->GetTransform().SetPosition({-5.0f, 1.0f, 0.0f});
    const Ref<BoxCollider2D> area = ravine->Add<BoxCollider2D>();
    area->SetSize({10.0f, 10.0f});
    area->SetTrigger(true);
    Step(2);
    truck->ForceAntennaBreak(0);
    Step(2);
    EXPECT_TRUE(truck->IsDead()) << "the ravine kills";
    EXPECT_TRUE(std::ranges::none_of(truck->AntennaSections(), [](const Ref<AntennaSection>& s) {
        return s->IsBroken();
    })) << "but the mascot stays on";
}

TEST_F(TruckControllerTest, ARestartRightAfterAMascotDeathStartsWhole) {
    Ground(-50.0f, 50.0f, [](float) { return 0.0f; });
    const Ref<TruckController> truck = Micro();
    Step(10);
    // B snaps the mascot, which leaves the rest of its links to be broken at the next step.
    FeedInput(InputEvents::KeyChange{Key::B, true});
    Step();
    FeedInput(InputEvents::KeyChange{Key::B, false});
    ASSERT_TRUE(truck->IsDead());
    truck->ResetPosition({0.0f, truck->SpawnHeight()}, false);
    Step(30);
    EXPECT_FALSE(truck->IsDead()) << "the break due for the old run is not the new truck's";
    EXPECT_TRUE(
        std::ranges::none_of(truck->AntennaSections(), [](const Ref<AntennaSection>& s) { return s->IsBroken(); }));
}

TEST_F(TruckControllerTest, BurnsFuelOnlyInARunningRaceAndStopsThePedalsWhenEmpty) {
    Ground(-50.0f, 200.0f, [](float) { return 0.0f; });
    FakeRace race;
    const Ref<TruckController> truck = Micro();
    // The Micro starts with a full tank of this many seconds of driving.
    const float full = truck->CurrentFuel();
    ASSERT_GT(full, 1.0f);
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

    for (int i = 0; i < 3500 && truck->CurrentFuel() > 0.0f; ++i) {
        truck->SetRightInput(true);
        Step();
    }
    truck->SetRightInput(true);
    Step();
    EXPECT_FALSE(truck->RightInput()) << "an empty tank lets go of the pedals";
    truck->RefillFuel();
    truck->SetRightInput(true);
    Step();
    EXPECT_TRUE(truck->RightInput());
}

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
        truck->ResetPosition({-5.0f, truck->SpawnHeight()}, false);
        Step(20);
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
    EXPECT_NEAR(truck->Motor().maxTorque, 500.0f * 20 * 0.02f / 0.8f, 0.5f);
    Step(20);
    EXPECT_FLOAT_EQ(truck->Motor().maxTorque, 500.0f);
    EXPECT_FLOAT_EQ(truck->NormalizedEngineLoad(), 1.0f);
}

TEST_F(TruckControllerTest, InvertedControlsSwapTheAirRotationAlone) {
    FakeRace race;
    for (const bool inverted : {false, true}) {
        race.inverted = inverted;
        const Ref<TruckController> truck = Micro({0.0f, 20.0f});
        Step();
        truck->SetRightInput(true);
        Step(10);
        const float spin = truck->RigidBodyNear()->AngularVelocity();
        EXPECT_GT(inverted ? -spin : spin, 12.0f) << "the gas lifts the nose unless inverted";
        truck->Owner().Destroy();
        Step();
    }
}

TEST_F(TruckControllerTest, ThePlayersDeathHandsOverToTheEndOfTheRun) {
    Ground(-50.0f, 50.0f, [](float) { return 0.0f; });
    FakeRace race;
    const Ref<TruckController> truck = Micro();
    race.player = truck.Get();
    Step(10);
    EXPECT_TRUE(truck->IsPlayer());
    truck->ForceAntennaBreak(0);
    Step();
    ASSERT_TRUE(truck->IsDead());
    EXPECT_EQ(truck->CauseOfDeath(), Player::CauseOfDeath::Mascot);
    EXPECT_THAT(race.calls, testing::ElementsAre("hide hud", "stop recorder"));
    Advance(0.7);
    EXPECT_EQ(race.calls.size(), 2u) << "the mascot's fall is watched for 0.75 s";
    Advance(0.1);
    EXPECT_EQ(race.calls.back(), "finish");
    Advance(0.3);
    EXPECT_THAT(race.calls, testing::ElementsAre("hide hud", "stop recorder", "finish", "end of run 1", "show hud"));

    // A truck that is not the player's dies without a word.
    const Ref<TruckController> ghost = Micro({-20.0f, 0.0f});
    Step(5);
    ghost->ForceAntennaBreak(0);
    Step(60);
    EXPECT_TRUE(ghost->IsDead());
    EXPECT_EQ(ghost->CauseOfDeath(), Player::CauseOfDeath::None);
    EXPECT_EQ(race.calls.size(), 5u);
}

} // namespace
} // namespace Axle
