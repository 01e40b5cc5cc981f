/*
 * Checks a debug panel that is drawn from registered sections and slides in and out. Sections and
 * the open state are reached through static functions that act on the one existing panel, so most
 * tests create and enable it before anything else. Some tests press its controls by calling
 * methods and step frames; the last two send real pointer input and check what the game underneath
 * gets to see. Section order, saved widths and open sections are read back from the panel itself.
 */
#include "Code/Wexel/Debug/DebugPanel.h"

#include "Engine/Input/Input.h"
#include "Engine/Scene/Application.h"
#include "Engine/UI/Selectable.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class DebugPanelTest : public WorldTest {
protected:
    // Makes the panel on first use and returns the existing one afterwards, so calling this is
    // also how a test brings the panel into being.
    DebugPanel& Panel() { return DebugPanel::Exists() ? *DebugPanel::Get() : *Make<DebugPanel>(); }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& section : Panel().Sections()) {
            names.push_back(section.sName);
        }
        return names;
    }
};

TEST_F(DebugPanelTest, SectionsWithoutAPanelAreDroppedAndThePanelStartsSwitchedOff) {
    // No panel exists until the next line asks for one. The registration isn't kept for later, so
    // the new panel starts empty.
    DebugPanel::RegisterSection("Early", 1, {});
    EXPECT_FALSE(Panel().IsEnabled());
    EXPECT_TRUE(Panel().Sections().empty());
    EXPECT_FALSE(DebugPanel::IsOpen());
}

TEST_F(DebugPanelTest, SectionsSortByPriorityThenNameAndRemoveByExactName) {
    // Called only to create the panel; without it the registrations below would be dropped.
    Panel();
    for (const auto& [name, priority] : std::vector<std::pair<std::string, int>>{
             {"Analytics", 100}, {"Diagnostics", 90}, {"Ads", 100}, {"ConsentManager", 99}, {"Currency", 90}}) {
        DebugPanel::RegisterSection(name, priority, {});
    }
    // Lower priorities come first and ties go by name: 90 gives Currency and Diagnostics, 99
    // ConsentManager, 100 Ads and Analytics.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Currency", "Diagnostics", "ConsentManager", "Ads", "Analytics"}));
    // This adds a second section called Ads. Removing "ads" matches nothing, and removing "Ads"
    // takes away just one of the two, which brings back the same five names.
    DebugPanel::RegisterSection("Ads", 100, {});
    DebugPanel::UnregisterSection("ads");
    DebugPanel::UnregisterSection("Ads");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Currency", "Diagnostics", "ConsentManager", "Ads", "Analytics"}));
    EXPECT_FALSE(Panel().Sections()[0].bOpened);
}

TEST_F(DebugPanelTest, OpeningSlidesThePanelDownAndRunsOnlyOpenSections) {
    std::vector<bool> heard;
    DebugPanel::VisibilityChanged->Add([&](bool visible) { heard.push_back(visible); });
    int drawn = 0;
    int after = 0;
    Panel().SetEnabled(true);
    DebugPanel::RegisterSection("Player", 90, [&] { ++drawn; });
    // Its priority puts it between Player and Tail, at place 1, so a throw that escaped would keep
    // Tail from being drawn.
    DebugPanel::RegisterSection("Broken", 95, [] { throw std::runtime_error("section broke"); });
    DebugPanel::RegisterSection("Tail", 99, [&] { ++after; });
    Panel().PressOpenClose();
    EXPECT_TRUE(DebugPanel::IsOpen());
    // Advancing by 0.2 takes the scale from 0 to 0.6. The steps after it end on exactly 1, so the
    // scale is held at its limit and doesn't overshoot.
    Panel().AdvanceTransition(0.2);
    EXPECT_FLOAT_EQ(Panel().TransitionScale(), 0.6f);
    Step(10);
    EXPECT_EQ(Panel().TransitionScale(), 1.0f);
    EXPECT_EQ(drawn, 0) << "closed sections draw nothing";

    // Places follow the sorted order: 0 is Player, 1 is Broken and 2 is Tail.
    for (std::size_t i = 0; i < 3; ++i) {
        Panel().ToggleSection(i);
    }
    Step(3);
    // Three frames give three calls, so an open section is run once per frame.
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(after, 3) << "the sections after a broken one are still drawn";
    EXPECT_EQ(Panel().SectionError(1), "section broke");
    EXPECT_EQ(TakeExceptions().size(), 1U) << "told once while it keeps failing alike";

    DebugPanel::Close();
    // Closing a closed panel does nothing, so listeners hear a single false.
    DebugPanel::Close();
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    Step(20);
    EXPECT_EQ(Panel().TransitionScale(), 0.0f);
    EXPECT_TRUE(Panel().Sections()[0].bOpened) << "sections stay open across closing";
}

