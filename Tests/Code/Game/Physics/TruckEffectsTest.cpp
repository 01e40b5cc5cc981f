/*
 * Each test spawns a small scene from JSON, steps the world frame by frame and reads back what a
 * component did to it: which child objects are active, how far a flame is stretched, or what
 * reached the blend shapes and the material. The first step comes before speeds or turns are
 * applied, so that the components have started by then. Turning parts are driven through the
 * angular velocity of a kinematic body or by setting a rotation directly, and the expected values
 * follow from the turn in one 0.02 s frame.
 */
#include "Code/Game/Physics/ExhaustFlameController.h"
#include "Code/Game/Physics/TankTrackController.h"
#include "Code/Game/Physics/WheelHubController.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/Renderer.h"
#include "Tests/Support/WorldTest.h"

#include <fmt/format.h>

#include <cmath>

namespace Axle {
namespace {

using Slot = ExhaustFlameController::Slot;

class TruckEffectsTest : public WorldTest {
protected:
    // The doubled braces are fmt's escape for single ones; the lone pair after fSize takes the
    // size. The sparks slot borrows the small flame's template, so the tests tell the two apart by
    // slot and not by look.
    Ref<ExhaustFlameController> Flame(float size) {
        const Ref<SceneObject> exhaust = Spawn(fmt::format(
            R"({{"ExhaustFlameController": {{"oExhaustSmall": "@ExhaustFlameSmall", "oExhaustMedium": "@ExhaustFlameMedium",
                 "oExhaustLarge": "@ExhaustFlameLarge", "oExhaustSparks": "@ExhaustFlameSmall",
                 "oExhaustBurstEffect": "@ExhaustBurst", "continuous": true, "fSize": {}}}}})",
            size));
        return exhaust->Find<ExhaustFlameController>();
    }

    // Collects slots in ascending order, so a result can be compared directly with an expected
    // list. A slot without an instance counts as hidden.
    static std::vector<Slot> Shown(const ExhaustFlameController& flame) {
        std::vector<Slot> shown;
        for (int slot = 0; slot < ExhaustFlameController::k_slots; ++slot) {
            const Ref<SceneObject>& instance = flame.Instance(static_cast<Slot>(slot));
            if (instance && instance->IsActiveSelf()) {
                shown.push_back(static_cast<Slot>(slot));
            }
        }
        return shown;
    }
};

// The sizes probe the edges of the bands: 3.0 still belongs to Large, while 3.1 is past the last
// band and shows nothing. Within Large the stretch grows by 0.1 for each unit of size: 0.8 + 0.1 x
// 2.2 = 1.02 and 0.8 + 0.1 x 3.0 = 1.1.
TEST_F(TruckEffectsTest, TheFlameSizePicksTheBandAndTheFlameShowsAFrameAfterItsBurst) {
    struct Case {
        float size;
        std::vector<Slot> shown;
        float stretch;
    };
    const std::vector<Case> cases{{0.5f, {Slot::Small}, 1.4f},
                                  {1.0f, {Slot::Medium}, 0.95f},
                                  {2.2f, {Slot::Large}, 1.02f},
                                  {3.0f, {Slot::Large}, 1.1f},
                                  {3.1f, {}, 0.0f}};
    for (const Case& c : cases) {
        const Ref<ExhaustFlameController> flame = Flame(c.size);
        // This frame belongs to the burst alone, so the flame must still be hidden after it and
        // appear in the next.
        Step();
        EXPECT_TRUE(Shown(*flame).empty()) << "the burst comes first, at " << c.size;
        Step();
        EXPECT_EQ(Shown(*flame), c.shown) << c.size;
        // The 3.1 case expects no slot, so there is no shown[0] whose stretch could be measured.
        if (!c.shown.empty()) {
            EXPECT_NEAR(flame->Instance(c.shown[0])->GetTransform().LocalScale().z, c.stretch, 1e-4f);
        }
        flame->Owner().Destroy();
    }
}

