#pragma once

#include "Engine/Base/DateTime.h"
#include "Engine/Base/Event.h"
#include "Plugins/WexelCore/WexelSingleton.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Axle {

class PushNotificationHandler;

/// Texts of key/value pairs in the order they were added; a notification's data.
using NotificationData = std::vector<std::pair<std::string, std::string>>;

/// Icon resources for a notification; callers may implement it.
class INotificationIconInterface {
public:
    virtual ~INotificationIconInterface() = default;
    virtual std::string GetSmallIconPath() const = 0;
    virtual std::string GetLargeIconPath() const = 0;
};

struct WexelDefinition;

/// The platform's side of the notifications facade.
class INotificationsStrategy {
public:
    using Completion = std::function<void(bool)>;

    virtual ~INotificationsStrategy() = default;
    virtual void Init() = 0;
    /// Settles the permission and ends by calling the completion with the answer.
    virtual Routine RequestAuthorization(Completion onComplete) = 0;
    virtual void InitializeFirebase() = 0;
    virtual std::vector<std::pair<std::string, int>> ReturnAndroidNotificationList() = 0;
    virtual std::optional<NotificationData> ReturnIosNotificationList() = 0;
    virtual std::string DictToString(const NotificationData& dictionary) const = 0;
    /// Nothing for a text that does not decode.
    virtual std::optional<NotificationData> StringToDict(std::string_view extraData) const = 0;
    virtual void GetNotificationsFromSave() = 0;
    virtual void CreateChannel(const std::string& channelName, const std::string& description, int importance,
                               const std::string& customID) = 0;
    virtual void AddLocalNotification(const WexelDefinition& def) = 0;
    virtual void AddLocalNotification(const std::string& notificationName, const std::string& title,
                                      const std::string& body, TimeSpan timeSpan, const std::string& androidChannelId,
                                      const std::optional<NotificationData>& extraData, int badgeNumber,
                                      const INotificationIconInterface* iconSettings) = 0;
    virtual void RemoveLocalDeliveredNotification(const std::string& notificationName) = 0;
    virtual void RemoveLocalScheduledNotification(const std::string& notificationName) = 0;
    virtual void RemoveAllLocalDeliveredNotifications() = 0;
    virtual void RemoveAllLocalScheduledNotifications() = 0;
    virtual void RemoveAllLocalNotifications() = 0;
    virtual void SetPushNotificationHandler(Ref<PushNotificationHandler> pushNotificationHandler) = 0;
    virtual void SubscribeToListeners() = 0;
    virtual bool ReturnDeviceNotificationSettings() = 0;
    virtual std::string GetSmallIcon(const INotificationIconInterface* iconSetting) const = 0;
    virtual std::string GetLargeIcon(const INotificationIconInterface* iconSetting) const = 0;
    virtual void OnFacadeDestroyed() = 0;
};

/// One key/value pair carried by a notification.
struct WexelHashEntryDef {
    AXLE_FIELDS(Key, Value)
    std::string Key;
    std::string Value;
};

/// A local notification to schedule.
struct WexelDefinition {
    AXLE_FIELDS(m_notificationName, m_title, m_body, m_androidChannelId, m_fireSecondsFromNow, m_badgeNumber,
                m_parameters)
    /// The key under which the strategy remembers its system id.
    std::string m_notificationName;
    std::string m_title;
    std::string m_body;
    std::string m_androidChannelId = "0000";
    /// Seconds from the moment of scheduling.
    std::int32_t m_fireSecondsFromNow = 300;
    std::int32_t m_badgeNumber = 1;
    std::vector<WexelHashEntryDef> m_parameters;

    TimeSpan TriggerTime() const { return TimeSpan::FromSeconds(m_fireSecondsFromNow); }
};

/// The front door for local notifications and push messaging. It holds one platform strategy, made by Initialize,
/// and forwards every request to it. Main thread only.
class WexelNotifications : public WexelSingleton<WexelNotifications> {
public:
    /// The channel importance levels.
    enum class Priority { None = 0, Low = 2, Default = 3, High = 4 };

    static constexpr std::string_view k_defaultNotificationChannelName = "Wexel Notification Channel";
    static constexpr std::string_view k_defaultNotificationChannelId = "0000";

    /// Raised on the main thread with the data of a local notification delivered while the app runs.
    inline static WorldLocal<Event<const NotificationData&>> NotificationReceived{};

    /// Makes the platform strategy and the push handler. Runs before any other operation.
    void Initialize();
    /// Settles the permission over frames; on a grant, starts push messaging. The callback may be empty.
    void RequestAuthorization(std::function<void(bool)> notificationRequestComplete);
    void InitializeFirebase();
    void CreateChannel(const std::string& channelName, const std::string& description, Priority importance,
                       const std::string& channelID);
    void AddLocalNotification(const WexelDefinition& def);
    void AddLocalNotification(const std::string& notificationName, const std::string& title, const std::string& body,
                              TimeSpan timeSpan, const std::string& androidChannelId,
                              const std::optional<NotificationData>& extraData, int badgeNumber);
    /// `fireIn` in seconds.
    void AddLocalNotification(const std::string& notificationName, const std::string& title, const std::string& body,
                              std::int64_t fireIn, const std::string& androidChannelId,
                              const std::optional<NotificationData>& extraData, int badgeNumber,
                              const INotificationIconInterface* iconSettings);
    void RemoveLocalDeliveredNotification(const std::string& notificationName);
    void RemoveLocalScheduledNotification(const std::string& notificationName);
    void RemoveAllLocalDeliveredNotifications();
    void RemoveAllLocalScheduledNotifications();
    void RemoveAllLocalNotifications();
    /// Name to system id, as saved.
    std::vector<std::pair<std::string, int>> GetAndroidNotifications();
    /// The same with the ids as decimal text.
    std::vector<std::pair<std::string, std::string>> GetNotifications();
    std::optional<NotificationData> GetIosNotifications();
    bool IsDeviceNotificationsEnabled();

    INotificationsStrategy* Strategy() const { return m_notificationStrategy.get(); }

private:
    Routine DriveServices();

    Ref<SceneObject> m_wexelNotificationsComponent;
    std::unique_ptr<INotificationsStrategy> m_notificationStrategy;
};

} // namespace Axle
