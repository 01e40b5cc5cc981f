/*
 * Stores the latest push token or message and passes it to every enabled handler. Each setter
 * works in the same order: it overwrites the shared slot, raises the matching event on each
 * handler, then logs a line without the content. Handlers join the shared list in OnEnable and
 * leave it in OnDisable, so one enabled late gets no event for an earlier value and must read it
 * through the static getters.
 */
#include "Plugins/WexelNotifications/PushNotificationHandler.h"

#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(PushNotificationHandler, Component);

template <class Notify>
void PushNotificationHandler::NotifyListeners(const Notify& notify) {
    // Iterates over a copy because an event callback may enable or disable handlers, which changes
    // the shared list and would invalidate iterators into it. A handler enabled during the loop is
    // therefore first told at the next change.
    const std::vector<Ref<PushNotificationHandler>> listeners = *m_liseners;
    for (const Ref<PushNotificationHandler>& listener : listeners) {
        // A handler in the copy may be gone by the time its turn comes, so each reference is
        // resolved just before the call.
        if (PushNotificationHandler* handler = listener.Get()) {
            notify(*handler);
        }
    }
}

void PushNotificationHandler::SetIosDeviceToken(std::string token) {
    *g_iosDeviceToken = std::move(token);
    // The first star reaches the stored optional, the second the string in it. Listeners receive a
    // reference to the shared slot, so one that needs the token later should copy it.
    NotifyListeners([](PushNotificationHandler& handler) { handler.OnIOSDeviceTokenReceived(**g_iosDeviceToken); });
    WexelCore::Log("WexelNotifications:: iOS device token updated.");
}

void PushNotificationHandler::SetFcmPushNotificationToken(std::string token) {
    *g_fcmPushNotificationToken = std::move(token);
    NotifyListeners(
        [](PushNotificationHandler& handler) { handler.OnFCMPushTokenReceived(**g_fcmPushNotificationToken); });
    WexelCore::Log("WexelNotifications:: FCM push token updated.");
}

void PushNotificationHandler::SetFcmPushNotificationMessage(PushMessaging::Message message) {
    *g_fcmPushNotificationMessage = std::move(message);
    NotifyListeners([](PushNotificationHandler& handler) {
        handler.OnFCMPushNotificationReceived(**g_fcmPushNotificationMessage);
    });
    WexelCore::Log("WexelNotifications:: FCM Remote Message Received.");
}

void PushNotificationHandler::OnEnable() {
    // Does not look for an existing entry, so each enable must be matched by one disable, or the
    // handler would be notified twice.
    m_liseners->emplace_back(this);
}

void PushNotificationHandler::OnDisable() {
    std::vector<Ref<PushNotificationHandler>>& listeners = *m_liseners;
    // Removes one entry and keeps the order of the rest; a handler that is not listed is left
    // alone.
    if (const auto found = std::ranges::find(listeners, Ref<PushNotificationHandler>(this)); found != listeners.end()) {
        listeners.erase(found);
    }
}

} // namespace Axle
