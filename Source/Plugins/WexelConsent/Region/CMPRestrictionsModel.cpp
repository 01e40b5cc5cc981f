/*
 * Turns the server's region rules from JSON into a typed model and back. Reading goes from text to
 * CMPRestrictionsDTO, which checks the shape of the record, and then to CMPRestrictionsModel,
 * which resolves the gate type, the age bands and the server time. Writing takes the same path in
 * reverse through ToDTO. A record with an unusable gate is refused as a whole, whereas an odd band
 * or time is replaced by a neutral value. Instant::min() stands for "no time" throughout.
 */
#include "Plugins/WexelConsent/Region/CMPRestrictionsModel.h"

#include "Engine/Base/Json.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <charconv>

namespace Axle {

namespace {

using Instant = CMPRestrictionsModel::Instant;

/// Reads a fixed number of digits at the front of the text.
std::optional<int> TakeDigits(std::string_view& text, std::size_t count) {
    if (text.size() < count) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + count, value);
    // The number must fill the whole width: "7-" read as two digits stops after the 7 and fails.
    // On failure the text is left where it was.
    if (error != std::errc() || end != text.data() + count) {
        return std::nullopt;
    }
    text.remove_prefix(count);
    return value;
}

bool TakeChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

// A missing key and a value of another kind, such as the number 1, both read as false.
bool ReadBool(const ValueMap& map, std::string_view key) {
    const Value* value = map.Find(key);
    return value && value->GetKind() == Value::Kind::Bool && value->AsBool();
}

// A missing key reads as 0, but a value that is not a number gives nullopt, which makes FromJson
// refuse the record.
std::optional<int> ReadInt(const ValueMap& map, std::string_view key) {
    const Value* value = map.Find(key);
    if (!value) {
        return 0;
    }
    if (!value->IsNumber()) {
        return std::nullopt;
    }
    return static_cast<int>(value->AsLong());
}

std::string ReadText(const ValueMap& map, std::string_view key) {
    const Value* value = map.Find(key);
    return value && value->IsText() ? value->AsText() : std::string();
}

// Bands run from -1 to 3. A number outside them, such as 7, becomes None instead of an enum value
// that no code expects.
AgeGroup BandOf(int value) {
    return value >= -1 && value <= 3 ? static_cast<AgeGroup>(value) : AgeGroup::None;
}

/// The clock counts nanoseconds in 64 bits, some 292 years either side of 1970. A date outside that, with a week
/// to spare for the time of day and the zone, is no time that it can hold.
bool IsWithinClock(const std::chrono::year_month_day& date) {
    constexpr std::chrono::days k_spare{7};
    // The comparison is made in whole days, because turning a far-off date into nanoseconds first
    // would overflow.
    const std::chrono::sys_days day(date);
    return day > std::chrono::floor<std::chrono::days>(Instant::min()) + k_spare &&
           day < std::chrono::floor<std::chrono::days>(Instant::max()) - k_spare;
}

} // namespace

