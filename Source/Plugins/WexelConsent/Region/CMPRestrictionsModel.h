#pragma once

#include "Plugins/WexelConsent/Age/AgeGroup.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Axle {

/// The region's rules as the backend sent them. A model made without a record asks for nothing: no dialog, no gate,
/// both bands AgeGroup0.
struct CMPRestrictionsModel {
    using Instant = std::chrono::system_clock::time_point;

    std::string ServerId;
    std::string RequestId;
    /// The instant the server answered; the earliest one when the record had none that could be read.
    Instant ServerTime = Instant::min();
    bool IsCMPRequired = false;
    bool IsInCCPARegion = false;
    Axle::AgeGateType AgeGateType = Axle::AgeGateType::None;
    AgeGroup MinAgeToPlayGroup = AgeGroup::AgeGroup0;
    AgeGroup AdultVerificationRequiredGroup = AgeGroup::AgeGroup0;

    /// The record's JSON text; nothing when it is no JSON object or names an age gate that does not exist.
    static std::optional<CMPRestrictionsModel> FromJson(std::string_view json);
    /// The record to keep, with the resolved gate type.
    std::string ToJson() const;
};

/// An ISO 8601 date-time as an instant: a zone designator is honoured, none means UTC. Nothing when unreadable.
std::optional<CMPRestrictionsModel::Instant> ParseServerTime(std::string_view text);

} // namespace Axle
