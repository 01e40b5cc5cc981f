/*
 * Runs rendering components in a world with a 1280 by 720 screen and checks their results, mostly
 * through their state and only in part through a captured picture. The fixture puts a camera in
 * the world and steps once before it asks whether graphics are available, so a test that makes its
 * own camera has two. Particle tests move time with Simulate instead of steps, which makes the
 * counts predictable from rate and lifetime. The blend-shape test collects the draw items directly
 * and looks at their vertices without drawing them.
 */
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshBuilder.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SampleModels.h"
#include "Engine/Render/ScreenCapture.h"
#include "Engine/Scene/Application.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class RenderWorldTest : public WorldTest {
protected:
    void SetUp() override {
        Display::SetSize(1280, 720);
        // Not kept in a member: a test that needs this camera finds it by type.
        Make<Camera>();
        Step();
        if (!Graphics::IsAvailable()) {
            GTEST_SKIP() << "No OpenGL ES 3 to test with";
        }
    }
};

TEST_F(RenderWorldTest, ShowcaseDrawsThroughItsComponentsAndIsCaptured) {
    // Runs before the showcase is built, so only the cameras already in the world are switched
    // off.
    for (const Ref<Camera>& camera : FindAllByType<Camera>()) {
        camera->SetEnabled(false);
    }
    SampleModels::BuildShowcase({0.93f, 0.28f, 0.16f, 1.0f});
    Step(3);
    // Left where it can be looked at after the run.
    const Path file = std::filesystem::temp_directory_path() / "axlebreak-render-tests" / "showcase.png";
    // This only asks for the picture; the step after it carries the request out, which is why the
    // file is read after that step.
    ScreenCapture::Request(file, 1);
    Step();
    EXPECT_TRUE(ScreenCapture::IsIdle());
    const std::optional<Bytes> png = Files::ReadBytes(file);
    ASSERT_TRUE(png);
    const std::optional<Image> picture = DecodeImage(*png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 1280);
    EXPECT_EQ(Logged("Shader"), 0) << "the content's shaders compile";
    // A ceiling rather than an exact number: the scene may change a little, but a jump in draw
    // calls fails here.
    EXPECT_LE(Graphics::LastFrame().drawCalls, 40);
    const std::optional<Image> doubled = ScreenCapture::Render(2);
    ASSERT_TRUE(doubled);
    EXPECT_EQ(doubled->width, 2560);
    EXPECT_EQ(doubled->height, 1440);
}

TEST_F(RenderWorldTest, OwnMaterialIsACopyTheOthersDoNotSee) {
    auto shared = std::make_shared<Material>(Shader::Find("Lit"));
    ASSERT_TRUE(shared->HasProperty("_Color"));
    shared->SetMainColour(k_white);
    const Ref<MeshRenderer> first = Make<MeshRenderer>();
    const Ref<MeshRenderer> second = Make<MeshRenderer>();
    first->SetSharedMaterial(shared);
    second->SetSharedMaterial(shared);
    // The first call makes the copy and puts it in this renderer's place for the shared material.
    // From then on first->SharedMaterial() returns the black copy, while the second renderer still
    // holds the white original.
    first->OwnMaterial()->SetMainColour(k_black);
    EXPECT_EQ(first->OwnMaterial(), first->OwnMaterial()) << "one copy, made once";
    EXPECT_EQ(first->SharedMaterial()->MainColour(), k_black);
    EXPECT_EQ(second->SharedMaterial()->MainColour(), k_white);
    EXPECT_EQ(shared->MainColour(), k_white);
}

