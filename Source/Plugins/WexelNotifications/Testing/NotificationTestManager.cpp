/*
 * Drives a screen for trying out local notifications by hand through the WexelNotifications
 * facade. On creation it initialises the facade, asks for permission and fills the list. Edits to
 * the inputs are copied into plain strings, and the custom button later schedules from those
 * strings. The actions that schedule or remove something finish by rebuilding the list, so it
 * shows the state just after the call; a later change of status appears only at the next rebuild.
 */
#include "Plugins/WexelNotifications/Testing/NotificationTestManager.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Names.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Platform/Notifications/LocalNotifications.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelNotifications/WexelNotifications.h"

namespace Axle {

AXLE_REGISTER(NotificationTestManager, Component);

namespace {

// The singleton is dereferenced directly, so a WexelNotifications component has to exist before
// this screen is created.
WexelNotifications& Notifications() {
    return *WexelSingleton<WexelNotifications>::Get();
}

// Treats an input that is not assigned as an empty one, so the callers need no checks of their
// own.
std::string TextOf(const Ref<UI::InputField>& input) {
    return input ? input->GetText() : std::string();
}

} // namespace

std::string NotificationTestManager::ListLine(const std::string& name, const std::string& status, int id) {
    return "Notification Name: <color=orange>" + name + "</color> - Notification Status: <color=orange>" + status +
           "</color> - NotificationID: <color=orange>" + std::to_string(id) + "</color>";
}

// Initialize has to come first, because it creates the strategy that the other facade calls go
// through. The permission result is ignored here, and the list is filled without waiting for it.
void NotificationTestManager::OnCreate() {
    Notifications().Initialize();
    Notifications().RequestAuthorization([](bool) {});
    UpdateNotificationList();
    Console::Log(std::string("Are Device Notifications Endabled?") +
                 (Notifications().IsDeviceNotificationsEnabled() ? "True" : "False"));
}

void NotificationTestManager::UpdateNotificationList() {
    if (!notificationListContent || !scrollviewTextbox) {
        return;
    }
    // Old lines go first, otherwise each refresh would add the whole list again below the previous
    // one. The line template must not itself be a child of notificationListContent, or it would be
    // destroyed here too.
    for (const Ref<SceneObject>& line : notificationListContent->Children()) {
        line->Destroy();
    }
    for (const auto& [name, id] : Notifications().GetAndroidNotifications()) {
        const Ref<SceneObject> line = scrollviewTextbox->Instantiate(notificationListContent);
        // The copy is switched on explicitly, so the template can stay inactive in the scene.
        line->SetActive(true);
        // A line without a text component is left as it was instantiated rather than stopping the
        // refresh.
        if (const Ref<UI::Text> text = line->FindInChildren<UI::Text>()) {
            text->SetText(ListLine(name, EnumName(LocalNotifications::CheckStatus(id)), id));
        }
    }
}

// The name is fixed, so a second press while the first is pending replaces it instead of adding
// another line. The delay is 5 seconds, and the two parameters exercise the extra data path that
// the custom notification leaves empty.
void NotificationTestManager::CreateDefaultNotification() {
    WexelDefinition definition;
    definition.m_notificationName = "Default Notification";
    definition.m_title = "Default Notification";
    definition.m_body = "This is a Default Notification";
    definition.m_fireSecondsFromNow = 5;
    definition.m_parameters = {{"key1", "value1"}, {"key2", "value2"}};
    Notifications().AddLocalNotification(definition);
    WexelCore::Log("Creating a Default Notification");
    UpdateNotificationList();
}

// Schedules from the copied strings, not from the inputs, so text that UpdateNotificationStrings
// has not yet picked up is not used. Nothing is checked here; the state of the custom button is
// what holds back incomplete input. The delay is 5 seconds and the badge number 1.
void NotificationTestManager::CreateCustomNotification() {
    Notifications().AddLocalNotification(notificationName, notificationTitle, notificationDescription,
                                         TimeSpan::FromSeconds(5), notificationChannelId, std::nullopt, 1);
    UpdateNotificationList();
}

// Cases 0 and 1 read the name from their own input at the moment of the call. An index outside 0
// to 4 removes nothing but still refreshes the list.
void NotificationTestManager::RemoveNotifications(int index) {
    WexelNotifications& notifications = Notifications();
    switch (index) {
    case 0: notifications.RemoveLocalScheduledNotification(TextOf(removeScheduledNotificationInput)); break;
    case 1: notifications.RemoveLocalDeliveredNotification(TextOf(removeDeliveredNotificationInput)); break;
    case 2: notifications.RemoveAllLocalScheduledNotifications(); break;
    case 3: notifications.RemoveAllLocalDeliveredNotifications(); break;
    case 4: notifications.RemoveAllLocalNotifications(); break;
    default: break;
    }
    UpdateNotificationList();
}

void NotificationTestManager::UpdateNotificationStrings(int index) {
    switch (index) {
    case 0: notificationName = TextOf(notificationNameInput); break;
    case 1: notificationTitle = TextOf(notificationTitleInput); break;
    case 2: notificationDescription = TextOf(notificationDescriptionInput); break;
    case 3: notificationChannelId = TextOf(notificationChannelInput); break;
    default: break;
    }
    if (!customNotificationButton) {
        return;
    }
    // Looks at the inputs themselves rather than at the one string just copied, so clearing the
    // name, title or body turns the button off whichever index was passed.
    const bool filled = !TextOf(notificationNameInput).empty() && !TextOf(notificationTitleInput).empty() &&
                        !TextOf(notificationDescriptionInput).empty();
    if (!filled) {
        customNotificationButton->SetInteractable(false);
    } else if (!TextOf(notificationChannelInput).empty()) {
        customNotificationButton->SetInteractable(true);
    }
}

} // namespace Axle
