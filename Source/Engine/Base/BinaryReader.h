#pragma once

#include "Engine/Base/Bytes.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Axle {

/// Damaged or hostile binary data: too short, a length past the end, a bad boolean.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads little-endian values from bytes that it does not own. Every read checks what is left first, so that no
/// input can make it read past the end or allocate more than the input holds; damage throws DataError.
class BinaryReader {
public:
    explicit BinaryReader(ByteView bytes) : m_bytes(bytes) {}

    std::int8_t ReadInt8() { return static_cast<std::int8_t>(ReadUInt8()); }
    std::uint8_t ReadUInt8() { return Take(1)[0]; }
    std::int16_t ReadInt16() { return static_cast<std::int16_t>(ReadLittle<std::uint16_t>()); }
    std::uint16_t ReadUInt16() { return ReadLittle<std::uint16_t>(); }
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadLittle<std::uint32_t>()); }
    std::uint32_t ReadUInt32() { return ReadLittle<std::uint32_t>(); }
    std::int64_t ReadInt64() { return static_cast<std::int64_t>(ReadLittle<std::uint64_t>()); }
    std::uint64_t ReadUInt64() { return ReadLittle<std::uint64_t>(); }
    float ReadFloat();
    double ReadDouble();
    /// Throws for any byte but 0 and 1.
    bool ReadBool();
    /// A view into the input, good while the input lives.
    ByteView ReadBytes(std::size_t count) { return Take(count); }
    std::uint32_t Read7BitLength();
    std::string ReadText();

    std::size_t Remaining() const { return m_bytes.size() - m_at; }
    std::size_t Position() const { return m_at; }
    bool AtEnd() const { return Remaining() == 0; }

private:
    ByteView Take(std::size_t count);

    template <class Unsigned>
    Unsigned ReadLittle() {
        const ByteView bytes = Take(sizeof(Unsigned));
        Unsigned value = 0;
        for (std::size_t i = 0; i < sizeof value; ++i) {
            value |= static_cast<Unsigned>(static_cast<Unsigned>(bytes[i]) << (8 * i));
        }
        return value;
    }

    ByteView m_bytes;
    std::size_t m_at = 0;
};

} // namespace Axle
