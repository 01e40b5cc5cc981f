#pragma once

#include "Engine/Scene/Component.h"

#include <string>

namespace Axle::UI {
class Button;
class InputField;
} // namespace Axle::UI

namespace Axle {

/// The notifications screen: lists the scheduled local notifications with their status, schedules the default
/// one or one written in the inputs, and removes them by name or all at once.
class NotificationTestManager : public Component {
public:
    AXLE_FIELDS(scrollviewTextbox, notificationListContent, notificationNameInput, notificationTitleInput,
                notificationDescriptionInput, notificationChannelInput, removeScheduledNotificationInput,
                removeDeliveredNotificationInput, customNotificationButton)
    AXLE_METHODS(CreateDefaultNotification, CreateCustomNotification, RemoveNotifications, UpdateNotificationStrings,
                 UpdateNotificationList)

    void CreateDefaultNotification();
    void CreateCustomNotification();
    /// 0 the scheduled one named, 1 the delivered one named, 2 all scheduled, 3 all delivered, 4 all.
    void RemoveNotifications(int index);
    /// Copies input 0 name, 1 title, 2 body or 3 channel, then enables the custom button as the inputs allow.
    void UpdateNotificationStrings(int index);
    void UpdateNotificationList();

    static std::string ListLine(const std::string& name, const std::string& status, int id);

protected:
    void OnCreate() override;

private:
    Ref<SceneObject> scrollviewTextbox;
    Ref<SceneObject> notificationListContent;
    Ref<UI::InputField> notificationNameInput;
    Ref<UI::InputField> notificationTitleInput;
    Ref<UI::InputField> notificationDescriptionInput;
    Ref<UI::InputField> notificationChannelInput;
    Ref<UI::InputField> removeScheduledNotificationInput;
    Ref<UI::InputField> removeDeliveredNotificationInput;
    Ref<UI::Button> customNotificationButton;
    std::string notificationName;
    std::string notificationTitle;
    std::string notificationDescription;
    std::string notificationChannelId;
};

} // namespace Axle
