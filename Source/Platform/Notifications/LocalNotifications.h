#pragma once

#include "Engine/Base/Event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The device's local notifications service. This platform's stand-in keeps its channels, pending and shown
/// notifications in "Services/notifications.json" across restarts, never gives an id twice, delivers a due
/// notification on a later frame, shows it as a banner, and logs each call to "Services/notifications.jsonl". The
/// setting "notifications.permission" makes the permission request allow, deny or never answer. Main thread only.
namespace Axle::LocalNotifications {

enum class Status { Unknown = 0, Scheduled = 1, Delivered = 2 };
enum class PermissionStatus {
    NotRequested = 0,
    Allowed = 1,
    Denied = 2,
    DeniedDontAskAgain = 3,
    Pending = 4,
    Blocked = 5
};

struct Notification {
    std::string title;
    std::string text;
    /// The key/value text handed back when it is delivered.
    std::string intentData;
    std::string smallIcon;
    std::string largeIcon;
    /// Seconds of the wall clock since 1970.
    double fireTime = 0.0;
};

struct Channel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 0;
};

/// A notification that the device delivered while the app runs.
struct Delivered {
    int id = 0;
    std::string channel;
    Notification notification;
};

/// What the banner sheet shows above the game; it says that the notification stayed on this machine.
struct Banner {
    std::string title;
    std::string text;
    std::string note;
    /// Real seconds at which the banner goes away.
    double until = 0.0;
};

void RegisterChannel(const Channel& channel);
std::optional<Channel> FindChannel(const std::string& id);
/// Posts and answers the new id, which no earlier post of this install had.
int Send(const Notification& notification, const std::string& channel);
/// Posts under an id that the caller keeps.
void SendWithId(const Notification& notification, const std::string& channel, int id);
void CancelScheduled(int id);
void CancelDisplayed(int id);
void Cancel(int id);
void CancelAllScheduled();
void CancelAllDisplayed();
void CancelAll();
Status CheckStatus(int id);
/// The pending notifications, by id.
std::vector<Delivered> Scheduled();
std::vector<Delivered> Displayed();

/// Starts a permission request; its answer comes on a later frame.
void RequestPermission();
PermissionStatus Permission();
bool AreNotificationsEnabled();

/// Delivers what is due and lets the banner time out; called once a frame by whoever uses the service.
void Update();
/// Raised for each delivered notification.
Event<const Delivered&>& NotificationReceived();

/// The banner to draw now, if any; Dismiss takes it away (any key, click or button does).
std::optional<Banner> CurrentBanner();
void DismissBanner();

} // namespace Axle::LocalNotifications
