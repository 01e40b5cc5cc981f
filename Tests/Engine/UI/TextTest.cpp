/*
 * Checks how text becomes glyphs and how those are drawn. Some tests call Fonts::Shape with a
 * TextStyle and look at the glyphs, lines and flags it returns; others spawn a Text on a canvas,
 * paint it, and look at the draw commands and the size best fit chose. The painted tests depend on
 * order: the shown size is read after a paint, and a change of screen or scale is followed by
 * MarkDirty before the next one. The last tests cover the rounded panel bitmaps and text that
 * stands in the scene.
 */
#include "Engine/Render/TextMesh.h"
#include "Engine/UI/Fonts.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Painter.h"
#include "Tests/Engine/UI/UiTest.h"

namespace Axle::UI {
namespace {

class TextTest : public UiTest {};

TEST_F(TextTest, LatinJapaneseAndIconsFindTheirGlyphsThroughFallbacks) {
    for (const std::string_view text : {"Garage 1,250", "ガレージで車を選ぶ", "<icon=trophy> 12", "Ünïcödé €"}) {
        TextStyle style;
        style.font = "Display";
        const ShapedText shaped = Fonts::Shape(text, style);
        EXPECT_TRUE(shaped.missing.empty()) << text;
        EXPECT_FALSE(shaped.glyphs.empty()) << text;
    }
    // The counterpart to the loop: a character without a glyph has to be told apart, or an empty
    // missing list would prove nothing.
    EXPECT_FALSE(Fonts::HasGlyph(U'\U000E0001'));
}

TEST_F(TextTest, ColourMarkupTintsOnlyItsSpanAndUnknownTagsShowAsWritten) {
    TextStyle style;
    const ShapedText shaped = Fonts::Shape("a<color=#ff0000>b</color>c<b>", style);
    // The colour tags leave no glyphs, but the unknown tag stays as three: a, b, c, <, b, > make
    // six.
    ASSERT_EQ(shaped.glyphs.size(), 6u);
    EXPECT_EQ(shaped.glyphs[0].colour, k_white);
    EXPECT_EQ(shaped.glyphs[1].colour, (Colour{1, 0, 0, 1}));
    EXPECT_EQ(shaped.glyphs[2].colour, k_white);
}

TEST_F(TextTest, WrappingBreaksAtBlanksAndBetweenIdeographs) {
    TextStyle style;
    style.wrap = true;
    style.maxWidth = 200.0f;
    const ShapedText latin = Fonts::Shape("the quick brown fox jumps over the lazy dog", style);
    EXPECT_GT(latin.lines.size(), 2u);
    for (const TextLine& line : latin.lines) {
        EXPECT_LE(line.width, 200.0f);
    }
    const ShapedText japanese = Fonts::Shape("トラックを選んでレースを始めましょう", style);
    // This text has no blanks, so a second line can only come from a break between two characters.
    EXPECT_GT(japanese.lines.size(), 1u);
    for (const TextLine& line : japanese.lines) {
        EXPECT_LE(line.width, 200.0f);
    }
    style.wrap = false;
    // A written line break counts even with wrapping off.
    EXPECT_EQ(Fonts::Shape("one\ntwo", style).lines.size(), 2u);
}

TEST_F(TextTest, BestFitShrinksATextUntilItFitsAndGlyphsFollowTheScreenScale) {
    const Ref<SceneObject> root = SpawnCanvas(R"({
        "Title": {"RectTransform": {"sizeDelta": [200, 40]},
                  "Text": {"text": "A heading far too long for its box", "fontSize": 48, "bestFit": true,
                           "minSize": 8, "wrap": false}},
        "Plain": {"RectTransform": {"sizeDelta": [200, 40]}, "Text": {"text": "A heading far too long for its box",
                  "fontSize": 48, "wrap": false}}
    })");
    const Ref<Canvas> canvas = root->Find<Canvas>();
    canvas->Paint();
    const Ref<Text> title = root->FindChild("Title")->Find<Text>();
    // Well under the 48 asked for and above the minimum of 8, so it is the fit that decides the
    // size and not the limit.
    EXPECT_LT(title->ShownSize(), 20.0f);
    EXPECT_FALSE(title->Overflows());
    EXPECT_TRUE(root->FindChild("Plain")->Find<Text>()->Overflows());

