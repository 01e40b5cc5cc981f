/*
 * Checks the small rules under the UI elements one by one: text lookup, time and distance
 * formatting, colour and motion maths, the filter for upload addresses, and controller navigation.
 * The first groups call plain functions with tables of input and expected output. The navigation
 * tests spawn a scene with an event system and call the controllers directly, then read the
 * selection or the button's style.
 */
#include "Code/Game/UI/UIElement.h"

#include "Code/Game/UI/Behaviours/UINavigationController.h"
#include "Code/Game/UI/Elements/UILeaderboard.h"
#include "Code/Game/UI/GhostUpload.h"
#include "Code/Game/UI/RaceText.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Tests/Support/WorldTest.h"

#include <cmath>

namespace Axle {
namespace {

class UIElementTest : public WorldTest {};

TEST_F(UIElementTest, TextsAreLookedUpUnlessTheyAreLiteralOrWholeNumbers) {
    // A leading tilde marks literal text and is dropped, so "~BUTTON_OK" shows the key itself and
    // "~" alone shows nothing. Whole numbers come back untouched, including the sign and the
    // spaces around them.
    const struct {
        const char* shown;
        const char* reads;
    } cases[] = {{"BUTTON_OK", "OK"},
                 {"~BUTTON_OK", "BUTTON_OK"},
                 {"~", ""},
                 {"-42", "-42"},
                 {" 7 ", " 7 "},
                 {"2.5", "2.5"},
                 {"", ""}};
    for (const auto& each : cases) {
        const Ref<UI::Text> text = Make<UI::Text>();
        text->SetText(each.shown);
        UIElement::LocaliseTextComponent(*text);
        EXPECT_EQ(text->GetText(), each.reads) << each.shown;
    }
}

TEST_F(UIElementTest, TimesAreRoundedBeforeTheyAreSplit) {
    // Splitting 59.96 into minutes first and rounding afterwards would read "0:60.0"; rounding
    // first gives 60.0, which splits into "1:00.0". Negative and infinite times both read as zero.
    const struct {
        float seconds;
        int decimals;
        const char* reads;
    } cases[] = {{59.96f, 1, "1:00.0"}, {59.996f, 2, "1:00.00"}, {83.47f, 2, "1:23.47"},
                 {5.04f, 1, "0:05.0"},  {-3.0f, 2, "0:00.00"},   {INFINITY, 2, "0:00.00"}};
    for (const auto& each : cases) {
        EXPECT_EQ(RaceText::Time(each.seconds, each.decimals), each.reads) << each.seconds;
    }
    // Metres are cut off, not rounded: 812.9 would otherwise read 813.
    EXPECT_EQ(RaceText::Metres(812.9f), "812m");
}

TEST_F(UIElementTest, TheComplementOfPureRedIsCyanAndAlphaIsKept) {
    EXPECT_EQ(ComplementColour({1.0f, 0.0f, 0.0f, 0.5f}), (Colour{0.0f, 1.0f, 1.0f, 0.5f}));
}

TEST_F(UIElementTest, AGlideOverAZeroTimeStepStaysWhereItIs) {
    Vec2 velocity{0.0f};
    // The last argument is the time step. A velocity worked out by dividing by it would be 0/0
    // here, and since the velocity is carried from call to call, one NaN would spoil every later
    // step.
    const Vec2 moved = SmoothDamp({10.0f, 0.0f}, {0.0f, 0.0f}, velocity, 0.1f, 0.0f);
    EXPECT_EQ(moved, Vec2(10.0f, 0.0f));
    EXPECT_FALSE(std::isnan(velocity.x));
}

TEST_F(UIElementTest, UploadsGoOnlyToHttpAddresses) {
    for (const char* good : {"http://127.0.0.1:9/g", "https://ghosts.example/u?k=1"}) {
        EXPECT_TRUE(GhostUpload::IsUploadAddress(good)) << good;
    }
    for (const char* bad : {"local://ghosts/u", "file:///etc/passwd", "ftp://x/y", "http://", ""}) {
        EXPECT_FALSE(GhostUpload::IsUploadAddress(bad)) << bad;
    }
}

TEST_F(UIElementTest, AMoveSkipsHiddenControlsAndARingOfHiddenOnesEnds) {
    // From A the way right leads over hidden B to C. D and E form a ring: D points at hidden E,
    // and E points back at D.
    const Ref<SceneObject> root = Spawn(R"({"EventSystem": {}, "children": {
        "A": {"Button": {"navigation": {"mode": "Explicit", "selectOnRight": "B"}}, "UINavigationController": {}},
        "B": {"active": false, "Button": {"navigation": {"mode": "Explicit", "selectOnRight": "C"}}},
        "C": {"Button": {}},
        "D": {"Button": {"navigation": {"mode": "Explicit", "selectOnRight": "E"}}, "UINavigationController": {}},
        "E": {"active": false, "Button": {"navigation": {"mode": "Explicit", "selectOnRight": "D"}}}}})");
    const Ref<UI::EventSystem> events = root->Find<UI::EventSystem>();
    root->FindChild("A")->Find<UINavigationController>()->OnMove(UI::MoveDirection::Right);
    EXPECT_EQ(events->Selected(), root->FindChild("C"));
    // The first half left the selection on C, so D has to be selected before its move can be seen
    // to leave it there.
    root->FindChild("D")->Find<UI::Selectable>()->Select();
    // The walk reaches hidden E and is sent back to D. Without a stop at that point it would go
    // round the ring for ever.
    root->FindChild("D")->Find<UINavigationController>()->OnMove(UI::MoveDirection::Right);
    EXPECT_EQ(events->Selected(), root->FindChild("D")) << "the walk gave up and the selection stayed";
}

TEST_F(UIElementTest, ANavigatedControlTakesTheHighlightOfItsPlatformElseATintThatDoesNotBrighten) {
    // Styled has two entries that name Android and one that names Editor; the Animation entry
    // comes before the other Android one, so it wins on either platform. Plain only has an entry
    // for IPhone and falls back to a tint.
    const Ref<SceneObject> root = Spawn(R"({"EventSystem": {}, "children": {
        "Styled": {"Button": {}, "UINavigationController": {"animationHandlers": [
            {"platforms": ["IPhone"], "transition": "None"},
            {"platforms": ["Editor", "Android"], "transition": "Animation", "triggers": {"selectedTrigger": "Focus"}},
            {"platforms": ["Android"], "transition": "None"}]}},
        "Plain": {"Button": {"colours": {"pressed": "#000000ff"}},
                  "UINavigationController": {"animationHandlers": [{"platforms": ["IPhone"], "transition": "None"}]}}}})");
    const Ref<UI::Selectable> styled = root->FindChild("Styled")->Find<UI::Selectable>();
    EXPECT_EQ(styled->GetTransition(), UI::Transition::Animation) << "the first style for this platform";
    EXPECT_EQ(styled->GetAnimationTriggers().selectedTrigger, "Focus");
    const Ref<UI::Selectable> plain = root->FindChild("Plain")->Find<UI::Selectable>();
    EXPECT_EQ(plain->GetTransition(), UI::Transition::ColourTint);
    // The fallback sets only the highlight, to plain white; the black pressed colour given in the
    // scene must survive it.
    EXPECT_EQ(plain->Colours().highlighted, (Colour{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(plain->Colours().pressed, (Colour{0.0f, 0.0f, 0.0f, 1.0f})) << "the rest of the tints stay";
}

} // namespace
} // namespace Axle
