/*
 * Places a following camera among real trucks and checks whom it follows, where it lands and how
 * its lens fits the screen. Trucks are registered as player or ghost, the tracking mode picks one
 * of them, and a step then moves the camera. Resetting a truck matters to the camera too: it turns
 * following on and makes the camera jump instead of swinging across the track. The tests therefore
 * register a truck before they reset it, and step before they read the camera.
 */
#include "Code/Game/Utilities/GameCamera.h"
#include "Code/Game/Utilities/TouchLook.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Time.h"
#include "Tests/Code/Game/Physics/RaceTruckFixture.h"

namespace Axle {
namespace {

class RaceCameraTest : public RaceTruckTest {
protected:
    /// A bare follower with the component's own defaults, on a camera.
    Ref<TouchLook> Follower() {
        const Ref<SceneObject> object = SceneObject::Create("Camera");
        object->Add<Camera>();
        return object->Add<TouchLook>();
    }

    static void Push(TruckController& truck, float speed) {
        for (const Ref<RigidBody2D>& body : truck.Owner().FindAllInChildren<RigidBody2D>()) {
            body->SetVelocity({speed, 0.0f});
        }
    }
};

TEST_F(RaceCameraTest, MatchesTheFieldOfViewToTheScreensShape) {
    struct Screen {
        int width;
        int height;
        float ratio;
    };
    // The ratio multiplies the angle itself: at 1920 by 1080, 70 degrees across become 70 * 0.5625
    // = 39.375. It is not simply height over width on the other screens: 768 / 1024 is 0.75, while
    // 0.7286 is expected.
    for (const Screen& screen : {Screen{1080, 720, 0.6607f}, {1024, 768, 0.7286f}, {1920, 1080, 0.5625f}}) {
        // The size is set before the follower is made, so the angle is worked out for this screen.
        Display::SetSize(screen.width, screen.height);
        const Ref<TouchLook> look = Follower();
        look->SetHorizontalFov(70.0f);
        EXPECT_NEAR(look->Owner().Find<Camera>()->FieldOfView(), 70.0f * screen.ratio, 1e-3f) << screen.width;
        EXPECT_NEAR(look->HorizontalFov(), 70.0f, 1e-3f);
    }
}

TEST_F(RaceCameraTest, FollowsTheTruckThatItsModeChooses) {
    Ground(-50.0f, 100.0f, [](float) { return 0.0f; });
    const Ref<TouchLook> look = Follower();
    Step();
    EXPECT_FALSE(look->Followed()) << "with no truck at all it waits";

    const Ref<TruckController> player = Micro({0.0f, 0.0f});
    look->RegisterTruck(*player, true);
    look->SetTrackingMode(TouchLook::TrackingMode::TrackOpponent);
    Step();
    EXPECT_EQ(look->Followed(), player) << "without a ghost, always the player";

    const Ref<TruckController> ghost = Micro({0.0f, 0.0f});
    // The second argument tells the player's truck from the ghost; false registers the ghost.
    look->RegisterTruck(*ghost, false);
    struct Case {
        TouchLook::TrackingMode mode;
        bool ghostAhead;
        bool playerDead;
        bool follow;
    };
    // The last column is true where the ghost is to be followed. With both trucks at the same x
    // the leader is the player.
    const Case k_cases[] = {
        {TouchLook::TrackingMode::TrackPlayer, true, false, false},
        {TouchLook::TrackingMode::TrackOpponent, false, false, true},
        {TouchLook::TrackingMode::TrackLeader, false, false, false},
        {TouchLook::TrackingMode::TrackLeader, true, false, true},
        {TouchLook::TrackingMode::TrackPlayerUnlessDead, true, true, true},
        {TouchLook::TrackingMode::TrackPlayerUnlessDead, true, false, false},
    };
    for (const Case& c : k_cases) {
        // The reset also revives a truck whose antenna was broken: the player dies in the fifth
        // case and must count as alive again in the sixth.
        player->ResetPosition({0.0f, player->SpawnHeight()}, false);
        ghost->ResetPosition({c.ghostAhead ? 5.0f : 0.0f, ghost->SpawnHeight()}, false);
        if (c.playerDead) {
            player->ForceAntennaBreak(0);
        }
        look->SetTrackingMode(c.mode);
        Step(2);
        EXPECT_EQ(look->Followed(), c.follow ? ghost : player) << static_cast<int>(c.mode) << " " << c.ghostAhead;
    }

    // With both dead it keeps whichever it had.
    look->SetTrackingMode(TouchLook::TrackingMode::TrackOpponent);
    // This step settles the camera on the ghost while both trucks live. Starting from the ghost
    // makes the check below meaningful, as a fallback to the player would show.
    Step();
    player->ForceAntennaBreak(0);
    ghost->ForceAntennaBreak(0);
    Step(2);
    look->SetTrackingMode(TouchLook::TrackingMode::TrackPlayerUnlessDead);
    Step();
    EXPECT_EQ(look->Followed(), ghost);
}

TEST_F(RaceCameraTest, TheSpringLandsOnTheTruckAfterAResetAndKeepsItsSwing) {
    Ground(-50.0f, 300.0f, [](float) { return 0.0f; });
    const Ref<SceneObject> camera = Resources::LoadTemplate("RaceCamera")->Instantiate();
    const Ref<TouchLook> look = camera->Find<TouchLook>();
    const Ref<TruckController> truck = Micro({0.0f, 0.0f});
    look->RegisterTruck(*truck, true);
    truck->ResetPosition({0.0f, truck->SpawnHeight()}, false);
    EXPECT_TRUE(look->TrackTarget()) << "a reset turns following on";
    Step(10);
    truck->SetRightInput(true);
    Step(100);
    EXPECT_GT(glm::length(look->SpringVelocity()), 1.0f) << "the spring swings after the truck";
    // Taken before the jump; being beyond 5 shows that the camera had really followed the truck
    // along the track.
    const float behind = camera->GetTransform().Position().x;

    truck->ResetPosition({150.0f, truck->SpawnHeight()}, false);
    // Read after the reset but before the step that places the camera, so the comparison shows
    // that this step leaves the velocity alone.
    const Vec3 swing = look->SpringVelocity();
    Step();
    // The camera's place is about 4.5 ahead of the truck, hence 154.5 for a truck at 150. A spring
    // left to swing there would still be far behind after one step.
    EXPECT_NEAR(camera->GetTransform().Position().x, 150.0f + 4.5f, 1.0f) << "on the truck at once";
    EXPECT_GT(behind, 5.0f);
    EXPECT_NEAR(look->SpringVelocity().x, swing.x, 1e-3f) << "the reset keeps the spring's velocity";
}

TEST_F(RaceCameraTest, SmoothingWaitsForItsBufferAndThePlacementForATruck) {
    // The locked offset has no sideways part, so the camera's x can be compared with the truck's
    // directly.
    const Ref<TouchLook> look = Spawn(R"({ "Camera": {}, "TouchLook": { "useSmoothing": true, "trackTarget": true,
                                            "lockCameraOffset": true, "cameraOffset": [0, 2, -10] } })")
                                    ->Find<TouchLook>();
    const Vec3 start = look->GetTransform().Position();
    Step(5);
    EXPECT_EQ(look->GetTransform().Position(), start) << "nothing to follow, nothing moves";

