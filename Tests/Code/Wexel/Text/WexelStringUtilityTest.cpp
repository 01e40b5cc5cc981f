/*
 * Checks two ways of filling placeholders in text: plain replacement by key, and a form in which
 * markers also switch the text after them on or off. Each table row gives a text, the known values
 * and the expected result.
 */
#include "Code/Wexel/Text/WexelStringUtility.h"

#include <gtest/gtest.h>

namespace Axle {
namespace {

using Map = WexelStringUtility::Replacements;

TEST(WexelStringUtilityTest, PlaceholdersOfKnownKeysAreFilledOncePerPass) {
    // A filled value isn't scanned again, so a value of "{name}" stays as it is. In "{{x}}" only
    // the inner pair is a placeholder, which gives "{1}".
    const struct {
        std::string_view text;
        Map map;
        std::string_view expected;
    } k_cases[] = {
        {"Hello {name}, {other}", {{"name", "Ann"}}, "Hello Ann, {other}"},
        {"{a.b} {axb}", {{"a.b", "dot"}}, "dot {axb}"},
        {"{Name} {name}", {{"name", "x"}}, "{Name} x"},
        {"{name}{name}", {{"name", "{name}"}}, "{name}{name}"},
        {"{x}", {}, "{x}"},
        {"{{x}}", {{"x", "1"}}, "{1}"},
        {"end {x", {{"x", "1"}}, "end {x"},
    };
    for (const auto& [text, map, expected] : k_cases) {
        EXPECT_EQ(WexelStringUtility::NamedStringReplacement(text, map), expected) << text;
    }
}

TEST(WexelStringUtilityTest, OptionalSectionsHangOnTheMarkerBeforeThem) {
    // A marker governs the text up to the next one, and a key with an empty value still counts as
    // present. With only z known, B and C are dropped and D is kept, giving "ACD"; text before the
    // first marker stays.
    const struct {
        std::string_view text;
        Map map;
        std::string_view expected;
    } k_cases[] = {
        {"A{x?}B{x?}C", {{"x", ""}}, "ABC"},
        {"A{x?}B{x?}C", {}, "AC"},
        {"A{x?}B{y?}C{z?}D", {{"z", "1"}}, "ACD"},
        {"A{x?}B{y?}C{z?}D", {{"x", "1"}}, "ABC"},
        {"Win {n} coins{bonus?} and {bonus}{bonus?}!", {{"n", "5"}, {"bonus", "a gem"}}, "Win 5 coins and a gem!"},
        {"Win {n} coins{bonus?} and {bonus}{bonus?}!", {{"n", "5"}}, "Win 5 coins!"},
        {"{a_b?}kept{a_b?}", {{"a_b", ""}}, "kept"},
        {"{?}{1?}plain", {}, "{?}{1?}plain"},
    };
    for (const auto& [text, map, expected] : k_cases) {
        EXPECT_EQ(WexelStringUtility::NamedStringPredicatedReplacement(text, map), expected) << text;
    }
}

} // namespace
} // namespace Axle
