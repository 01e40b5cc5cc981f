/*
 * Declares the device-side implementation of the notifications interface, the one
 * WexelNotifications creates in Initialize and forwards its calls to. The facade runs Init first
 * and hands over the push handler afterwards, then asks for authorisation, and only a granted
 * request leads it on to InitializeFirebase. Names are what callers schedule and cancel by, while
 * the system works with integer ids, so the table of name and id pairs joins the two sides.
 */
#pragma once

#include "Platform/Notifications/LocalNotifications.h"
#include "Platform/Push/PushMessaging.h"
#include "Plugins/WexelNotifications/WexelNotifications.h"

namespace Axle {

/// The strategy over the device's local notifications service and push messaging. Each notification name keeps one
/// system id for ever, saved in the preferences, so scheduling a name again replaces its earlier notification.
class AndroidNotificationStrategy : public INotificationsStrategy {
public:
    // The saved names and ids are found again only under the same key text, so changing one of
    // these strings cuts off what an earlier run stored.
    static constexpr std::string_view k_sAndroidNumLiveNotifsKey = "NumLiveNotifications";
    static constexpr std::string_view k_androidNotificationNameBaseKey = "LiveNotificationName";
    static constexpr std::string_view k_androidLiveNotifIDBaseKey = "LiveNotificationID";

    ~AndroidNotificationStrategy() override;

    void Init() override;
    // The facade calls InitializeFirebase from inside the completion it passes here, so push
    // start-up can happen while this routine is still running.
    Routine RequestAuthorization(Completion onComplete) override;
    void InitializeFirebase() override;
    std::vector<std::pair<std::string, int>> ReturnAndroidNotificationList() override;
    // An empty optional tells the caller that there is no such list on this platform, which
    // differs from a list without entries.
    std::optional<NotificationData> ReturnIosNotificationList() override { return std::nullopt; }
    /// "key1=value1,key2=value2"; there is no escaping.
    std::string DictToString(const NotificationData& dictionary) const override;
    // Since the text carries its separators bare, a comma inside a value, as in "note=a,b", looks
    // the same as the boundary between two pairs. Keep commas and equals signs out of keys and
    // values.
    std::optional<NotificationData> StringToDict(std::string_view extraData) const override;
    void GetNotificationsFromSave() override;
    void CreateChannel(const std::string& channelName, const std::string& description, int importance,
                       const std::string& customID) override;
    void AddLocalNotification(const WexelDefinition& def) override;
    // iconSettings may be null: the facade's overload without icon settings passes nullptr.
    void AddLocalNotification(const std::string& notificationName, const std::string& title, const std::string& body,
                              TimeSpan timeSpan, const std::string& androidChannelId,
                              const std::optional<NotificationData>& extraData, int badgeNumber,
                              const INotificationIconInterface* iconSettings) override;
    void RemoveLocalDeliveredNotification(const std::string& notificationName) override;
    void RemoveLocalScheduledNotification(const std::string& notificationName) override;
    void RemoveAllLocalDeliveredNotifications() override;
    void RemoveAllLocalScheduledNotifications() override;
    void RemoveAllLocalNotifications() override;
    // Arrives after Init, so nothing that Init does may count on the handler being set.
    void SetPushNotificationHandler(Ref<PushNotificationHandler> pushNotificationHandler) override;
    void SubscribeToListeners() override;
    bool ReturnDeviceNotificationSettings() override;
    std::string GetSmallIcon(const INotificationIconInterface* iconSetting) const override;
    std::string GetLargeIcon(const INotificationIconInterface* iconSetting) const override;
    void OnFacadeDestroyed() override;

    /// Decodes and publishes one delivered notification, on the main thread.
    void ProcessReceivedNotifications(const LocalNotifications::Delivered& data);
    int LastNotificationId() const { return m_wexelNotificationId; }

private:
    void OnFCMTokenReceived(const std::string& sender, const std::string& token);
    void OnFCMMessageReceived(const std::string& sender, const PushMessaging::Message& message);
    // The result is optional because a name may have no id yet, and no number has to be reserved
    // to say so.
    std::optional<int> FindId(const std::string& name) const;
    void LogSavedTable(int count) const;

    std::vector<std::pair<std::string, int>> m_notifications;
    Ref<PushNotificationHandler> m_pushNotificationHandler;
    int m_wexelNotificationId = 0;
    bool m_subscribed = false;
    bool m_pushStarted = false;
};

} // namespace Axle
