/*
 * Drives the Micro by autopilot through the countryside level in one run, saving a picture near
 * thirteen set pieces and counting its colours. Stops are looked up by section or prop kind and
 * sorted by x, because the truck meets them in that order. Between stops the world steps with
 * drawing off while a lambda keeps the camera on the truck. At a stop, drawing goes on, a capture
 * is requested, stepped to its end and read back, and drawing goes off again. A crash ends the
 * test under the name of the stop being approached.
 */
#include "Code/Game/Level/Autopilot.h"
#include "Code/Game/Physics/TruckController.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Context.h"
#include "Engine/Render/ScreenCapture.h"
#include "Engine/Scene/Application.h"
#include "Tests/Code/Game/Level/LevelFixture.h"
#include "Tests/Support/Offscreen.h"

#include <set>

namespace Axle {
namespace {

/// Pictures of the countryside stage's set pieces as the Micro meets them, left in the temporary folder to be looked
/// at. Each must be a full scene of many colours.
class SetPiecePictureTest : public LevelTest {
protected:
    static constexpr int k_width = 1280;
    static constexpr int k_height = 720;

    // A machine that cannot draw offscreen skips the test with the reason given; a skip in SetUp
    // also keeps the test body from running.
    void SetUp() override {
        if (const std::optional<std::string> problem = DrawOffscreenAt(k_width, k_height)) {
            GTEST_SKIP() << *problem;
        }
    }

    static Path Folder() { return PictureFolder("axlebreak-set-pieces"); }
};

TEST_F(SetPiecePictureTest, EachSetPieceOfTheCountrysideLooksLikeAScene) {
    if (!Resources::LoadTemplate("MicroTruck")) {
        GTEST_SKIP() << "the Micro is not in the content";
    }
    m_player->LoadTruck("Micro", 0);
    auto* micro = dynamic_cast<TruckController*>(m_player->GetTruck()->TruckController());
    ASSERT_NE(micro, nullptr);
    const Ref<Level> level = MakeLevel(R"({ "extends": "CountrysideLevel" })");
    const Ref<Camera> camera =
        Spawn(R"({ "tag": "MainCamera", "Camera": { "fieldOfView": 40, "farPlane": 600 } })")->Find<Camera>();
    const Ref<Autopilot> autopilot = level->Owner().Add<Autopilot>();
    autopilot->SetVehicle(micro);
    m_player->GetTruck()->RestPosition();
    Step();
    level->StartRace();
    Display::SetDrawing(false);
    // The camera rides 2 m ahead of the truck, 4 m above it and at depth -26, and looks at a point
    // 6 m ahead of it, so what comes next fills the view. It has to be called again whenever the
    // truck has moved.
    const auto follow = [&] {
        const Vec2 at = micro->NearPosition();
        camera->GetTransform().SetPosition({at.x + 2.0f, at.y + 4.0f, -26.0f});
        camera->GetTransform().LookAt({at.x + 6.0f, at.y + 1.0f, 0.0f});
    };
    // Each stop is a few metres before its piece, found on the track, so that the piece stands in the picture.
    using Type = LevelSectionType;
    using Bridge = LevelSection::BridgeType;
    using Prop = LevelSection::Prop::PropType;
    // Gives the start x of the first section that matches. The bridge is compared when one is
    // asked for, the loop type just for loops, where the default is the enum's zero value. A kind
    // not found records a failure and gives 0, so the other lookups still run and report theirs.
    const auto section = [&](Type type, std::optional<Bridge> bridge = {}, LevelSection::LoopType loop = {}) {
        for (const LevelSection& piece : level->Sections()) {
            if (piece.m_type == type && (!bridge || piece.m_bridgeType == *bridge) &&
                (type != Type::Loop || piece.m_loopType == loop)) {
                return piece.m_startPos.x;
            }
        }
        ADD_FAILURE() << "no section of kind " << static_cast<int>(type);
        return 0.0f;
    };
    // A prop's position counts from the start of its section: one at 12 in a section that starts
    // at 300 gives 312.
    const auto prop = [&](Prop type) {
        for (const LevelSection& piece : level->Sections()) {
            for (const LevelSection::Prop& placement : piece.m_props) {
                if (placement.m_type == type) {
                    return piece.m_startPos.x + placement.m_position.x;
                }
            }
        }
        ADD_FAILURE() << "no prop of type " << static_cast<int>(type);
        return 0.0f;
    };
    struct Stop {
        const char* name;
        float x;
    };
    // Loop and Cars add to the section's start instead of subtracting, so their pictures are taken
    // 4 m and 2 m into the section.
    std::vector<Stop> stops{{"Booster", section(Type::Booster) - 6.0f},
                            {"Loop", section(Type::Loop) + 4.0f},
                            {"Trailer", prop(Prop::Trailer) - 8.0f},
                            {"RopeBridge", section(Type::Ravine, Bridge::Taut) - 5.0f},
                            {"Mine", prop(Prop::PlatformC) - 8.0f},
                            {"Crumble", section(Type::Ravine, Bridge::Crumble) - 5.0f},
                            {"Drawbridge", section(Type::Drawbridge) - 5.0f},
                            {"Fan", prop(Prop::Fan) - 10.0f},
                            {"Cars", section(Type::CarCrushing) + 2.0f},
                            {"Barrels", prop(Prop::ExplosiveShockwave) - 16.0f},
                            {"SplitLoop", section(Type::Loop, {}, LevelSection::LoopType::Split) - 4.0f},
                            {"Platform", section(Type::Ravine, Bridge::Platform) - 5.0f},
                            {"Boulder", prop(Prop::Boulder) - 8.0f}};
    // The loop below needs rising x: a stop already behind the truck would count as reached at
    // once and show the wrong place.
    std::ranges::sort(stops, {}, &Stop::x);
    for (const auto& stop : stops) {
        // Death ends the wait too, so a crash fails right away under the stop's name instead of
        // using up the 300 seconds.
        ASSERT_TRUE(StepUntil(
            [&] {
                follow();
                return micro->NearPosition().x >= stop.x || micro->IsDead();
            },
            300.0))
            << stop.name;
        ASSERT_FALSE(micro->IsDead()) << stop.name;
        follow();
        Display::SetDrawing(true);
        ScreenCapture::Request(Folder() / fmt::format("{}.png", stop.name));
        // The request does not hand over the picture itself; the world steps until the capture is
        // idle, for at most a second, and the result is read after that.
        ASSERT_TRUE(StepUntil([] { return ScreenCapture::IsIdle(); }, 1.0));
        const std::optional<Image> picture = ScreenCapture::Read();
        Display::SetDrawing(false);
        ASSERT_TRUE(picture);
        std::set<std::uint32_t> colours;
        // Looks at one pixel in seven, 28 bytes apart, which is about 132 thousand samples of a
        // 1280 by 720 picture. As 1280 is no multiple of 7, the sampled columns shift from row to
        // row.
        for (std::size_t i = 0; i + 3 < picture->rgba.size(); i += 4 * 7) {
            // Red, green and blue are packed into one number and alpha is left out: 255, 128, 0
            // becomes 0xFF8000.
            const auto* pixel = &picture->rgba[i];
            colours.insert(static_cast<std::uint32_t>(pixel[0]) << 16 | static_cast<std::uint32_t>(pixel[1]) << 8 |
                           static_cast<std::uint32_t>(pixel[2]));
        }
        EXPECT_GT(colours.size(), 400u) << "a flat picture of " << stop.name;
    }
}

} // namespace
} // namespace Axle
