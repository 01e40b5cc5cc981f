/*
 * Draws windows and lists from components in a test world, to check that an exception ends just
 * the part it was thrown in and that the wheel moves the list under the pointer. Drawing happens
 * in OnUpdate as the tests step through frames, and the tests then read the counters and scroll
 * offset that the components keep.
 */
#include "Engine/Gui/Gui.h"

#include "Engine/Gui/GuiStyle.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Tests/Support/WorldTest.h"

#include <fmt/format.h>

namespace Axle::Gui {

/// Draws three windows each frame; the middle one throws from inside a section after opening things.
class ThreeWindows : public Component {
public:
    // Goes up each time "Last" is drawn, so it also serves as the count of drawn frames from which
    // the other expected counts are worked out.
    int drawnAfterFailure = 0;
    int sectionsAfterFailure = 0;
    bool shown = false;

private:
    void OnUpdate() override {
        // The call stands before the `||` so that it runs every frame. The other way round,
        // "First" would no longer be drawn once `shown` is true.
        shown = Window("First", [] { Text("fine"); }) || shown;
        Window("Broken", [this] {
            Section("Throws", [] {
                Checkbox("a", s_flag);
                // Thrown with a window, a section and another window open, all of which must be
                // closed again before "After" can draw in the right place.
                Window("Nested", [] { throw std::runtime_error("no such truck"); });
            });
            Section("After", [this] { ++sectionsAfterFailure; });
            // Comes after both sections, so every frame has a failure of the window as well as one
            // inside it.
            throw std::logic_error("the window itself gives up");
        });
        Window("Last", [this] { ++drawnAfterFailure; });
    }
    // Static because the lambda that uses it captures nothing.
    inline static bool s_flag = false;
};
AXLE_REGISTER(ThreeWindows, Component);

/// A short area at the top left holding a list far longer than itself.
class LongList : public Component {
public:
    // Kept here between frames and handed to ScrollView, which changes it in place.
    Vec2 scroll{0.0f};

private:
    void OnUpdate() override {
        Area("List", {0.0f, 0.0f, 200.0f, 150.0f}, Style{}, [this] {
            ScrollView("Rows", scroll, [] {
                for (int row = 0; row < 40; ++row) {
                    Label(fmt::format("row {}", row), Style{});
                }
            });
        });
    }
};
AXLE_REGISTER(LongList, Component);

namespace {

using GuiTest = WorldTest;

TEST_F(GuiTest, AThrowingSectionIsSkippedAndTheOthersAndTheFrameGoOn) {
    // No frame is running before the first Step, so the window must return false without calling
    // its body.
    EXPECT_FALSE(Window("Outside a frame", [] { ADD_FAILURE() << "drawn outside a frame"; }));
    const Ref<ThreeWindows> windows = Make<ThreeWindows>();
    Step(5);
    EXPECT_TRUE(windows->shown);
    EXPECT_GE(windows->drawnAfterFailure, 3);
    EXPECT_EQ(windows->sectionsAfterFailure, windows->drawnAfterFailure);
    // Two per frame: the throw inside "Nested", counted once although it passes through "Throws"
    // too, and the one from "Broken" itself.
    EXPECT_EQ(FailureCount(), 2 * windows->drawnAfterFailure);
    // Each failure is told once, not every frame.
    EXPECT_EQ(Logged("no such truck"), 1);
    EXPECT_EQ(Logged("the window itself gives up"), 1);
    EXPECT_TRUE(TakeExceptions().empty());
}

TEST_F(GuiTest, TheWheelScrollsTheListUnderThePointerAndTheListKeepsItsPlace) {
    const Ref<LongList> list = Make<LongList>();
    // At this scale a Gui unit is a pixel, so the pointer positions below can be compared with the
    // area of 200 by 150.
    SetScale(1.0f);
    // The pointer counts up from the bottom of the Display; the area hangs from the top.
    const auto pointAt = [](float x, float yFromTop) {
        // With a Display 600 high, 75 from the top is sent as 525.
        FeedInput(InputEvents::PointerMove{Vec2(x, static_cast<float>(Display::Height()) - yFromTop)});
    };
    pointAt(100.0f, 75.0f);
    Step(3);
    FeedInput(InputEvents::Wheel{Vec2(0.0f, -2.0f)});
    Step(3);
    const float down = list->scroll.y;
    EXPECT_GT(down, 0.0f) << "a turn towards the user moves the list up";
    Step(5);
    EXPECT_EQ(list->scroll.y, down) << "the list stays where the wheel left it";
    // One step back after two down must land between the top and the earlier place.
    FeedInput(InputEvents::Wheel{Vec2(0.0f, 1.0f)});
    Step(3);
    EXPECT_GT(list->scroll.y, 0.0f);
    EXPECT_LT(list->scroll.y, down);
    // Far more than is needed to reach the top, so an offset of exactly 0 shows that it is
    // clamped.
    FeedInput(InputEvents::Wheel{Vec2(0.0f, 50.0f)});
    Step(3);
    EXPECT_EQ(list->scroll.y, 0.0f) << "it stops at the top";

    pointAt(600.0f, 75.0f);
    Step(2);
    // The list is at the top, so the wheel turns down: an upward turn would be clamped to 0 and
    // could not show a wrong move.
    FeedInput(InputEvents::Wheel{Vec2(0.0f, -2.0f)});
    Step(3);
    EXPECT_EQ(list->scroll.y, 0.0f) << "a wheel away from the list leaves it alone";
}

} // namespace
} // namespace Axle::Gui
