/*
 * Holds channels, posted notifications and the permission in one state, read through Loaded() and
 * written back whole by Store() after a change that must last. Posting and cancelling edit the map
 * of entries by id; Update() answers a pending permission request, takes down an expired banner
 * and turns due entries from scheduled to delivered. A delivered entry stays in the map until it
 * is cancelled or its id is posted again. The banner and the event's listeners live in memory
 * alone.
 */
#include "Platform/Notifications/LocalNotifications.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Json.h"
#include "Engine/Base/Settings.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Time.h"
#include "Platform/ServiceLog.h"
#include "Platform/Sheets/ServiceSheets.h"

#include <algorithm>
#include <map>

namespace Axle::LocalNotifications {

namespace {

enum class PermissionAnswer { Allow, Deny, Never };

const Setting k_answer{"notifications.permission", PermissionAnswer::Allow,
                       "How the notification permission request is answered: Allow, Deny or Never"};

constexpr std::string_view k_service = "notifications";
constexpr double k_bannerSeconds = 4.0;

struct Posted {
    std::string channel;
    Notification notification;
    Status status = Status::Scheduled;
};

struct State {
    bool loaded = false;
    int nextId = 1;
    std::map<int, Posted> posted;
    std::map<std::string, Channel> channels;
    PermissionStatus permission = PermissionStatus::NotRequested;
    bool permissionAsked = false;
    std::optional<Banner> banner;
    Event<const Delivered&> received;
};
WorldLocal<State> g_state;

// Fire times are compared with the wall clock because they must still mean the same moment after a
// restart; the banner's timeout runs on Time::RealNow() instead.
double WallSeconds() {
    return std::chrono::duration<double>(Time::WallClock().time_since_epoch()).count();
}

State& Loaded() {
    return ServiceLog::ReadStateOnce(
        *g_state, k_service,
        [](State& state, const Value& saved) {
            state.nextId = saved["nextId"].AsInt();
            // The permission and each entry's status are kept as numbers, so renumbering either
            // enum would change the meaning of files already written.
            state.permission = static_cast<PermissionStatus>(saved["permission"].AsInt());
            for (const Value& entry : saved["posted"].AsList()) {
                Posted posted{entry["channel"].AsText(),
                              {entry["title"].AsText(), entry["text"].AsText(), entry["data"].AsText(),
                               entry["smallIcon"].AsText(), entry["largeIcon"].AsText(), entry["fire"].AsDouble()},
                              static_cast<Status>(entry["status"].AsInt())};
                state.posted[entry["id"].AsInt()] = std::move(posted);
            }
            for (const Value& entry : saved["channels"].AsList()) {
                Channel channel{entry["id"].AsText(), entry["name"].AsText(), entry["description"].AsText(),
                                entry["importance"].AsInt()};
                state.channels[channel.id] = channel;
            }
        },
        [](State& state) {
            // A damaged state file: the device starts with nothing pending, but never reuses an id it gave.
            state.posted.clear();
        });
}

// Writes the state as it stands without reading the file first, so a caller must have gone through
// Loaded() before; otherwise the defaults would replace what was kept.
void Store() {
    const State& state = *g_state;
    ValueList posted;
    for (const auto& [id, entry] : state.posted) {
        const Notification& n = entry.notification;
        // These keys must match the ones Loaded() reads; fireTime goes under "fire" and intentData
        // under "data".
        posted.emplace_back(ValueMap{{"id", Value(id)},
                                     {"channel", Value(entry.channel)},
                                     {"title", Value(n.title)},
                                     {"text", Value(n.text)},
                                     {"data", Value(n.intentData)},
                                     {"smallIcon", Value(n.smallIcon)},
                                     {"largeIcon", Value(n.largeIcon)},
                                     {"fire", Value(n.fireTime)},
                                     {"status", Value(static_cast<int>(entry.status))}});
    }
    ValueList channels;
    for (const auto& [id, channel] : state.channels) {
        channels.emplace_back(ValueMap{{"id", Value(id)},
                                       {"name", Value(channel.name)},
                                       {"description", Value(channel.description)},
                                       {"importance", Value(channel.importance)}});
    }
    const ValueMap all{{"nextId", Value(state.nextId)},
                       {"permission", Value(static_cast<int>(state.permission))},
                       {"posted", Value(std::move(posted))},
                       {"channels", Value(std::move(channels))}};
    ServiceLog::WriteState(k_service, Value(all));
}

void Post(const Notification& notification, const std::string& channel, int id) {
    State& state = Loaded();
    // An id already in the map is replaced, and goes back to scheduled even if it was delivered.
    state.posted[id] = {channel, notification, Status::Scheduled};
    // Keeps later ids clear of one the caller chose: with nextId at 10, posting id 41 makes it 42,
    // while posting id 5 leaves it at 10.
    state.nextId = std::max(state.nextId, id + 1);
    Store();
    ServiceLog::Append(k_service, "send",
                       {{"id", Value(id)}, {"channel", Value(channel)}, {"title", Value(notification.title)}});
}

/// Removes the posted notifications of that status (all with none) that the filter selects.
template <class Filter>
void RemoveWhere(const Filter& filter, std::string_view call) {
    State& state = Loaded();
    // Finding no match is no error: the file is still written and the call logged. The banner is
    // left alone, so cancelling a delivered notification does not take it down.
    std::erase_if(state.posted, [&](const auto& entry) { return filter(entry.first, entry.second.status); });
    Store();
    ServiceLog::Append(k_service, call);
}

// Gives copies in ascending id order, which is the map's own, so later posts and cancels do not
// touch the list.
std::vector<Delivered> WithStatus(Status status) {
    std::vector<Delivered> found;
    for (const auto& [id, entry] : Loaded().posted) {
        if (entry.status == status) {
            found.push_back({id, entry.channel, entry.notification});
        }
    }
    return found;
}

} // namespace

void RegisterChannel(const Channel& channel) {
    Loaded().channels[channel.id] = channel;
    Store();
    ServiceLog::Append(k_service, "registerChannel", {{"id", Value(channel.id)}, {"name", Value(channel.name)}});
}

std::optional<Channel> FindChannel(const std::string& id) {
    const State& state = Loaded();
    const auto found = state.channels.find(id);
    return found == state.channels.end() ? std::nullopt : std::optional(found->second);
}

int Send(const Notification& notification, const std::string& channel) {
    // This only reads the next id; Post() moves it on, so 7 is returned and nextId becomes 8.
    const int id = Loaded().nextId;
    Post(notification, channel, id);
    return id;
}

void SendWithId(const Notification& notification, const std::string& channel, int id) {
    Post(notification, channel, id);
}

void CancelScheduled(int id) {
    RemoveWhere([id](int at, Status status) { return at == id && status == Status::Scheduled; }, "cancelScheduled");
}

void CancelDisplayed(int id) {
    RemoveWhere([id](int at, Status status) { return at == id && status == Status::Delivered; }, "cancelDisplayed");
}

void Cancel(int id) {
    RemoveWhere([id](int at, Status) { return at == id; }, "cancel");
}

void CancelAllScheduled() {
    RemoveWhere([](int, Status status) { return status == Status::Scheduled; }, "cancelAllScheduled");
}

void CancelAllDisplayed() {
    RemoveWhere([](int, Status status) { return status == Status::Delivered; }, "cancelAllDisplayed");
}

void CancelAll() {
    RemoveWhere([](int, Status) { return true; }, "cancelAll");
}

// A cancelled id gives Unknown, just as one never posted does.
Status CheckStatus(int id) {
    const State& state = Loaded();
    const auto found = state.posted.find(id);
    return found == state.posted.end() ? Status::Unknown : found->second.status;
}

std::vector<Delivered> Scheduled() {
    return WithStatus(Status::Scheduled);
}

std::vector<Delivered> Displayed() {
    return WithStatus(Status::Delivered);
}

void RequestPermission() {
    State& state = Loaded();
    state.permissionAsked = true;
    // An answer given once is kept by the device, as a real one does.
    if (state.permission != PermissionStatus::Allowed && state.permission != PermissionStatus::Denied) {
        // Update() turns this into an answer and stores it; no file is written here.
        state.permission = PermissionStatus::Pending;
    }
    ServiceLog::Append(k_service, "requestPermission");
}

PermissionStatus Permission() {
    return Loaded().permission;
}

bool AreNotificationsEnabled() {
    return Loaded().permission == PermissionStatus::Allowed;
}

void Update() {
    ServiceSheets::Follow();
    State& state = Loaded();
    // With the setting at Never the request stays pending and is looked at again on each call, so
    // it is answered once the setting reads Allow or Deny.
    if (state.permission == PermissionStatus::Pending && k_answer() != PermissionAnswer::Never) {
        state.permission = k_answer() == PermissionAnswer::Allow ? PermissionStatus::Allowed : PermissionStatus::Denied;
        Store();
        ServiceLog::Append(k_service, "permissionAnswered", {{"allowed", Value(AreNotificationsEnabled())}});
    }
    if (state.banner && Time::RealNow() >= state.banner->until) {
        state.banner.reset();
    }
    const double now = WallSeconds();
    std::vector<Delivered> due;
    // Copies are gathered first and listeners run only after the loop: one that posts or cancels
    // would otherwise change the map while it is walked. A fire time equal to now is due, and so
    // is one already past, such as the default 0.
    for (auto& [id, entry] : state.posted) {
        if (entry.status == Status::Scheduled && entry.notification.fireTime <= now) {
            entry.status = Status::Delivered;
            due.push_back({id, entry.channel, entry.notification});
        }
    }
    if (due.empty()) {
        return;
    }
    // Stored before the listeners run, so that a restart does not deliver these again.
    Store();
    for (const Delivered& delivered : due) {
        ServiceLog::Append(k_service, "deliver", {{"id", Value(delivered.id)}});
        // There is one banner, so with several due in one call each replaces the last. It is set
        // before the event so that a listener can already read or dismiss it.
        state.banner = Banner{delivered.notification.title, delivered.notification.text,
                              "Local notification: shown on this machine only", Time::RealNow() + k_bannerSeconds};
        state.received(delivered);
    }
}

Event<const Delivered&>& NotificationReceived() {
    // Reads the state without Loaded(), since listeners are never in the file; the same holds for
    // the banner below.
    return g_state->received;
}

std::optional<Banner> CurrentBanner() {
    return g_state->banner;
}

void DismissBanner() {
    g_state->banner.reset();
}

} // namespace Axle::LocalNotifications
