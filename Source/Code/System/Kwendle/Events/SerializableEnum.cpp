#include "Code/System/Kwendle/Events/SerializableEnum.h"

#include "Code/Game/GameEventCode.h"

#include <charconv>

namespace Axle {

namespace {

// The router's own enumerations can be named from content.
[[maybe_unused]] const bool s_registered = [] {
    TypeRegistry::AddEnum<GameEventCode>();
    return true;
}();

std::optional<std::int32_t> ParseNumber(std::string_view text) {
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

/// A member name, names joined by commas, or a decimal number; case-sensitive.
std::int32_t ParseValue(const TypeRegistry::Entry& type, std::string_view text) {
    std::int32_t value = 0;
    bool any = false;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string_view part = text.substr(start, comma - start);
        while (!part.empty() && part.front() == ' ') {
            part.remove_prefix(1);
        }
        while (!part.empty() && part.back() == ' ') {
            part.remove_suffix(1);
        }
        const std::optional<int> named = ParseEnum(type.enumerators, part);
        const std::optional<std::int32_t> number = named ? named : ParseNumber(part);
        if (!number) {
            throw std::invalid_argument("SerializableEnum: '" + std::string(text) + "' is not a value of " + type.name);
        }
        value = any ? (value | *number) : *number;
        any = true;
        start = comma + 1;
    }
    return value;
}

} // namespace

EventValue SerializableEnum::Enum() const {
    const std::optional<std::type_index> type = m_enumType.Type();
    if (m_enum && type && m_enum->type == *type) {
        return *m_enum;
    }
    const TypeRegistry::Entry* entry = type ? TypeRegistry::Find(*type) : nullptr;
    if (!entry) {
        throw std::invalid_argument("SerializableEnum: '" + m_enumType.m_typeName + "' names no enumeration");
    }
    EventValue value = EventValue(GameEventCode::None);
    value.type = *type;
    value.value = ParseValue(*entry, m_enumStringName);
    m_enum = value;
    return value;
}

void SerializableEnum::SetEnum(EventValue value) {
    m_enumType.SetType(value.type);
    m_enum = value;
    m_enumStringName = EnumName(TypeRegistry::Find(value.type)->enumerators, value.value);
}

} // namespace Axle