// Reads a date and time, then an optional fraction and an optional zone; without a zone the time
// counts as UTC. The parts are taken in turn and checked together afterwards, so no optional is
// read before that check.
std::optional<Instant> ParseServerTime(std::string_view text) {
    const auto year = TakeDigits(text, 4);
    const bool dash1 = TakeChar(text, '-');
    const auto month = TakeDigits(text, 2);
    const bool dash2 = TakeChar(text, '-');
    const auto day = TakeDigits(text, 2);
    const bool t = TakeChar(text, 'T') || TakeChar(text, ' ');
    const auto hour = TakeDigits(text, 2);
    const bool colon1 = TakeChar(text, ':');
    const auto minute = TakeDigits(text, 2);
    const bool colon2 = TakeChar(text, ':');
    const auto second = TakeDigits(text, 2);
    if (!year || !dash1 || !month || !dash2 || !day || !t || !hour || !colon1 || !minute || !colon2 || !second) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    // date.ok() must come before IsWithinClock, which converts the date and needs a real one.
    // Second 60 is let through for leap seconds and rolls over: 23:59:60 becomes the next
    // midnight.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 60 || !IsWithinClock(date)) {
        return std::nullopt;
    }
    std::chrono::microseconds fraction{0};
    if (TakeChar(text, '.')) {
        long long scale = 1'000'000;
        std::size_t digits = 0;
        while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
            // The first digit is worth 100,000 microseconds and the sixth 1. From the seventh on
            // the scale is 0, so further digits are consumed but add nothing: ".1234567" gives
            // 123,456 microseconds.
            scale /= 10;
            fraction += std::chrono::microseconds((text.front() - '0') * scale);
            text.remove_prefix(1);
            ++digits;
        }
        if (digits == 0) {
            return std::nullopt;
        }
    }
    std::chrono::minutes offset{0};
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        const int sign = text.front() == '+' ? 1 : -1;
        text.remove_prefix(1);
        const auto offsetHours = TakeDigits(text, 2);
        // The colon is optional, so "+02:00" and "+0200" both give 120 minutes.
        TakeChar(text, ':');
        const auto offsetMinutes = TakeDigits(text, 2);
        if (!offsetHours || !offsetMinutes) {
            return std::nullopt;
        }
        // Two digits each allow at most 99 hours and 99 minutes, a little over four days, which
        // the week spared in IsWithinClock covers.
        offset = std::chrono::minutes(sign * (*offsetHours * 60 + *offsetMinutes));
    } else {
        TakeChar(text, 'Z');
    }
    // Anything left over makes the whole time unreadable.
    if (!text.empty()) {
        return std::nullopt;
    }
    const Instant midnight{std::chrono::sys_days(date)};
    // The offset is subtracted to reach UTC: 12:00:00+02:00 becomes 10:00:00.
    return std::chrono::time_point_cast<Instant::duration>(midnight + std::chrono::hours(*hour) +
                                                           std::chrono::minutes(*minute) +
                                                           std::chrono::seconds(*second) + fraction - offset);
}

// Gives nullopt for text that is not a JSON object or whose three numbers cannot be used. Missing
// texts and flags do not fail the record.
std::optional<CMPRestrictionsDTO> CMPRestrictionsDTO::FromJson(std::string_view json) {
    const std::optional<Value> parsed = Json::TryParse(json);
    if (!parsed || !parsed->IsMap()) {
        return std::nullopt;
    }
    const ValueMap& map = parsed->AsMap();
    const std::optional<int> gate = ReadInt(map, "ageGateType");
    const std::optional<int> minimum = ReadInt(map, "minAgeToPlayGroup");
    const std::optional<int> adult = ReadInt(map, "adultVerificationRequiredGroup");
    // A gate this game does not know cannot be honoured: the record is unreadable, and start-up goes on without it.
    if (!gate || *gate < 0 || *gate > 3 || !minimum || !adult) {
        return std::nullopt;
    }
    CMPRestrictionsDTO record;
    record.serverId = ReadText(map, "serverId");
    record.requestId = ReadText(map, "requestId");
    record.serverTime = ReadText(map, "serverTime");
    record.IsCMPRequired = ReadBool(map, "IsCMPRequired");
    record.IsInCCPARegion = ReadBool(map, "IsInCCPARegion");
    record.ageGateType = *gate;
    record.minAgeToPlayGroup = *minimum;
    record.adultVerificationRequiredGroup = *adult;
    record.IsAgeGateRequired = ReadBool(map, "IsAgeGateRequired");
    record.IsInAppStoreDeclaredAgeRegion = ReadBool(map, "IsInAppStoreDeclaredAgeRegion");
    return record;
}

