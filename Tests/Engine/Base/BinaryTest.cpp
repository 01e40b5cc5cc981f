/*
 * Checks that values written by BinaryWriter come back unchanged through BinaryReader and that
 * broken input raises DataError. The writer fills a buffer and the reader walks over those bytes
 * from the front, so reads have to follow the order and types of the writes. A text is stored as
 * its length in 7-bit groups followed by its bytes.
 */
#include "Engine/Base/BinaryReader.h"
#include "Engine/Base/BinaryWriter.h"

#include <gtest/gtest.h>

#include <limits>

namespace Axle {
namespace {

TEST(Binary, ValuesRoundTripLittleEndian) {
    BinaryWriter writer;
    writer.WriteInt32(7);
    writer.WriteInt8(-2);
    writer.WriteUInt16(0xbeef);
    writer.WriteInt64(std::numeric_limits<std::int64_t>::min());
    writer.WriteFloat(-1.5f);
    writer.WriteDouble(0.1);
    writer.WriteBool(true);
    writer.WriteText("héllo");
    writer.WriteBytes(Bytes{9, 8});
    // The first three writes take 4 + 1 + 2 bytes with nothing between them: 7 is 07 00 00 00, -2
    // is fe and 0xbeef is ef be.
    EXPECT_EQ(Bytes(writer.GetBytes().begin(), writer.GetBytes().begin() + 7), (Bytes{7, 0, 0, 0, 0xfe, 0xef, 0xbe}));

    BinaryReader reader(writer.GetBytes());
    EXPECT_EQ(reader.ReadInt32(), 7);
    EXPECT_EQ(reader.ReadInt8(), -2);
    EXPECT_EQ(reader.ReadUInt16(), 0xbeef);
    EXPECT_EQ(reader.ReadInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(reader.ReadFloat(), -1.5f);
    EXPECT_EQ(reader.ReadDouble(), 0.1);
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_EQ(reader.ReadText(), "héllo");
    const ByteView rest = reader.ReadBytes(2);
    EXPECT_EQ(Bytes(rest.begin(), rest.end()), (Bytes{9, 8}));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_THROW(reader.ReadUInt8(), DataError);
}

TEST(Binary, LengthsTakeSevenBitsAByte) {
    // The low seven bits go first, and the high bit says that another byte follows: 300 leaves
    // 0x2c, stored as 0xac, and then 300 >> 7 = 2.
    const std::pair<std::uint32_t, Bytes> cases[] = {
        {0, {0x00}},
        {127, {0x7f}},
        {128, {0x80, 0x01}},
        {300, {0xac, 0x02}},
        {0x7fffffff, {0xff, 0xff, 0xff, 0xff, 0x07}},
    };
    for (const auto& [length, bytes] : cases) {
        BinaryWriter writer;
        writer.Write7BitLength(length);
        EXPECT_EQ(writer.GetBytes(), bytes) << length;
        BinaryReader reader(bytes);
        EXPECT_EQ(reader.Read7BitLength(), length);
    }
    BinaryWriter writer;
    writer.WriteText(std::string(200, 'a'));
    // A length of 200 is above 127, so it takes two bytes: 2 + 200 = 202.
    EXPECT_EQ(writer.GetBytes().size(), 202u);
}

TEST(Binary, DamagedInputThrowsWithoutReadingPastTheEnd) {
    const Bytes cases[] = {
        {},                                   // nothing at all
        {0x05, 'a', 'b'},                     // a text longer than what is left
        {0xff, 0xff, 0xff, 0xff, 0x07},       // a 2 GiB text in five bytes
        {0xff, 0xff, 0xff, 0xff, 0x0f},       // a length past 31 bits
        {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, // a length that never ends
        {0x80},                               // cut inside the length
    };
    for (const Bytes& bytes : cases) {
        BinaryReader reader(bytes);
        EXPECT_THROW(reader.ReadText(), DataError) << bytes.size();
    }
    const Bytes three{1, 2, 3};
    BinaryReader reader(three);
    EXPECT_THROW(reader.ReadInt32(), DataError);
    EXPECT_EQ(reader.Position(), 0u); // a failed read takes nothing
    EXPECT_THROW(reader.ReadBytes(std::numeric_limits<std::size_t>::max()), DataError);
    // A byte of 2 is refused instead of being read as true.
    const Bytes notBool{2};
    BinaryReader bools(notBool);
    EXPECT_THROW(bools.ReadBool(), DataError);
}

} // namespace
} // namespace Axle