    // The same text on a screen twice as big gets glyphs twice as big, made at that size rather than stretched.
    const auto glyphHeight = [&] {
        float tallest = 0.0f;
        for (const UiDrawCommand& command : canvas->Paint().commands) {
            if (command.kind == UiDrawCommand::Kind::Glyph) {
                tallest = std::max(tallest, command.uv.height * static_cast<float>(command.bitmap->height));
            }
        }
        return tallest;
    };
    // Has to be measured before the screen grows, as each call paints anew.
    const float small = glyphHeight();
    Display::SetSize(3840, 2160);
    canvas->MarkDirty(true);
    EXPECT_NEAR(glyphHeight() / small, 2.0f, 0.25f);
}

TEST_F(TextTest, AScaledScreenShrinksItsLettersWithItsBoxAndOneScaledToNothingDrawsNone) {
    const Ref<SceneObject> root = SpawnCanvas(R"({"Screen": {"RectTransform": {}, "children": {
        "Title": {"RectTransform": {"sizeDelta": [400, 60]},
                  "Text": {"text": "Garage", "fontSize": 40, "bestFit": true, "minSize": 8, "wrap": false}}}}})");
    const Ref<Canvas> canvas = root->Find<Canvas>();
    const Ref<Text> title = root->FindChild("Screen/Title")->Find<Text>();
    // Copies the rectangles out, so that one paint can be compared with later ones.
    const auto glyphs = [&] {
        std::vector<Rect> rects;
        for (const UiDrawCommand& command : canvas->Paint().commands) {
            if (command.kind == UiDrawCommand::Kind::Glyph) {
                rects.push_back(command.rect);
            }
        }
        return rects;
    };
    // Scales the parent and not the text itself, then marks the canvas dirty for the next paint.
    const auto scaleScreen = [&](float scale) {
        root->FindChild("Screen")->GetTransform().SetLocalScale(Vec3(scale));
        canvas->MarkDirty(true);
    };
    const std::vector<Rect> full = glyphs();
    ASSERT_FALSE(full.empty());
    EXPECT_FLOAT_EQ(title->ShownSize(), 40.0f);

    scaleScreen(0.5f);
    const std::vector<Rect> half = glyphs();
    // Equal counts make the first glyph of each list the same letter, which the height comparison
    // below relies on.
    ASSERT_EQ(half.size(), full.size());
    // The shown size is measured before the parent's scale: it stays 40 while the drawn letters
    // halve.
    EXPECT_FLOAT_EQ(title->ShownSize(), 40.0f) << "the text still fits its box, which shrank alike";
    EXPECT_NEAR(half[0].height / full[0].height, 0.5f, 0.1f);

    scaleScreen(0.0f);
    EXPECT_TRUE(glyphs().empty()) << "a hidden screen leaves no letters behind";

    // Coming back from zero checks that best fit kept nothing from the paint in which the box had
    // no size.
    scaleScreen(1.0f);
    EXPECT_EQ(glyphs().size(), full.size());
    EXPECT_FLOAT_EQ(title->ShownSize(), 40.0f) << "shown again at its full size";
}

