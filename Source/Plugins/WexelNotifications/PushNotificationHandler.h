#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Component.h"
#include "Platform/Push/PushMessaging.h"

#include <optional>
#include <string>

namespace Axle {

/// Keeps what push messaging delivered (the registration token, an iOS device token slot, the last message) and
/// tells every enabled handler when one changes. Tokens are never logged.
class PushNotificationHandler : public Component {
public:
    Event<const std::string&> OnIOSDeviceTokenReceived;
    Event<const std::string&> OnFCMPushTokenReceived;
    Event<const PushMessaging::Message&> OnFCMPushNotificationReceived;

    static bool HasDeviceToken() { return !g_iosDeviceToken->value_or("").empty(); }
    static bool HasPushToken() { return !g_fcmPushNotificationToken->value_or("").empty(); }
    static bool HasPushMessage() { return g_fcmPushNotificationMessage->has_value(); }

    static const std::optional<std::string>& IosDeviceToken() { return *g_iosDeviceToken; }
    static void SetIosDeviceToken(std::string token);
    static const std::optional<std::string>& FcmPushNotificationToken() { return *g_fcmPushNotificationToken; }
    static void SetFcmPushNotificationToken(std::string token);
    static const std::optional<PushMessaging::Message>& FcmPushNotificationMessage() {
        return *g_fcmPushNotificationMessage;
    }
    static void SetFcmPushNotificationMessage(PushMessaging::Message message);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Calls the event of every enabled handler, in the order they were enabled.
    template <class Notify>
    static void NotifyListeners(const Notify& notify);

    inline static WorldLocal<std::optional<std::string>> g_iosDeviceToken{};
    inline static WorldLocal<std::optional<std::string>> g_fcmPushNotificationToken{};
    inline static WorldLocal<std::optional<PushMessaging::Message>> g_fcmPushNotificationMessage{};
    inline static WorldLocal<std::vector<Ref<PushNotificationHandler>>> m_liseners{};
};

} // namespace Axle
