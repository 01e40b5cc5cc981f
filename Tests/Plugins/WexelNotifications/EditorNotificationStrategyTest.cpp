/*
 * Calls the editor's notification strategy the way a device's strategy would be called. Each call
 * checked here leaves one log line and gives a fixed, empty or false answer. The platform's list
 * of scheduled notifications stays empty throughout.
 */
#include "Plugins/WexelNotifications/EditorNotificationStrategy.h"

#include "Engine/Scene/SceneObject.h"
#include "Platform/Notifications/LocalNotifications.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class EditorNotificationStrategyTest : public WorldTest {};

TEST_F(EditorNotificationStrategyTest, ItGrantsAPlaceholderTokenAndOnlyLogsWhatItWouldDo) {
    EditorNotificationStrategy strategy;
    strategy.Init();
    bool granted = false;
    // RequestAuthorization returns a routine that does nothing until a component runs it, so a
    // plain Component on a new object serves as the runner. The answer comes before StartRoutine
    // returns, so no Step is needed.
    SceneObject::Create("Runner")->Add<Component>()->StartRoutine(
        strategy.RequestAuthorization([&](bool allowed) { granted = allowed; }));
    EXPECT_TRUE(granted);
    // The test fixes the length of the token and leaves its text open.
    EXPECT_EQ(strategy.PushNotificationToken().size(), 6U);

    WexelDefinition gift;
    gift.m_notificationName = "Gift";
    gift.m_title = "Ready";
    gift.m_body = "Collect it";
    // These fields come back word for word in one log line below, with 60 as "Seconds to Show:
    // 60".
    gift.m_fireSecondsFromNow = 60;
    strategy.AddLocalNotification(gift);
    strategy.RemoveLocalScheduledNotification("Gift");
    EXPECT_FALSE(strategy.ReturnDeviceNotificationSettings());
    EXPECT_TRUE(strategy.ReturnAndroidNotificationList().empty());

    for (const std::string_view line :
         {"Editor Strategy has been initialized. Pretending to call Authorization and setting Listeners",
          "Subscribing to Listeners", "Notifications Authorization has been given",
          "Local Notification with extra Data created with the following parameters - Name: Gift Title: Ready "
          "Description: Collect it Seconds to Show: 60",
          "Pretending to remove the scheduled notification with name: Gift", "Not Available in Editor, returning false",
          "Pretending to Return Android Notifications"}) {
        EXPECT_EQ(Logged(line), 1) << line;
    }
    EXPECT_TRUE(LocalNotifications::Scheduled().empty()) << "nothing reaches the device's service";
}

} // namespace
} // namespace Axle
