/*
 * Checks the World's frame loop and the clocks, random numbers and application settings that start
 * afresh with it. Tests push frames of chosen length through RunFrame or Step, then compare the
 * clock's readings or the journal, which probes, routines and a System write in turn. A setting
 * that is read when a World starts, such as the wall clock, needs a restart before it counts.
 */
#include "Engine/Base/Settings.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Time.h"
#include "Tests/Engine/Scene/Probe.h"

#include <thread>

namespace Axle {
namespace {

using testing::ElementsAre;

/// Writes the stages that it runs at into the probes' journal.
class StageProbe : public System {
public:
    void Run(FrameStage stage) override {
        // The journal pointer may be null, and then the stage goes unrecorded. Four stages are
        // left out, so a name missing from an expected list does not mean that the stage did not
        // run.
        if (Probe::s_journal && stage != FrameStage::Interpolate && stage != FrameStage::Layout &&
            stage != FrameStage::Audio && stage != FrameStage::Render) {
            Probe::s_journal->push_back(EnumName(stage));
        }
    }
    bool IsWaitingForOutside() const override { return waiting; }

    bool waiting = false;
};

class WorldFrameTest : public JournalTest {};

TEST_F(WorldFrameTest, OneFrameRunsItsStagesInOrder) {
    World::Use<StageProbe>();
    const Ref<Ticker> ticker = MakeProbe<Ticker>("T");
    ticker->StartRoutine([&]() -> Routine {
        co_await NextFrame();
        journal.push_back("routine");
        co_await EndOfFrame();
        journal.push_back("frame end");
    });
    // Destroy is deferred: the ticker still goes through the whole frame, and its Disable and
    // Destroy come after "frame end".
    ticker->Owner().Destroy();
    Take();
    // A frame of 0.04 s holds two fixed steps of 0.02 s, so FixedStep and Simulate come twice, in
    // pairs.
    World::Get().RunFrame(0.04);
    EXPECT_THAT(Take(), ElementsAre("Input", "Interact", "T.FirstFrame", "T.FixedStep", "Simulate", "T.FixedStep",
                                    "Simulate", "T.Update", "routine", "Animate", "T.AfterFrame", "Present",
                                    "frame end", "T.Disable", "T.Destroy"));
}

TEST_F(WorldFrameTest, PostedActionsRunInTheNextInputStageFromAnyThread) {
    World::Use<StageProbe>();
    std::thread poster([] { World::Post([] { Probe::s_journal->push_back("posted"); }); });
    // Joining first makes sure that the action is queued before the frame starts.
    poster.join();
    Take();
    Step();
    EXPECT_EQ(Take().at(0), "posted");
    // The exception is kept for the log and does not leave Step.
    World::Post([] { throw std::runtime_error("bad reply"); });
    Step();
    EXPECT_EQ(TakeExceptions().size(), 1u);
}

TEST_F(WorldFrameTest, SystemsWaitingForOutsideHoldTheWorld) {
    StageProbe& system = World::Use<StageProbe>();
    EXPECT_EQ(&World::Use<StageProbe>(), &system);
    EXPECT_FALSE(World::Get().IsWaitingForOutside());
    system.waiting = true;
    EXPECT_TRUE(World::Get().IsWaitingForOutside());
    system.waiting = false;
}

TEST_F(WorldFrameTest, FixedClockAdvancesByFrameLengthsWithGameTimeCappedAndScaled) {
    Settings::Set("clock.utc", "2024-05-01T12:00:00Z");
    RestartAfterKill();
    const auto start = Time::WallClock();
    World::Get().RunFrame(2.0);
    EXPECT_FLOAT_EQ(Time::Now(), Time::k_longestFrame) << "a stall counts as the longest frame";
    EXPECT_DOUBLE_EQ(Time::RealNow(), 2.0);
    EXPECT_EQ(Time::WallClock() - start, std::chrono::seconds(2));
    // 1714564800 is the time set above, in seconds since the start of 1970.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(start.time_since_epoch()).count(), 1714564800);

    Time::SetScale(0.5f);
    EXPECT_EQ(Time::Scale(), 1.0f) << "the scale changes with the next frame";
    const float before = Time::Now();
    Step();
    EXPECT_FLOAT_EQ(Time::Delta(), 0.01f);
    EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 0.02f);
    EXPECT_NEAR(Time::Now() - before, 0.01f, 1e-6f);

