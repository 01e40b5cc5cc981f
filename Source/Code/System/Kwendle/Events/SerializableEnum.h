#pragma once

#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Code/System/Kwendle/Sys/SerializableType.h"

#include <optional>
#include <string>

namespace Axle {

/// An event value kept as its enumerator's name and its enumeration's name, parsed on first use. Names of flag
/// combinations are joined by ", "; a value without a name is kept as its number.
class SerializableEnum {
public:
    AXLE_FIELDS(m_enumStringName, m_enumType)

    SerializableEnum() = default;
    template <Enumeration E>
    SerializableEnum(E value) {
        TypeRegistry::AddEnum<E>();
        SetEnum(EventValue(value));
    }
    /// The value's enumeration must be registered.
    SerializableEnum(EventValue value) { SetEnum(value); }

    /// Throws SerializableType::TypeUnsetException with no type, and std::invalid_argument for a name that the
    /// enumeration lacks; test HasValue first.
    EventValue Enum() const;
    void SetEnum(EventValue value);
    std::optional<std::type_index> Type() const { return m_enumType.Type(); }
    bool HasValue() const { return !m_enumStringName.empty(); }
    operator EventValue() const { return Enum(); }

    /// Empty means no value.
    std::string m_enumStringName;
    SerializableType m_enumType;

private:
    mutable std::optional<EventValue> m_enum;
};

} // namespace Axle
