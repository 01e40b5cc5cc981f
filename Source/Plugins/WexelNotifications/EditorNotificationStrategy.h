#pragma once

#include "Plugins/WexelNotifications/WexelNotifications.h"

namespace Axle {

/// The notifications strategy for running without a device: it schedules and cancels nothing, only logs what it
/// would have done, grants every permission and hands out a fixed placeholder push token. The game never installs
/// it; a tool or test that runs the facade off the device may.
class EditorNotificationStrategy : public INotificationsStrategy {
public:
    void Init() override;
    Routine RequestAuthorization(Completion onComplete) override;
    /// The placeholder token, once authorisation was asked for; empty before.
    const std::string& PushNotificationToken() const { return m_pushNotificationToken; }
    void InitializeFirebase() override {}
    std::vector<std::pair<std::string, int>> ReturnAndroidNotificationList() override;
    std::optional<NotificationData> ReturnIosNotificationList() override;
    std::string DictToString(const NotificationData& dictionary) const override;
    std::optional<NotificationData> StringToDict(std::string_view extraData) const override;
    void GetNotificationsFromSave() override;
    void CreateChannel(const std::string& channelName, const std::string& description, int importance,
                       const std::string& customID) override;
    void AddLocalNotification(const WexelDefinition& def) override;
    void AddLocalNotification(const std::string& notificationName, const std::string& title, const std::string& body,
                              TimeSpan timeSpan, const std::string& androidChannelId,
                              const std::optional<NotificationData>& extraData, int badgeNumber,
                              const INotificationIconInterface* iconSettings) override;
    void RemoveLocalDeliveredNotification(const std::string& notificationName) override;
    void RemoveLocalScheduledNotification(const std::string& notificationName) override;
    void RemoveAllLocalDeliveredNotifications() override;
    void RemoveAllLocalScheduledNotifications() override;
    void RemoveAllLocalNotifications() override;
    void ProcessReceivedNotifications();
    void SetPushNotificationHandler(Ref<PushNotificationHandler> pushNotificationHandler) override;
    void SubscribeToListeners() override;
    /// Always false: there is no device to ask.
    bool ReturnDeviceNotificationSettings() override;
    std::string GetSmallIcon(const INotificationIconInterface*) const override { return {}; }
    std::string GetLargeIcon(const INotificationIconInterface*) const override { return {}; }
    void OnFacadeDestroyed() override;

private:
    std::string m_pushNotificationToken;
    Ref<PushNotificationHandler> m_pushNotificationHandler;
};

} // namespace Axle