TEST_F(TruckEffectsTest, WhenTheNoiseStopsTheEmissionEveryFlameHidesAndTheNextStartsWithABurst) {
    const Ref<ExhaustFlameController> flame = Flame(1.5f);
    flame->SetContinuous(false);
    int lit = 0;
    int dark = 0;
    bool burstBeforeEveryLighting = true;
    bool wasLit = false;
    for (int i = 0; i < 300; ++i) {
        // Read before the step, because the step itself may clear the flag.
        const bool firstBefore = flame->IsFirstEmit();
        Step();
        const bool isLit = !Shown(*flame).empty();
        lit += isLit;
        dark += !isLit;
        // Going from dark to lit while the flag was still set would mean that the flame appeared
        // in the very frame that owed the burst.
        if (isLit && !wasLit && firstBefore) {
            burstBeforeEveryLighting = false;
        }
        wasLit = isLit;
    }
    // Both counts have to be above zero, or the burst check could pass without a single change
    // from dark to lit.
    EXPECT_GT(lit, 0);
    EXPECT_GT(dark, 0) << "the flame flickers by noise";
    EXPECT_TRUE(burstBeforeEveryLighting);

    // Size 2.5 lies between two sizes that pick Large in the test above, yet with sparks on the
    // Sparks slot shows in its place. The stretch follows the same line: 0.8 + 0.1 x 2.5 = 1.05.
    flame->SetUseSparks(true);
    flame->SetSize(2.5f);
    Step(2);
    EXPECT_EQ(Shown(*flame), std::vector<Slot>{Slot::Sparks});
    EXPECT_NEAR(flame->Instance(Slot::Sparks)->GetTransform().LocalScale().z, 1.05f, 1e-4f);
}

// With no templates named there is nothing to instantiate, so the component logs once and disables
// itself, though Find still returns it.
TEST_F(TruckEffectsTest, AFlameWithNothingToShowSwitchesItselfOff) {
    const Ref<SceneObject> exhaust = Spawn(R"({"ExhaustFlameController": {}})");
    Step();
    EXPECT_FALSE(exhaust->Find<ExhaustFlameController>()->IsEnabled());
    EXPECT_EQ(Logged("No exhaust flame objects created for "), 1);
}

TEST_F(TruckEffectsTest, ATrackScrollsWithItsWheelButNeverMoreThanHalfACycleAFrame) {
    const Ref<SceneObject> track =
        Spawn(R"({"SkinnedMeshRenderer": {"materials": ["TruckMetal"]}, "TankTrackController": {
        "wheel1": "W1", "wheel2": "W2", "wheel3": "W3", "wheel4": "W4", "wheel5": "W5", "wheelRigidbody": "Drive"},
        "children": {"W1": {}, "W2": {}, "W3": {}, "W4": {}, "W5": {}, "Drive": {"RigidBody2D": {"bodyType": "Kinematic"}}}})");
    const Ref<TankTrackController> controller = track->Find<TankTrackController>();
    // The test reads only the weights of the two blend shapes, so one triangle with shapes that
    // move no vertex is enough.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetIndices({0, 1, 2});
    for (const char* name : {"Forward", "Back"}) {
        mesh->AddBlendShape({name, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}});
    }
    track->Find<SkinnedMeshRenderer>()->SetMesh(mesh);
    Step();
    const Ref<RigidBody2D> drive = track->FindChild("Drive")->Find<RigidBody2D>();
    drive->SetAngularVelocity(-250.0f); // 0.03 x 250 x 0.02 = 0.15 of a cycle a frame
    Step();
    EXPECT_NEAR(controller->Scroll(), 0.15f, 1e-3f);
    // A shape's weight runs over half a cycle: 0.15 of 0.5 is 30 percent, all of it on shape 0.
    EXPECT_NEAR(controller->Renderer()->BlendShapeWeight(0), 30.0f, 0.2f);
    EXPECT_NEAR(controller->Renderer()->BlendShapeWeight(1), 0.0f, 1e-4f);
    // Uncapped this would be 0.03 x 100000 x 0.02 = 60 cycles. Capped at half a cycle, the scroll
    // goes from 0.15 to 0.65, which is 0.15 into the second half and so gives shape 1 the weight
    // of 30.
    drive->SetAngularVelocity(-100000.0f);
    Step();
    EXPECT_NEAR(controller->Scroll(), 0.65f, 1e-3f);
    EXPECT_NEAR(controller->Renderer()->BlendShapeWeight(1), 30.0f, 0.2f);

    // The wheel started at height 0, so lifting it by 0.2 must reach the material as 0.2. A
    // missing property reads as 0 and fails the check.
    track->FindChild("W3")->GetTransform().SetLocalPosition({0, 0.2f, 0});
    Step();
    EXPECT_NEAR(controller->Renderer()->OwnMaterial()->GetFloat("_Suspension3").value_or(0.0f), 0.2f, 1e-5f);
}

