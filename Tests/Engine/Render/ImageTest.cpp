/*
 * Checks in memory that PNG encoding and decoding agree, and that pictures over a limit or damaged
 * are turned down.
 */
#include "Engine/Render/Image.h"

#include <gtest/gtest.h>

namespace Axle {
namespace {

TEST(ImageTest, PngRoundTripsPixels) {
    Image image(3, 2, k_black);
    image.Set(2, 1, {1.0f, 0.5f, 0.0f, 1.0f});
    const std::optional<Image> decoded = DecodeImage(EncodePng(image));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->rgba, image.rgba);
}

TEST(ImageTest, RefusesDamagedAndOversizedPicturesBeforeDecoding) {
    // 64 by 16 is 1024 pixels, so this one picture breaks both the width limit of 32 and the limit
    // of 512 pixels.
    const Bytes png = EncodePng(Image(64, 16));
    std::string problem;
    EXPECT_FALSE(DecodeImage(png, {.maxWidth = 32}, &problem));
    EXPECT_NE(problem.find("64 x 16"), std::string::npos) << problem;
    EXPECT_FALSE(DecodeImage(png, {.maxPixels = 512}, &problem));

    // Half the bytes keep a valid start, unlike the two inputs after it.
    Bytes truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    EXPECT_FALSE(DecodeImage(truncated, {}, &problem));
    EXPECT_FALSE(DecodeImage(AsBytes("not a picture"), {}, &problem));
    EXPECT_FALSE(DecodeImage({}, {}, &problem));
}

} // namespace
} // namespace Axle
