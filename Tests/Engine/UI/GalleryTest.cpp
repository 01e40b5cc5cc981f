/*
 * Shows the widget gallery page and tests it as a whole: its layout on several screen shapes, its
 * drawing cost, and its use by pointer and by gamepad. Layout tests resize the display, step, and
 * compare screen rects. The tests of use run the developer tool's script commands through
 * RunScript, which steps the world while a command waits, and then read the state from the
 * widgets. Many checks depend on object names and texts of the page resource, so a change there
 * has to be matched here.
 */
#include "Engine/Base/Json.h"
#include "Engine/Base/Utf8.h"
#include "Engine/Host/Script.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/ScriptDump.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Selectable.h"
#include "Tests/Engine/UI/UiTest.h"

#include <fmt/format.h>

namespace Axle::UI {
namespace {

constexpr std::string_view k_page = "UI/Gallery/WidgetGallery";

class GalleryTest : public UiTest {
protected:
    // Shows a copy of the loaded page, so what a test does to it leaves the loaded object as it
    // was.
    Ref<SceneObject> ShowPage() {
        const Ref<SceneObject> page = Resources::Load<SceneObject>(k_page)->Instantiate();
        Step(2);
        return page;
    }

    /// Runs script lines as the developer tool does, a frame at a time.
    void RunScript(std::string_view text) {
        for (const Host::ScriptStep& step : Host::ParseScript(text)) {
            // A command may return a wait, which is polled once per frame until it gives true; an
            // empty one means that the command is already done.
            Host::ScriptWait wait = step.command->start(step.line);
            for (int frames = 0; wait && !wait(); ++frames) {
                // Ends a wait that never comes true after 500 frames, instead of hanging the run.
                // The assertion leaves only RunScript; the calling test goes on.
                ASSERT_LT(frames, 500) << "line " << step.lineNumber;
                Step();
            }
        }
        // Gives the input of the last command a frame to take effect before the caller looks.
        Step();
    }

    // Turns each button into a press and a pause: Down becomes "pad Down" followed by "wait 0.1".
    static std::string Presses(std::initializer_list<std::string_view> buttons) {
        std::string script;
        for (const std::string_view button : buttons) {
            script += fmt::format("pad {}\nwait 0.1\n", button);
        }
        return script;
    }

    // Reads the label in which the page shows what was last picked.
    std::string Picked(const Ref<SceneObject>& page) const {
        return page->FindChild("Right/Picked/Value")->Find<Text>()->GetText();
    }
};

TEST_F(GalleryTest, ThePageHoldsEveryWidgetAndFitsItsTextsFrom4By3To21By9) {
    const Ref<SceneObject> page = ShowPage();
    // The sizes cover 16:9 at two resolutions, 4:3 and the very wide 21:9. A text that fits on one
    // may overflow on another.
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {2560, 1080}, {3840, 2160}}) {
        Display::SetSize(width, height);
        Step();
        page->Find<Canvas>()->Paint();
        for (const Ref<Text>& text : page->FindAllInChildren<Text>()) {
            EXPECT_FALSE(text->Overflows()) << text->Owner().FullName() << " at " << width << "x" << height;
            EXPECT_TRUE(text->MissingGlyphs().empty()) << text->Owner().FullName();
        }
        for (const Ref<RectTransform>& rt : page->FindAllInChildren<RectTransform>()) {
            if (rt->Owner().FindInParents<Mask>() || rt->Owner().Name().starts_with("Row")) {
                continue; // a scrolling list shows part of its content by design
            }
            const Rect r = rt->ScreenRect();
            // Half a pixel of slack on each side keeps rounding in the layout from failing the
            // test.
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= width + 0.5f &&
                        r.y + r.height <= height + 0.5f)
                << rt->Owner().FullName() << " leaves the screen at " << width << "x" << height;
        }
    }
    EXPECT_GE(page->FindInChildren<Dropdown>()->Options().size(), 100u);
}

