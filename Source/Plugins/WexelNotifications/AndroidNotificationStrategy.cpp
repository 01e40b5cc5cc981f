/*
 * Schedules, replaces and cancels Android local notifications by name, and passes delivered ones
 * and Firebase messages on to the game. The system knows a notification by its number, so
 * m_notifications pairs each name with an ID, and numbered keys in WexelPlayerPrefs carry the
 * pairs into the next session. Init has to run before anything is scheduled: without the saved
 * pairs a name from an earlier session would be taken for a new one. Extra data travels as a
 * single text in the intent, written by DictToString and read back by StringToDict on delivery.
 * Handlers for incoming events move their work to the main thread.
 */
#include "Plugins/WexelNotifications/AndroidNotificationStrategy.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Format.h"
#include "Engine/Base/NumberText.h"
#include "Engine/Scene/Time.h"
#include "Platform/Android/AndroidDevice.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Plugins/WexelNotifications/PushNotificationHandler.h"

namespace Axle {

namespace {

using Status = LocalNotifications::PermissionStatus;

/// The OS version from which the user is asked for the permission.
constexpr float k_permissionPromptOSVersion = 13.0f;

// The index follows the base without a separator: base "Name" with index 2 gives "Name2".
std::string Key(std::string_view base, int index) {
    return std::string(base) + std::to_string(index);
}

// The number of saved pairs, 0 on a fresh save. Valid indices run from 0 to one below it, so it is
// also the index of the next free slot.
int SavedCount() {
    return WexelPlayerPrefs::GetInt(std::string(AndroidNotificationStrategy::k_sAndroidNumLiveNotifsKey), 0, true);
}

/// Runs the action on the main thread: at once there, else through the core's queue.
void OnMainThread(std::function<void()> action) {
    // A queued action may run after the caller has returned, so it must own its data; the callers
    // below capture by value for this reason.
    if (WexelCore::IsMainThread()) {
        action();
    } else {
        WexelCore::ExecuteOnMainThread(std::move(action));
    }
}

// Returns the first match. Missing data and a missing key both give an empty string, so the caller
// cannot tell them apart.
std::string Lookup(const std::optional<NotificationData>& data, std::string_view key) {
    if (data) {
        for (const auto& [name, value] : *data) {
            if (name == key) {
                return value;
            }
        }
    }
    return {};
}

} // namespace

// The events hold a pointer to this object, so the handlers must be removed before it goes.
AndroidNotificationStrategy::~AndroidNotificationStrategy() {
    OnFacadeDestroyed();
}

void AndroidNotificationStrategy::Init() {
    SubscribeToListeners();
    // Android does not show a notification whose channel is unknown on releases that use channels,
    // so the default one is registered before anything can be sent to it.
    CreateChannel(std::string(WexelNotifications::k_defaultNotificationChannelName), "Generic Notifications", 3,
                  std::string(WexelNotifications::k_defaultNotificationChannelId));
    GetNotificationsFromSave();
}

void AndroidNotificationStrategy::SubscribeToListeners() {
    LocalNotifications::NotificationReceived().Add(this, &AndroidNotificationStrategy::ProcessReceivedNotifications);
    m_subscribed = true;
}

// Each flag records that its handlers were added, so this removes only what is subscribed. The
// second call, from the destructor after an explicit one, does nothing.
void AndroidNotificationStrategy::OnFacadeDestroyed() {
    if (m_subscribed) {
        LocalNotifications::NotificationReceived().Remove(this,
                                                          &AndroidNotificationStrategy::ProcessReceivedNotifications);
        m_subscribed = false;
    }
    if (m_pushStarted) {
        PushMessaging::TokenReceived().Remove(this, &AndroidNotificationStrategy::OnFCMTokenReceived);
        PushMessaging::MessageReceived().Remove(this, &AndroidNotificationStrategy::OnFCMMessageReceived);
        m_pushStarted = false;
    }
}

void AndroidNotificationStrategy::CreateChannel(const std::string& channelName, const std::string& description,
                                                int importance, const std::string& customID) {
    // The ID comes first in the channel's data, although it is the last parameter here.
    LocalNotifications::RegisterChannel({customID, channelName, description, importance});
    Console::Log("Channel Made: " + channelName);
}

// Rebuilds the list from the save, dropping what it held. Empty names are skipped and the first of
// several equal names wins: saved "a", "b", "a" give two pairs, with "a" keeping the ID of index
// 0. A slot without a saved ID loads as -1.
void AndroidNotificationStrategy::GetNotificationsFromSave() {
    m_notifications.clear();
    const int count = SavedCount();
    for (int i = 0; i < count; ++i) {
        const std::string name = WexelPlayerPrefs::GetString(Key(k_androidNotificationNameBaseKey, i), "", true);
        const int id = WexelPlayerPrefs::GetInt(Key(k_androidLiveNotifIDBaseKey, i), -1, true);
        WexelCore::Log("Notification with Name: " + name + " and ID of: " + std::to_string(id) +
                       " was found in the save data and added to the dictionary");
        if (!name.empty() && !FindId(name)) {
            m_notifications.emplace_back(name, id);
        }
    }
}

// Reloads from the save first, so the call also replaces the list that the other methods search.
// The caller gets a copy.
std::vector<std::pair<std::string, int>> AndroidNotificationStrategy::ReturnAndroidNotificationList() {
    GetNotificationsFromSave();
    return m_notifications;
}

// Absence is an empty optional and not a special number, so that even a pair loaded with the ID -1
// counts as found.
std::optional<int> AndroidNotificationStrategy::FindId(const std::string& name) const {
    const auto found = std::ranges::find(m_notifications, name, &std::pair<std::string, int>::first);
    return found == m_notifications.end() ? std::nullopt : std::optional(found->second);
}

Routine AndroidNotificationStrategy::RequestAuthorization(Completion onComplete) {
    // Below the prompt version the permission is taken as given. Version 12 starts with true and
    // skips the switch below; version 13 starts with false and the user's choice decides.
    bool allowed = WexelCore::ParseOSVersion(AndroidDevice::OperatingSystem()) < k_permissionPromptOSVersion;
    Console::Log(
        Format("WexelNotifications::RequestAuthorization Has notifications permissions? {0}", BoolText(allowed)));
    LocalNotifications::RequestPermission();
    // Checks once per frame, so the game keeps running while the prompt is open. The status has to
    // be settled before the switch reads it.
    while (LocalNotifications::Permission() == Status::Pending) {
        co_await NextFrame();
    }
    if (!allowed) {
        // Only Allowed changes the result; the other statuses are logged and reported as false.
        switch (LocalNotifications::Permission()) {
        case Status::Allowed:
            WexelCore::Log("WexelNotifications::RequestAuthorization. Notifications Permission granted by the user, "
                           "enabling push token request.");
            allowed = true;
            break;
        case Status::Denied:
            WexelCore::Log("WexelNotifications::RequestAuthorization. Notifications Permissions were Denied. Local "
                           "and Push Notifications will not function");
            break;
        case Status::DeniedDontAskAgain:
            WexelCore::Log(
                "WexelNotifications::RequestAuthorization. Notifications Denied with dont ask again enabled");
            break;
        case Status::Blocked:
            WexelCore::Log(
                "WexelNotifications::RequestAuthorization. Notifications have been blocked for the application");
            break;
        case Status::NotRequested:
            WexelCore::Log(Format("WexelNotifications::RequestAuthorization. Notification Permissions were not "
                                  "requested. This may be because they were accepted or denied in the past. "
                                  "hasNotificationPermission = {0}",
                                  BoolText(allowed)));
            break;
        default:
            WexelCore::Log(
                "WexelNotifications::RequestAuthorization. Default switch case reached. Somethings gone wrong");
            break;
        }
    }
    // An empty callback is accepted. Otherwise it is called once, with false as well as true, so
    // the caller can rely on it to continue.
    if (onComplete) {
        onComplete(allowed);
    }
}

// The handlers are added before token registration is enabled, so that a token arriving straight
// away is not missed. The flag keeps a repeated call from subscribing twice, which would handle
// each message twice.
void AndroidNotificationStrategy::InitializeFirebase() {
    if (!m_pushStarted) {
        PushMessaging::TokenReceived().Add(this, &AndroidNotificationStrategy::OnFCMTokenReceived);
        PushMessaging::MessageReceived().Add(this, &AndroidNotificationStrategy::OnFCMMessageReceived);
        m_pushStarted = true;
    }
    PushMessaging::SetTokenRegistrationOnInitEnabled(true);
}

void AndroidNotificationStrategy::OnFCMTokenReceived(const std::string& sender, const std::string& token) {
    WexelCore::Log("WexelNotifications::TokenReceived. Registration token received from " + sender);
    // The token is copied into the action, because the reference may no longer be valid when the
    // queue runs it.
    OnMainThread([token] { PushNotificationHandler::SetFcmPushNotificationToken(token); });
}

void AndroidNotificationStrategy::OnFCMMessageReceived(const std::string& sender,
                                                       const PushMessaging::Message& message) {
    WexelCore::Log(
        Format("WexelNotifications::MessageReceived. Message From {0} received from sender {1}", message.from, sender));
    OnMainThread([message] { PushNotificationHandler::SetFcmPushNotificationMessage(message); });
}

// Keeps the order of the pairs: a=1 and b=2 become "a=1,b=2", and an empty dictionary an empty
// text. Nothing is escaped, so keys and values must not contain a comma or an equals sign if
// StringToDict is to restore them.
std::string AndroidNotificationStrategy::DictToString(const NotificationData& dictionary) const {
    std::string text;
    for (const auto& [key, value] : dictionary) {
        // The parentheses are needed, since + binds tighter than the conditional operator.
        text += (text.empty() ? "" : ",") + key + "=" + value;
    }
    return text;
}

// Traced on "a=1,b=2": the first piece ends at 3 and the search resumes at 4; no further comma is
// found, so the second ends at the size, 7, and 8 ends the loop. One bad piece rejects the whole
// text: an empty text, a trailing comma, a piece without an equals sign and a repeated key all
// give nullopt. A value stops at a second equals sign, so "a=1=2" yields "1".
std::optional<NotificationData> AndroidNotificationStrategy::StringToDict(std::string_view extraData) const {
    NotificationData data;
    std::size_t at = 0;
    while (at <= extraData.size()) {
        const std::size_t comma = std::min(extraData.find(',', at), extraData.size());
        const std::string_view piece = extraData.substr(at, comma - at);
        const std::size_t eq = piece.find('=');
        if (eq == std::string_view::npos) {
            return std::nullopt;
        }
        std::string key(piece.substr(0, eq));
        const std::string_view rest = piece.substr(eq + 1);
        std::string value(rest.substr(0, rest.find('=')));
        if (std::ranges::find(data, key, &std::pair<std::string, std::string>::first) != data.end()) {
            return std::nullopt;
        }
        data.emplace_back(std::move(key), std::move(value));
        at = comma + 1;
    }
    return data;
}

// Passes no icon interface, so the icons can come only from parameters named "smallIcon" and
// "largeIcon".
void AndroidNotificationStrategy::AddLocalNotification(const WexelDefinition& def) {
    NotificationData parameters;
    for (const WexelHashEntryDef& entry : def.m_parameters) {
        parameters.emplace_back(entry.Key, entry.Value);
    }
    AddLocalNotification(def.m_notificationName, def.m_title, def.m_body, def.TriggerTime(), def.m_androidChannelId,
                         parameters, 0, nullptr);
}

void AndroidNotificationStrategy::AddLocalNotification(const std::string& notificationName, const std::string& title,
                                                       const std::string& body, TimeSpan timeSpan,
                                                       const std::string& androidChannelId,
                                                       const std::optional<NotificationData>& extraData,
                                                       int /*badgeNumber*/,
                                                       const INotificationIconInterface* iconSettings) {
    Console::Log("WexelNotifications::AddLocalNotification NotificationName: " + notificationName + ", Title " + title +
                 ", Body " + body + ", TimeSpan " + timeSpan.Text() + ", AndroidChannelId " + androidChannelId +
                 ", with the extra data given in extraData");
    // Taken from the save and not from the list's size, which is smaller when loading skipped
    // empty or repeated names. A new pair thus never lands on a used slot.
    int count = SavedCount();
    // A nameless notification could not be found again, since loading skips empty names.
    if (notificationName.empty()) {
        WexelCore::Log("Name is empty or null - Notification not scheduled - Exit");
        return;
    }
    LocalNotifications::Notification notification;
    notification.title = title;
    notification.text = body;
    // The delay becomes an absolute time in seconds since the clock's epoch: at 1000, a span of 60
    // seconds gives 1060.
    notification.fireTime =
        std::chrono::duration<double>(Time::WallClock().time_since_epoch()).count() + timeSpan.TotalSeconds();
    if (extraData) {
        notification.intentData = DictToString(*extraData);
    }
    const std::string smallIcon = GetSmallIcon(iconSettings);
    const std::string largeIcon = GetLargeIcon(iconSettings);
    // A path from the interface wins over the extra data; with neither, the icon stays empty.
    notification.smallIcon = smallIcon.empty() ? Lookup(extraData, "smallIcon") : smallIcon;
    notification.largeIcon = largeIcon.empty() ? Lookup(extraData, "largeIcon") : largeIcon;

    // A known name keeps its ID: the old notification is cancelled and the new one sent under the
    // same number. The saved pair therefore stays right and nothing is written to the save.
    if (const std::optional<int> id = FindId(notificationName)) {
        m_wexelNotificationId = *id;
        WexelCore::Log("Notification of name " + notificationName +
                       " already exists. Cancelling existing notification with ID " + std::to_string(*id));
        LocalNotifications::Cancel(*id);
        LocalNotifications::SendWithId(notification, androidChannelId, *id);
    } else {
        WexelCore::Log("Notification of name " + notificationName + " does not exist. Adding to Dictionary");
        m_wexelNotificationId = LocalNotifications::Send(notification, androidChannelId);
        m_notifications.emplace_back(notificationName, m_wexelNotificationId);
        // The slot is filled before the count is raised, so the count never covers an index
        // without its pair. With 2 saved pairs the new one goes to index 2 and the count becomes
        // 3.
        WexelPlayerPrefs::SetInt(Key(k_androidLiveNotifIDBaseKey, count), m_wexelNotificationId, true);
        WexelPlayerPrefs::SetString(Key(k_androidNotificationNameBaseKey, count), notificationName, true);
        ++count;
        WexelPlayerPrefs::SetInt(std::string(k_sAndroidNumLiveNotifsKey), count, true);
    }
    for (const auto& [name, id] : m_notifications) {
        WexelCore::Log("Notification Name: " + name + " Notification Value: " + std::to_string(id) +
                       " now exists in the m_notifications dictionary");
    }
    LogSavedTable(count);
    WexelCore::Log("WexelNotifications: Scheduled local notification: " + title + " : " + body + " in " +
                   timeSpan.Text() + " seconds. EXTRADATA: " + notification.intentData);
}

// Reads the values back through the prefs, so the log shows what a later load would find and not
// what the list holds. A missing ID appears as 0 here, where loading uses -1.
void AndroidNotificationStrategy::LogSavedTable(int count) const {
    for (int i = 0; i < count; ++i) {
        WexelCore::Log("SAVE FILE: Notification Name = " +
                       WexelPlayerPrefs::GetString(Key(k_androidNotificationNameBaseKey, i), "", true) +
                       " exists with a matching Notification ID = " +
                       std::to_string(WexelPlayerPrefs::GetInt(Key(k_androidLiveNotifIDBaseKey, i), 0, true)));
    }
}

// Only the displayed notification is cancelled. The pair stays in the list and in the save, so the
// name keeps its ID for the next scheduling.
void AndroidNotificationStrategy::RemoveLocalDeliveredNotification(const std::string& notificationName) {
    const std::optional<int> id = FindId(notificationName);
    if (!id) {
        Console::Log("Delivered Notification of this name does not exist");
        return;
    }
    LocalNotifications::CancelDisplayed(*id);
    WexelCore::Log("Status of removed delivered location is: " + EnumName(LocalNotifications::CheckStatus(*id)));
}

// Searches the list in memory, so a name saved earlier is found only once the save has been
// loaded. The pair is kept here too.
void AndroidNotificationStrategy::RemoveLocalScheduledNotification(const std::string& notificationName) {
    const std::optional<int> id = FindId(notificationName);
    if (!id) {
        WexelCore::Log("Scheduled Notification of this name does not exist in this sessions dictionary");
        return;
    }
    LocalNotifications::CancelScheduled(*id);
    WexelCore::Log("Status of removed scheduled notification is: " + EnumName(LocalNotifications::CheckStatus(*id)));
}

void AndroidNotificationStrategy::RemoveAllLocalDeliveredNotifications() {
    LocalNotifications::CancelAllDisplayed();
}

void AndroidNotificationStrategy::RemoveAllLocalScheduledNotifications() {
    LocalNotifications::CancelAllScheduled();
}

// Clears the system's side only. The names remain known, so adding one again reuses its old ID.
void AndroidNotificationStrategy::RemoveAllLocalNotifications() {
    LocalNotifications::CancelAll();
}

void AndroidNotificationStrategy::ProcessReceivedNotifications(const LocalNotifications::Delivered& data) {
    const std::string intentData = data.notification.intentData;
    // A notification scheduled without extra data has an empty text and so never raises
    // NotificationReceived.
    if (intentData.empty()) {
        return;
    }
    WexelCore::Log("WexelNotifications: Local notification was received: " + intentData);
    // Text that cannot be decoded ends here after the log line, without an event. The decoded
    // pairs are moved into the action, which then owns them until the main thread has run it.
    if (std::optional<NotificationData> decoded = StringToDict(intentData)) {
        OnMainThread([decoded = *std::move(decoded)] { (*WexelNotifications::NotificationReceived)(decoded); });
    }
}

// Null is accepted and clears the handler. The Firebase callbacks above do not use this reference;
// they call the handler's static functions.
void AndroidNotificationStrategy::SetPushNotificationHandler(Ref<PushNotificationHandler> pushNotificationHandler) {
    m_pushNotificationHandler = pushNotificationHandler;
    WexelCore::Log(Format("WexelNotifications:: Assign Push Handler. Push Notification Handler assigned - {0}",
                          pushNotificationHandler ? pushNotificationHandler->Name() : std::string("null")));
}

bool AndroidNotificationStrategy::ReturnDeviceNotificationSettings() {
    return LocalNotifications::AreNotificationsEnabled();
}

// No interface gives an empty path, which makes AddLocalNotification turn to the extra data.
std::string AndroidNotificationStrategy::GetSmallIcon(const INotificationIconInterface* iconSetting) const {
    return iconSetting ? iconSetting->GetSmallIconPath() : std::string();
}

std::string AndroidNotificationStrategy::GetLargeIcon(const INotificationIconInterface* iconSetting) const {
    return iconSetting ? iconSetting->GetLargeIconPath() : std::string();
}

} // namespace Axle
