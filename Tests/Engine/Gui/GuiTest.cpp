#include "Engine/Gui/Gui.h"

#include "Engine/Scene/Register.h"
#include "Tests/Support/WorldTest.h"

namespace Axle::Gui {

/// Draws three windows each frame; the middle one throws from inside a section after opening things.
class ThreeWindows : public Component {
public:
    int drawnAfterFailure = 0;
    int sectionsAfterFailure = 0;
    bool shown = false;

private:
    void OnUpdate() override {
        shown = Window("First", [] { Text("fine"); }) || shown;
        Window("Broken", [this] {
            Section("Throws", [] {
                Checkbox("a", s_flag);
                Window("Nested", [] { throw std::runtime_error("no such truck"); });
            });
            Section("After", [this] { ++sectionsAfterFailure; });
            throw std::logic_error("the window itself gives up");
        });
        Window("Last", [this] { ++drawnAfterFailure; });
    }
    inline static bool s_flag = false;
};
AXLE_REGISTER(ThreeWindows, Component);

namespace {

using GuiTest = WorldTest;

TEST_F(GuiTest, AThrowingSectionIsSkippedAndTheOthersAndTheFrameGoOn) {
    EXPECT_FALSE(Window("Outside a frame", [] { ADD_FAILURE() << "drawn outside a frame"; }));
    const Ref<ThreeWindows> windows = Make<ThreeWindows>();
    Step(5);
    EXPECT_TRUE(windows->shown);
    EXPECT_GE(windows->drawnAfterFailure, 3);
    EXPECT_EQ(windows->sectionsAfterFailure, windows->drawnAfterFailure);
    EXPECT_EQ(FailureCount(), 2 * windows->drawnAfterFailure);
    // Each failure is told once, not every frame.
    EXPECT_EQ(Logged("no such truck"), 1);
    EXPECT_EQ(Logged("the window itself gives up"), 1);
    EXPECT_TRUE(TakeExceptions().empty());
}

} // namespace
} // namespace Axle::Gui
