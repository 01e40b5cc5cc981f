/*
 * Draws a small canvas through real OpenGL ES and reads back pixels and draw call counts, to check
 * how images use canvas materials. SetUp provides a working and a broken material, then spawns two
 * half-screen images and a label. A test may give the right image a material by name, then calls
 * Drawn, which steps the world and captures the screen. The left image never gets a material, so
 * it shows whether a change leaks to its neighbour.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/ScreenCapture.h"
#include "UiTest.h"

namespace Axle::UI {
namespace {

/// A canvas shader that paints its material's `_Paint` colour over the whole quad.
constexpr std::string_view k_paintShader = R"(#pass
#state blend=premultiplied cull=off zwrite=off ztest=always
#vertex
layout(location = 0) in vec2 a_position;
uniform mat4 u_projection;
void main() { gl_Position = u_projection * vec4(a_position, 0.0, 1.0); }
#fragment
uniform vec4 _Paint;
out vec4 o_colour;
void main() { o_colour = _Paint; }
)";

/// A small screen drawn for real, with two half-screen images side by side.
class ImageDrawTest : public UiTest {
protected:
    ImageDrawTest() : UiTest(320, 180) {}

    void SetUp() override {
        Make<Camera>();
        Step();
        // The skip returns from SetUp with m_root still null, and it also keeps the test's body
        // from running, so nothing reads it.
        if (!Graphics::IsAvailable()) {
            GTEST_SKIP() << "No OpenGL ES 3 to test with";
        }
        Resources::Provide("UiPaint.glsl", std::string(k_paintShader));
        Resources::Provide("Blue.asset.json", R"({"type": "Material", "shader": "UiPaint",
            "colours": {"_Paint": "#0000ff"}})");
        // The first "_Paint;" is in the uniform's declaration, so the stray word lands after it
        // and the fragment shader no longer parses.
        Resources::Provide("UiBroken.glsl",
                           std::string(k_paintShader).replace(k_paintShader.find("_Paint;"), 7, "_Paint; nonsense"));
        Resources::Provide("Broken.asset.json", R"({"type": "Material", "shader": "UiBroken"})");
        // The halves meet at x = 160 of 320, so the samples at x = 40 and x = 280, at mid height,
        // each lie well inside one image and away from its corners.
        m_root = SpawnCanvas(R"({
            "Left": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
                     "Image": {"colour": "#ff0000", "cornerRadius": 0}},
            "Right": {"RectTransform": {"anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                      "Image": {"colour": "#00ff00"}},
            "Label": {"RectTransform": {}, "Text": {"text": "Go"}}})");
    }

    // Gives an empty image when the screen cannot be read.
    Axle::Image Drawn() {
        Step(2);
        return ScreenCapture::Read().value_or(Axle::Image{});
    }

    void SetRightMaterial(std::string name) { m_root->FindChild("Right")->Find<Image>()->SetMaterial(std::move(name)); }

    Ref<SceneObject> m_root;
};

TEST_F(ImageDrawTest, APageWithoutMaterialsDrawsInACallForEachTexture) {
    const Axle::Image picture = Drawn();
    // The plain fill rides with the rounded image's corners; the label's glyphs read the other texture.
    EXPECT_EQ(Graphics::LastFrame().canvasDrawCalls, 2);
    EXPECT_EQ(picture.At(40, 90), (Colour{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(picture.At(280, 90), (Colour{0.0f, 1.0f, 0.0f, 1.0f}));
}

TEST_F(ImageDrawTest, AnImageDrawsWithItsMaterialsShaderAndValues) {
    SetRightMaterial("Blue");
    const Axle::Image picture = Drawn();
    EXPECT_EQ(picture.At(280, 90), (Colour{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(picture.At(40, 90), (Colour{1.0f, 0.0f, 0.0f, 1.0f})) << "the other image keeps the UI's shader";
    // The page, the material's image, then the text after it.
    EXPECT_EQ(Graphics::LastFrame().canvasDrawCalls, 3);
}

TEST_F(ImageDrawTest, AMaterialWhoseShaderDoesNotCompileDrawsAsTheErrorMaterialAndSaysWhy) {
    SetRightMaterial("Broken");
    const Axle::Image picture = Drawn();
    // Magenta can only come from the error material, since the image's own colour is green.
    EXPECT_EQ(picture.At(280, 90), (Colour{1.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(picture.At(40, 90), (Colour{1.0f, 0.0f, 0.0f, 1.0f}));
    // Drawn steps two frames, so a message for each frame would count 2.
    EXPECT_EQ(Logged("Canvas material \"Broken\" cannot draw"), 1) << "once, for every frame it draws";
    EXPECT_EQ(Logged("error: syntax error"), 2) << "the compiler's reason, in the shader's line and the material's";
}

TEST_F(ImageDrawTest, AMissingMaterialDrawsAsTheUiDoesWithAWarning) {
    SetRightMaterial("Nowhere");
    const Axle::Image picture = Drawn();
    // Green is the image's own colour: an unknown name falls back to the UI's shader.
    EXPECT_EQ(picture.At(280, 90), (Colour{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(Logged("no material \"Nowhere\""), 1);
}

} // namespace
} // namespace Axle::UI
