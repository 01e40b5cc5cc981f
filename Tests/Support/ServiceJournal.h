#pragma once

#include "Engine/Base/Files.h"
#include "Engine/Base/Json.h"
#include "Engine/Scene/Application.h"

#include <sstream>
#include <string_view>
#include <vector>

namespace Axle {

/// The calls that a stand-in service wrote to its journal, oldest first; only those of one call name when given.
inline std::vector<ValueMap> ServiceJournal(std::string_view service, std::string_view call = {}) {
    std::istringstream lines(
        Files::ReadText(Application::DataFolder() / "Services" / (std::string(service) + ".jsonl")).value_or(""));
    std::vector<ValueMap> calls;
    for (std::string line; std::getline(lines, line);) {
        Value parsed = Json::Parse(line);
        if (call.empty() || parsed["call"].AsText() == call) {
            calls.push_back(parsed.AsMap());
        }
    }
    return calls;
}

} // namespace Axle