    // A truck arrives while time stands still: the camera is placed before any physics step fills the buffer.
    Ground(-50.0f, 50.0f, [](float) { return 0.0f; });
    const Ref<TruckController> truck = Micro({0.0f, 0.0f});
    look->RegisterTruck(*truck, true);
    // At a time scale of 0 frames go on but physics does not, which leaves the smoothing buffer
    // empty while a truck is already there to follow.
    Time::SetScale(0.0f);
    Step(2);
    EXPECT_NEAR(look->GetTransform().Position().x, truck->ArtShell()->GetTransform().Position().x, 0.01f);
    Time::SetScale(1.0f);
    Step(5);
    // The tolerance is wider than before, since the position now comes through the smoothing.
    EXPECT_NEAR(look->GetTransform().Position().x, truck->PlayerPosition(), 0.1f);
    EXPECT_TRUE(TakeExceptions().empty());
}

TEST_F(RaceCameraTest, FreeLookKeepsItsLimits) {
    const Ref<TouchLook> look = Follower();
    for (int i = 0; i < 100; ++i) {
        look->ZoomCamera(500.0f);
    }
    // A hundred pinches of 500 would push the distance far past the limit, so it has to end
    // exactly on 1.
    EXPECT_FLOAT_EQ(look->FocusDistance(), 1.0f) << "a pinch never brings the focus nearer than 1";
}

TEST_F(RaceCameraTest, TheHolderSwitchesTheRaceCameraOffAndOn) {
    const Ref<SceneObject> camera = Resources::LoadTemplate("RaceCamera")->Instantiate();
    GameCamera& holder = *camera->Find<GameCamera>();
    holder.DisableCamera();
    EXPECT_FALSE(holder.Camera()->IsEnabled());
    holder.EnableCamera();
    EXPECT_TRUE(holder.Camera()->IsEnabled());
}

} // namespace
} // namespace Axle
