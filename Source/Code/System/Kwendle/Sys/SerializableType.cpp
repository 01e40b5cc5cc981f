/*
 * Keeps one list of registered types and resolves stored type names against it. Both lookups scan
 * from the front, so the earliest registration answers when a name or type occurs twice.
 * SerializableType writes its text from the list in SetType and turns the text back into a type in
 * Type.
 */
#include "Code/System/Kwendle/Sys/SerializableType.h"

namespace Axle {

namespace TypeRegistry {

namespace {
// Filled by registrations before the first World starts and never changed after, so it is not per World.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

void Add(Entry entry) {
    Entries().push_back(std::move(entry));
}

// The pointer leads into the vector, so a later Add that makes it grow leaves the pointer
// dangling.
const Entry* Find(std::string_view name) {
    for (const Entry& entry : Entries()) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

const Entry* Find(std::type_index type) {
    for (const Entry& entry : Entries()) {
        if (entry.type == type) {
            return &entry;
        }
    }
    return nullptr;
}

std::span<const Entry> All() {
    return Entries();
}

} // namespace TypeRegistry

std::optional<std::type_index> SerializableType::Type() const {
    const TypeRegistry::Entry* named = m_typeName.empty() ? nullptr : TypeRegistry::Find(m_typeName);
    // The text is public and can change without SetType, so the remembered type counts only while
    // the text still names it.
    if (m_type && (m_typeName.empty() || (named && named->type == *m_type))) {
        return m_type;
    }
    if (m_typeName.empty()) {
        throw TypeUnsetException("Cannot get the type of a SerializableType if the type is unset.");
    }
    m_type = named ? std::optional(named->type) : std::nullopt;
    return m_type;
}

void SerializableType::SetType(std::type_index type) {
    // Looked up before either member changes, so a throw keeps the old type and text.
    const TypeRegistry::Entry* entry = TypeRegistry::Find(type);
    if (!entry) {
        throw std::invalid_argument("SerializableType: the type is not registered");
    }
    m_type = type;
    m_typeName = entry->name;
}

} // namespace Axle
