/*
 * Gives the game one component through which to schedule, list and cancel notifications, while a
 * strategy object does the work. Initialize creates that strategy and must run before anything
 * else, as the other calls go straight through its pointer. It also starts a routine that pumps
 * the local and push services once a frame. Permission is asked for separately, and push messaging
 * is started from the answer when access is granted.
 */
#include "Plugins/WexelNotifications/WexelNotifications.h"

#include "Engine/Scene/Register.h"
#include "Platform/Notifications/LocalNotifications.h"
#include "Platform/Push/PushMessaging.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelNotifications/AndroidNotificationStrategy.h"
#include "Plugins/WexelNotifications/PushNotificationHandler.h"

namespace Axle {

AXLE_REGISTER(WexelNotifications, Component);

// Call it once per component: another call would replace the strategy and start a second delivery
// loop beside the first.
void WexelNotifications::Initialize() {
    m_notificationStrategy = std::make_unique<AndroidNotificationStrategy>();
    m_notificationStrategy->Init();
    m_wexelNotificationsComponent = Ref<SceneObject>(&Owner());
    // The push handler is added to the same object as this component, and only after Init, so the
    // strategy sets itself up without one.
    m_notificationStrategy->SetPushNotificationHandler(Owner().Add<PushNotificationHandler>());
    StartRoutine(DriveServices());
}

Routine WexelNotifications::DriveServices() {
    // The device's services deliver once a frame, at the frame's start as the real ones' callbacks would.
    for (;;) {
        LocalNotifications::Update();
        PushMessaging::Update();
        // Hands control back until the next frame. Without this wait the endless loop would never
        // return to the engine.
        co_await NextFrame();
    }
}

// Returns without the answer, which comes through the callback. The callback is moved into the
// completion so that it outlives this call, and the completion uses this component, which must
// still exist when the answer arrives.
void WexelNotifications::RequestAuthorization(std::function<void(bool)> notificationRequestComplete) {
    StartRoutine(m_notificationStrategy->RequestAuthorization(
        [this, done = std::move(notificationRequestComplete)](bool accessGranted) {
            if (accessGranted) {
                WexelCore::Log("WexelNotifications::Request Authorization. Local and Push Tokens will be enabled");
                // Runs before the caller's callback, so code reacting to a grant finds push
                // start-up already requested. After a refusal it is not requested here at all.
                InitializeFirebase();
            } else {
                WexelCore::Log("WexelNotifications::Request Authorization. Authorization not given - Local and "
                               "Remote Notifications wont work");
            }
            // An empty callback is accepted, for callers that don't need the result.
            if (done) {
                done(accessGranted);
            }
        }));
}

void WexelNotifications::InitializeFirebase() {
    m_notificationStrategy->InitializeFirebase();
}

// The strategy interface takes a plain int, so the numeric values of Priority are passed on as
// they are; renumbering the enum would change the importance a channel gets.
void WexelNotifications::CreateChannel(const std::string& channelName, const std::string& description,
                                       Priority importance, const std::string& channelID) {
    m_notificationStrategy->CreateChannel(channelName, description, static_cast<int>(importance), channelID);
}

void WexelNotifications::AddLocalNotification(const WexelDefinition& def) {
    m_notificationStrategy->AddLocalNotification(def);
}

// The variant without icon settings: it passes a null pointer, which every strategy must accept.
void WexelNotifications::AddLocalNotification(const std::string& notificationName, const std::string& title,
                                              const std::string& body, TimeSpan timeSpan,
                                              const std::string& androidChannelId,
                                              const std::optional<NotificationData>& extraData, int badgeNumber) {
    m_notificationStrategy->AddLocalNotification(notificationName, title, body, timeSpan, androidChannelId, extraData,
                                                 badgeNumber, nullptr);
}

// Takes the delay as whole seconds, so 90 becomes a span of a minute and a half. Zero and negative
// delays are not filtered here and reach the strategy unchanged.
void WexelNotifications::AddLocalNotification(const std::string& notificationName, const std::string& title,
                                              const std::string& body, std::int64_t fireIn,
                                              const std::string& androidChannelId,
                                              const std::optional<NotificationData>& extraData, int badgeNumber,
                                              const INotificationIconInterface* iconSettings) {
    m_notificationStrategy->AddLocalNotification(notificationName, title, body,
                                                 TimeSpan::FromSeconds(static_cast<double>(fireIn)), androidChannelId,
                                                 extraData, badgeNumber, iconSettings);
}

void WexelNotifications::RemoveLocalDeliveredNotification(const std::string& notificationName) {
    m_notificationStrategy->RemoveLocalDeliveredNotification(notificationName);
}

void WexelNotifications::RemoveLocalScheduledNotification(const std::string& notificationName) {
    m_notificationStrategy->RemoveLocalScheduledNotification(notificationName);
}

void WexelNotifications::RemoveAllLocalDeliveredNotifications() {
    m_notificationStrategy->RemoveAllLocalDeliveredNotifications();
}

void WexelNotifications::RemoveAllLocalScheduledNotifications() {
    m_notificationStrategy->RemoveAllLocalScheduledNotifications();
}

// Goes to the strategy as one call instead of combining the two removals above, so the strategy
// decides how to clear both kinds.
void WexelNotifications::RemoveAllLocalNotifications() {
    m_notificationStrategy->RemoveAllLocalNotifications();
}

std::vector<std::pair<std::string, int>> WexelNotifications::GetAndroidNotifications() {
    return m_notificationStrategy->ReturnAndroidNotificationList();
}

// The same list as GetAndroidNotifications, in the same order, with the ids as text: a pair of
// "Default Notification" and 3 comes out with "3".
std::vector<std::pair<std::string, std::string>> WexelNotifications::GetNotifications() {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [name, id] : GetAndroidNotifications()) {
        texts.emplace_back(name, std::to_string(id));
    }
    return texts;
}

// Gives an empty optional with the strategy that Initialize installs, so callers must test it
// before use.
std::optional<NotificationData> WexelNotifications::GetIosNotifications() {
    return m_notificationStrategy->ReturnIosNotificationList();
}

// Asks the strategy on each call and caches nothing here.
bool WexelNotifications::IsDeviceNotificationsEnabled() {
    return m_notificationStrategy->ReturnDeviceNotificationSettings();
}

} // namespace Axle