    Time::SetScale(1.0f);
    Time::SetCaptureFrameRate(50);
    // The capture rate gives 1/50 s = 0.02 s in place of the 1.0 passed in. This is the third
    // frame since the restart, hence the count below.
    World::Get().RunFrame(1.0);
    EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 0.02f) << "a capture rate fixes the frame length";
    EXPECT_EQ(Time::FrameCount(), 3);
}

TEST_F(WorldFrameTest, FixedStepsFollowGameTimeAndReportTheirOwnClock) {
    const Ref<Ticker> ticker = MakeProbe<Ticker>("T");
    std::vector<float> stepTimes;
    ticker->react = [&](Probe&, std::string_view callback) {
        if (callback == "FixedStep") {
            EXPECT_TRUE(Time::IsInFixedStep());
            EXPECT_FLOAT_EQ(Time::Delta(), Time::k_fixedStep);
            stepTimes.push_back(Time::Now());
        }
    };
    // In 0.05 s there are two steps of 0.02 s; the 0.01 s left over is half a step, the fraction
    // 0.5. The next 0.01 s completes the third step, which reports 0.06.
    World::Get().RunFrame(0.05);
    EXPECT_EQ(stepTimes.size(), 2u);
    EXPECT_FLOAT_EQ(Time::StepFraction(), 0.5f);
    World::Get().RunFrame(0.01);
    EXPECT_EQ(stepTimes.size(), 3u);
    EXPECT_FLOAT_EQ(stepTimes.back(), 0.06f);
    EXPECT_FALSE(Time::IsInFixedStep());
}

TEST_F(WorldFrameTest, TheWallClockSettingMustBeATime) {
    Settings::Set("clock.utc", "yesterday");
    EXPECT_THROW(RestartAfterKill(), SetupError);
    // With the setting reset, a World can start again before the test ends.
    Settings::ResetToDefaults();
    RestartAfterKill();
}

TEST_F(WorldFrameTest, RandomNumbersAreTheSameEverywhereAndStayInRange) {
    Random random(42);
    const std::uint64_t first = random.Next();
    EXPECT_EQ(first, Random(42).Next());
    EXPECT_NE(first, Random(43).Next());
    for (int i = 0; i < 1000; ++i) {
        const float unit = random.Unit();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LT(unit, 1.0f);
        const int die = random.Range(1, 7);
        ASSERT_GE(die, 1);
        ASSERT_LT(die, 7);
        ASSERT_LE(glm::length(random.InsideUnitCircle()), 1.0f);
    }
    // The upper bound is excluded, as in Range(1, 7) for a die. An empty range gives its lower
    // bound, and the next one, at the edge of int, has just one value to give.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1),
              std::numeric_limits<int>::min());

    // The comparison holds as long as nothing else draws from the shared generator between a
    // World's start and its first draw here.
    const std::uint64_t shared = Random::Shared().Next();
    RestartAfterKill();
    EXPECT_EQ(Random::Shared().Next(), shared) << "each World starts from its seed";
}

TEST_F(WorldFrameTest, ApplicationSettingsStartAfreshWithEachWorld) {
    Application::SetTargetFrameRate(30);
    Application::SetQualityLevel(1);
    EXPECT_EQ(Application::QualityLevel(), 1);
    Settings::Set("display.quality", "0");
    EXPECT_EQ(Application::QualityLevel(), 0) << "the setting wins";
    RestartAfterKill();
    EXPECT_EQ(Application::TargetFrameRate(), -1);
}

TEST_F(WorldFrameTest, RestartDeliversPauseThenQuitAndKeepsTheDataFolder) {
    const Ref<Probe> probe = MakeProbe("P");
    // Persistent or not, the probe goes with the old World, and it hears of pause and quit before
    // it is taken down.
    probe->Owner().MarkPersistent();
    const Path folder = DataFolder();
    Take();
    Restart();
    EXPECT_THAT(Take(), ElementsAre("P.Pause", "P.Quit", "P.Disable", "P.Destroy"));
    EXPECT_EQ(Application::DataFolder(), folder);
    EXPECT_FALSE(probe);
    EXPECT_TRUE(World::Roots().empty());
}

} // namespace
} // namespace Axle
