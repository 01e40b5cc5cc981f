/*
 * Reads one map of mixed values through typed getters that take a default, and pins down which
 * conversions are made and how each kind of failure shows. Missing and null values give the
 * default silently, texts that do not parse give it with a log entry, and values of a kind with no
 * conversion throw. Log counts and logged exceptions tell the first two apart.
 */
#include "Code/Game/Utilities/ResponseHelper.h"

#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class ResponseHelperTest : public WorldTest {
protected:
    // Each key stands for one kind of source value, so a getter's result depends on the type
    // stored and not on the name.
    ResponseHelper answer{ValueMap{{"half", 2.5},
                                   {"threeHalves", 3.5f},
                                   {"text", "12"},
                                   {"word", "twelve"},
                                   {"flag", true},
                                   {"none", nullptr},
                                   {"when", "2026-12-28T22:35:38Z"},
                                   {"ints", Value(ValueList{1, 2, 3})},
                                   {"mixed", Value(ValueList{1, "two"})},
                                   {"map", Value(ValueMap{{"a", 1}})}}};
};

TEST_F(ResponseHelperTest, WholeNumbersRoundHalfToEvenAndTextsParse) {
    // 2.5 goes down to 2 and 3.5 goes up to 4. Both are needed: rounding halves up would give 3
    // for the first, and cutting off would give 3 for the second.
    EXPECT_EQ(answer.GetInt("half", -1), 2);
    EXPECT_EQ(answer.GetInt("threeHalves", -1), 4);
    EXPECT_EQ(answer.GetInt("text", -1), 12);
    EXPECT_EQ(answer.GetInt("flag", -1), 1);
    EXPECT_FLOAT_EQ(answer.GetFloat("text", -1.0f), 12.0f);
    EXPECT_EQ(answer.GetString("half", ""), "2.5");
    EXPECT_EQ(answer.GetString("flag", ""), "True");
    // A number counts as true when it is not zero, so 2.5 is true.
    EXPECT_TRUE(answer.GetBool("half", false));
    EXPECT_EQ(answer.GetDateTime("when", DateTime()), *DateTime::FromParts(2026, 12, 28, 22, 35, 38));
}

TEST_F(ResponseHelperTest, MissingOrNullValuesAndAMissingMapGiveTheDefault) {
    const ResponseHelper empty;
    EXPECT_EQ(answer.GetInt("absent", 7), 7);
    EXPECT_EQ(answer.GetInt("none", 7), 7);
    EXPECT_EQ(answer.GetString("none", "d"), "d");
    EXPECT_TRUE(answer.GetList<std::int32_t>("absent").empty());
    EXPECT_EQ(empty.GetInt("half", 7), 7);
    EXPECT_FALSE(empty.ContainsKey("half"));
    // The key is there although its value is null, so ContainsKey is true while the getters still
    // give their default.
    EXPECT_TRUE(answer.ContainsKey("none"));
    EXPECT_EQ(Logged("could not be converted"), 0);
}

TEST_F(ResponseHelperTest, UnparsableTextsAreLoggedAndGiveTheDefault) {
    EXPECT_EQ(answer.GetInt("word", 7), 7);
    EXPECT_EQ(Logged("'word' could not be converted into an int."), 1);
    EXPECT_FLOAT_EQ(answer.GetFloat("word", 0.5f), 0.5f);
    EXPECT_EQ(Logged("'word' could not be converted into a float."), 1);
    EXPECT_TRUE(answer.GetBool("word", true));
    EXPECT_EQ(Logged("'word' could not be converted into a bool."), 1);
    EXPECT_EQ(answer.GetDateTime("word", DateTime::Max()), DateTime::Max());
    EXPECT_EQ(Logged("'word' could not be converted into a DateTime."), 1);
    // One exception for each of the four failed conversions above, in addition to the four
    // messages.
    EXPECT_EQ(TakeExceptions().size(), 4u) << "each failure logs its exception too";
}

TEST_F(ResponseHelperTest, ListsAreCopiedOnlyWhenEveryElementIsOfTheType) {
    EXPECT_EQ(answer.GetList<std::int32_t>("ints"), (std::vector<std::int32_t>{1, 2, 3}));
    // A single element of the wrong type empties the whole result; the leading 1 is not kept.
    EXPECT_TRUE(answer.GetList<std::int32_t>("mixed").empty());
    EXPECT_EQ(Logged("'mixed' could not be converted into a List of type 'Int32'."), 1);
    // Asked for as plain values, the same mixed list is copied whole, because every element is a
    // Value.
    EXPECT_EQ(answer.GetList<Value>("mixed").size(), 2u);
    EXPECT_TRUE(answer.GetList<std::string>("text").empty()) << "a text is no list";
}

// The default does not cover these: a map is no number and a number is no date, so the getter
// throws. Text is the exception, as a map can be written out as JSON.
TEST_F(ResponseHelperTest, AValueThatNoConversionServesIsACastError) {
    EXPECT_THROW((void)answer.GetInt("map", 0), ValueError);
    EXPECT_THROW((void)answer.GetDateTime("half", DateTime()), ValueError);
    EXPECT_EQ(answer.GetString("map", ""), R"({"a":1})");
}

} // namespace
} // namespace Axle
