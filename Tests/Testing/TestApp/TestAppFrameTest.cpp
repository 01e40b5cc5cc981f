/*
 * Checks the test app's frame in a running world: the register of screens, the menu that switches
 * between them, the coloured result line and the choice of support provider at boot. Scenes are
 * written as JSON and spawned through the WorldTest fixture, then driven by pressing buttons and
 * setting toggles as a user would.
 */
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelSupport/SupportProvider.h"
#include "Testing/TestApp/Boot.h"
#include "Testing/TestApp/DebugMessaging.h"
#include "Testing/TestApp/MainMenu.h"
#include "Testing/TestApp/TestAppScreen.h"
#include "Tests/Support/WorldTest.h"

namespace Axle::WexelPlatform::Testing {
namespace {

class TestAppFrameTest : public WorldTest {};

TEST_F(TestAppFrameTest, TheRegisterListsEveryShippedScreenByNameAndSkipsTheirBases) {
    TestAppScreenRegister::RegisterScreens();
    std::vector<std::string> names;
    for (const Ref<SceneObject>& screen : TestAppScreenRegister::Screens()) {
        names.push_back(screen->Name());
    }
    // Comparing whole vectors also pins the order, here alphabetical, and would catch a base class
    // listed as an extra name.
    EXPECT_EQ(names, (std::vector<std::string>{"Ads", "Analytics", "AppTracking", "Consent", "Logging", "Notifications",
                                               "PlatformSetup", "Social", "Store", "Support"}));
    EXPECT_EQ(Logged("TestAppScreenRegister: Registered 10 test screens"), 1);
}

TEST_F(TestAppFrameTest, TheMenuShowsOneScreenAtATime) {
    const Ref<SceneObject> app = Spawn(R"({"TestAppScreenRegister": {},
        "MainMenu": {"buttonTemplate": "@MenuButton", "buttonList": "Buttons", "testScreenViewport": "Viewport"},
        "children": {"Buttons": {}, "Viewport": {}}})");
    // The screens and buttons looked up below are not in the spawned JSON, whose two lists start
    // empty; they appear while these frames run.
    Step(2);
    const std::vector<Ref<SceneObject>> screens = app->FindChild("Viewport")->Children();
    const std::vector<Ref<SceneObject>> buttons = app->FindChild("Buttons")->Children();
    ASSERT_EQ(screens.size(), 10u);
    ASSERT_EQ(buttons.size(), 10u);
    EXPECT_TRUE(std::ranges::none_of(screens, [](const Ref<SceneObject>& s) { return s->IsActiveSelf(); }));

    // Buttons and screens share their order: index 8 is Store and index 4 is Logging. The second
    // press has to hide what the first one showed.
    buttons[8]->Find<UI::Button>()->Press();
    buttons[4]->Find<UI::Button>()->Press();
    EXPECT_EQ(screens[4]->Name(), "Logging");
    EXPECT_TRUE(screens[4]->IsActiveSelf());
    EXPECT_FALSE(screens[8]->IsActiveSelf()) << "the store was put away";
}

TEST_F(TestAppFrameTest, TheResultLineColoursTheOutcomeAndKeepsTheMessageAsItIs) {
    using Result = DebugMessaging::TestResult;
    // The message follows the closing tag directly, so the space before "check" comes from the
    // message itself.
    EXPECT_EQ(DebugMessaging::ResultLine(" check", Result::RequiresAction),
              "Result: <color=orange>RequiresAction</color> check");
    EXPECT_EQ(DebugMessaging::ResultLine("ok", Result::Pass), "Result: <color=green>Pass</color>ok");
    EXPECT_EQ(DebugMessaging::ResultLine("", Result::Fail), "Result: <color=red>Fail</color>");
}

TEST_F(TestAppFrameTest, TheSupportBootTakesTheEditorProviderWhenBothTogglesAreOn) {
    const Ref<SceneObject> boot = Spawn(R"({"Boot": {"enableEditor": "Editor", "enableHelpShift": "HelpShift"},
        "children": {"Editor": {"Toggle": {"isOn": true}}, "HelpShift": {"Toggle": {"isOn": true}}}})");
    // Both toggles start on, which makes this the case where the editor provider wins over
    // HelpShift.
    EXPECT_EQ(boot->Find<Axle::Boot>()->ChosenProvider(), DefaultSupportProvider::Name);
    boot->FindChild("Editor")->Find<UI::Toggle>()->SetIsOn(false);
    EXPECT_EQ(boot->Find<Axle::Boot>()->ChosenProvider(), HelpShiftSupportProvider::Name);

    // Editor is off at this point, so naming it must leave HelpShift on. With Editor on again, the
    // same call below switches HelpShift off.
    boot->Find<Axle::Boot>()->UpdateToggles("Editor");
    EXPECT_TRUE(boot->FindChild("HelpShift")->Find<UI::Toggle>()->IsOn()) << "switching one off leaves the other";
    boot->FindChild("Editor")->Find<UI::Toggle>()->SetIsOn(true);
    boot->Find<Axle::Boot>()->UpdateToggles("Editor");
    EXPECT_FALSE(boot->FindChild("HelpShift")->Find<UI::Toggle>()->IsOn());
}

} // namespace
} // namespace Axle::WexelPlatform::Testing
