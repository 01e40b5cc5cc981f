/*
 * Places flat-coloured squares in front of a camera, draws, and reads the screen back to see which
 * colour stands at a given point of the world. Square builds the scene, RenderNow draws and
 * captures, and Drawn projects a world point through the same camera to pick the pixel. Image
 * passes are components added to the camera's own object, with shaders generated from a single
 * GLSL expression. The fixture switches its camera off, so a test that lets Step do the drawing
 * has to switch it on again first.
 */
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshBuilder.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/ScreenCapture.h"
#include "Engine/Render/Shader.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Fonts.h"
#include "Tests/Support/WorldTest.h"

#include <fmt/format.h>

namespace Axle {

/// An image pass that draws its source through a one-pass shader, and counts the camera's other calls.
class TestImagePass : public Component, public CameraListener {
public:
    AXLE_FIELDS()

    void OnPreCull(Camera&) override { ++preCulls; }
    void OnPostRender(Camera&) override { ++postRenders; }
    // Tied to the material, so that a component just added claims no pass until its test has given
    // it a shader.
    bool HasImagePass() const override { return material != nullptr; }
    bool NeedsDepthTexture() const override { return needsDepth; }
    void OnRenderImage(RenderTexture& source, RenderTexture* destination) override {
        Graphics::Blit(source, destination, material.get());
    }

    std::shared_ptr<Material> material;
    // Can be flipped between two draws, which lets a test ask for depth from the listener's side
    // while the camera's own mode stays untouched.
    bool needsDepth = false;
    int preCulls = 0;
    int postRenders = 0;
};

AXLE_REGISTER(TestImagePass, Component);

namespace {

// Drawn needs the height to turn rows over, and the text test measures its red area against the
// product of the two.
constexpr int k_width = 320;
constexpr int k_height = 180;

/// A flat colour in world space, tagged so that replacement can tell shaders apart.
std::shared_ptr<Shader> FlatShader(std::string_view name, std::string_view kind, Colour colour) {
    // Doubled braces leave fmt::format as single GLSL braces; the bare pairs take the kind, then
    // red, green and blue. A channel of 1.0f prints as 1, which the vec4 constructor accepts. With
    // culling off, a square shows whichever way its corners wind.
    return Shader::FromSource(std::string(name), fmt::format(R"(#tags RenderType=Opaque Kind={}
#pass
#state blend=off cull=off zwrite=on ztest=lequal
#vertex
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
void main() {{ gl_Position = u_viewProjection * u_model * vec4(a_position, 1.0); }}
#fragment
out vec4 o_colour;
void main() {{ o_colour = vec4({}, {}, {}, 1.0); }}
)",
                                                             kind, colour.r, colour.g, colour.b));
}

/// An image pass's shader: `expression` of `c`, the source's colour, and `depth`, the camera's depth texture.
std::shared_ptr<Material> PassMaterial(std::string_view expression) {
    // The expression is also the shader's name, and must yield a vec3 because the alpha is
    // appended: "c.gbr" becomes vec4(c.gbr, 1.0). The vertex stage maps clip space to texture
    // coordinates, so -1 gives 0 and 1 gives 1.
    return std::make_shared<Material>(Shader::FromSource(std::string(expression), fmt::format(R"(#pass
#state cull=off zwrite=off ztest=always
#vertex
layout(location = 0) in vec2 a_position;
out vec2 v_uv;
void main() {{ v_uv = a_position * 0.5 + 0.5; gl_Position = vec4(a_position, 0.0, 1.0); }}
#fragment
uniform sampler2D _MainTex;
uniform sampler2D _MainDepthTexture;
in vec2 v_uv;
out vec4 o;
void main() {{ vec4 c = texture(_MainTex, v_uv); vec4 depth = texture(_MainDepthTexture, v_uv); o = vec4({}, 1.0); }}
)",
                                                                                              expression)));
}

// Gives each test one camera on a small screen, looking along +z from z = -5 and drawing only when
// it is told to.
class CameraDrawTest : public WorldTest {
protected:
    void SetUp() override {
        Display::SetSize(k_width, k_height);
        m_camera = Make<Camera>();
        Step();
        // GTEST_SKIP returns from SetUp at once, so nothing below runs and neither does the test's
        // body.
        if (!Graphics::IsAvailable()) {
            GTEST_SKIP() << "No OpenGL ES 3 to test with";
        }
        // Drawn by hand, so that each test sees only what it asked for.
        m_camera->SetEnabled(false);
        m_camera->SetClearMode(ClearMode::SolidColour);
        m_camera->SetBackground(k_black);
        // Five metres in front of the plane on which Square puts its quads, which is the nearest
        // distance the depth test expects.
        m_camera->GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
    }

