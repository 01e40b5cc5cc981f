/*
 * Checks the text made from C++ types and enumerators: dotted type names without the project
 * scope, and tables that link enumerators and names both ways. The sample types stand outside the
 * unnamed namespace, so that it does not enter their names.
 */
#include "Engine/Base/Names.h"

#include <gtest/gtest.h>

namespace Axle {

namespace Wexel {
struct ConsentManager {};
} // namespace Wexel

template <class T>
struct Box {};

enum class Weather { Clear, Rain = 3, Snow, Storm = 120 };
enum class Wide { Low = -1, High = 200 };
// Must come before the first use that needs Wide's window, because a template can't be specialised
// after it has been instantiated.
template <>
inline constexpr int k_secondEnumWindow<Wide> = 150;

namespace {

TEST(Names, TypeNamesDropTheProjectScopeAndUseDots) {
    EXPECT_EQ(TypeName<Wexel::ConsentManager>(), "Wexel.ConsentManager");
    EXPECT_EQ(TypeName<Box<Wexel::ConsentManager>>(), "Box<Wexel.ConsentManager>");
    EXPECT_EQ(TypeName<int>(), "int");
    EXPECT_EQ(TypeName<std::string_view>(), "std.basic_string_view<char, std.char_traits<char> >");
}

TEST(Names, EnumeratorsAreFoundByValueAndName) {
    const std::span<const EnumEntry> entries = EnumEntries<Weather>();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].name, "Rain");
    EXPECT_EQ(entries[1].value, 3);
    EXPECT_EQ(EnumName(Weather::Storm), "Storm");
    // 7 falls in the gap between Snow (4) and Storm (120), so the number itself is printed.
    // ParseEnum takes names alone, so such text does not read back.
    EXPECT_EQ(EnumName(static_cast<Weather>(7)), "7");
    EXPECT_EQ(ParseEnum<Weather>("Snow"), Weather::Snow);
    EXPECT_EQ(ParseEnum<Weather>("snow"), std::nullopt);
    EXPECT_EQ(ParseEnum<Weather>("4"), std::nullopt);
}

TEST(Names, ASecondWindowReachesFurtherValues) {
    EXPECT_EQ(EnumName(Wide::Low), "Low");
    EXPECT_EQ(EnumName(Wide::High), "High");
    EXPECT_EQ(EnumEntries<Wide>().size(), 2u);
}

} // namespace
} // namespace Axle
