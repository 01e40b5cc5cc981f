/*
 * Checks the writer and reader of the .NET binary object format: the exact bytes of a small class,
 * a round trip of a larger graph, and the errors for bad input. Graphs are built by hand with
 * Make, and Read asks a caller's function about the classes it meets. Damaged or oversized data
 * must end in MalformedStream, while a well-formed stream with a refused class ends in
 * UnexpectedContent. The tests keep the two apart because a caller can tell them apart.
 */
#include "Plugins/WexelPromo/NrbfStream.h"

#include <gtest/gtest.h>

namespace Axle::Nrbf {
namespace {

// Accepts every class, for tests in which a refusal is not the point.
bool AnyClass(const ClassType&) {
    return true;
}

// A member is a name, a value and a declared class, which stays empty for primitives and strings.
// A value type is written inside its holder, while other objects can be shared through references.
ObjectPtr Make(std::string name, std::vector<Member> members, bool valueType = false) {
    auto object = std::make_shared<Object>();
    object->type = {std::move(name), false};
    object->members = std::move(members);
    object->valueType = valueType;
    return object;
}

TEST(NrbfStreamTest, ASmallClassIsWrittenRecordForRecordAsTheFormatLaysItOut) {
    const ObjectPtr root = Make("C", {{"n", std::int32_t{5}, {}}});
    // Integers take four bytes with the low byte first, and a short string has its length in one
    // byte before its text. Comparing exact bytes catches a mistake that Write and Read both make,
    // which a round trip would miss.
    const std::vector<std::uint8_t> expected = {
        0x00, 1,    0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0,   0, 0, 0, 0, // header: root 1, version 1.0
        0x0c, 2,    0, 0, 0, 1,    'L',                                        // library 2 "L"
        0x05, 1,    0, 0, 0, 1,    'C',  1,    0,    0, 0, 1, 'n',             // class 1 "C", one member "n"
        0x00, 0x08, 2, 0, 0, 0,                                                // primitive Int32, library 2
        5,    0,    0, 0,                                                      // n = 5
        0x0b};                                                                 // end
    EXPECT_EQ(Write(*root, "L"), expected);
}

TEST(NrbfStreamTest, AGraphReadsBackWithSharedObjectsOnceAndNullsAndDates) {
    // The é takes two bytes in UTF-8, so the text is 11 bytes long for 10 characters, and a length
    // that counted characters would cut it short.
    const ObjectPtr shared = Make("Leaf", {{"text", std::string("é and more"), {}}, {"flag", true, {}}});
    const ObjectPtr inline1 = Make("Pair", {{"left", shared, {"Leaf", false}}, {"when", DateTime{42}, {}}}, true);
    const ObjectPtr inline2 = Make("Pair", {{"left", shared, {"Leaf", false}}, {"when", DateTime{7}, {}}}, true);
    auto array = std::make_shared<Object>();
    array->isArray = true;
    array->elementType = {"Pair", false};
    // The null sits between the pairs, so a reader that dropped it would move the second pair from
    // index 2 to 1.
    array->elements = {inline1, std::monostate{}, inline2};
    const ObjectPtr root = Make("Root", {{"items", array, {"Pair[]", false}},
                                         {"none", std::monostate{}, {"Leaf", false}},
                                         {"big", std::int64_t{-1} << 40, {}}});

    const std::vector<std::uint8_t> bytes = Write(*root, "Lib, Version=1.0.0.0");
    const ObjectPtr back = Read(bytes, AnyClass);
    ASSERT_EQ(back->type.name, "Root");
    // The value is -1099511627776, whose low 32 bits are all zero, so a member cut down to 32 bits
    // would read back as 0.
    EXPECT_EQ(std::get<std::int64_t>(*back->Find("big")), std::int64_t{-1} << 40);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*back->Find("none")));
    const auto& items = std::get<ObjectPtr>(*back->Find("items"))->elements;
    ASSERT_EQ(items.size(), 3U);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(items[1]));
    const auto first = std::get<ObjectPtr>(items[0]);
    const auto second = std::get<ObjectPtr>(items[2]);
    EXPECT_EQ(std::get<DateTime>(*second->Find("when")).bits, 7U);
    const auto leaf = std::get<ObjectPtr>(*first->Find("left"));
    // Compares the pointers and not the contents: both pairs must lead to one and the same leaf
    // after reading, as they did before writing.
    EXPECT_EQ(leaf, std::get<ObjectPtr>(*second->Find("left")));
    EXPECT_EQ(std::get<std::string>(*leaf->Find("text")), "é and more");
    EXPECT_TRUE(std::get<bool>(*leaf->Find("flag")));
    // The second pair reuses the first's layout, and the leaf is written once.
    // The leaf is written once, and the second pair reuses the first one's layout: "Pair" is named by the root's
    // member type, the array's element type and the first pair alone.
    const std::string text(bytes.begin(), bytes.end());
    // Names and texts stand in the stream as plain bytes, so a search of the raw data shows how
    // often each was written.
    const auto count = [&](std::string_view word) {
        int found = 0;
        for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
            ++found;
        }
        return found;
    };
    EXPECT_EQ(count("and more"), 1);
    EXPECT_EQ(count("Pair"), 3);
}

