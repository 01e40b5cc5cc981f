/*
 * Pins down how JSON text and Value trees turn into each other: which number kind a literal
 * becomes, which order keys keep, and how values with no JSON form are written. Failures are
 * checked through their message text, which ErrorOf gets by parsing and catching ValueError. Parse
 * takes strict text and ParseAuthored also takes comments, so the error table names the parser for
 * each case.
 */
#include "Engine/Base/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Axle {
namespace {

// Both results are dropped, as just the error matters. Another exception type passes through and
// fails the calling test. "no error" contains none of the fragments the tests look for, so text
// that parses by mistake fails the search.
std::string ErrorOf(std::string_view text, bool authored = false) {
    try {
        authored ? Json::ParseAuthored(text) : Json::Parse(text);
    } catch (const ValueError& error) {
        return error.what();
    }
    return "no error";
}

TEST(Json, NumbersKeepTheirKinds) {
    // -2147483649 is one below the 32-bit minimum, so it must become a 64-bit integer. The last
    // number is one less than 2 to the 64th, too big for a signed 64-bit integer, and falls back
    // to a double.
    const Value parsed = Json::Parse(R"([1, -2147483649, 9223372036854775807, 1.0, 2e3, 18446744073709551615])");
    const ValueList& list = parsed.AsList();
    EXPECT_EQ(list[0], Value(1));
    EXPECT_EQ(list[1], Value(std::int64_t{-2147483649}));
    EXPECT_EQ(list[2], Value(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(list[3], Value(1.0));
    EXPECT_EQ(list[4], Value(2000.0));
    EXPECT_EQ(list[5].GetKind(), Value::Kind::Double);
}

TEST(Json, KeepsKeyOrderAndTheLastOfARepeatedKey) {
    const Value parsed = Json::Parse(R"({"b": 1, "a": {"y": [true, null], "x": "t"}, "b": 2})");
    // The second "b" replaces the value in the place of the first, so "b" still comes before "a".
    EXPECT_EQ(Json::Write(parsed), R"({"b":2,"a":{"y":[true,null],"x":"t"}})");
}

TEST(Json, WritesOneLineThatReadsBackTheSame) {
    const Value value(ValueMap{{"text", Value("q\"\\\n\x01é")},
                               {"float", Value(0.1f)},
                               {"double", Value(2.0)},
                               {"long", Value(std::int64_t{1} << 40)},
                               {"list", Value(ValueList{Value(), Value(false), Value(-3)})}});
    const std::string text = Json::Write(value);
    EXPECT_EQ(text,
              R"({"text":"q\"\\\n\u0001é","float":0.1,"double":2.0,"long":1099511627776,"list":[null,false,-3]})");
    // The float comes back as a double; everything else as it was.
    Value back = Json::Parse(text);
    // Equality compares kinds too, so a double 0.1 would not equal the float 0.1 of the original.
    back.AsMap()["float"] = Value(0.1f);
    EXPECT_EQ(back, value);
}

TEST(Json, WritesEnumeratorsBytesAndNonFiniteNumbers) {
    enum class Side { Left, Right };
    const Value value(ValueList{Value(Side::Right), Value(Bytes{0, 255}), Value(std::nan("")),
                                Value(-std::numeric_limits<float>::infinity())});
    // JSON has no literal for NaN or infinity. Both turn into null and can't be told from a real
    // null afterwards.
    EXPECT_EQ(Json::Write(value), R"(["Right",[0,255],null,null])");
}

TEST(Json, ErrorsGiveLineAndColumn) {
    struct Case {
        std::string_view text;
        std::string_view expected;
        bool authored = false;
    };
    // In the repeated key case, column 3 is the closing quote of the second "a", which starts its
    // line. Repeated keys are refused in authored text, while Parse keeps the last one.
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": tru\n}", "line 3, column"},
        {"[1, 2", "line 1, column"},
        {"{\"a\": 1, // note\n\"b\": 2}", "line 1, column", false},
        {"{\n\"a\": 1,\n\"a\": 2}", "line 3, column 3: repeated key \"a\"", true},
        {"", "line 1, column"},
        {"[1] [2]", "line 1, column"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(ErrorOf(c.text, c.authored).find(c.expected), std::string::npos)
            << c.text << " gave: " << ErrorOf(c.text, c.authored);
    }
    EXPECT_FALSE(Json::TryParse("{").has_value());
    EXPECT_EQ(Json::TryParse("3"), Value(3));
}

TEST(Json, RefusesNestingDeeperThan64) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_NO_THROW(Json::Parse(nested(64)));
    EXPECT_EQ(ErrorOf(nested(65)), "JSON line 1, column 65: nesting deeper than 64");
    // The text is unfinished as well, so an error about nesting shows that depth is checked while
    // reading, before the end of the text is reached.
    EXPECT_NE(ErrorOf(std::string(100000, '[') + "{\"a\":").find("nesting"), std::string::npos);
}

TEST(Json, AuthoredTextMayHaveComments) {
    const Value parsed = Json::ParseAuthored(R"({
        // a line comment
        "speed": 2, /* a block
        comment */ "name": "a // not a comment"
    })");
    EXPECT_EQ(parsed["speed"], Value(2));
    EXPECT_EQ(parsed["name"], Value("a // not a comment"));
}

} // namespace
} // namespace Axle
