/*
 * Tests the picture side of the core: halving an image in memory, shrinking a PNG file that is
 * over a size limit, and capturing the screen to a file or to bytes. The first two run on
 * generated pixels and need no graphics. The capture tests use a fixture that sets a known screen
 * size and skips them when no graphics context is available. Captures finish in later frames, so
 * those tests step the world until a callback has fired.
 */
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Scene/Application.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

/// A picture that compresses badly, so that its PNG is far larger than a small limit.
Image Noise(int width, int height) {
    Image image(width, height);
    // The fixed seed makes the same picture in every run, so file sizes stay repeatable.
    std::uint32_t state = 12345;
    for (std::uint8_t& channel : image.rgba) {
        state = state * 1664525u + 1013904223u;
        // The top eight bits are used because the low bits of such a generator repeat after short
        // cycles, and a repeating pattern would compress well.
        channel = static_cast<std::uint8_t>(state >> 24);
    }
    return image;
}

class WexelCoreScreenshotTest : public WorldTest {
protected:
    Path InData(std::string_view name) const { return DataFolder() / name; }
};

TEST_F(WexelCoreScreenshotTest, HalvingTakesTheMipLevelOrABilinearSample) {
    Image row(4, 2);
    const std::uint8_t k_reds[] = {0, 40, 80, 120};
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 2; ++y) {
            // Four bytes per texel, red first: the texel at x 1, y 1 of this 4-wide image has its
            // red at (1 * 4 + 1) * 4 = 20. Both rows are equal, so only horizontal mixing shows in
            // the results.
            row.rgba[static_cast<std::size_t>((y * 4 + x) * 4)] = k_reds[x];
        }
    }
    const Image mip = WexelCore::DownsampleImage(row, 2);
    ASSERT_EQ(mip.width, 2);
    ASSERT_EQ(mip.height, 1);
    // The mip level averages neighbours: 0 and 40 give 20, 80 and 120 give 100. Index 4 is the red
    // of the second pixel.
    EXPECT_EQ(mip.rgba[0], 20);
    EXPECT_EQ(mip.rgba[4], 100);
    EXPECT_EQ(Logged("WexelCore: downsampling using mipmap"), 1);

    const Image sampled = WexelCore::DownsampleImage(row, 1);
    EXPECT_EQ(sampled.rgba[0], 0) << "the first sample sits on the edge texel";
    // Bilinear sampling gives other values than averaging for the same input: halfway between 40
    // and 80 is 60.
    EXPECT_EQ(sampled.rgba[4], 60) << "between the second and third texels";
    EXPECT_EQ(Logged("WexelCore: downsampling pixel data"), 1);

    // Half of a width of 1 rounds down to 0, so the answer is an empty image that callers have to
    // expect.
    EXPECT_TRUE(WexelCore::DownsampleImage(Image(1, 5), 2).IsEmpty());
}

TEST_F(WexelCoreScreenshotTest, AFileOverTheLimitIsHalvedOnceAndItsNewSizeAnswered) {
    const Path file = InData("big.png");
    ASSERT_TRUE(WritePng(file, Noise(64, 48)));
    const auto before = std::filesystem::file_size(file);

    EXPECT_EQ(WexelCore::RestrictImageFileSize(file.string(), before), before) << "at the limit nothing changes";
    // The halved picture has 32 * 24 pixels of four bytes, 3072 raw bytes, and noise hardly
    // compresses, so it stays above 2000. That shows the limit triggers a single halving and is
    // not a guaranteed maximum.
    const std::uint64_t after = WexelCore::RestrictImageFileSize(file.string(), 2000);
    EXPECT_EQ(after, std::filesystem::file_size(file));
    EXPECT_LT(after, before);
    EXPECT_GT(after, 2000u) << "one halving, whatever it gives";
    const std::optional<Image> shrunk = DecodeImage(*Files::ReadBytes(file));
    ASSERT_TRUE(shrunk);
    EXPECT_EQ(shrunk->width, 32);
    EXPECT_EQ(Logged("WexelCore: resampling 64x48 image as file size too big"), 1);
    EXPECT_EQ(Logged("WexelCore: image resampled to 32x24, file size now"), 1);

    // A missing file answers size 0 and leaves a log line, with no exception to handle.
    EXPECT_EQ(WexelCore::RestrictImageFileSize(InData("none.png").string(), 10), 0u);
    EXPECT_EQ(Logged("Image file not found at " + InData("none.png").string()), 1);
}

// Gives the capture tests a 64x36 screen with a camera and one finished frame. Skipping in SetUp
// keeps the test bodies from running on machines without graphics.
class WexelCoreCaptureTest : public WexelCoreScreenshotTest {
protected:
    void SetUp() override {
        Display::SetSize(64, 36);
        Make<Camera>();
        Step();
        if (!Graphics::IsAvailable()) {
            GTEST_SKIP() << "No OpenGL ES 3 to capture with";
        }
    }
};

TEST_F(WexelCoreCaptureTest, AnAlbumScreenshotIsTwiceTheScreenAndReplacesAnOlderFile) {
    // Files::Write answers with an error, so false means success. The three bytes written are no
    // picture, so decoding the file later proves that it was replaced.
    ASSERT_FALSE(Files::Write(InData("album.png"), std::string_view("old")));
    bool done = false;
    WexelCore::SaveScreenshotToPhotoAlbum("album.png", 0, [&] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }, 5.0));
    const std::optional<Image> picture = DecodeImage(*Files::ReadBytes(InData("album.png")));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 128);
    EXPECT_EQ(Logged("WexelCore.TakeScreenshot: Screenshot taken " + InData("album.png").string()), 1);
    EXPECT_EQ(Logged("*** About to do screenshot callback ***"), 1);
    // Any other PNG left in the data folder would be the intermediate capture, which has to be
    // gone once the callback has run.
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) {
        EXPECT_TRUE(entry.path().extension() != ".png" || entry.path().filename() == "album.png")
            << "the temporary capture is left at " << entry.path();
    }
}

TEST_F(WexelCoreCaptureTest, ScreenBytesOverTheLimitAreHalvedOnce) {
    std::optional<Bytes> whole;
    std::optional<Bytes> limited;
    WexelCore::TakeScreenshotBytes([&](Bytes png) { whole = std::move(png); }, 0);
    // Both captures are requested before any frame is stepped. A limit of 0 leaves the picture at
    // full size; a limit of 1 byte can never be met, yet the picture is halved once, from 64 to
    // 32, and sent anyway.
    WexelCore::TakeScreenshotBytes([&](Bytes png) { limited = std::move(png); }, 1);
    ASSERT_TRUE(StepUntil([&] { return whole && limited; }, 1.0));
    EXPECT_EQ(DecodeImage(*whole)->width, 64);
    EXPECT_EQ(DecodeImage(*limited)->width, 32);
    EXPECT_EQ(Logged("WexelCore.TakeScreenshotBytes downsizing as byte length"), 1);
    EXPECT_EQ(Logged("WexelCore.TakeScreenshotBytes sending bytes..."), 2);
}

} // namespace
} // namespace Axle
