#pragma once

#include "Engine/Base/Value.h"

#include <string_view>

namespace Axle::ServiceLog {

/// Appends one JSON line for a call to a stand-in service to "Services/<service>.jsonl" in the data folder. The file
/// keeps its newest lines within a fixed size. A failure to write is logged and the call goes on.
void Append(std::string_view service, std::string_view call, ValueMap details = {});

} // namespace Axle::ServiceLog