    /// A square of side 2 centred at x on the plane z = 0, facing the camera.
    Ref<MeshRenderer> Square(float x, const std::shared_ptr<Shader>& shader) {
        // Each call makes its own mesh and material, so changing one square's render queue leaves
        // the others alone. The position has only an x; a test that wants another depth moves the
        // returned renderer afterwards.
        MeshBuilder builder;
        builder.AddQuad({-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0});
        const Ref<MeshRenderer> square = Make<MeshRenderer>();
        square->SetMesh(builder.Build("Square"));
        square->SetSharedMaterial(std::make_shared<Material>(shader));
        square->GetTransform().SetPosition({x, 0.0f, 0.0f});
        return square;
    }

    /// The colour drawn at a point of the world, after drawing by hand.
    Colour Drawn(const Image& picture, Vec3 world) const {
        // Projects with the camera as it stands now, so the camera must not move between the
        // drawing and this lookup.
        const Vec3 pixel = m_camera->WorldToScreenPoint(world);
        // The picture's rows run from the top.
        return picture.At(static_cast<int>(pixel.x), k_height - 1 - static_cast<int>(pixel.y));
    }

    // Reads back straight after the drawing, with no step between that could draw something else.
    // A failed capture turns into an empty image.
    Image RenderNow(const std::function<void()>& draw) {
        draw();
        return ScreenCapture::Read().value_or(Image{});
    }

    Ref<Camera> m_camera;
};

