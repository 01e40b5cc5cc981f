#pragma once

#include "Engine/Base/Bytes.h"

#include <cstdint>
#include <string_view>

namespace Axle {

/// Appends little-endian values to a growing buffer. Texts are their UTF-8 byte count as a 7-bit variable-length
/// number followed by the bytes.
class BinaryWriter {
public:
    void WriteInt8(std::int8_t value) { WriteUInt8(static_cast<std::uint8_t>(value)); }
    void WriteUInt8(std::uint8_t value) { m_bytes.push_back(value); }
    void WriteInt16(std::int16_t value) { WriteLittle(static_cast<std::uint16_t>(value)); }
    void WriteUInt16(std::uint16_t value) { WriteLittle(value); }
    void WriteInt32(std::int32_t value) { WriteLittle(static_cast<std::uint32_t>(value)); }
    void WriteUInt32(std::uint32_t value) { WriteLittle(value); }
    void WriteInt64(std::int64_t value) { WriteLittle(static_cast<std::uint64_t>(value)); }
    void WriteUInt64(std::uint64_t value) { WriteLittle(value); }
    void WriteFloat(float value);
    void WriteDouble(double value);
    /// One byte, 0 or 1.
    void WriteBool(bool value) { WriteUInt8(value ? 1 : 0); }
    void WriteBytes(ByteView bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    /// A length that never exceeds 2^31 - 1, 7 bits a byte from the least significant, the high bit meaning "more".
    void Write7BitLength(std::uint32_t length);
    void WriteText(std::string_view text);

    const Bytes& GetBytes() const { return m_bytes; }
    Bytes TakeBytes() { return std::move(m_bytes); }

private:
    template <class Unsigned>
    void WriteLittle(Unsigned value) {
        for (std::size_t i = 0; i < sizeof value; ++i) {
            m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }

    Bytes m_bytes;
};

} // namespace Axle
