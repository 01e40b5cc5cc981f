#pragma once

#include "Plugins/WexelConsent/Age/AgeGroup.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Axle {

/// The backend's JSON record of a region's rules, as sent and as kept. Missing keys keep these defaults; keys match
/// exactly, letter case included.
struct CMPRestrictionsDTO {
    std::string serverId;
    std::string requestId;
    std::string serverTime;
    bool IsCMPRequired = false;
    bool IsInCCPARegion = false;
    /// 0 when not given: the two flags at the end then say which gate applies.
    int ageGateType = 0;
    int minAgeToPlayGroup = 0;
    int adultVerificationRequiredGroup = 0;
    bool IsAgeGateRequired = false;
    bool IsInAppStoreDeclaredAgeRegion = false;

    /// Nothing for text that is no JSON object, gives a gate or band that is no number, or names an age gate that
    /// does not exist.
    static std::optional<CMPRestrictionsDTO> FromJson(std::string_view json);
    std::string ToJson() const;
};

/// The region's rules as the consent flow reads them. A model made without a record asks for nothing: no dialog,
/// no gate, both bands AgeGroup0.
struct CMPRestrictionsModel {
    using Instant = std::chrono::system_clock::time_point;

    CMPRestrictionsModel() = default;
    explicit CMPRestrictionsModel(const CMPRestrictionsDTO& record);

    std::string ServerId;
    std::string RequestId;
    /// The instant the server answered; the earliest one when the record had none that could be read.
    Instant ServerTime = Instant::min();
    bool IsCMPRequired = false;
    bool IsInCCPARegion = false;
    Axle::AgeGateType AgeGateType = Axle::AgeGateType::None;
    AgeGroup MinAgeToPlayGroup = AgeGroup::AgeGroup0;
    AgeGroup AdultVerificationRequiredGroup = AgeGroup::AgeGroup0;

    /// The record's gate, or the one its two flags ask for when it gives none.
    static Axle::AgeGateType ResolveAgeGateType(const CMPRestrictionsDTO& record);

    /// The model of a record's JSON text; nothing when the record cannot be read.
    static std::optional<CMPRestrictionsModel> FromJson(std::string_view json);
    /// The record to keep, with the resolved gate type.
    std::string ToJson() const;
};

namespace CMPRestrictionsModelExtensions {

/// The record to keep: the resolved gate type, the time as an ISO 8601 instant, the two flags left false.
CMPRestrictionsDTO ToDTO(const CMPRestrictionsModel& model);

} // namespace CMPRestrictionsModelExtensions

/// An ISO 8601 date-time as an instant: a zone designator is honoured, none means UTC. Nothing when unreadable.
std::optional<CMPRestrictionsModel::Instant> ParseServerTime(std::string_view text);

} // namespace Axle