TEST_F(RenderWorldTest, CameraMapsBetweenWorldAndPixels) {
    const Ref<Camera> camera = Make<Camera>();
    camera->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    // The origin lies straight ahead, so it falls in the middle of the screen, 1280 / 2 and 720 /
    // 2. The z that comes back is the distance in front of the camera, here 10 m, and not a depth
    // between 0 and 1.
    const Vec3 ahead = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(ahead.x, 640.0f, 0.01f);
    EXPECT_NEAR(ahead.y, 360.0f, 0.01f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_LT(camera->WorldToScreenPoint({0.0f, 0.0f, -20.0f}).z, 0.0f) << "behind the camera";
    EXPECT_GT(camera->WorldToScreenPoint({1.0f, 0.0f, 0.0f}).x, 640.0f) << "+x is to the right";
    // The z of the input is again a distance from the camera, so the way there and back must
    // return all three numbers.
    const Vec3 back = camera->ScreenToWorldPoint({100.0f, 200.0f, 7.0f});
    const Vec3 again = camera->WorldToScreenPoint(back);
    EXPECT_NEAR(again.x, 100.0f, 0.01f);
    EXPECT_NEAR(again.y, 200.0f, 0.01f);
    EXPECT_NEAR(again.z, 7.0f, 1e-3f);
}

TEST_F(RenderWorldTest, ParticlesFollowTheirLiveStartValuesAndEmissionSwitch) {
    const Ref<ParticleSystem> particles = Make<ParticleSystem>();
    particles->SetRate(50.0f);
    particles->SetStartLifetime(Range::Of(10.0f));
    particles->Simulate(1.0f);
    // 50 a second for one second, with a lifetime of 10 seconds, so none has died yet.
    EXPECT_EQ(particles->ParticleCount(), 50);
    particles->SetEmitting(false);
    particles->Simulate(1.0f);
    EXPECT_EQ(particles->ParticleCount(), 50) << "no new ones, the old ones live on";
    // Applies to particles born from now on; the fifty already alive keep their 10 seconds.
    particles->SetStartLifetime(Range::Of(0.5f));
    particles->SetEmitting(true);
    particles->Simulate(0.2f);
    // 0.2 s at 50 a second adds 10 to the 50.
    EXPECT_EQ(particles->ParticleCount(), 60);
    particles->Stop();
    particles->Simulate(0.5f);
    // The ten with half a second to live have run out. The oldest of the others have lived 1 + 1 +
    // 0.2 + 0.5 = 2.7 of their 10 seconds.
    EXPECT_EQ(particles->ParticleCount(), 50) << "the short-lived ones are gone and no more came";
    EXPECT_TRUE(particles->IsAlive());
}

TEST_F(RenderWorldTest, AParticleSystemSwitchedOffWhilePlayingStopsAndPlaysOnAwakeWhenItComesBack) {
    struct Case {
        bool playOnAwake;
        bool wholeObject;
    };
    // Both settings of playOnAwake, each switched off once through the whole object and once
    // through the component alone.
    for (const Case c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
        const Ref<ParticleSystem> particles =
            Spawn(c.playOnAwake ? R"({"ParticleSystem": {"playOnAwake": true, "looping": false, "duration": 10}})"
                                : R"({"ParticleSystem": {"playOnAwake": false, "looping": false, "duration": 10}})")
                ->Find<ParticleSystem>();
        ASSERT_EQ(particles->IsPlaying(), c.playOnAwake) << "play on awake when first switched on";
        // Starts the systems that did not start by themselves, so that all four cases are switched
        // off while playing. The duration of 10 seconds leaves the half second below well within
        // one run.
        particles->Play();
        particles->Simulate(0.5f);
        ASSERT_TRUE(particles->IsPlaying());
        ASSERT_GT(particles->ParticleCount(), 0);
        const auto switchTo = [&](bool on) {
            if (c.wholeObject) {
                particles->Owner().SetActive(on);
            } else {
                particles->SetEnabled(on);
            }
        };
        switchTo(false);
        // The message prints the case as two digits: 01 means no play on awake, whole object
        // switched.
        EXPECT_FALSE(particles->IsPlaying()) << c.playOnAwake << c.wholeObject;
        EXPECT_EQ(particles->ParticleCount(), 0);
        switchTo(true);
        // What counts is playOnAwake, not the state before the switch: a system started by hand
        // does not resume.
        EXPECT_EQ(particles->IsPlaying(), c.playOnAwake) << c.playOnAwake << c.wholeObject;
        particles->Play();
        EXPECT_TRUE(particles->IsPlaying());
    }
}

TEST_F(RenderWorldTest, BlendShapesMoveTheDrawnMeshByTheirWeights) {
    MeshBuilder builder;
    builder.AddQuad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    const auto mesh = builder.Build("Quad");
    // One offset for each of the quad's four vertices, 2 m straight up.
    mesh->AddBlendShape({"Up", std::vector<Vec3>(4, Vec3(0.0f, 2.0f, 0.0f)), {}});
    const Ref<SkinnedMeshRenderer> renderer = Make<SkinnedMeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Lit")));
    ASSERT_EQ(renderer->BlendShapeCount(), 1);
    // Weights are percentages: 50 moves a vertex by half its offset, 2 * 0.5 = 1.
    renderer->SetBlendShapeWeight(0, 50.0f);
    renderer->SetBlendShapeWeight(3, 100.0f); // out of range: ignored
    std::vector<Renderer::DrawItem> draws;
    renderer->CollectDraws(draws);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].mesh->Positions()[0].y, 1.0f);
    EXPECT_FLOAT_EQ(mesh->Positions()[0].y, 0.0f) << "the shared mesh stays as it was";

    renderer->SetBlendShapeWeight(0, 100.0f);
    // Emptied first, so that the size checked below counts the draws of this call alone.
    draws.clear();
    renderer->CollectDraws(draws);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].mesh->Positions()[0].y, 2.0f) << "a new weight moves it again";
    EXPECT_EQ(draws[0].mesh->Uvs().size(), 4u);
    EXPECT_EQ(draws[0].mesh->Indices().size(), mesh->Indices().size());
    // The quad's top edge at y = 1 is raised by the full 2, so the bounds have to follow the moved
    // vertices.
    EXPECT_FLOAT_EQ(draws[0].mesh->GetBounds().max.y, 3.0f);
}

TEST_F(RenderWorldTest, MaterialAssetsReadShaderValuesAndKeywords) {
    // Provided under its full file name but loaded as plain "Paint". The colour has six digits and
    // no alpha, which reads as opaque.
    Resources::Provide("Paint.asset.json", R"({"type": "Material", "shader": "Lit", "colour": "#ff0000",
        "floats": {"_Gloss": 0.5}, "keywords": ["NO_FOG"]})");
    const auto material = Resources::Load<Material>("Paint");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->MainColour(), (Colour{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(material->GetFloat("_Gloss"), 0.5f);
    EXPECT_TRUE(material->IsKeywordEnabled("NO_FOG"));
    EXPECT_TRUE(material->GetShader() && material->GetShader()->IsSupported());
}

} // namespace
} // namespace Axle