TEST_F(TextTest, OutlineAndShadowDrawBehindTheLetters) {
    const Ref<SceneObject> root = SpawnCanvas(R"({"Label": {"RectTransform": {"sizeDelta": [400, 80]},
        "Text": {"text": "Go", "outlineColour": "#000000", "outlineWidth": 2, "shadowColour": "#00000080"}}})");
    const UiDrawList& list = root->Find<Canvas>()->Paint();
    const auto glyphs = std::ranges::count_if(
        list.commands, [](const UiDrawCommand& c) { return c.kind == UiDrawCommand::Kind::Glyph; });
    // Each of the two letters is drawn once for the shadow, eight times for the outline and once
    // for itself, 20 glyphs in all.
    EXPECT_EQ(glyphs, 2 * (1 + 8 + 1));
    // Searched from the end, because the commands are drawn in order and the letter itself has to
    // come last to lie on top.
    const auto last = std::ranges::find_if(list.commands.rbegin(), list.commands.rend(),
                                           [](const UiDrawCommand& c) { return c.kind == UiDrawCommand::Kind::Glyph; });
    EXPECT_EQ(last->colour, k_white);
}

// A wrapped text that best fit shrinks breaks between its words: a word longer than the line makes it smaller
// rather than going on in pieces, while a text of ideographs still breaks between any two of them.
TEST_F(TextTest, BestFitShrinksAWrappedTextRatherThanBreakAWord) {
    const Ref<SceneObject> root = SpawnCanvas(R"({
        "Name": {"RectTransform": {"sizeDelta": [240, 240]},
                 "Text": {"text": "CARRYALLS OF THE DUNES", "fontSize": 60, "bestFit": true, "minSize": 8, "wrap": true}}
    })");
    const Ref<Canvas> canvas = root->Find<Canvas>();
    canvas->Paint();
    const Ref<Text> name = root->FindChild("Name")->Find<Text>();
    // Shapes the text again just as the component showed it. The canvas scale is 1 on this screen,
    // so the shown size serves as the pixel size and the box's 240 as the line width.
    TextStyle style;
    style.font = name->Font();
    style.pixelSize = name->ShownSize();
    style.wrap = true;
    style.maxWidth = 240.0f;
    EXPECT_FALSE(Fonts::Shape("CARRYALLS OF THE DUNES", style).splitWord) << "at the size shown, " << name->ShownSize();
    // Without this the check above could pass for a text that never needed shrinking.
    style.pixelSize = 60.0f;
    EXPECT_TRUE(Fonts::Shape("CARRYALLS OF THE DUNES", style).splitWord) << "the size it asked for splits a word";
    EXPECT_FALSE(name->Overflows());
    // The style still asks for 60 pixels in a width of 240, so these nine characters need several
    // lines, yet no word counts as split.
    EXPECT_FALSE(Fonts::Shape("ガレージで車を選ぶ", style).splitWord) << "ideographs break anywhere";
    EXPECT_GT(Fonts::Shape("ガレージで車を選ぶ", style).lines.size(), 1u);
}

