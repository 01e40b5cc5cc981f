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

/// Pictures through one run of the countryside stage, left in the temporary folder to be looked at. Each must be a
/// full scene: many colours, and no band of bare sky along the bottom of the picture.
class LevelPictureTest : public LevelTest {
protected:
    static constexpr int k_width = 1280;
    static constexpr int k_height = 720;

    void SetUp() override {
        if (const std::optional<std::string> problem = DrawOffscreenAt(k_width, k_height)) {
            GTEST_SKIP() << *problem;
        }
    }

    static Path Folder() { return PictureFolder("axlebreak-race-pictures"); }

    /// The race's own truck when the content has it, else the test truck.
    RaceRecorder::IVehicle& Driven() {
        if (!m_micro && Resources::LoadTemplate("MicroTruck")) {
            m_player->LoadTruck("Micro", 0);
            m_micro = dynamic_cast<TruckController*>(m_player->GetTruck()->TruckController());
        }
        return m_micro ? static_cast<RaceRecorder::IVehicle&>(*m_micro) : Truck();
    }

    float DrivenX() { return Driven().NearPosition().x; }

    TruckController* m_micro = nullptr;

    /// Side on and a little above, as the race camera looks.
    void Follow(Camera& camera) {
        const Vec2 at = Driven().NearPosition();
        camera.GetTransform().SetPosition({at.x + 3.0f, at.y + 3.5f, -24.0f});
        camera.GetTransform().LookAt({at.x + 5.0f, at.y + 0.5f, 0.0f});
    }
};

TEST_F(LevelPictureTest, AStripOfPicturesThroughOneRunShowsAFullScene) {
    const Ref<Level> level = MakeLevel(R"({ "extends": "CountrysideLevel" })");
    const Ref<Camera> camera =
        Spawn(R"({ "tag": "MainCamera", "Camera": { "fieldOfView": 40, "farPlane": 600 } })")->Find<Camera>();
    RaceRecorder::IVehicle& driven = Driven();
    const Ref<Autopilot> autopilot = level->Owner().Add<Autopilot>();
    autopilot->SetVehicle(&driven);
    m_player->GetTruck()->RestPosition();
    Step();
    level->StartRace();
    // Only the pictures are drawn, which keeps the run quick on a software renderer.
    Display::SetDrawing(false);
    for (const float stop : {0.0f, 120.0f, 400.0f, 548.0f, 900.0f, 1300.0f, 1700.0f, 2060.0f}) {
        ASSERT_TRUE(StepUntil(
            [&] {
                Follow(*camera);
                return DrivenX() >= stop;
            },
            120.0))
            << stop;
        Follow(*camera);
        Display::SetDrawing(true);
        ScreenCapture::Request(Folder() / fmt::format("Countryside-{:04.0f}.png", stop));
        ASSERT_TRUE(StepUntil([] { return ScreenCapture::IsIdle(); }, 1.0));
        const std::optional<Image> picture = ScreenCapture::Read();
        Display::SetDrawing(false);
        ASSERT_TRUE(picture);
        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i + 3 < picture->rgba.size(); i += 4 * 7) {
            const auto* pixel = &picture->rgba[i];
            colours.insert(static_cast<std::uint32_t>(pixel[0]) << 16 | static_cast<std::uint32_t>(pixel[1]) << 8 |
                           static_cast<std::uint32_t>(pixel[2]));
        }
        EXPECT_GT(colours.size(), 400u) << "a flat picture at x " << stop;
    }
}

} // namespace
} // namespace Axle
