/*
 * Checks what a truck keeps and what it drops when it dies and when ResetPosition puts it back.
 * Deaths come from ForceAntennaBreak, from the B key of a development build or from a ravine, and
 * the tests then look at pedals, distance, antenna links, wheels and drawn parts. Where the
 * player's death matters, race.player names the truck that counts and FakeRace records the calls
 * of the end-of-run sequence in order. Step counts and Advance, which takes seconds, place a reset
 * at a chosen point of such a sequence.
 */
#include "Code/Game/Physics/AntennaSection.h"
#include "Code/Game/Physics/TruckController.h"
#include "Code/Game/Physics/UnderCarriageController.h"
#include "Engine/Base/Settings.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Register.h"
#include "Tests/Code/Game/Physics/FakeRace.h"
#include "Tests/Code/Game/Physics/TruckControllerFixture.h"

namespace Axle {

/// Moves a truck from inside a frame's updates, as the race's restart does.
class MidFrameReset : public Component {
public:
    Ref<TruckController> truck;
    Vec2 to{0.0f};

    int Order() const override { return -1; }

protected:
    void OnUpdate() override {
        // The reference is cleared after one move. Otherwise the truck would be put back every
        // frame, and the steps that follow could not show whether the antenna holds by itself.
        if (truck) {
            truck->ResetPosition(to, false);
            truck = {};
        }
    }
};
AXLE_REGISTER(MidFrameReset, Component);

namespace {

TEST_F(TruckControllerTest, AResetRevivesTheTruckStillAndFull) {
    Ground(-50.0f, 50.0f, [](float) { return 0.0f; });
    const Ref<TruckController> cart = Cart();
    // Both pedals go down and the cart runs for 0.6 s, so that the reset has something to clear.
    cart->SetRightInput(true);
    cart->SetLeftInput(true);
    Step(30);
    cart->ResetPosition({-5.0f, 3.0f}, true);
    EXPECT_TRUE(cart->RigidBodyNear()->IsKinematic()) << "a replayed truck stays kinematic";
    // The bodies are still kinematic from the reset before, so this one has to make them dynamic
    // again.
    cart->ResetPosition({-5.0f, 3.0f}, false);
    EXPECT_FALSE(cart->RigidBodyNear()->IsKinematic());
    EXPECT_FALSE(cart->IsDead());
    EXPECT_FALSE(cart->LeftInput() || cart->RightInput() || cart->UsedBrake());
    // The truck stands at x = -5, yet its distance is zero and not negative.
    EXPECT_FLOAT_EQ(cart->CourseDistance(), 0.0f);
    EXPECT_FLOAT_EQ(cart->RigidBodyNear()->Position().y, 3.0f);
    EXPECT_FLOAT_EQ(cart->RigidBodyFar()->Position().x, -5.0f);
    // Before the start line the wheels sit on the flat ground at zero; past it they hang from their anchors.
    EXPECT_FLOAT_EQ(cart->Owner().FindChild("NearWheel")->Find<RigidBody2D>()->Position().y, 0.4f);
    // The rigid wheel hangs from its anchor even before the line: shell height 3 plus anchor -0.4
    // gives 2.6. The sprung wheel beside it rests one radius, 0.4, above the ground.
    EXPECT_FLOAT_EQ(cart->Owner().FindChild("NearRigid")->Find<RigidBody2D>()->Position().y, 2.6f);
    cart->ResetPosition({10.0f, 3.0f}, false);
    EXPECT_FLOAT_EQ(cart->Owner().FindChild("FarWheel")->Find<RigidBody2D>()->Position().y, 2.6f);
}

TEST_F(TruckControllerTest, MovesEveryColliderToTheOtherLaneOnce) {
    const Ref<TruckController> cart = Cart();
    const auto layer = [&](std::string_view child) { return Layers::Name(cart->Owner().FindChild(child)->Layer()); };
    // Only the owner's half of a layer name changes: "Player Far" becomes "Opponent Far", so near
    // and far stay apart.
    cart->SetCollisionLayers(PlayerType::Opponent);
    EXPECT_EQ(layer("Near"), "Opponent Near");
    EXPECT_EQ(layer("FarRigid"), "Opponent Far");
    EXPECT_EQ(layer("Scenery"), "Scenery") << "a layer naming neither side stays";
    // A second call for the same side must leave the layers as they are, and the call after it
    // must find its way back from the changed names.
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
    // The reset falls inside these 60 steps. The 1.2 s they last give links left behind at the old
    // place time to show, as a wrong position or as a death.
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
    // At 4 units per second, 30 steps take the truck back by up to 2.4 units, while the distance
    // keeps its peak.
    for (Ref<RigidBody2D> body : truck->Owner().FindAllInChildren<RigidBody2D>()) {
        body->SetVelocity({-4.0f, 0.0f});
    }
    Step(30);
    EXPECT_FLOAT_EQ(truck->CourseDistance(), start) << "rolling back keeps it";
    Settings::Set("device.development", "true"); // the test keys of a development build
    FeedInput(InputEvents::KeyChange{Key::B, true});
    Step(2);
    FeedInput(InputEvents::KeyChange{Key::B, false});
    ASSERT_TRUE(truck->IsDead()) << "B kills";
    // Pushed forwards at 6, the wreck can slide up to 3.6 units in 0.6 s, enough to pass the old
    // mark if a dead truck still counted.
    for (Ref<RigidBody2D> body : truck->Owner().FindAllInChildren<RigidBody2D>()) {
        body->SetVelocity({6.0f, 0.0f});
    }
    Step(30);
    EXPECT_FLOAT_EQ(truck->CourseDistance(), start) << "a wreck sliding on adds nothing";
}

TEST_F(TruckControllerTest, OnlyADevelopmentBuildListensToTheTestKeys) {
    Ground(-50.0f, 100.0f, [](float) { return 0.0f; });
    FakeRace race;
    const Ref<TruckController> truck = Micro();
    race.player = truck.Get();
    Step(30);
    // The key is down for exactly one step; its release is fed afterwards and waits for the next
    // one.
    const auto tap = [&](Key key) {
        FeedInput(InputEvents::KeyChange{key, true});
        Step();
        FeedInput(InputEvents::KeyChange{key, false});
    };
    truck->SetRightInput(true);
    tap(Key::F);
    EXPECT_TRUE(truck->RightInput()) << "a player's F resets nothing";
    const float fuel = truck->CurrentFuel();
    // The strict less-than needs both halves to hold: the running race burns fuel during the tap,
    // and Space puts none back.
    tap(Key::Space);
    EXPECT_LT(truck->CurrentFuel(), fuel) << "a player's Space, which presses buttons, fills no tank";
    tap(Key::B);
    EXPECT_FALSE(truck->IsDead());

    // The same three keys follow with the setting on. B comes last because it ends the run.
    Settings::Set("device.development", "true");
    tap(Key::F);
    EXPECT_FALSE(truck->RightInput()) << "reset, pedals and all";
    Step(30);
    tap(Key::Space);
    EXPECT_NEAR(truck->FuelLevel(), 1.0f, 0.01f);
    tap(Key::B);
    EXPECT_TRUE(truck->IsDead());
}

TEST_F(TruckControllerTest, AForcedAntennaBreakFiresOnTimeUnlessTheTruckIsInARavine) {
    Ground(-50.0f, 50.0f, [](float) { return 0.0f; });
    const Ref<TruckController> truck = Micro();
    Step(10);
    // Invincibility is switched on first, so that the call with -1 has something to clear.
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
    // The break kills at once, but the remaining links follow a step later, so checking all of
    // them needs one more step.
    Step();
    EXPECT_TRUE(
        std::ranges::all_of(truck->AntennaSections(), [](const Ref<AntennaSection>& s) { return s->IsBroken(); }));

    // A ravine under the truck when the break comes due cancels it.
    truck->ResetPosition({-5.0f, truck->SpawnHeight()}, false);
    // The reset before this must also have mended the links, or the last check would find those
    // broken in the first half.
    Step(5);
    const Ref<SceneObject> ravine = SceneObject::Create("Ravine");
    ravine->SetTag(std::string(GroundDetector::k_ravineTag));
    ravine->GetTransform().SetPosition({-5.0f, 1.0f, 0.0f});
    const Ref<BoxCollider2D> area = ravine->Add<BoxCollider2D>();
    // Centred on (-5, 1), the area spans x from -10 to 0 and y from -4 to 6, which takes in the
    // truck. As a trigger it senses the overlap without pushing the truck away.
    area->SetSize({10.0f, 10.0f});
    area->SetTrigger(true);
    // These steps let the overlap be noticed before the break is armed. Armed first, the break
    // could come due before the ravine is known.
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
    Settings::Set("device.development", "true"); // the test keys of a development build
    FeedInput(InputEvents::KeyChange{Key::B, true});
    Step();
    FeedInput(InputEvents::KeyChange{Key::B, false});
    ASSERT_TRUE(truck->IsDead());
    // The reset lands between the mascot's snap and the step that would break the other links,
    // with no Step in between. A break still pending would strike the restarted truck during the
    // 30 steps that follow.
    truck->ResetPosition({0.0f, truck->SpawnHeight()}, false);
    Step(30);
    EXPECT_FALSE(truck->IsDead()) << "the break due for the old run is not the new truck's";
    EXPECT_TRUE(
        std::ranges::none_of(truck->AntennaSections(), [](const Ref<AntennaSection>& s) { return s->IsBroken(); }));
}

TEST_F(TruckControllerTest, AnExplodedWreckDrawsNoUnderCarriageOrTracksUntilTheRestart) {
    Ground(-50.0f, 50.0f, [](float) { return 0.0f; });
    // Two trucks are needed because the parts are spread over both: the Micro has the
    // under-carriage, the tank its two tracks. They stand 20 units apart.
    const Ref<TruckController> micro = Micro({-20.0f, 0.0f});
    const Ref<TruckController> tank = Shipped("TankTruck", {0.0f, 0.0f});
    const Ref<MeshRenderer> underCarriage =
        micro->Owner().FindAllInChildren<UnderCarriageController>().at(0)->Renderer();
    ASSERT_TRUE(underCarriage);
    ASSERT_EQ(tank->TankTracks().size(), 2u);
    const auto drawn = [&] {
        return std::vector<bool>{underCarriage->IsEnabled(), tank->TankTracks()[0]->IsEnabled(),
                                 tank->TankTracks()[1]->IsEnabled()};
    };
    Step(10);
    EXPECT_EQ(drawn(), std::vector<bool>(3, true));
    Settings::Set("device.development", "true"); // the test keys of a development build
    // No race names a player here, and one press of B kills both trucks.
    FeedInput(InputEvents::KeyChange{Key::B, true});
    Step();
    FeedInput(InputEvents::KeyChange{Key::B, false});
    ASSERT_TRUE(micro->IsDead() && tank->IsDead());
    EXPECT_EQ(drawn(), std::vector<bool>(3, false)) << "the wheels are gone, so is what hung between them";
    // No step follows these resets, so ResetPosition itself has to turn the drawing back on.
    micro->ResetPosition({-20.0f, micro->SpawnHeight()}, false);
    tank->ResetPosition({0.0f, tank->SpawnHeight()}, false);
    EXPECT_EQ(drawn(), std::vector<bool>(3, true));
}

TEST_F(TruckControllerTest, ARestartWhileTheWreckPlaysOutEndsTheDeathWithoutAResult) {
    Ground(-50.0f, 50.0f, [](float) { return 0.0f; });
    FakeRace race;
    const Ref<TruckController> truck = Micro();
    race.player = truck.Get();
    // The pause menu's restart or quit resets the truck; the sequence ends at its next step, with the HUD back.
    const struct {
        double resetAfter;
        std::vector<std::string> calls;
    } k_restarts[]{{0.5, {"hide hud", "stop recorder", "show hud"}},
                   {0.9, {"hide hud", "stop recorder", "finish", "show hud"}}};
    // The two times lie on either side of 0.75 s, when "finish" is called. At 0.5 s the run is not
    // yet finished; at 0.9 s it is, but the end of the run has not been announced, so neither list
    // holds that call.
    for (const auto& restart : k_restarts) {
        truck->ResetPosition({-5.0f, truck->SpawnHeight()}, false);
        Step(10);
        // Cleared after the reset and the settling, so that nothing from the round before enters
        // the list.
        race.calls.clear();
        truck->ForceAntennaBreak(0);
        Step();
        ASSERT_TRUE(truck->IsDead());
        Advance(restart.resetAfter);
        truck->ResetPosition({-5.0f, truck->SpawnHeight()}, false);
        // This outlasts the rest of the sequence, so a call that came late in spite of the reset
        // would be in the list by now.
        Advance(1.5);
        EXPECT_EQ(race.calls, restart.calls) << restart.resetAfter;
        EXPECT_FALSE(truck->IsPlayingDeath());
    }
}

TEST_F(TruckControllerTest, ThePlayersDeathHandsOverToTheEndOfTheRun) {
    Ground(-50.0f, 50.0f, [](float) { return 0.0f; });
    FakeRace race;
    const Ref<TruckController> truck = Micro();
    race.player = truck.Get();
    Step(10);
    EXPECT_TRUE(truck->IsPlayer());
    // A delay of 0 breaks at the very next step, which makes that step the start of the 0.75 s.
    truck->ForceAntennaBreak(0);
    Step();
    ASSERT_TRUE(truck->IsDead());
    EXPECT_EQ(truck->CauseOfDeath(), Player::CauseOfDeath::Mascot);
    EXPECT_THAT(race.calls, testing::ElementsAre("hide hud", "stop recorder"));
    Advance(0.7);
    EXPECT_EQ(race.calls.size(), 2u) << "the mascot's fall is watched for 0.75 s";
    Advance(0.1);
    EXPECT_EQ(race.calls.back(), "finish");
    // The checks at 0.7 s and 0.8 s close in on the finish from both sides. By 1.1 s the rest has
    // followed, with the HUD back last.
    Advance(0.3);
    EXPECT_THAT(race.calls, testing::ElementsAre("hide hud", "stop recorder", "finish", "end of run 1", "show hud"));

    // A truck that is not the player's dies without a word.
    const Ref<TruckController> ghost = Micro({-20.0f, 0.0f});
    Step(5);
    ghost->ForceAntennaBreak(0);
    // Sixty steps are 1.2 s, longer than the player's sequence took, so calls made for the ghost
    // would have joined the player's five.
    Step(60);
    EXPECT_TRUE(ghost->IsDead());
    EXPECT_EQ(ghost->CauseOfDeath(), Player::CauseOfDeath::None);
    EXPECT_EQ(race.calls.size(), 5u);
}

} // namespace
} // namespace Axle