// A picture in a text stands where a round icon would, and is drawn in its own colours: the text's colour does
// not reach it, the control's state does, and a shadow takes its shape.
TEST_F(TextTest, APictureTakesARoundIconsPlaceAndKeepsItsOwnColours) {
    TextStyle style;
    style.font = "Display";
    style.pixelSize = 40.0f;
    const ShapedText icon = Fonts::Shape("<icon=checkbox-blank-circle> 12", style);
    const ShapedText picture = Fonts::Shape("<image=SampleCoin> 12", style);
    // The glyphs are compared by index below, so the two texts have to match in number first.
    ASSERT_EQ(picture.glyphs.size(), icon.glyphs.size());
    EXPECT_EQ(picture.glyphs[0].picture, "SampleCoin");
    EXPECT_EQ(picture.glyphs[0].position, icon.glyphs[0].position);
    // A picture shows its whole texture, not a part of a glyph bitmap.
    EXPECT_EQ(picture.glyphs[0].uv, (Rect{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(picture.glyphs[1].position, icon.glyphs[1].position) << "the number after it stands where it did";
    EXPECT_TRUE(picture.glyphs[1].picture.empty());
    // The plain text loses the tag and the blank after it.
    EXPECT_EQ(Fonts::PlainText("<image=SampleCoin> 12"), "12");

    const Ref<SceneObject> root = SpawnCanvas(R"({"Price": {"RectTransform": {"sizeDelta": [400, 80]},
        "Text": {"text": "<image=SampleCoin> 12", "colour": "#ff0000", "shadowColour": "#00000080"}}})");
    const Ref<Text> text = root->FindChild("Price")->Find<Text>();
    const Colour dimmed{0.5f, 0.5f, 0.5f, 0.8f};
    // The tint is set before the paint. It is neither white nor the text's red, so the colour of
    // the picture shows which of them reached it.
    text->SetStateTint(dimmed);
    std::vector<UiDrawCommand> pictures;
    for (const UiDrawCommand& command : root->Find<Canvas>()->Paint().commands) {
        if (command.texture == "SampleCoin") {
            pictures.push_back(command);
        }
    }
    ASSERT_EQ(pictures.size(), 2u) << "its shadow, then the picture";
    EXPECT_EQ(pictures[0].kind, UiDrawCommand::Kind::Quad);
    EXPECT_EQ(pictures[0].colour.r, 0.0f) << "the shadow draws the picture's shape in the shadow's colour";
    // Had the red been multiplied in as well, this would be (0.5, 0, 0, 0.8).
    EXPECT_EQ(pictures[1].colour, dimmed) << "not red: the text's colour is for its letters";
    // Named once, though the shadow makes it two draw commands.
    EXPECT_EQ(text->Pictures(), std::vector<std::string>{"SampleCoin"});
}

TEST_F(TextTest, PanelsAreRoundedAtTheScreensRealScale) {
    const auto bitmap = RoundedRectBitmap(16);
    // Two corners of 16 and two pixels between them: 2 * 16 + 2 = 34.
    ASSERT_EQ(bitmap->width, 34);
    // Four bytes to a pixel, with alpha as the last.
    const auto alphaAt = [&](int x, int y) { return bitmap->pixels[(y * bitmap->width + x) * 4 + 3]; };
    // The outermost corner pixel lies outside the arc, while the centre and the middle of the left
    // edge are fully covered.
    EXPECT_EQ(alphaAt(0, 0), 0);
    EXPECT_EQ(alphaAt(17, 17), 255);
    EXPECT_EQ(alphaAt(0, 17), 255);
    // Asking again for the same radius gives the same bitmap, not an equal copy.
    EXPECT_EQ(RoundedRectBitmap(16).get(), bitmap.get());
    const auto ring = RoundedRectBitmap(16, 3);
    // With a border of 3 the centre is empty, and x = 1 on the middle row lies within the border.
    EXPECT_EQ(ring->pixels[(17 * 34 + 17) * 4 + 3], 0);
    EXPECT_EQ(ring->pixels[(17 * 34 + 1) * 4 + 3], 255);
}

} // namespace
} // namespace Axle::UI

namespace Axle::UI {
namespace {

TEST_F(TextTest, TextStandingInTheSceneGetsItsGlyphsFromTheUiFonts) {
    // Connects the scene's TextMesh to the UI fonts, and so comes before the label is asked for
    // its draws.
    Fonts::InstallTextMeshLayout();
    const Ref<TextMesh> label = SceneObject::Create("Sign")->Add<TextMesh>();
    label->SetText("Finish · ゴール");
    std::vector<Renderer::DrawItem> draws;
    label->CollectDraws(draws);
    // Latin and Japanese letters together still make a single draw.
    ASSERT_EQ(draws.size(), 1u);
    const Bounds bounds = label->WorldBounds();
    // One unit is one line; the text is several times wider than tall.
    EXPECT_GT(bounds.Size().x, 4.0f * bounds.Size().y);
    EXPECT_NEAR(bounds.Size().y, 1.0f, 0.5f);
}

} // namespace
} // namespace Axle::UI
