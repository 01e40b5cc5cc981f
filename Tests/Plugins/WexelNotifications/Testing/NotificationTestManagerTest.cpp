/*
 * Drives the notification test screen as its user would, by filling inputs and calling the
 * manager's methods, and reads the result from the button and the list. Each test spawns its own
 * screen from JSON. The manager reacts when it is called, so a changed input counts once
 * UpdateNotificationStrings has run for it.
 */
#include "Plugins/WexelNotifications/Testing/NotificationTestManager.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class NotificationTestManagerTest : public WorldTest {
protected:
    // The strings under NotificationTestManager are the names of the children below, so a child
    // and its reference must be renamed together. Custom starts disabled, which makes the moment
    // it is enabled visible.
    Ref<SceneObject> SpawnScreen() {
        return Spawn(R"({"NotificationTestManager": {"scrollviewTextbox": "Line", "notificationListContent": "List",
            "notificationNameInput": "Name", "notificationTitleInput": "Title",
            "notificationDescriptionInput": "Body", "notificationChannelInput": "Channel",
            "customNotificationButton": "Custom"},
            "children": {"Line": {"active": false, "Text": {}}, "List": {}, "Name": {"InputField": {}},
                         "Title": {"InputField": {}}, "Body": {"InputField": {}}, "Channel": {"InputField": {}},
                         "Custom": {"Button": {"interactable": false}}}})");
    }
};

TEST_F(NotificationTestManagerTest, TheCustomButtonNeedsAllFourInputsAndKeepsItsStateWithoutAChannel) {
    const Ref<SceneObject> screen = SpawnScreen();
    const Ref<NotificationTestManager> manager = screen->Find<NotificationTestManager>();
    const Ref<UI::Button> custom = screen->FindChild("Custom")->Find<UI::Button>();
    // Setting the text is not enough: the index tells the manager which input changed, 0 for the
    // name, 1 for the title, 2 for the body and 3 for the channel.
    const auto type = [&](const char* input, const char* text, int index) {
        screen->FindChild(input)->Find<UI::InputField>()->SetText(text);
        manager->UpdateNotificationStrings(index);
    };
    type("Name", "N", 0);
    type("Title", "T", 1);
    type("Body", "B", 2);
    EXPECT_FALSE(custom->IsInteractable()) << "without a channel the button keeps its state";
    type("Channel", "0000", 3);
    EXPECT_TRUE(custom->IsInteractable());
    type("Channel", "", 3);
    EXPECT_TRUE(custom->IsInteractable()) << "still kept";
    // The channel is empty here as well, but the missing title decides and turns the button off.
    // An empty channel leaves the state alone only while the other three are filled.
    type("Title", "", 1);
    EXPECT_FALSE(custom->IsInteractable());
}

TEST_F(NotificationTestManagerTest, TheListShowsEachNotificationWithItsStatus) {
    const Ref<SceneObject> screen = SpawnScreen();
    const Ref<NotificationTestManager> manager = screen->Find<NotificationTestManager>();
    // Looks the row up on each call, so a check reads the row that is there now and not one from
    // before a refresh.
    const auto line = [&] { return screen->FindChild("List")->Child(0)->Find<UI::Text>()->GetText(); };
    manager->CreateDefaultNotification();
    Step();
    ASSERT_EQ(screen->FindChild("List")->ChildCount(), 1);
    // The expected text comes from ListLine itself, so the test fixes the name, the status and the
    // number but not the layout of the line.
    EXPECT_EQ(line(), NotificationTestManager::ListLine("Default Notification", "Scheduled", 1));
    manager->RemoveNotifications(2);
    Step();
    ASSERT_EQ(screen->FindChild("List")->ChildCount(), 1) << "the saved table keeps the name";
    // The status that takes the place of "Scheduled" is left open.
    EXPECT_EQ(line().find("Scheduled"), std::string::npos) << line();
}

} // namespace
} // namespace Axle