// The keys must match those in FromJson letter for letter, since a misspelt one would read back as
// a default without an error.
std::string CMPRestrictionsDTO::ToJson() const {
    return Json::Write(Value(ValueMap{
        {"serverId", Value(serverId)},
        {"requestId", Value(requestId)},
        {"serverTime", Value(serverTime)},
        {"IsCMPRequired", Value(IsCMPRequired)},
        {"IsInCCPARegion", Value(IsInCCPARegion)},
        {"ageGateType", Value(static_cast<std::int32_t>(ageGateType))},
        {"minAgeToPlayGroup", Value(static_cast<std::int32_t>(minAgeToPlayGroup))},
        {"adultVerificationRequiredGroup", Value(static_cast<std::int32_t>(adultVerificationRequiredGroup))},
        {"IsAgeGateRequired", Value(IsAgeGateRequired)},
        {"IsInAppStoreDeclaredAgeRegion", Value(IsInAppStoreDeclaredAgeRegion)},
    }));
}

// Cannot refuse a record: whatever passed FromJson gets a model, with None for unknown bands.
CMPRestrictionsModel::CMPRestrictionsModel(const CMPRestrictionsDTO& record)
    : ServerId(record.serverId),
      RequestId(record.requestId),
      // An unreadable time counts as none: such a record is used once and never trusted as a cache.
      ServerTime(ParseServerTime(record.serverTime).value_or(Instant::min())),
      IsCMPRequired(record.IsCMPRequired),
      IsInCCPARegion(record.IsInCCPARegion),
      AgeGateType(ResolveAgeGateType(record)),
      MinAgeToPlayGroup(BandOf(record.minAgeToPlayGroup)),
      AdultVerificationRequiredGroup(BandOf(record.adultVerificationRequiredGroup)) {}

// An explicit gate type wins. Only when it is 0 do the flags decide, the app store region before
// the plain requirement: with both flags set, the result is AppStoreSignals. The cast relies on
// FromJson having limited the number to 0 to 3.
Axle::AgeGateType CMPRestrictionsModel::ResolveAgeGateType(const CMPRestrictionsDTO& record) {
    if (record.ageGateType != 0) {
        return static_cast<Axle::AgeGateType>(record.ageGateType);
    }
    if (record.IsInAppStoreDeclaredAgeRegion) {
        return Axle::AgeGateType::AppStoreSignals;
    }
    return record.IsAgeGateRequired ? Axle::AgeGateType::SelfDeclared : Axle::AgeGateType::None;
}

std::optional<CMPRestrictionsModel> CMPRestrictionsModel::FromJson(std::string_view json) {
    const std::optional<CMPRestrictionsDTO> record = CMPRestrictionsDTO::FromJson(json);
    return record ? std::optional(CMPRestrictionsModel(*record)) : std::nullopt;
}

std::string CMPRestrictionsModel::ToJson() const {
    return CMPRestrictionsModelExtensions::ToDTO(*this).ToJson();
}

// The gate is stored as already resolved, so the two flags that it may have come from are not
// copied; read back, a nonzero gate type is taken without them.
CMPRestrictionsDTO CMPRestrictionsModelExtensions::ToDTO(const CMPRestrictionsModel& model) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    std::string time;
    // A model without a time writes a blank one, which ParseServerTime refuses, so it reads back
    // as no time again.
    if (model.ServerTime != CMPRestrictionsModel::Instant::min()) {
        const auto seconds = std::chrono::time_point_cast<std::chrono::seconds>(model.ServerTime);
        // Ticks are tenths of a microsecond, which gives seven decimals. The zero padding matters:
        // half a millisecond is 5000 ticks and must be written as .0005000, since .5000 would mean
        // half a second.
        const auto ticks = std::chrono::duration_cast<Ticks>(model.ServerTime - seconds).count();
        time = fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:07}Z", seconds, ticks);
    }
    CMPRestrictionsDTO record;
    record.serverId = model.ServerId;
    record.requestId = model.RequestId;
    record.serverTime = std::move(time);
    record.IsCMPRequired = model.IsCMPRequired;
    record.IsInCCPARegion = model.IsInCCPARegion;
    record.ageGateType = static_cast<int>(model.AgeGateType);
    record.minAgeToPlayGroup = static_cast<int>(model.MinAgeToPlayGroup);
    record.adultVerificationRequiredGroup = static_cast<int>(model.AdultVerificationRequiredGroup);
    return record;
}

} // namespace Axle
