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

} // namespace Axle::ServiceLog
