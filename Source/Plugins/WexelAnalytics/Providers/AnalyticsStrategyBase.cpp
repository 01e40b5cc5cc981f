/*
 * Gives the providers one shared way of writing parameters, turning typed values into text and
 * text parameters into typed values, without any state.
 */
#include "Plugins/WexelAnalytics/Providers/AnalyticsStrategyBase.h"

#include "Engine/Base/Base64.h"
#include "Engine/Base/Json.h"
#include "Engine/Base/NumberText.h"

namespace Axle::AnalyticsText {

std::string ValueText(const Value& value) {
    switch (value.GetKind()) {
    case Value::Kind::Null: return {};
    case Value::Kind::Bool: return BoolText(value.AsBool());
    case Value::Kind::Int:
    // Both integer kinds are read as long, so one branch covers them.
    case Value::Kind::Long: return std::to_string(value.AsLong());
    case Value::Kind::Float: return FloatText(value.AsFloat());
    case Value::Kind::Double: return DoubleText(value.AsDouble());
    case Value::Kind::Text: return value.AsText();
    // Raw bytes need not be valid text, so they are encoded: the bytes 1, 2, 3 become "AQID".
    case Value::Kind::Bytes: return Base64::Encode(*value.GetIf<Bytes>());
    case Value::Kind::Enumerator: return value.GetIf<Enumerator>()->name;
    // Nested values have no flat form, so they become JSON text.
    case Value::Kind::List:
    case Value::Kind::Map: return Json::Write(value);
    }
    // Reached only by a kind without a case above. Leaving out a default branch lets compilers
    // warn when a new kind is added.
    return {};
}

ValueMap ToValueMap(const TextDictionary& parameters) {
    ValueMap values;
    for (const auto& [key, value] : parameters) {
        values.Append(key, Value(value));
    }
    return values;
}

std::string VerbosePrefix(std::string_view providerName) {
    return "<color=#ff00ff>WexelAnalytics[" + std::string(providerName) + "]</color>";
}

} // namespace Axle::AnalyticsText
