/*
 * Checks the frame rate counter, its on-screen text and its extremes, and the formatting of the
 * memory text. The tests feed frame lengths straight into the counter instead of running the
 * world, so each reading follows from the numbers given.
 */
#include "Code/Diagnostics/Diagnostics.h"

#include "Engine/Render/TextMesh.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class DiagnosticsTest : public WorldTest {
protected:
    /// Counts frames of the given length until the counter gives a reading.
    static int ReadingAfter(FPSCounter& counter, int frames, float frameSeconds, float interval) {
        for (int i = 0; i < frames; ++i) {
            counter.CountFrame(frameSeconds, interval);
        }
        // Answers the last reading taken, so the caller must pass enough frames to complete an
        // interval.
        return counter.PreviousFPS();
    }
};

TEST_F(DiagnosticsTest, EachReadingDividesByTheTimeReallyCounted) {
    FPSCounter& counter = *Make<FPSCounter>();
    // The first interval lasts a second whatever the rate: 61 frames of 1/60 s read 60, not twice that.
    EXPECT_EQ(ReadingAfter(counter, 61, 1.0f / 60.0f, 0.5f), 60);
    EXPECT_EQ(counter.MinSinceLastReset, 60);
    // 30 frames over an interval of 0.5 s that overran to 0.52 s read 30 / 0.52 = 57.7.
    EXPECT_EQ(ReadingAfter(counter, 30, 0.52f / 30.0f, 0.5f), 58);
    // The maximum keeps the 60 of the first reading while the minimum follows the new one down.
    EXPECT_EQ(counter.MinSinceLastReset, 58);
    EXPECT_EQ(counter.MaxSinceLastReset, 60);
    EXPECT_EQ(counter.MinFPS, 58);
}

TEST_F(DiagnosticsTest, ShowingAHiddenCounterWritesItsLastReading) {
    const Ref<SceneObject> holder = Spawn(R"({"TextMesh": {"enabled": false, "text": "FPS: 0"}, "FPSCounter": {}})");
    FPSCounter& counter = *holder->Find<FPSCounter>();
    ReadingAfter(counter, 61, 1.0f / 60.0f, 0.5f);
    EXPECT_EQ(holder->Find<TextMesh>()->Text(), "FPS: 0") << "hidden, it measures without writing";
    // Showing the counter writes the reading already held, with no further frame counted.
    counter.SetIsShowing(true);
    EXPECT_EQ(holder->Find<TextMesh>()->Text(), "FPS: 60");
    EXPECT_EQ(holder->Find<TextMesh>()->GetColour(), (Colour{0.0f, 1.0f, 0.0f, 1.0f}));
}

TEST_F(DiagnosticsTest, ResettingClearsBothExtremesUntilTheNextChangedReading) {
    const Ref<SceneObject> holder = SceneObject::Create("Diagnostics");
    // The counter sits on a child of the holder and exists before Diagnostics is added, which then
    // hands it out through Counter().
    SceneObject::Create("FPSCounter", holder)->Add<FPSCounter>();
    Diagnostics& diagnostics = *holder->Add<Diagnostics>();
    FPSCounter& counter = *diagnostics.Counter();
    ReadingAfter(counter, 61, 1.0f / 60.0f, 0.5f);
    diagnostics.ResetFPS();
    EXPECT_EQ(diagnostics.MinFps(), 0);
    EXPECT_EQ(diagnostics.MaxFps(), 0);
    // 15 frames of 1/30 s only just add up to 0.5 s; the sixteenth takes the sum clearly past the
    // interval. The reading changes from 60 to 30 and so sets both extremes again.
    ReadingAfter(counter, 16, 1.0f / 30.0f, 0.5f);
    EXPECT_EQ(diagnostics.MinFps(), 30);
    EXPECT_EQ(diagnostics.MaxFps(), 30);
}

// Bytes are used up to 1023. 2048 / 1024 gives 2, padded to four digits, and 3145728 / 1048576
// gives 3, shown with two decimals.
TEST_F(DiagnosticsTest, UsedMemoryIsShownInTheLargestFittingUnit) {
    EXPECT_EQ(DebugMemoryInfo::UsedMemoryText(1023), "Used Memory: 1023B");
    EXPECT_EQ(DebugMemoryInfo::UsedMemoryText(2048), "Used Memory: 0002KB");
    EXPECT_EQ(DebugMemoryInfo::UsedMemoryText(3145728), "Used Memory: 3.00MB");
}

} // namespace
} // namespace Axle
