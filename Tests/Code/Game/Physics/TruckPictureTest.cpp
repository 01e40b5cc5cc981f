/*
 * Renders a truck offscreen in three states and checks the pixels of each picture. The set-up
 * builds sky, sun, drawn scenery and a separate ground to stand on; the test then places the race
 * camera, brings the truck into a state by stepping or posing it, and asks for a capture. The
 * capture finishes while the world steps, so each picture is waited for before its colours are
 * counted.
 */
#include "Code/Game/Utilities/TouchLook.h"
#include "Engine/Render/Context.h"
#include "Engine/Render/Lighting.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SampleModels.h"
#include "Engine/Render/ScreenCapture.h"
#include "Engine/Render/Shader.h"
#include "Engine/Scene/Application.h"
#include "Tests/Code/Game/Physics/RaceTruckFixture.h"
#include "Tests/Support/Offscreen.h"

namespace Axle {
namespace {

/// The Micro drawn as the race shows it, on the ground, in the air and wrecked: the pictures stay in the temporary
/// folder to be looked at, and each must show the painted truck in front of its scenery.
class TruckPictureTest : public RaceTruckTest {
protected:
    // The count of red samples that Picture asks for goes with this size; a smaller picture would
    // hold fewer of them.
    static constexpr int k_width = 1280;
    static constexpr int k_height = 720;

    void SetUp() override {
        // Where no offscreen drawing can be had, the test is skipped with the reason, and neither
        // the scenery nor the test body runs.
        if (const std::optional<std::string> problem = DrawOffscreenAt(k_width, k_height)) {
            GTEST_SKIP() << *problem;
        }
        BuildScenery();
    }

    static Path Folder() { return PictureFolder("axlebreak-truck-pictures"); }

    void BuildScenery() {
        const Ref<SceneObject> sky = SceneObject::Create("Sky");
        sky->Add<Skybox>();
        const Ref<SceneObject> sun = SceneObject::Create("Sun");
        // The vector points from the scene up to the sun; it is negated because the light shines
        // along its own forward direction.
        sun->GetTransform().SetRotation(LookRotation(-glm::normalize(Vec3(-0.55f, 0.75f, -0.35f))));
        sun->Add<Light>();
        const std::shared_ptr<Shader> lit = Shader::Find("Lit");
        for (const auto& [name, parts] : {std::pair{"Slab", SampleModels::GroundSlab(160.0f, 12.0f)},
                                          {"Backdrop", SampleModels::Backdrop(10.0f, 300.0f)}}) {
            const Ref<SceneObject> root = SceneObject::Create(name);
            // The ground below runs from -60 to 100, which is 160 long with its middle at 20, so
            // the drawn scenery is centred there as well.
            root->GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
            for (const ModelPart& part : parts) {
                const Ref<SceneObject> piece = SceneObject::Create(part.name, root);
                const Ref<MeshRenderer> renderer = piece->Add<MeshRenderer>();
                // Each part needs its own material: colour and gloss are set on it, and a shared
                // one would show the last part's values everywhere.
                auto material = std::make_shared<Material>(lit);
                material->SetMainColour(part.colour);
                material->SetFloat("_Gloss", part.gloss);
                renderer->SetMesh(part.mesh);
                renderer->SetSharedMaterial(material);
            }
        }
        // The pieces above get only meshes to draw; this is what carries the truck.
        Ground(-60.0f, 100.0f, [](float) { return 0.0f; });
    }

    Ref<TouchLook> Camera(const Ref<TruckController>& truck) {
        const Ref<SceneObject> camera = Resources::LoadTemplate("RaceCamera")->Instantiate();
        const Ref<TouchLook> look = camera->Find<TouchLook>();
        // The camera is told which truck to follow before its tracking is switched on.
        look->RegisterTruck(*truck, true);
        look->SetTrackTarget(true);
        look->SetResetSpring(true);
        return look;
    }

    /// The picture, and whether the middle band shows the truck's paint rather than sky or ground.
    void Picture(std::string_view name) {
        const Path file = Folder() / fmt::format("{}.png", name);
        ScreenCapture::Request(file);
        // A failed assert leaves only this function; the test goes on to its next picture.
        ASSERT_TRUE(StepUntil([] { return ScreenCapture::IsIdle(); }, 1.0));
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
        const std::optional<Image> image = ScreenCapture::Read();
        ASSERT_TRUE(image);
        int reddish = 0;
        int magenta = 0;
        // Every fourth pixel both ways makes 320 x 180 = 57600 samples, so 150 red ones stand for
        // about 2400 pixels.
        for (int y = 0; y < image->height; y += 4) {
            for (int x = 0; x < image->width; x += 4) {
                const Colour c = image->At(x, y);
                reddish += c.r > 0.55f && c.g < 0.4f && c.b < 0.35f ? 1 : 0;
                // Bright magenta is the usual colour of a surface drawn without a working
                // material, and nothing in the scene is painted so.
                magenta += c.r > 0.9f && c.g < 0.1f && c.b > 0.9f ? 1 : 0;
            }
        }
        EXPECT_GT(reddish, 150) << name << ": the red body shows";
        EXPECT_EQ(magenta, 0) << name << ": every part has its material";
    }
};

TEST_F(TruckPictureTest, ShowsTheMicroOnTheGroundInTheAirAndWrecked) {
    const Ref<TruckController> truck = Micro({0.0f, 0.0f});
    Camera(truck);
    Step(60);
    Picture("MicroGround");

    for (int i = 0; i < 40; ++i) {
        truck->SetRightInput(true);
        Step();
    }
    // Lifted from wherever the gas has taken it, so the camera does not have to jump sideways.
    Pose(*truck, {truck->PlayerPosition(), 3.5f}, 18.0f);
    // Each body gets the velocity, so that wheels and body fly on together.
    for (const Ref<RigidBody2D>& body : truck->Owner().FindAllInChildren<RigidBody2D>()) {
        body->SetVelocity({7.0f, 4.0f});
    }
    Step(12);
    Picture("MicroAir");

    // At 160 degrees it is nearly upside down and comes down on its roof.
    Pose(*truck, {truck->PlayerPosition() + 4.0f, 3.0f}, 160.0f);
    ASSERT_TRUE(StepUntil([&] { return truck->IsDead(); }, 3.0));
    Step(10);
    Picture("MicroDead");
}

} // namespace
} // namespace Axle
