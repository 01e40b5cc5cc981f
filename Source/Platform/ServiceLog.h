#pragma once

#include "Engine/Base/Value.h"

#include <optional>
#include <string_view>

namespace Axle::ServiceLog {

/// Appends one JSON line for a call to a stand-in service to "Services/<service>.jsonl" in the data folder. The file
/// keeps its newest lines within a fixed size. A failure to write is logged and the call goes on.
void Append(std::string_view service, std::string_view call, ValueMap details = {});

/// What a stand-in service kept across restarts, "Services/<service>.json" in the data folder: a map, or nothing
/// when the file is missing or is no JSON map.
std::optional<Value> ReadState(std::string_view service);
/// Replaces the service's kept state. A failure to write is logged as the call "storeFailed" and the service goes on.
void WriteState(std::string_view service, const Value& state);

/// The stand-in's state, read from what it kept at its first use in a World: `read(state, kept)` fills it in, and
/// should the kept state not read (a damaged file), `damaged(state)` puts it back as the service starts then.
/// `State` has a `loaded` flag, which this sets.
template <class State, class Read, class Damaged>
State& ReadStateOnce(State& state, std::string_view service, Read read, Damaged damaged) {
    if (state.loaded) {
        return state;
    }
    state.loaded = true;
    if (const std::optional<Value> kept = ReadState(service)) {
        try {
            read(state, *kept);
        } catch (const ValueError&) {
            damaged(state);
        }
    }
    return state;
}

} // namespace Axle::ServiceLog
