/*
 * Checks which colour texts Colour::Parse accepts and which give nullopt.
 */
#include "Engine/Base/Colour.h"

#include <gtest/gtest.h>

namespace Axle {
namespace {

TEST(Colour, ParsesHexForms) {
    EXPECT_EQ(Colour::Parse("#ff0000"), (Colour{1.0f, 0.0f, 0.0f, 1.0f}));
    // In the short form a digit stands for its doubled pair, so f means ff.
    EXPECT_EQ(Colour::Parse("#f00"), (Colour{1.0f, 0.0f, 0.0f, 1.0f}));
    // The fourth pair is alpha, here zero.
    EXPECT_EQ(Colour::Parse("#00ff0000"), (Colour{0.0f, 1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Colour::Parse("#FFFFFF"), k_white);
    const Colour grey = *Colour::Parse("#808080");
    EXPECT_FLOAT_EQ(grey.g, 128.0f / 255.0f);
}

TEST(Colour, ParsesNamesAndRefusesTheRest) {
    EXPECT_EQ(Colour::Parse("black"), k_black);
    EXPECT_EQ(Colour::Parse("clear"), k_clear);
    EXPECT_TRUE(Colour::Parse("cyan"));
    // A sign is refused even where the length fits, as in #+f0000.
    for (const std::string_view bad : {"", "#", "#ff00", "#gg0000", "#+f0000", "#-f0", "Red", "ff0000", "#ff0000ff0"}) {
        EXPECT_EQ(Colour::Parse(bad), std::nullopt) << bad;
    }
}

} // namespace
} // namespace Axle
