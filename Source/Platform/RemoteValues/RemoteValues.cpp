/*
 * Moves values through three places: the settings, a fetched list and an active list that is also
 * kept on disk. Fetch copies the settings into the fetched list, Activate turns that list into the
 * active one and stores it, and Keys and Value read the active list alone. Both changes happen in
 * posted work, so a caller sees no effect until its callback runs.
 */
#include "Platform/RemoteValues/RemoteValues.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Json.h"
#include "Engine/Base/Names.h"
#include "Engine/Base/Settings.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/World.h"
#include "Platform/ServiceLog.h"

namespace Axle::RemoteValues {

namespace {

enum class FetchAnswer { Succeed, Fail, Never };

const Setting k_answer{"remoteValues.fetch", FetchAnswer::Succeed,
                       "How a fetch of remote values answers: Succeed, Fail or Never"};
const SettingFamily k_remote{"remote.", "A remote value served by the remote-configuration service"};

constexpr std::string_view k_service = "remotevalues";

using Entries = std::vector<std::pair<std::string, std::string>>;

// An unset active list means that nothing was ever activated here, while an empty one means an
// activation without values; Keys and Value tell the two apart.
struct State {
    bool loaded = false;
    std::optional<Entries> fetched;
    std::optional<Entries> active;
    FetchStatus lastStatus = FetchStatus::NoFetchYet;
};
WorldLocal<State> g_state;

State& Loaded() {
    State& state = *g_state;
    if (state.loaded) {
        return state;
    }
    // Set before the read, so a missing or damaged file is not read again on every call.
    state.loaded = true;
    const std::optional<Axle::Value> saved = ServiceLog::ReadState(k_service);
    if (!saved) {
        return state;
    }
    // Filled apart from the state, so that one entry that is not text leaves the active list
    // unset.
    Entries active;
    for (const auto& [key, value] : saved->AsMap()) {
        if (!value.IsText()) {
            // A damaged file: serve nothing rather than half of it.
            return state;
        }
        active.emplace_back(key, value.AsText());
    }
    state.active = std::move(active);
    return state;
}

void Store(const Entries& active) {
    ValueMap all;
    for (const auto& [key, value] : active) {
        all.Append(key, Axle::Value(value));
    }
    ServiceLog::WriteState(k_service, Axle::Value(std::move(all)));
}

/// The server's values: every "remote." setting, in the order they were set, as text.
Entries ServedValues() {
    Entries served;
    for (const auto& [key, value] : k_remote()) {
        // Text is passed on without JSON quotes; other kinds become their JSON form, so the number
        // 5 is served as "5".
        served.emplace_back(key, value.IsText() ? value.AsText() : Json::Write(value));
    }
    return served;
}

} // namespace

void Fetch(int cacheExpirationHours, std::function<void(FetchOutcome)> onComplete) {
    // Read at the call, so changing the setting before the posted work runs does not alter this
    // fetch's answer.
    const FetchAnswer answer = k_answer();
    ServiceLog::Append(
        k_service, "fetch",
        {{"cacheExpirationHours", Axle::Value(cacheExpirationHours)}, {"answer", Axle::Value(EnumName(answer))}});
    // The callback is dropped uncalled and the last status stays as it was.
    if (answer == FetchAnswer::Never) {
        return;
    }
    World::Post([answer, onComplete = std::move(onComplete)] {
        State& state = Loaded();
        if (answer == FetchAnswer::Succeed) {
            state.fetched = ServedValues();
            state.lastStatus = FetchStatus::Success;
        } else {
            // A failure leaves the values of an earlier successful fetch in place, ready for
            // Activate.
            state.lastStatus = FetchStatus::Failure;
        }
        ServiceLog::Append(k_service, "fetched", {{"status", Axle::Value(EnumName(state.lastStatus))}});
        onComplete(answer == FetchAnswer::Succeed ? FetchOutcome::Succeeded : FetchOutcome::Failed);
    });
}

FetchStatus LastFetchStatus() {
    return Loaded().lastStatus;
}

void Activate(std::function<void(bool)> onComplete) {
    ServiceLog::Append(k_service, "activate");
    World::Post([onComplete = std::move(onComplete)] {
        State& state = Loaded();
        bool changed = false;
        if (state.fetched) {
            // Compared before the move empties the source. Order counts, so the same pairs in
            // another order are a change, and so is a first activation, even of an empty list.
            changed = state.active != state.fetched;
            state.active = std::move(state.fetched);
            // A moved-from optional still holds a value; without the reset the next Activate would
            // take that leftover as a new fetch.
            state.fetched.reset();
            Store(*state.active);
        }
        ServiceLog::Append(k_service, "activated", {{"changed", Axle::Value(changed)}});
        onComplete(changed);
    });
}

std::optional<std::vector<std::string>> Keys() {
    const State& state = Loaded();
    if (!state.active) {
        return std::nullopt;
    }
    std::vector<std::string> keys;
    for (const auto& entry : *state.active) {
        keys.push_back(entry.first);
    }
    return keys;
}

std::optional<std::string> Value(const std::string& key) {
    const State& state = Loaded();
    if (!state.active) {
        return std::nullopt;
    }
    for (const auto& [name, value] : *state.active) {
        if (name == key) {
            return value;
        }
    }
    // An unknown key gives an empty string, so a caller cannot tell it from a key whose value is
    // empty.
    return std::string();
}

} // namespace Axle::RemoteValues