// The blur follows the size of the step and not its direction: 583.33 x 0.03 x 0.02 = 0.35 of a
// link gives one half either way round. 0.15 of a link gives none, and 0.6 is past half a link and
// gives the full blur.
TEST_F(TruckEffectsTest, ATrackBlursItsLinksAsTheyNearHalfALinkAFrame) {
    const Ref<SceneObject> track =
        Spawn(R"({"SkinnedMeshRenderer": {"materials": ["TankTrack"]}, "TankTrackController": {
        "wheel1": "W1", "wheel2": "W2", "wheel3": "W3", "wheel4": "W4", "wheel5": "W5", "wheelRigidbody": "Drive"},
        "children": {"W1": {}, "W2": {}, "W3": {}, "W4": {}, "W5": {}, "Drive": {"RigidBody2D": {"bodyType": "Kinematic"}}}})");
    const Ref<TankTrackController> controller = track->Find<TankTrackController>();
    Step();
    const Ref<RigidBody2D> drive = track->FindChild("Drive")->Find<RigidBody2D>();
    const Material& material = *controller->Renderer()->OwnMaterial();
    // Degrees a second of the drive wheel, and links a frame at 0.03 a degree over a 0.02 s frame.
    const struct {
        float degreesPerSecond;
        float blur;
    } cases[]{{-250.0f, 0.0f}, {-583.33f, 0.5f}, {583.33f, 0.5f}, {-1000.0f, 1.0f}, {-100000.0f, 1.0f}};
    for (const auto& [speed, blur] : cases) {
        drive->SetAngularVelocity(speed);
        Step();
        // No expected blur is negative, so the fallback of -1 makes a missing property fail.
        EXPECT_NEAR(material.GetFloat("_TrackBlur").value_or(-1.0f), blur, 1e-3f) << speed;
        EXPECT_FLOAT_EQ(material.GetFloat("_TrackScroll").value_or(-1.0f), controller->Scroll()) << speed;
    }
}

TEST_F(TruckEffectsTest, ARoadWheelTurnsWithTheDriveWheelAndBlursWhenItsSpokesTurnTooFarAFrame) {
    // The paths are relative to the road wheel: the drive wheel is its sibling, the two looks are
    // its children. The blurred one starts inactive.
    const Ref<SceneObject> wheel = Spawn(R"({"children": {"Drive": {"RigidBody2D": {"bodyType": "Kinematic"}},
        "Road": {"TankRoadWheel": {"driveWheel": "../Drive", "ratio": 1.8, "plain": "./Plain", "blurred": "./Blurred",
                 "blurStep": 24}, "children": {"Plain": {}, "Blurred": {"active": false}}}}})");
    const Ref<SceneObject> road = wheel->FindChild("Road");
    const Ref<TankRoadWheel> spinner = road->Find<TankRoadWheel>();
    const Ref<RigidBody2D> drive = wheel->FindChild("Drive")->Find<RigidBody2D>();
    Step();
    drive->SetAngularVelocity(-500.0f); // 1.8 x 500 x 0.02 = 18 degrees a frame
    // Two frames of 18 degrees make 36, and 18 stays under the blurStep of 24, so the plain wheel
    // still shows.
    Step(2);
    EXPECT_NEAR(spinner->Angle(), -36.0f, 0.5f);
    // The Euler angle may come back as 324 instead of -36; the remainder takes out whole turns, so
    // both give 0.
    EXPECT_NEAR(std::remainder(road->GetTransform().LocalEuler().z + 36.0f, 360.0f), 0.0f, 0.5f) << "turned with it";
    EXPECT_TRUE(road->FindChild("Plain")->IsActiveSelf());
    EXPECT_FALSE(road->FindChild("Blurred")->IsActiveSelf());
    // Now the wheel turns 1.8 x 1000 x 0.02 = 36 degrees a frame, more than the 24 allowed.
    drive->SetAngularVelocity(-1000.0f);
    Step();
    EXPECT_TRUE(spinner->Blurred());
    EXPECT_FALSE(road->FindChild("Plain")->IsActiveSelf());
    EXPECT_TRUE(road->FindChild("Blurred")->IsActiveSelf());
    drive->SetAngularVelocity(0.0f);
    Step();
    EXPECT_TRUE(road->FindChild("Plain")->IsActiveSelf()) << "standing, its spokes show again";
}

