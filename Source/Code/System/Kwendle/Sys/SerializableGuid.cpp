#include "Code/System/Kwendle/Sys/SerializableGuid.h"

#include <stdexcept>

namespace Axle {

namespace {

/// Also takes the form in parentheses, which Guid::Parse leaves to its callers.
std::optional<Guid> ParseAnyForm(std::string_view text) {
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        text = text.substr(1, text.size() - 2);
    }
    return Guid::Parse(text);
}

} // namespace

const Guid& SerializableGuid::GetGuid() const {
    if (!m_isInitialized && !m_guidString.empty()) {
        const std::optional<Guid> parsed = ParseAnyForm(m_guidString);
        if (!parsed) {
            throw std::invalid_argument("Not a GUID: \"" + m_guidString + "\"");
        }
        m_guid = *parsed;
        m_isInitialized = true;
    }
    return m_guid;
}

void SerializableGuid::SetGuid(const Guid& guid) {
    if (m_isInitialized && guid == m_guid) {
        return;
    }
    m_guid = guid;
    m_guidString = guid.Text();
    m_isInitialized = true;
}

std::size_t SerializableGuid::GetHashCode() const {
    const Guid& guid = GetGuid();
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(guid.bytes.data()), guid.bytes.size()));
}

} // namespace Axle
