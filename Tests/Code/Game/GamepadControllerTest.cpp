/*
 * Runs a GamepadController inside a test world and checks its connection state, its control
 * settings and what it logs. Pad counts go in as input events, and the controller notices them
 * only when its own poll comes round, so each test advances time before it looks. That poll runs
 * on scaled game time, which is why a time scale of zero holds it back.
 */
#include "Code/Game/GamepadController.h"

#include "Engine/Input/Input.h"
#include "Engine/Scene/Time.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

constexpr std::string_view k_connected = "[GamepadController] - Gamepad Connected";
constexpr std::string_view k_disconnected = "[GamepadController] - Gamepad Disconnected";

class GamepadControllerTest : public WorldTest {
protected:
    GamepadControllerTest() : controller(Make<GamepadController>()) {}
    // Feeds the total number of pads rather than a change: 2 reads as connected and 0 as
    // disconnected.
    static void PlugIn(int pads) { FeedInput(InputEvents::PadCount{pads}); }

    Ref<GamepadController> controller;
};

TEST_F(GamepadControllerTest, StartsWithTwoButtonsNoUiModeAndItsOwnName) {
    EXPECT_FALSE(controller->IsConnected());
    EXPECT_EQ(controller->Control(), GamepadController::ControlType::TWO_BUTTONS);
    EXPECT_EQ(controller->UIControlMode(), GamepadController::UIMode::None);
    EXPECT_EQ(controller->Name(), "GamepadController");
    EXPECT_FALSE(controller->IsSelectedGameObject({}));
}

TEST_F(GamepadControllerTest, APlugAndAnUnplugAreEachReportedOnceWithinASecond) {
    PlugIn(2);
    Advance(1.0);
    EXPECT_TRUE(controller->IsConnected());
    // Three more seconds leave room for further polls, so the count of 1 shows that only a change
    // is logged, not each poll.
    Advance(3.0);
    EXPECT_EQ(Logged(k_connected), 1);
    PlugIn(0);
    Advance(1.0);
    EXPECT_FALSE(controller->IsConnected());
    Advance(3.0);
    EXPECT_EQ(Logged(k_disconnected), 1);
}

TEST_F(GamepadControllerTest, ThePollWaitsWhileTheGameStandsStill) {
    Time::SetScale(0.0f);
    PlugIn(1);
    Advance(3.0);
    EXPECT_FALSE(controller->IsConnected());
    Time::SetScale(1.0f);
    Advance(1.0);
    EXPECT_TRUE(controller->IsConnected());
}

TEST_F(GamepadControllerTest, UiControlFollowsTheLastRequest) {
    controller->EnableUIControl(true);
    // A repeated request is harmless: the mode stays Enabled, and a single false is enough to
    // leave it.
    controller->EnableUIControl(true);
    EXPECT_EQ(controller->UIControlMode(), GamepadController::UIMode::Enabled);
    controller->EnableUIControl(false);
    EXPECT_EQ(controller->UIControlMode(), GamepadController::UIMode::Disabled);
}

TEST(GamepadControlTypeText, NamesEachSchemeAsThePauseScreenShowsIt) {
    using Type = GamepadController::ControlType;
    EXPECT_EQ(GamepadController::ControlTypeText(Type::DPAD), "Normal Mode");
    EXPECT_EQ(GamepadController::ControlTypeText(Type::SWIPE), "Swipe Mode");
    EXPECT_EQ(GamepadController::ControlTypeText(Type::ACCELEROMETER), "Accelerometer");
    EXPECT_EQ(GamepadController::ControlTypeText(Type::TWO_BUTTONS), "Two Buttons");
}

} // namespace
} // namespace Axle
