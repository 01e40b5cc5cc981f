#pragma once

#include "Engine/Base/DateTime.h"
#include "Engine/Base/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Axle {

/// Typed reads with defaults over a decoded server answer. A missing map, a missing key or a null value gives the
/// default. Other kinds are converted: numbers round half to even for whole numbers, texts are parsed; a text that
/// does not parse is logged and gives the default. A value that no conversion serves (a list read as a number, say)
/// throws ValueError to the caller.
class ResponseHelper {
public:
    ResponseHelper() = default;
    explicit ResponseHelper(std::optional<ValueMap> data) : m_data(std::move(data)) {}

    const std::optional<ValueMap>& Data() const { return m_data; }
    void SetData(std::optional<ValueMap> data) { m_data = std::move(data); }

    std::int32_t GetInt(std::string_view key, std::int32_t def) const;
    float GetFloat(std::string_view key, float def) const;
    bool GetBool(std::string_view key, bool def) const;
    std::string GetString(std::string_view key, std::string def) const;
    /// Reads a date-time's text; see DateTime::Parse.
    DateTime GetDateTime(std::string_view key, DateTime def) const;
    /// A copy of the list's elements when every one is a T; empty, with an error logged, otherwise.
    template <class T>
    std::vector<T> GetList(std::string_view key) const;
    /// False without a map.
    bool ContainsKey(std::string_view key) const;

private:
    /// The key's value unless it is missing or null.
    const Value* Present(std::string_view key) const;
    /// Logs the error of a value that would not convert: `message` names the key as {0}.
    static void LogUnconvertible(std::string_view key, std::string_view message);

    std::optional<ValueMap> m_data;
};

/// The element type's name in the error of GetList.
template <class T>
constexpr std::string_view ElementTypeName();
template <>
constexpr std::string_view ElementTypeName<bool>() {
    return "Boolean";
}
template <>
constexpr std::string_view ElementTypeName<std::int32_t>() {
    return "Int32";
}
template <>
constexpr std::string_view ElementTypeName<std::int64_t>() {
    return "Int64";
}
template <>
constexpr std::string_view ElementTypeName<float>() {
    return "Single";
}
template <>
constexpr std::string_view ElementTypeName<double>() {
    return "Double";
}
template <>
constexpr std::string_view ElementTypeName<std::string>() {
    return "String";
}
template <>
constexpr std::string_view ElementTypeName<ValueMap>() {
    return "Dictionary";
}
template <>
constexpr std::string_view ElementTypeName<Value>() {
    return "Object";
}

template <class T>
std::vector<T> ResponseHelper::GetList(std::string_view key) const {
    const Value* value = Present(key);
    if (!value) {
        return {};
    }
    std::vector<T> list;
    if (const ValueList* elements = value->GetIf<ValueList>()) {
        for (const Value& element : *elements) {
            if constexpr (std::is_same_v<T, Value>) {
                list.push_back(element);
            } else if (const T* typed = element.GetIf<T>()) {
                list.push_back(*typed);
            } else {
                break;
            }
        }
        if (list.size() == elements->size()) {
            return list;
        }
    }
    LogUnconvertible(key,
                     "'{0}' could not be converted into a List of type '" + std::string(ElementTypeName<T>()) + "'.");
    return {};
}

} // namespace Axle
