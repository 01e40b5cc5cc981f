/*
 * Holds the parts of the binary reader and writer that do not fit in their headers: floats,
 * booleans, lengths and texts. The two sides mirror each other, so a change to one format needs
 * the same change in the other. Reads advance a single position through Take, which does the
 * bounds check for them.
 */
#include "Engine/Base/BinaryReader.h"
#include "Engine/Base/BinaryWriter.h"

#include <fmt/format.h>

#include <bit>

namespace Axle {
namespace {

constexpr int k_maxLengthBytes = 5;
constexpr std::uint32_t k_maxLength = 0x7fffffff;

} // namespace

// Stores the exact bit pattern, so that negative zero and NaNs are written as they are.
void BinaryWriter::WriteFloat(float value) {
    WriteLittle(std::bit_cast<std::uint32_t>(value));
}

void BinaryWriter::WriteDouble(double value) {
    WriteLittle(std::bit_cast<std::uint64_t>(value));
}

// 300 is written as 0xac 0x02: the low seven bits, 0x2c, with the "more" bit set, then 300 >> 7 =
// 2. The upper limit is left to the caller, as WriteText does.
void BinaryWriter::Write7BitLength(std::uint32_t length) {
    while (length >= 0x80) {
        WriteUInt8(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    WriteUInt8(static_cast<std::uint8_t>(length));
}

void BinaryWriter::WriteText(std::string_view text) {
    // Checked before anything is appended, so a refused text leaves the buffer unchanged.
    if (text.size() > k_maxLength) {
        throw std::length_error("A text too long to write");
    }
    Write7BitLength(static_cast<std::uint32_t>(text.size()));
    WriteBytes(AsBytes(text));
}

ByteView BinaryReader::Take(std::size_t count) {
    // Compares with what remains instead of adding count to the position, a sum that could
    // overflow. On failure the position stays where it was.
    if (count > Remaining()) {
        throw DataError(fmt::format("{} bytes wanted at offset {}, {} left", count, m_at, Remaining()));
    }
    const ByteView taken = m_bytes.subspan(m_at, count);
    m_at += count;
    return taken;
}

float BinaryReader::ReadFloat() {
    return std::bit_cast<float>(ReadLittle<std::uint32_t>());
}

double BinaryReader::ReadDouble() {
    return std::bit_cast<double>(ReadLittle<std::uint64_t>());
}

bool BinaryReader::ReadBool() {
    const std::uint8_t byte = ReadUInt8();
    if (byte > 1) {
        // The byte has been consumed by now, hence the offset less one.
        throw DataError(fmt::format("A boolean of {} at offset {}", byte, m_at - 1));
    }
    return byte == 1;
}

std::uint32_t BinaryReader::Read7BitLength() {
    // Five bytes carry 35 bits, more than 32, so the sum is kept in 64 bits and compared with the
    // limit before it is narrowed. Both a value too large and a fifth byte that still announces
    // more end in the throw below.
    std::uint64_t length = 0;
    for (int i = 0; i < k_maxLengthBytes; ++i) {
        const std::uint8_t byte = ReadUInt8();
        length |= static_cast<std::uint64_t>(byte & 0x7f) << (7 * i);
        if ((byte & 0x80) == 0) {
            if (length > k_maxLength) {
                break;
            }
            return static_cast<std::uint32_t>(length);
        }
    }
    throw DataError(fmt::format("A bad length before offset {}", m_at));
}

std::string BinaryReader::ReadText() {
    const std::uint32_t length = Read7BitLength();
    // Take checks the length against what is left before anything is allocated.
    return std::string(AsText(Take(length)));
}

} // namespace Axle
