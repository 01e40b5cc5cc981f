#pragma once

#include "Engine/Base/Names.h"
#include "Engine/Scene/Declare.h"

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace Axle {

/// The types that stored type names can name: the game's enumerations and its classes that register here, each with
/// its bases and the markers it carries, in the order they registered.
namespace TypeRegistry {

struct Entry {
    std::string name;
    std::type_index type;
    /// Every base, however far up.
    std::vector<std::type_index> bases;
    std::vector<std::type_index> attributes;
    /// The enumerators of an enumeration; empty for a class.
    std::span<const EnumEntry> enumerators;
};

void Add(Entry entry);
const Entry* Find(std::string_view name);
const Entry* Find(std::type_index type);
std::span<const Entry> All();

template <Enumeration E>
void AddEnum() {
    if (!Find(typeid(E))) {
        Add({TypeName<E>(), typeid(E), {}, {}, EnumEntries<E>()});
    }
}

} // namespace TypeRegistry

/// A type kept as its full name ("Scope.Name", nested types joined by "+"), resolved on first use.
class SerializableType {
public:
    class TypeUnsetException : public std::logic_error {
    public:
        TypeUnsetException() : std::logic_error("SerializableType.TypeUnsetException") {}
        explicit TypeUnsetException(const std::string& message) : std::logic_error(message) {}
    };

    AXLE_FIELDS(m_typeName)

    SerializableType() = default;
    SerializableType(std::type_index type) { SetType(type); }

    /// The resolved type; none when the name no longer names one. Throws TypeUnsetException when unset.
    std::optional<std::type_index> Type() const;
    void SetType(std::type_index type);
    bool IsSet() const { return !m_typeName.empty(); }

    /// Empty means unset.
    std::string m_typeName;

private:
    mutable std::optional<std::type_index> m_type;
};

} // namespace Axle