TEST_F(GalleryTest, ThePageDrawsInTwentyCallsAtMostAndIsNotLaidOutAgainWhileUnchanged) {
    Make<Camera>();
    const Ref<SceneObject> page = ShowPage();
    if (!Graphics::IsAvailable()) {
        GTEST_SKIP() << "No OpenGL ES 3 to test with";
    }
    Step(3);
    const Ref<Canvas> canvas = page->Find<Canvas>();
    // Taken after the page has settled. The ten idle frames that follow must not add a single
    // layout.
    const int layouts = canvas->LayoutCount();
    Step(10);
    EXPECT_LE(Graphics::LastFrame().canvasDrawCalls, 20);
    // Guards the limit above, which a frame that drew nothing would also meet.
    EXPECT_GT(Graphics::LastFrame().canvasDrawCalls, 0);
    EXPECT_EQ(canvas->LayoutCount(), layouts);
}

TEST_F(GalleryTest, NoTwoControlsOrTextsOverlapOnAnyShapeOfScreen) {
    const Ref<SceneObject> page = ShowPage();
    for (const auto& [width, height] : {std::pair{1024, 768}, {1920, 1080}, {2560, 1080}}) {
        Display::SetSize(width, height);
        Step();
        std::vector<std::pair<std::string, Rect>> parts;
        for (const Ref<Selectable>& control : page->FindAllInChildren<Selectable>()) {
            // Controls inside a mask are left out: a scrolled row may lie behind the view's edge,
            // where its rect crosses other controls without being seen.
            if (!control->Owner().FindInParents<Mask>()) {
                parts.emplace_back(control->Owner().FullName(), control->Owner().Find<RectTransform>()->ScreenRect());
            }
        }
        // Texts and boxes are not selectable, so the search above does not find them and they are
        // listed by path.
        for (const char* path : {"Right/Wrapped", "Right/Fitted", "Right/Outlined", "Right/List", "Right/Picked",
                                 "Left/Fuel", "Left/Heading", "Right/Heading"}) {
            parts.emplace_back(path, page->FindChild(path)->Find<RectTransform>()->ScreenRect());
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // Starting at i + 1 compares each pair once and no part with itself.
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                const Rect& a = parts[i].second;
                const Rect& b = parts[j].second;
                // Parts that touch, or overlap by up to half a pixel, pass: if a ends at 100 and b
                // starts at 99.6, then 99.6 < 99.5 is false.
                const bool overlap = a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f &&
                                     a.y < b.y + b.height - 0.5f && b.y < a.y + a.height - 0.5f;
                EXPECT_FALSE(overlap) << parts[i].first << " and " << parts[j].first << " at " << width << "x"
                                      << height;
            }
        }
    }
    // Makes sure that the page still has these controls; without them, the overlap test would have
    // little to compare.
    EXPECT_TRUE(page->FindInChildren<InputField>());
    EXPECT_TRUE(page->FindInChildren<Slider>());
    EXPECT_TRUE(page->FindInChildren<Toggle>());
    EXPECT_TRUE(page->FindInChildren<ScrollRect>());
}

TEST_F(GalleryTest, APointerScriptWorksEveryKindOfControl) {
    const Ref<SceneObject> page = ShowPage();
    // The order matters: Choice opens the list in which Deutsch can then be clicked, and Enter
    // ends the typing before the last click picks a row.
    RunScript(R"(click Race!
click Music/Switch
click Choice
click Deutsch
click Field
type Tester テスト
key Enter
click 3. Lava Run · 溶岩ラン
)");
    EXPECT_EQ(Picked(page), "Lava Run · 溶岩ラン");
    EXPECT_TRUE(page->FindChild("Left/Controls/Music/Switch")->Find<Toggle>()->IsOn());
    // The value counts from 0, so Deutsch is the third option.
    EXPECT_EQ(page->FindInChildren<Dropdown>()->Value(), 2);
    EXPECT_EQ(page->FindInChildren<InputField>()->GetText(), "Tester テスト");
    const std::vector<std::string> texts = VisibleTexts();
    EXPECT_THAT(texts, testing::Contains("Deutsch"));
    EXPECT_THAT(texts, testing::Contains("Tester テスト"));
}