TEST(NrbfStreamTest, EveryCutShortStreamIsMalformedAndNothingElse) {
    const ObjectPtr leaf = Make("Leaf", {{"text", std::string("abc"), {}}});
    const ObjectPtr root = Make("Root", {{"a", leaf, {"Leaf", false}}, {"b", leaf, {"Leaf", false}}});
    const std::vector<std::uint8_t> bytes = Write(*root, "L");
    // Tries each length from nothing to one byte short of the whole. The last case lacks just the
    // end mark and must still be refused. The leaf is used twice, so some cuts fall inside a
    // reference as well.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_THROW(Read(std::span(bytes).first(length), AnyClass), MalformedStream) << length;
    }
}

TEST(NrbfStreamTest, ClassesTheCallerDoesNotAcceptAreRefused) {
    const ObjectPtr root = Make("Root", {{"a", Make("Stranger", {}), {}}});
    const std::vector<std::uint8_t> bytes = Write(*root, "L");
    // Root is accepted, so the nested Stranger is what stops the reading. The bytes themselves are
    // in order, hence UnexpectedContent and not MalformedStream.
    EXPECT_THROW(Read(bytes, [](const ClassType& type) { return type.name == "Root"; }), UnexpectedContent);
}

TEST(NrbfStreamTest, LengthsCountsAndDepthAreBounded) {
    const std::vector<std::uint8_t> header = {0x00, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0};
    // Puts a good header before each body, so a case fails for its body and not for its start.
    auto stream = [&](std::vector<std::uint8_t> body) {
        std::vector<std::uint8_t> bytes = header;
        bytes.insert(bytes.end(), body.begin(), body.end());
        return bytes;
    };
    const std::vector<std::vector<std::uint8_t>> cases = {
        stream({0x06, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0x0f}), // a 4 GiB string
        stream({0x10, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f}),       // a 2^31 element array
        stream({0x04, 1, 0, 0, 0, 1, 'C', 0xff, 0xff, 0, 0}),     // 65535 members
        stream({0x09, 7, 0, 0, 0, 0x0b}),                         // a top-level reference to nothing
        stream({0x04, 1, 0, 0, 0, 1, 'C', 0, 0, 0, 0, 0x04, 1, 0, 0, 0, 1, 'D', 0, 0, 0, 0, 0x0b}), // a repeated id
    };
    for (const auto& bytes : cases) {
        // A huge claimed length must come out as MalformedStream too, not as a failed allocation.
        EXPECT_THROW(Read(bytes, AnyClass), MalformedStream);
    }

    // Value types nested deeper than allowed.
    ObjectPtr deep = Make("Node", {});
    // Wraps the node in 40 value types, each lying inside the next, so reading them means going
    // that deep. The test shows that 40 levels are too many and leaves open where the limit lies.
    for (int level = 0; level < 40; ++level) {
        deep = Make("Node", {{"child", deep, {"Node", false}}}, true);
    }
    const ObjectPtr root = Make("Root", {{"child", deep, {"Node", false}}});
    EXPECT_THROW(Read(Write(*root, "L"), AnyClass), MalformedStream);
}

} // namespace
} // namespace Axle::Nrbf
