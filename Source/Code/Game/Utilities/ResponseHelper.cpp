/*
 * Reads typed values out of a decoded answer, with a default for what is absent. Each getter first
 * asks Present, which folds a missing map, a missing key and a null into one null pointer. It then
 * tries the text parser or the numeric conversion that suits its type. Text that fails to parse is
 * logged and gives the default, while a kind with no conversion ends in a thrown ValueError.
 */
#include "Code/Game/Utilities/ResponseHelper.h"

#include "Engine/Base/Format.h"
#include "Engine/Base/Json.h"
#include "Engine/Base/NumberText.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Axle {

namespace {

// Being noreturn, it lets a getter end on this call without a return statement.
[[noreturn]] void ThrowCast(std::string_view key, std::string_view into) {
    throw ValueError("'" + std::string(key) + "' holds a value that cannot be cast to " + std::string(into));
}

/// Half to even, as the answer's whole numbers are read; nothing when the result does not fit.
std::optional<std::int32_t> RoundToInt(double number) {
    const double rounded = std::nearbyint(number);
    // The test is written so that NaN fails it as well. It must come before the cast, which is
    // undefined for a value outside the int range.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(rounded);
}

// Gives every numeric kind one path through double, with true as 1 and false as 0. Text, lists and
// maps give nothing, which leads the getters to throw.
std::optional<double> NumberOf(const Value& value) {
    switch (value.GetKind()) {
    case Value::Kind::Int:
    case Value::Kind::Long:
    case Value::Kind::Float:
    case Value::Kind::Double: return value.AsDouble();
    case Value::Kind::Bool: return value.AsBool() ? 1.0 : 0.0;
    default: return std::nullopt;
    }
}

} // namespace

// The pointer leads into m_data, so it must not be kept across a SetData call.
const Value* ResponseHelper::Present(std::string_view key) const {
    if (!m_data) {
        return nullptr;
    }
    const Value* value = m_data->Find(key);
    return value && !value->IsNull() ? value : nullptr;
}

bool ResponseHelper::ContainsKey(std::string_view key) const {
    // Asks the map directly, without the null test that the getters make through Present.
    return m_data && m_data->Contains(key);
}

void ResponseHelper::LogUnconvertible(std::string_view key, std::string_view message) {
    WexelCore::LogError(Format(std::string(message), key));
}

std::int32_t ResponseHelper::GetInt(std::string_view key, std::int32_t def) const {
    const Value* value = Present(key);
    if (!value) {
        return def;
    }
    if (const std::int32_t* exact = value->GetIf<std::int32_t>()) {
        return *exact;
    }
    if (value->IsText()) {
        if (const std::optional<std::int32_t> parsed = ParseInt(value->AsText())) {
            return *parsed;
        }
        LogUnconvertible(key, "'{0}' could not be converted into an int.");
        // The exception is only logged here, not thrown, so bad text still ends in the default.
        WexelCore::LogException(std::invalid_argument("'" + value->AsText() + "' is not a whole number"));
        return def;
    }
    if (const std::optional<double> number = NumberOf(*value)) {
        // 2.5 gives 2 and 3.5 gives 4, while 3000000000 does not fit and throws instead of
        // wrapping.
        if (const std::optional<std::int32_t> rounded = RoundToInt(*number)) {
            return *rounded;
        }
        throw ValueError("'" + std::string(key) + "' is too large for an int");
    }
    ThrowCast(key, "an int");
}

float ResponseHelper::GetFloat(std::string_view key, float def) const {
    const Value* value = Present(key);
    if (!value) {
        return def;
    }
    if (value->IsText()) {
        if (const std::optional<float> parsed = ParseFloat(value->AsText())) {
            return *parsed;
        }
        LogUnconvertible(key, "'{0}' could not be converted into a float.");
        WexelCore::LogException(std::invalid_argument("'" + value->AsText() + "' is not a number"));
        return def;
    }
    if (const std::optional<double> number = NumberOf(*value)) {
        // Narrowing may lose digits: the whole number 16777217 comes back as 16777216.
        return static_cast<float>(*number);
    }
    ThrowCast(key, "a float");
}

bool ResponseHelper::GetBool(std::string_view key, bool def) const {
    const Value* value = Present(key);
    if (!value) {
        return def;
    }
    if (value->IsText()) {
        if (const std::optional<bool> parsed = ParseBool(value->AsText())) {
            return *parsed;
        }
        LogUnconvertible(key, "'{0}' could not be converted into a bool.");
        WexelCore::LogException(std::invalid_argument("'" + value->AsText() + "' is neither true nor false"));
        return def;
    }
    if (const std::optional<double> number = NumberOf(*value)) {
        // No rounding takes place, so 0.5 reads as true here although GetInt makes it 0.
        return *number != 0.0;
    }
    ThrowCast(key, "a bool");
}

// Every kind has a text form here, so this getter has no cast error of its own.
std::string ResponseHelper::GetString(std::string_view key, std::string def) const {
    const Value* value = Present(key);
    if (!value) {
        return def;
    }
    switch (value->GetKind()) {
    case Value::Kind::Text: return value->AsText();
    case Value::Kind::Bool: return BoolText(value->AsBool());
    case Value::Kind::Int:
    case Value::Kind::Long: return std::to_string(value->AsLong());
    case Value::Kind::Float: return FloatText(value->AsFloat());
    case Value::Kind::Double: return DoubleText(value->AsDouble());
    default:
        // Lists and maps read as the answer wrote them.
        return Json::Write(*value);
    }
}

DateTime ResponseHelper::GetDateTime(std::string_view key, DateTime def) const {
    const Value* value = Present(key);
    if (!value) {
        return def;
    }
    // Only text is accepted: a number, such as a count of seconds, throws and does not give the
    // default.
    if (!value->IsText()) {
        ThrowCast(key, "a DateTime");
    }
    if (const std::optional<DateTime> parsed = DateTime::Parse(value->AsText())) {
        return *parsed;
    }
    LogUnconvertible(key, "'{0}' could not be converted into a DateTime.");
    WexelCore::LogException(std::invalid_argument("'" + value->AsText() + "' is not a date and time"));
    return def;
}

} // namespace Axle