TEST_F(GalleryTest, AGamepadScriptWorksThePageWithoutAPointer) {
    const Ref<SceneObject> page = ShowPage();
    // A player's presses come apart in time, as a script's do with waits between them.
    RunScript(Presses({"Down", "Right", "South", "Down", "South", "Down", "Down", "Right", "Down", "South", "Down",
                       "Down", "South"}));
    EXPECT_EQ(Picked(page), "ガレージ · Garage");
    EXPECT_FALSE(page->FindChild("Left/Controls/Sound/Switch")->Find<Toggle>()->IsOn());
    EXPECT_EQ(page->FindInChildren<Slider>()->Value(), 8.0f);
    EXPECT_EQ(page->FindInChildren<Dropdown>()->Value(), 2);
    // The back button closes an open list without choosing.
    RunScript(Presses({"South", "Down", "East"}));
    EXPECT_FALSE(page->FindInChildren<Dropdown>()->IsShown());
    EXPECT_EQ(page->FindInChildren<Dropdown>()->Value(), 2);
}

TEST_F(GalleryTest, ADumpAndAWaitForTextSeeTheVisibleTextsAndAClickOnNothingFails) {
    ShowPage();
    EXPECT_NO_THROW(RunScript("wait-for-text Widget gallery\nwait-for-text English"));
    const TemporaryFolder folder;
    const Path file = folder.Get() / "dump.json";
    RunScript("dump " + file.string());
    // The file is read back and parsed, so the test also shows that the dump is valid JSON.
    const Value dump = Json::Parse(*Files::ReadText(file));
    const ValueList& texts = dump["texts"].AsList();
    EXPECT_THAT(texts, testing::Contains(Value("Widget gallery")));
    EXPECT_THAT(texts, testing::Contains(Value("English")));
    // A click that finds no target has to stop the script with an error; otherwise a script with a
    // misspelt name would seem to pass.
    EXPECT_THROW(RunScript("click Nowhere"), Host::ScriptError);
}

} // namespace
} // namespace Axle::UI

namespace Axle::UI {
namespace {

TEST_F(GalleryTest, ALongListFollowsTheSelectionAndAFieldKeepsItsLimitAndUndoesOnEscape) {
    const Ref<SceneObject> page = ShowPage();
    const Ref<Dropdown> dropdown = page->FindInChildren<Dropdown>();
    // Selects the dropdown directly, so this test does not depend on a pad route across the page.
    dropdown->Select();
    RunScript("pad South\nwait 0.1\n");
    ASSERT_TRUE(dropdown->IsShown());
    // The list opens at item 0, so thirty moves end on item 30.
    for (int i = 0; i < 30; ++i) {
        RunScript("pad Down\nwait 0.05\n");
    }
    const Ref<SceneObject> selected = EventSystem::Current()->Selected();
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->Name(), "Item 30");
    // The rects are compared only after pending layout is done, as following the selection moves
    // the list.
    World::Use<UiSystem>().LayOutDirty();
    const Rect view = page->FindChild("DropdownList/Viewport")->Find<RectTransform>()->ScreenRect();
    const Rect item = selected->Find<RectTransform>()->ScreenRect();
    // The selected item must lie wholly inside the viewport, give or take half a pixel.
    EXPECT_GE(item.y, view.y - 0.5f);
    EXPECT_LE(item.y + item.height, view.y + view.height + 0.5f);
    RunScript("pad South\nwait 0.1\n");
    EXPECT_EQ(dropdown->Value(), 30);
    EXPECT_EQ(page->FindChild("Left/Controls/Language/Choice/Caption")->Find<Text>()->GetText(),
              "Stage 21 · ステージ 21");

    const Ref<InputField> field = page->FindInChildren<InputField>();
    RunScript("click Field\ntype ~Player~\nwait 0.1\nkey Enter\nwait 0.1\n");
    EXPECT_EQ(field->GetText(), "~Player~");
    RunScript("click Field\ntype and far too many more letters than fit\nwait 0.1\nkey Enter\nwait 0.1\n");
    // The limit counts characters, not bytes. What goes beyond 24 is dropped, while the part that
    // fits is kept.
    EXPECT_EQ(Utf8::Length(field->GetText()), 24u);
    const std::string kept = field->GetText();
    // Enter keeps what was typed, whereas Escape brings back the text from before the edit, and
    // both end the editing.
    RunScript("click Field\ntype x\nwait 0.1\nkey Escape\nwait 0.1\n");
    EXPECT_EQ(field->GetText(), kept);
    EXPECT_FALSE(field->IsEditing());
}

} // namespace
} // namespace Axle::UI