// Channels of 0 and 1 are exact in an 8-bit picture, so the tests can compare these colours for
// equality instead of allowing a tolerance.
constexpr Colour k_red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Colour k_green{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Colour k_blue{0.0f, 0.0f, 1.0f, 1.0f};

TEST_F(CameraDrawTest, AReplacementShaderTakesThePlaceOfMaterialsWithItsTagAndSkipsTheOthers) {
    Square(-2.0f, FlatShader("RedA", "A", k_red));
    Square(2.0f, FlatShader("GreenB", "B", k_green));
    const auto blue = FlatShader("BlueA", "A", k_blue);
    // The cases share one camera and their order matters: the fourth leaves its replacement in
    // place, and the fifth shows that resetting brings the squares' own materials back. Where Kind
    // is compared, the right square's B does not match the blue shader's A, so the square is
    // skipped and the black background shows.
    const struct {
        std::function<void()> draw;
        Colour left;
        Colour right;
    } cases[] = {
        {[&] { m_camera->Render(); }, k_red, k_green},
        {[&] { m_camera->RenderWithShader(blue, "Kind"); }, k_blue, k_black},
        {[&] { m_camera->RenderWithShader(blue, ""); }, k_blue, k_blue},
        {[&] {
             m_camera->SetReplacementShader(blue, "Kind");
             m_camera->Render();
         },
         k_blue, k_black},
        {[&] {
             m_camera->ResetReplacementShader();
             m_camera->Render();
         },
         k_red, k_green},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Image picture = RenderNow(cases[i].draw);
        EXPECT_EQ(Drawn(picture, {-2.0f, 0.0f, 0.0f}), cases[i].left) << "case " << i;
        EXPECT_EQ(Drawn(picture, {2.0f, 0.0f, 0.0f}), cases[i].right) << "case " << i;
    }
}

TEST_F(CameraDrawTest, ABackdropFillsOnlyWhatNothingCoversAndGoesWithItsPicture) {
    Square(-2.0f, FlatShader("RedA", "A", k_red));
    const auto picture = Texture::Create(2, 2);
    // Four texels of four bytes, each 0, 0, 255, 255: opaque blue.
    const std::array<std::uint8_t, 16> blue{0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    picture->SetPixels(blue);
    m_camera->SetClearMode(ClearMode::DepthOnly);
    m_camera->SetBackdrop(picture);
    Image drawn = RenderNow([&] { m_camera->Render(); });
    EXPECT_EQ(Drawn(drawn, {-2.0f, 0.0f, 0.0f}), k_red);
    EXPECT_EQ(Drawn(drawn, {2.0f, 0.0f, 0.0f}), k_blue);
    const Ref<Camera> copy = Make<Camera>();
    copy->CopyFrom(*m_camera);
    EXPECT_EQ(copy->Backdrop(), nullptr) << "the picture is the camera's own";

    // Clearing to a colour comes back together with the removal of the backdrop; clearing depth
    // alone could leave the previous draw's blue on the screen.
    m_camera->SetClearMode(ClearMode::SolidColour);
    m_camera->SetBackdrop(nullptr);
    drawn = RenderNow([&] { m_camera->Render(); });
    EXPECT_EQ(Drawn(drawn, {2.0f, 0.0f, 0.0f}), k_black);
}

TEST_F(CameraDrawTest, ImagePassesChangeThePictureInTheOrderOfTheirComponents) {
    Square(0.0f, FlatShader("Red", "A", k_red));
    const Ref<TestImagePass> rotate = m_camera->Owner().Add<TestImagePass>();
    // Red (1, 0, 0) through gbr gives (0, 0, 1), which rrb leaves as it is. In the other order rrb
    // would give (1, 1, 0) and gbr would then make it (1, 0, 1).
    rotate->material = PassMaterial("c.gbr");
    const Ref<TestImagePass> spread = m_camera->Owner().Add<TestImagePass>();
    spread->material = PassMaterial("c.rrb");
    // Red turns blue, then stays blue; the other way round it would end magenta.
    EXPECT_EQ(Drawn(RenderNow([&] { m_camera->Render(); }), {0.0f, 0.0f, 0.0f}), k_blue);
    EXPECT_EQ(rotate->preCulls, 1);
    EXPECT_EQ(spread->postRenders, 1);

    // The first pass alone also ends in blue, so the colour cannot show that the second was left
    // out; its unchanged count does.
    spread->SetEnabled(false);
    EXPECT_EQ(Drawn(RenderNow([&] { m_camera->Render(); }), {0.0f, 0.0f, 0.0f}), k_blue) << "one pass alone";
    EXPECT_EQ(spread->preCulls, 1) << "a disabled listener is not called";
    rotate->SetEnabled(false);
    EXPECT_EQ(Drawn(RenderNow([&] { m_camera->Render(); }), {0.0f, 0.0f, 0.0f}), k_red);
}

TEST_F(CameraDrawTest, ADepthTextureHoldsTheDistanceOfWhatIsOpaqueOverTheFarPlaneWhileAskedFor) {
    m_camera->SetFarPlane(100.0f);
    const Vec3 near{-2.0f, 0.0f, 0.0f};
    const Vec3 far{2.0f, 0.0f, 45.0f};
    Square(near.x, FlatShader("Red", "A", k_red));
    // Square leaves z at 0, so the far one is moved here, to 45 + 5 = 50 m ahead of the camera.
    Square(far.x, FlatShader("Green", "A", k_green))->GetTransform().SetPosition(far);
    // Glass on the line of sight to the far square, halfway there: seen in the picture, absent from the depth.
    const Ref<MeshRenderer> glass = Square(1.0f, FlatShader("Glass", "A", k_blue));
    // The line from the camera to the far square gains 2 m in x over 50 m in z. At z = 20 it has
    // run 25 m, so it passes x = 1.
    glass->GetTransform().SetPosition({1.0f, 0.0f, 20.0f});
    // The glass uses a shader tagged Opaque like the others, so its render queue alone is what
    // sets it apart from them in the depth texture.
    glass->SharedMaterial()->SetRenderQueue(3000);
    const Ref<TestImagePass> show = m_camera->Owner().Add<TestImagePass>();
    // Spreads the stored distance over all three channels, so that the picture's red can be read
    // as depth.
    show->material = PassMaterial("depth.rrr");

    // The distances are 5 m, 50 m and, where nothing is, the far plane: 0.05, 0.5 and 1.
    const auto expectDepths = [&](std::string_view when) {
        const Image picture = RenderNow([&] { m_camera->Render(); });
        ASSERT_TRUE(m_camera->DepthTexture()) << when;
        EXPECT_NEAR(Drawn(picture, near).r, 0.05f, 0.01f) << when;
        EXPECT_NEAR(Drawn(picture, far).r, 0.5f, 0.01f) << when;
        EXPECT_NEAR(Drawn(picture, {0.0f, 2.5f, 0.0f}).r, 1.0f, 0.01f) << when;
        EXPECT_EQ(ShaderGlobals::GetTexture("_MainDepthTexture"), m_camera->DepthTexture()) << when;
        EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat("_MainDepthRange").value_or(0.0f), 100.0f) << when;
    };
    // The pass already samples the depth texture, but sampling is no request: neither the camera's
    // mode nor the listener asks yet.
    m_camera->Render();
    EXPECT_FALSE(m_camera->DepthTexture()) << "by default a camera draws no depth";
    m_camera->SetDepthTextureMode(DepthTextureMode::Depth);
    expectDepths("the camera's mode asks for it");

    m_camera->SetDepthTextureMode(DepthTextureMode::None);
    show->needsDepth = true;
    expectDepths("a listener asks for it");
    const Ref<Camera> copy = Make<Camera>();
    // The mode is on while the copy is made, so a None in the copy shows that CopyFrom did not
    // carry it over.
    m_camera->SetDepthTextureMode(DepthTextureMode::Depth);
    copy->CopyFrom(*m_camera);
    EXPECT_EQ(copy->GetDepthTextureMode(), DepthTextureMode::None) << "a hidden copy draws no second depth";

    m_camera->SetDepthTextureMode(DepthTextureMode::None);
    show->needsDepth = false;
    m_camera->Render();
    EXPECT_FALSE(m_camera->DepthTexture()) << "nobody asking, the texture goes";
    EXPECT_FALSE(ShaderGlobals::GetTexture("_MainDepthTexture")) << "and no material reads it any more";
}

TEST_F(CameraDrawTest, WhatLiesBehindTheCameraIsCulledAndWhatLiesAheadIsDrawn) {
    m_camera->SetEnabled(true);
    const Ref<MeshRenderer> square = Square(0.0f, FlatShader("Red", "A", k_red));
    Step(2);
    EXPECT_EQ(Graphics::LastFrame().culled, 0);
    // Only the difference between the two counts is checked, so the test does not depend on what
    // else the frame draws.
    const int drawn = Graphics::LastFrame().drawCalls;
    // Five metres behind the camera, which stands at z = -5.
    square->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    Step(2);
    EXPECT_EQ(Graphics::LastFrame().culled, 1);
    EXPECT_EQ(Graphics::LastFrame().drawCalls, drawn - 1);
}

TEST_F(CameraDrawTest, MultisamplingOnTheScreenSoftensEdges) {
    const Ref<MeshRenderer> square = Square(0.0f, FlatShader("Red", "A", k_red));
    // Tilted, so that its edges cut across pixels instead of running along the grid.
    square->GetTransform().SetLocalEuler({0.0f, 0.0f, 30.0f});
    const auto softPixels = [&](int samples) {
        m_camera->SetSamples(samples);
        const Image picture = RenderNow([&] { m_camera->Render(); });
        int soft = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const float red = picture.At(x, y).r;
                // The colours are pure red and black, so a value in between marks a blended edge
                // pixel. With four samples, one to three covered give 0.25, 0.5 or 0.75, all
                // inside this band.
                soft += red > 0.1f && red < 0.9f ? 1 : 0;
            }
        }
        return soft;
    };
    EXPECT_EQ(softPixels(1), 0);
    EXPECT_GT(softPixels(4), 20);
}

TEST_F(CameraDrawTest, TextStandingInTheSceneIsDrawnInItsColour) {
    UI::Fonts::InstallTextMeshLayout();
    const Ref<TextMesh> text = Make<TextMesh>();
    text->SetText("HHHH");
    text->SetColour(k_red);
    Step();
    const Image picture = RenderNow([&] { m_camera->Render(); });
    int red = 0;
    for (int y = 0; y < k_height; ++y) {
        for (int x = 0; x < k_width; ++x) {
            // Adds 1 for a true condition. The limit on green keeps white and yellow pixels from
            // being counted as red.
            red += picture.At(x, y).r > 0.5f && picture.At(x, y).g < 0.2f;
        }
    }
    // Four capitals a line tall, five metres away: a good part of the picture, and far from all of it.
    EXPECT_GT(red, 500);
    // A quarter of the picture is 320 * 180 / 4 = 14400 pixels.
    EXPECT_LT(red, k_width * k_height / 4);
}

} // namespace
} // namespace Axle
