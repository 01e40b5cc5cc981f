/*
 * Answers every notification call with a log line and a fixed result, so code written against the
 * strategy interface can run with no device behind it. The queries give empty values, the settings
 * check gives false and an authorisation request succeeds at once. The only state kept is the push
 * token, filled by RequestAuthorization, and the handler passed in. Because nothing is recorded
 * when a notification is added, the add, remove and list calls have no effect on one another.
 */
#include "Plugins/WexelNotifications/EditorNotificationStrategy.h"

#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelLog/WexelLog.h"

namespace Axle {

namespace {
/// Stands where a device would hand out its registration token.
constexpr std::string_view k_placeholderPushToken = "ABC123";
} // namespace

// Despite the wording of the log, no authorisation happens here: the token stays empty until
// RequestAuthorization is run.
void EditorNotificationStrategy::Init() {
    WexelCore::Log("Editor Strategy has been initialized. Pretending to call Authorization and setting Listeners");
    SubscribeToListeners();
}

void EditorNotificationStrategy::SubscribeToListeners() {
    WexelCore::Log("Subscribing to Listeners");
}

// Grants without waiting for anything. The token is stored before the completion runs, so a
// callback that reads PushNotificationToken already finds it. An empty completion is allowed and
// skipped.
Routine EditorNotificationStrategy::RequestAuthorization(Completion onComplete) {
    WexelCore::Log("Notifications Authorization has been given");
    m_pushNotificationToken = std::string(k_placeholderPushToken);
    if (onComplete) {
        onComplete(true);
    }
    // The body awaits nothing, so this statement is what makes the function a coroutine. Without
    // it the function would have to build and return a Routine itself.
    co_return;
}

// The list is empty even straight after AddLocalNotification, so a caller looping over it does
// nothing.
std::vector<std::pair<std::string, int>> EditorNotificationStrategy::ReturnAndroidNotificationList() {
    WexelCore::Log("Pretending to Return Android Notifications");
    return {};
}

std::optional<NotificationData> EditorNotificationStrategy::ReturnIosNotificationList() {
    WexelCore::Log("Pretending to Return IOS Notifications");
    return std::nullopt;
}

// The argument is ignored, so a dictionary does not survive a round trip: {"key1": "value1"}
// becomes empty text here, and StringToDict then gives no dictionary at all.
std::string EditorNotificationStrategy::DictToString(const NotificationData&) const {
    WexelCore::Log("A Dictionary was converted to a String");
    return {};
}

// Gives no value whatever the text is, so callers have to handle the empty optional.
std::optional<NotificationData> EditorNotificationStrategy::StringToDict(std::string_view) const {
    WexelCore::Log("A String was converted to a Dictionary");
    return std::nullopt;
}

void EditorNotificationStrategy::GetNotificationsFromSave() {
    WexelCore::Log("Pretending to return notifications from your save file");
}

void EditorNotificationStrategy::CreateChannel(const std::string&, const std::string&, int, const std::string&) {
    WexelCore::Log("Pretending to Create an Android Channel");
}

void EditorNotificationStrategy::AddLocalNotification(const WexelDefinition& def) {
    WexelCore::Log("Local Notification with extra Data created with the following parameters - Name: " +
                   def.m_notificationName + " Title: " + def.m_title + " Description: " + def.m_body +
                   " Seconds to Show: " + std::to_string(def.m_fireSecondsFromNow));
}

// The channel, extra data, badge number and icon settings are left unnamed because they are not
// used; only the name, title, body and delay reach the log.
void EditorNotificationStrategy::AddLocalNotification(const std::string& notificationName, const std::string& title,
                                                      const std::string& body, TimeSpan timeSpan, const std::string&,
                                                      const std::optional<NotificationData>&, int,
                                                      const INotificationIconInterface*) {
    WexelCore::Log("Local Notification Scheduled: Name: " + notificationName + " Title: " + title +
                   " Description: " + body + " Seconds to Show: " + timeSpan.Text());
}

// The name is not looked up anywhere, so an unknown or empty one logs in the same way as a known
// one. The same goes for the scheduled variant below.
void EditorNotificationStrategy::RemoveLocalDeliveredNotification(const std::string& notificationName) {
    WexelCore::Log("Pretending to remove the delivered notification with name: " + notificationName);
}

void EditorNotificationStrategy::RemoveLocalScheduledNotification(const std::string& notificationName) {
    WexelCore::Log("Pretending to remove the scheduled notification with name: " + notificationName);
}

void EditorNotificationStrategy::RemoveAllLocalDeliveredNotifications() {
    WexelCore::Log("Pretending to remove All Delivered Notifications");
}

void EditorNotificationStrategy::RemoveAllLocalScheduledNotifications() {
    WexelCore::Log("Pretending to remove All Scheduled Notifications");
}

void EditorNotificationStrategy::RemoveAllLocalNotifications() {
    WexelCore::Log("Pretending to remove All Notifications");
}

void EditorNotificationStrategy::ProcessReceivedNotifications() {
    WexelCore::Log("Processing Received Notifications");
}

// Keeps one handler at a time; a later call replaces the earlier one.
void EditorNotificationStrategy::SetPushNotificationHandler(Ref<PushNotificationHandler> pushNotificationHandler) {
    m_pushNotificationHandler = pushNotificationHandler;
}

// The log singleton may be absent, so it is tested before use. That affects only the message, as
// the answer is false either way.
bool EditorNotificationStrategy::ReturnDeviceNotificationSettings() {
    if (const Ref<WexelLog> hub = WexelSingleton<WexelLog>::Get()) {
        hub->Log("System Notifications :: ", "Not Available in Editor, returning false");
    }
    return false;
}

void EditorNotificationStrategy::OnFacadeDestroyed() {
    WexelCore::Log("EditNotificationsStrategy was destroyed :(");
}

} // namespace Axle