TEST_F(DebugPanelTest, TheVirtualWidthScalesBigScreensAndStaysWithinItsBounds) {
    DebugPanel& panel = Panel();
    EXPECT_EQ(panel.LayoutFor(Vec2(2048.0f, 1536.0f)).scale, 1.0f) << "scaling is off by default";
    panel.PressChunkier();
    // Chunkier lowers the virtual width and slimmer raises it. A smaller width spread over the
    // same screen makes everything larger.
    EXPECT_EQ(panel.ScreenWidth(), 768);
    panel.PressSlimmer();
    EXPECT_EQ(panel.ScreenWidth(), 1024);
    // Far more presses than the range allows, so the width has to stop exactly on its bound; the
    // same is done upwards below.
    for (int i = 0; i < 40; ++i) {
        panel.PressChunkier();
    }
    EXPECT_EQ(panel.ScreenWidth(), DebugPanel::k_minScreenWidth);
    for (int i = 0; i < 60; ++i) {
        panel.PressSlimmer();
    }
    EXPECT_EQ(panel.ScreenWidth(), DebugPanel::k_maxScreenWidth);
}

TEST_F(DebugPanelTest, TheShippedPanelTakesItsFiveStylesFromTheAuthoredSkin) {
    const Ref<SceneObject> shipped = Spawn(R"({"extends": "Debug/DebugPanel"})");
    const Ref<DebugPanel> panel = shipped->Find<DebugPanel>();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(DebugPanel::TitleStyle()) << "styles are taken when the panel starts";
    // Enabling the panel and running a frame lets it start, and only then are the styles filled.
    panel->SetEnabled(true);
    Step();
    // The checks below pick from this list by place: 0 and 1 are the two open buttons and 3 is the
    // background.
    const std::optional<Gui::Style> styles[] = {DebugPanel::TopOpenButtonStyle(), DebugPanel::OpenButtonStyle(),
                                                DebugPanel::CloseButtonStyle(), DebugPanel::BackgroundStyle(),
                                                DebugPanel::TitleStyle()};
    for (const std::optional<Gui::Style>& style : styles) {
        ASSERT_TRUE(style);
    }
    EXPECT_NE(styles[0]->normal, styles[1]->normal) << "each part has a look of its own";
    EXPECT_LT(styles[3]->normal.a, 1.0f) << "the game shows through the background";
}

TEST_F(DebugPanelTest, APressOnTheOpenButtonOpensThePanelAndHidesThePointerFromTheGame) {
    Panel().SetEnabled(true);
    Step(2);
    // The button sits at the bottom centre; the pointer counts from the bottom left.
    const Vec2 button{static_cast<float>(Display::Width()) / 2.0f, 25.0f};
    FeedInput(InputEvents::PointerMove{button});
    FeedInput(InputEvents::PointerChange{PointerButton::Left, true});
    FeedInput(InputEvents::PointerChange{PointerButton::Left, false});
    Step(4);
    ASSERT_TRUE(DebugPanel::IsOpen());
    FeedInput(InputEvents::PointerChange{PointerButton::Left, true});
    Step(2);
    EXPECT_FALSE(k_input.IsHeld(PointerButton::Left)) << "the game sees no pointer while the panel is open";
    // The button is let go before closing, so the check at the end sees a new press and not one
    // carried over from the open panel.
    FeedInput(InputEvents::PointerChange{PointerButton::Left, false});
    DebugPanel::Close();
    // Moves the pointer off the open button; a press there would open the panel again and hide the
    // pointer.
    FeedInput(InputEvents::PointerMove{Vec2(Display::Width(), Display::Height()) / 2.0f});
    Step(2);
    FeedInput(InputEvents::PointerChange{PointerButton::Left, true});
    Step(2);
    EXPECT_TRUE(k_input.IsHeld(PointerButton::Left));
}

TEST_F(DebugPanelTest, TheFirstClickOnTheGameAfterThePanelClosesUnderThePointerIsHeard) {
    // The button fills the screen except for 200 units of height, which leaves a free strip at the
    // bottom where the panel's own button sits.
    const Ref<SceneObject> ui =
        Spawn(R"({"EventSystem": {}, "StandaloneInputModule": {}, "Canvas": {}, "RectTransform": {},
        "children": {"B": {"RectTransform": {"anchorMin": [0,0], "anchorMax": [1,1], "sizeDelta": [0, -200]}, "Image": {}, "Button": {}}}})");
    int clicks = 0;
    ui->FindChild("B")->Find<UI::Button>()->Clicked().Add([&] { ++clicks; });
    Panel().SetEnabled(true);
    Step(2);
    const Vec2 button{static_cast<float>(Display::Width()) / 2.0f, 25.0f};
    // As a hand moves a mouse: the pointer comes to rest before the press, and the press lasts a few frames.
    const auto press = [&](Vec2 at) {
        FeedInput(InputEvents::PointerMove{at});
        Step(3);
        FeedInput(InputEvents::PointerChange{PointerButton::Left, true});
        Step(2);
        FeedInput(InputEvents::PointerChange{PointerButton::Left, false});
        Step(3);
    };
    const Vec2 centre = Vec2(Display::Width(), Display::Height()) / 2.0f;
    // A click before the panel is involved shows that the button works, so a later miss can be
    // laid to the panel.
    press(centre);
    EXPECT_EQ(clicks, 1);
    press(button);
    ASSERT_TRUE(DebugPanel::IsOpen());
    // The same spot that opened the panel now closes it, so the panel disappears while the pointer
    // is still over it.
    press(button);
    ASSERT_FALSE(DebugPanel::IsOpen());
    press(centre);
    // The count must rise by exactly one: the first click after closing is heard, and the two
    // presses on the panel did not reach the button.
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace Axle
