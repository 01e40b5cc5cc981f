#pragma once

#include "Engine/Base/Guid.h"
#include "Engine/Scene/Declare.h"

#include <string>

namespace Axle {

/// A GUID stored as its 36-character text, parsed on the first read.
class SerializableGuid {
public:
    AXLE_FIELDS(m_guidString)

    SerializableGuid() = default;
    SerializableGuid(const Guid& guid) { SetGuid(guid); }

    /// The value of the stored text, parsed once; all zeros when nothing was set. Throws std::invalid_argument
    /// on that first read when the stored text is no GUID.
    const Guid& GetGuid() const;
    /// Leaves the text untouched when the value is already held.
    void SetGuid(const Guid& guid);
    bool IsInitialized() const { return m_isInitialized; }

    std::string ToString() const { return GetGuid().Text(); }
    /// By value, so that one restored from its text equals one set directly, before either is read.
    bool Equals(const SerializableGuid& other) const { return GetGuid() == other.GetGuid(); }
    bool Equals(const Guid& other) const { return GetGuid() == other; }
    std::size_t GetHashCode() const;
    bool operator==(const SerializableGuid& other) const { return Equals(other); }
    operator Guid() const { return GetGuid(); }

    /// 32 lower-case hex digits in groups of 8, 4, 4, 4 and 12 joined by hyphens.
    std::string m_guidString;

private:
    mutable Guid m_guid{};
    mutable bool m_isInitialized = false;
};

} // namespace Axle

template <>
struct std::hash<Axle::SerializableGuid> {
    std::size_t operator()(const Axle::SerializableGuid& guid) const { return guid.GetHashCode(); }
};