// The two hubs are turned opposite ways about the y axis, so that one shows the camera its face
// and the other its back. A hub seen from behind shows neither of its two looks.
TEST_F(TruckEffectsTest, AHubSwapsToItsBlurAndHidesWhenSeenFromBehind) {
    Spawn(R"({"tag": "MainCamera", "position": [0, 0, -10], "Camera": {}})");
    const Ref<SceneObject> near = Spawn(R"({"extends": "_WheelHub", "rotation": [0, 90, 0],
                                            "WheelHubController": {"blurOn": true}})");
    const Ref<SceneObject> far = Spawn(R"({"extends": "_WheelHub", "rotation": [0, -90, 0]})");
    Step();
    const Ref<WheelHubController> nearHub = near->Find<WheelHubController>();
    EXPECT_TRUE(nearHub->BlurredHub()->IsActiveSelf());
    EXPECT_FALSE(nearHub->MainHub()->IsActiveSelf());
    // The swap happens inside the call; no step is needed before the next check.
    nearHub->SetBlurState(false);
    EXPECT_TRUE(nearHub->MainHub()->IsActiveSelf());
    const Ref<WheelHubController> farHub = far->Find<WheelHubController>();
    EXPECT_FALSE(farHub->MainHub()->IsActiveSelf()) << "its face points away from the camera";
    EXPECT_FALSE(farHub->BlurredHub()->IsActiveSelf());
}

// Starting and clearing the blur have different limits, so a wheel near blurStep does not flicker
// between its looks. With a blurStep of 20, a turn of 30 starts the blur, 17 keeps it although it
// is below 20, and 14 ends it.
TEST_F(TruckEffectsTest, AHubBlursOnceItTurnsTooFarAFrameAndClearsOnlyWellBelowThat) {
    Spawn(R"({"tag": "MainCamera", "position": [0, 0, -10], "Camera": {}})");
    const Ref<SceneObject> wheel = Spawn(R"({"children": {"Hub": {"extends": "_WheelHub", "rotation": [0, 90, 0],
                                             "WheelHubController": {"blurStep": 20}}}})");
    const Ref<WheelHubController> hub = wheel->FindChild("Hub")->Find<WheelHubController>();
    float angle = 0.0f;
    // Degrees the wheel turns each frame, and whether the smeared hub shows after it.
    const std::vector<std::pair<float, bool>> frames{
        {12.0f, false}, {30.0f, true}, {17.0f, true}, {14.0f, false}, {0.0f, false}};
    Step();
    for (const auto& [turn, blurred] : frames) {
        // The angle adds up, because the hub goes by the change since the last frame: the wheel
        // stands at -12, -42, -59, -73 and again -73 degrees, and the repeat is the turn of 0.
        angle -= turn;
        wheel->GetTransform().SetLocalEuler({0.0f, 0.0f, angle});
        Step();
        EXPECT_EQ(hub->BlurredHub()->IsActiveSelf(), blurred) << turn;
        EXPECT_EQ(hub->MainHub()->IsActiveSelf(), !blurred) << turn;
    }
}

} // namespace
} // namespace Axle
