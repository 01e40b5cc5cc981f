#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Axle {

/// A type's name without the project's namespace, with dots between scopes: "WexelPlatform.ConsentManager".
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

template <class T>
concept Enumeration = std::is_enum_v<T>;

/// Enumerators from -1 to 126 are named without help. An enumeration that goes beyond specialises this with the
/// start of a second window of 128 values.
template <Enumeration E>
inline constexpr int k_secondEnumWindow = 0;

struct EnumEntry {
    int value;
    std::string name;
};

namespace Detail {

/// The compiler spells the values out in the signature: named ones by name, others as casts.
template <auto... Values>
const char* SpellValues() {
    return __PRETTY_FUNCTION__;
}

void AppendSpelledEntries(std::vector<EnumEntry>& entries, std::string_view signature, int first);

template <class E, int First, int... Offsets>
void AppendWindow(std::vector<EnumEntry>& entries, std::integer_sequence<int, Offsets...>) {
    AppendSpelledEntries(entries, SpellValues<static_cast<E>(First + Offsets)...>(), First);
}

} // namespace Detail

/// The enumerators of an `enum class`, by rising value.
template <Enumeration E>
std::span<const EnumEntry> EnumEntries() {
    static const std::vector<EnumEntry> entries = [] {
        std::vector<EnumEntry> found;
        constexpr auto window = std::make_integer_sequence<int, 128>();
        Detail::AppendWindow<E, -1>(found, window);
        if constexpr (k_secondEnumWindow<E> != 0) {
            Detail::AppendWindow<E, k_secondEnumWindow<E>>(found, window);
        }
        return found;
    }();
    return entries;
}

/// The enumerator's name, or its number when it has none.
std::string EnumName(std::span<const EnumEntry> entries, int value);
std::optional<int> ParseEnum(std::span<const EnumEntry> entries, std::string_view name);

template <Enumeration E>
std::string EnumName(E value) {
    return EnumName(EnumEntries<E>(), static_cast<int>(value));
}

/// The enumerator with exactly this name.
template <Enumeration E>
std::optional<E> ParseEnum(std::string_view name) {
    const std::optional<int> value = ParseEnum(EnumEntries<E>(), name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

} // namespace Axle
