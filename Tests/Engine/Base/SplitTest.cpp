/*
 * Checks that splitting keeps empty pieces, so that n separators give n + 1 pieces and an empty
 * text gives one empty piece.
 */
#include "Engine/Base/Split.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Axle {
namespace {

using testing::ElementsAre;

TEST(SplitTest, EveryPieceIsKeptAlsoEmptyOnesAtTheEnds) {
    EXPECT_THAT(SplitAt("a,,b", ','), ElementsAre("a", "", "b"));
    EXPECT_THAT(SplitAt(",a,", ','), ElementsAre("", "a", ""));
    EXPECT_THAT(SplitAt("", ','), ElementsAre(""));
    EXPECT_THAT(SplitAt("no separator", ','), ElementsAre("no separator"));
}

TEST(SplitTest, AnyOfTheSeparatorsSplitsAndMultiByteLettersStayWhole) {
    EXPECT_THAT(SplitAtAny("a b\tc", " \t"), ElementsAre("a", "b", "c"));
    // Bytes of multi-byte UTF-8 letters all have the high bit set, so an ASCII separator can't
    // match inside one.
    EXPECT_THAT(SplitAtAny("ação;日本", ";"), ElementsAre("ação", "日本"));
    EXPECT_THAT(SplitAtAny("a,b", ""), ElementsAre("a,b"));
}

} // namespace
} // namespace Axle
