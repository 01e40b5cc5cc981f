/*
 * Checks how a truck controller sets itself up from its template and how environments, tuning and
 * upgrades change it afterwards. Exact numbers come mostly from the cart, while shipped trucks
 * serve for the tyre dust and the dealer's templates. The set-up is read right after spawning, but
 * a change of environment takes hold at the next step. Tuning has two layers: base values are
 * loaded first, ResetUpgrades copies them into the working values, and upgrades are then added on
 * top.
 */
#include "Code/Game/Physics/TruckController.h"

#include "Code/Game/Physics/GroundDetector.h"
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/Truck/DealerItem.h"
#include "Code/Game/Truck/TruckServices.h"
#include "Engine/Base/Settings.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/Resources.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Tests/Code/Game/Physics/FakeRace.h"
#include "Tests/Code/Game/Physics/TruckControllerFixture.h"

#include <fmt/format.h>

namespace Axle {
namespace {

TEST_F(TruckControllerTest, SetsUpShellsWheelsAndRigidWheels) {
    const Ref<TruckController> cart = Cart();
    // There is one detector for each of the two shells, present without a step because spawning
    // alone does the set-up.
    EXPECT_EQ(cart->ShellDetectors().size(), 2u);
    EXPECT_EQ(cart->RigidBodyNear()->Owner().Tag(), "TruckCollider");
    EXPECT_TRUE(cart->Axles()[0].groundDetectorLeft->IsWheel());
    EXPECT_FLOAT_EQ(cart->Axles()[0].wheelRadius, 0.4f);
    EXPECT_EQ(cart->Owner().FindChild("NearRigid")->Tag(), "NoSuspension") << "a rigid wheel keeps its tag";
    // The cart's template names no maxFuel, so 50 is the controller's own default.
    EXPECT_FLOAT_EQ(cart->CurrentFuel(), 50.0f);

    // A rigid wheel is held at 10000 at creation, and at 1000 and 100 once the tuning reaches it.
    EXPECT_FLOAT_EQ(JointOf(*cart, "NearRigid").Suspension().frequency, 10000.0f);
    EXPECT_FLOAT_EQ(JointOf(*cart, "NearRigid").Suspension().dampingRatio, 10000.0f);
    EXPECT_FLOAT_EQ(JointOf(*cart, "NearWheel").Suspension().frequency, 1.9f);
    // The values asked for reach the sprung wheels, while a rigid wheel takes its fixed ones: 2.5
    // becomes 1000 and 0.4 becomes 100.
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
    // Three steps pass, yet each message below is expected once, so a controller that is off must
    // not report again. Its maxFuel of 30 is taken from the template all the same.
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
    // Reads the collider itself, which shows that the scale reaches the physics and not just the
    // controller.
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
    // The wheel friction is a base that the scale multiplies: 3 * 0.5, kept from Desert, gives
    // 1.5. It reaches the collider at once, without a step.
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
    // Two axles with two wheels each give the four instances. Holding on to the first lets the
    // test tell reuse from a reload that looks alike, and the reference turns false once its
    // object is destroyed.
    const Ref<SceneObject> first = truck->WheelSlipInstances().front();
    EXPECT_TRUE(first && first->IsPersistent());
    EXPECT_EQ(first->Tag(), "TruckAsset");
    truck->SetEnvironmentType("Darodizud");
    Step();
    EXPECT_EQ(truck->WheelSlipInstances().front(), first) << "the same name loads nothing again";
    truck->Owner().DestroyNow();
    EXPECT_FALSE(first) << "the dust goes with the truck";
}

TEST_F(TruckControllerTest, ASpinningTyreThrowsDustThatGrowsWithItsSlipAndTheGhostsDrawsBehind) {
    Ground(-50.0f, 50.0f, [](float) { return 0.0f; });
    FakeRace race;
    const Ref<TruckController> truck = Micro();
    race.player = truck.Get();
    const Ref<TruckController> ghost = Micro({-20.0f, 0.0f});
    truck->SetEnvironmentType("Desert");
    ghost->SetEnvironmentType("Desert");
    Step(20);
    // Slots run axle by axle, left wheel before right, with left on the far side: 0 is front far,
    // 1 front near, 2 rear far and 3 rear near. Inactive objects are searched too, so an emitter
    // that is switched off is still found.
    const auto particles = [](const Ref<TruckController>& owner, std::size_t slot) {
        return owner->WheelSlipInstances().at(slot)->FindAllInChildren<ParticleSystem>(Inactive::Include).at(0);
    };
    // Front axle ahead of the middle, far wheel behind near one, ghost behind the player.
    const float k_offsets[] = {3000.0f, 1000.0f, 2000.0f, 0.0f};
    // The offset adds 1000 for the front axle, 2000 for the far side and 5000 for the ghost. A
    // higher one draws further back, so the ghost's lowest, 5000, still lies behind the player's
    // highest, 3000.
    for (std::size_t slot = 0; slot < 4; ++slot) {
        EXPECT_FLOAT_EQ(particles(truck, slot)->SortingOffset(), k_offsets[slot]) << slot;
        EXPECT_FLOAT_EQ(particles(ghost, slot)->SortingOffset(), k_offsets[slot] + 5000.0f) << slot;
    }

    // The near front tyre spun on the still ground: it alone throws dust, larger the faster it slips.
    const Ref<RigidBody2D> wheel = truck->Axles()[0].wheelColliderRight->Find<RigidBody2D>();
    std::vector<float> sizes;
    for (const float spin : {-900.0f, -1500.0f, -4000.0f}) {
        // The truck stands still, so the spin given to the wheel is all slip. Speed and size are
        // read two steps later, before the spin has died down.
        wheel->SetAngularVelocity(spin);
        Step(2);
        const Ref<ParticleSystem> dust = particles(truck, 1);
        EXPECT_TRUE(dust->IsEmitting()) << spin;
        EXPECT_FLOAT_EQ(dust->StartSpeed().min, dust->StartSpeed().max);
        EXPECT_GT(dust->StartSpeed().min, 1.0f) << "half the slip speed, " << spin;
        EXPECT_FALSE(particles(truck, 3)->IsEmitting()) << "the still rear tyre";
        EXPECT_FLOAT_EQ(particles(truck, 3)->StartSize().min, 0.8f) << "resting at the largest size";
        sizes.push_back(dust->StartSize().min);
        // The wheel gets 0.6 s to run down before the next spin is set.
        Step(30);
    }
    EXPECT_GT(sizes[0], 0.3f);
    // An emitter at rest has the largest size, 0.8, so a smaller first value also shows that the
    // size was set from the slip.
    EXPECT_LT(sizes[0], sizes[1]);
    EXPECT_FLOAT_EQ(sizes[2], 0.8f) << "from 10 m/s past the threshold the size holds";
    EXPECT_GT(truck->AverageWheelSlip(), 0.0f);

    Settings::Set("device.development", "true"); // the test keys of a development build
    FeedInput(InputEvents::KeyChange{Key::B, true});
    Step();
    FeedInput(InputEvents::KeyChange{Key::B, false});
    ASSERT_TRUE(truck->IsDead());
    // This spin lies within the range that threw dust before, so the truck's death is what stops
    // it.
    wheel->SetAngularVelocity(-3000.0f);
    Step(2);
    EXPECT_FALSE(particles(truck, 1)->IsEmitting()) << "a wreck throws none";
}

// Neither shell has a wheel joint, and both sides of the one axle name the same body, so the tank
// has no measured spin to share between its wheels.
TEST_F(TruckControllerTest, ATankSharesOnlyASpinThatItKept) {
    // A tank whose axle names a wheel body that hangs from no joint: that wheel is never sensed.
    const Ref<SceneObject> tank = Spawn(R"({
      "TruckController": { "nearPhysicsShell": "Near", "farPhysicsShell": "Far", "tank": true,
                           "axles": [ { "wheelColliderLeft": "Loose", "wheelColliderRight": "Loose" } ] },
      "children": {
        "Near": { "RigidBody2D": {}, "BoxCollider2D": {} }, "Far": { "RigidBody2D": {}, "BoxCollider2D": {} },
        "Loose": { "position": [0, -2, 0], "RigidBody2D": {}, "CircleCollider2D": {} } } })");
    Step(5);
    // A bad number could show in two places, a logged message or the wheel's own angular velocity,
    // so both are checked.
    EXPECT_EQ(Logged("non-finite"), 0);
    EXPECT_TRUE(std::isfinite(tank->FindChild("Loose")->Find<RigidBody2D>()->AngularVelocity()));
}

TEST_F(TruckControllerTest, EveryTrucksTemplateStatesTheCentreOfMassThatItRacesWith) {
    // Some types have a centre of mass that creation stores and the tuning then reads back over the template's
    // own; a template that says otherwise is tuned in vain.
    const Ref<SceneObject> dealer = Resources::LoadTemplate("Dealer");
    ASSERT_TRUE(dealer && dealer->Find<Dealer>());
    // An empty list would let the loop below pass without checking a single truck.
    ASSERT_FALSE(dealer->Find<Dealer>()->Items().empty());
    // The item's name picks the template. The doubled braces are fmt's escape for single ones, so
    // the name Tank gives {"extends": "TankTruck"}.
    for (const DealerItem& item : dealer->Find<Dealer>()->Items()) {
        const Ref<TruckController> truck =
            Spawn(fmt::format(R"({{"extends": "{}Truck"}})", item.Name()))->Find<TruckController>();
        ASSERT_TRUE(truck) << item.Name();
        // Has to be read before the tuning, since ResetUpgrades may replace the template's value
        // with the stored one.
        const Vec2 authored = truck->CentreOfMassOffset();
        truck->SetBaseUpgradesFromPrefs(item.Name());
        truck->ResetUpgrades();
        EXPECT_FLOAT_EQ(truck->CentreOfMassOffset().x, authored.x) << item.Name();
        EXPECT_FLOAT_EQ(truck->CentreOfMassOffset().y, authored.y) << item.Name();
        // Removed at once, so that the trucks do not pile up in one world from item to item.
        truck->Owner().DestroyNow();
    }
}

TEST_F(TruckControllerTest, TuningStartsFromTheBaseEveryTimeTheWheelMassToo) {
    const Ref<TruckController> cart = Cart();
    // A stored key is the name given to SetBaseUpgradesFromPrefs, a dot and the value's name.
    WexelPlayerPrefs::SetFloat("Cart.TopSpeed", 1800.0f, true);
    // The order is essential: base, reset, then upgrades. An upgrade added before the reset would
    // be lost, and without the reset a second load would add to the first.
    const auto load = [&] {
        cart->SetBaseUpgradesFromPrefs("Cart");
        cart->ResetUpgrades();
        // ForwardSpeed hands out a reference to the working value, while the wheel mass goes
        // through a setter that also passes it to the wheel bodies.
        cart->ForwardSpeed() += 100.0f;
        cart->SetWheelMass(cart->WheelMass() + 0.1f);
    };
    load();
    load();
    // Two loads give 1800 + 100 and not 2000. The wheel mass likewise ends at its base of 0.05
    // plus 0.1, where piling up would make it 0.25.
    EXPECT_FLOAT_EQ(cart->ForwardSpeed(), 1900.0f);
    EXPECT_FLOAT_EQ(cart->WheelMass(), 0.15f) << "the wheel mass does not pile up on a reload";
    EXPECT_FLOAT_EQ(cart->Owner().FindChild("NearWheel")->Find<RigidBody2D>()->Mass(), 0.15f);

    // Remote tuning with nothing served saves the present base values as they are.
    TruckServices::SetRemoteFloats({});
    // What is saved is the base of 1800, not the working speed of 1900 with its upgrade.
    // MaxTorque, which the test has not stored, is written with its base of 200.
    cart->SetBaseUpgradesFromABTestData("Cart");
    EXPECT_FLOAT_EQ(WexelPlayerPrefs::GetFloat("Cart.TopSpeed", 0.0f, true), 1800.0f);
    EXPECT_FLOAT_EQ(WexelPlayerPrefs::GetFloat("Cart.MaxTorque", 0.0f, true), 200.0f);
    TruckServices::SetRemoteFloats(
        [](const std::string& key, float fallback) { return key == "Cart.MaxTorque" ? 250.0f : fallback; });
    // One key is served; for the others the fallback passed in comes back, which keeps their
    // present value. The new base is saved here and becomes the working torque through
    // ResetUpgrades.
    cart->SetBaseUpgradesFromABTestData("Cart");
    cart->ResetUpgrades();
    EXPECT_FLOAT_EQ(cart->MaxTorque(), 250.0f);
    EXPECT_FLOAT_EQ(WexelPlayerPrefs::GetFloat("Cart.MaxTorque", 0.0f, true), 250.0f);
}

} // namespace
} // namespace Axle
