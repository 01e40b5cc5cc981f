/*
 * Checks when coroutines started on a component run, wait, resume and end. Each test starts
 * routines on the fixture's host, moves time on by frames, then compares what the routines wrote
 * into a journal, list or counter with the expected order. The part before the first wait runs
 * inside StartRoutine, so its entries appear before a frame has run; the rest appears from inside
 * Step or Advance. Routines write into locals of the test by reference, so those locals must
 * outlive the frames in which the routines resume.
 */
#include "Engine/Scene/Time.h"
#include "Tests/Engine/Scene/Probe.h"

namespace Axle {
namespace {

using testing::ElementsAre;

class RoutineTest : public JournalTest {
protected:
    RoutineTest() : host(MakeProbe<Ticker>("Host")) {}

    /// Writes its name, waits, writes it again with "done".
    static Routine Note(std::vector<std::string>& into, std::string name, Wait wait) {
        // The name and the wait come by value and live in the coroutine's frame across the wait;
        // the list comes by reference and must still exist at resumption.
        into.push_back(name);
        co_await wait;
        into.push_back(name + " done");
    }

    Ref<Ticker> host;
};

TEST_F(RoutineTest, RunsToItsFirstWaitInsideStartThenResumesAfterTheUpdates) {
    // The first frame would add the host's one-off entries, so it is run and its journal emptied
    // to leave an ordinary frame to compare.
    Step();
    Take();
    host->onUpdate = [this](Ticker&) { journal.push_back("update"); };
    host->StartRoutine(Note(journal, "next", NextFrame()));
    host->StartRoutine(Note(journal, "end", EndOfFrame()));
    EXPECT_THAT(Take(), ElementsAre("next", "end"));
    Step();
    EXPECT_THAT(Take(),
                ElementsAre("Host.FixedStep", "Host.Update", "update", "next done", "Host.AfterFrame", "end done"));
}

TEST_F(RoutineTest, EndOfFrameFromTheFrameEndWaitsForTheNextOne) {
    int ends = 0;
    // The loop awaits again while the frame end is being served. If that wait were met in the same
    // frame, the loop would not stop; three frames must give three rounds.
    host->StartRoutine([&]() -> Routine {
        for (;;) {
            co_await EndOfFrame();
            ++ends;
        }
    });
    Step(3);
    EXPECT_EQ(ends, 3);
}

TEST_F(RoutineTest, SecondsStandStillAtScaleZeroWhileRealSecondsAndFramesGoOn) {
    std::vector<std::string> done;
    host->StartRoutine(Note(done, "game", Seconds(0.1f)));
    host->StartRoutine(Note(done, "real", RealSeconds(0.1f)));
    host->StartRoutine(Note(done, "step", NextFixedStep()));
    Time::SetScale(0.0f);
    const int steps = host->fixedSteps;
    Advance(0.1);
    EXPECT_THAT(done, ElementsAre("game", "real", "step", "real done"));
    EXPECT_EQ(host->fixedSteps, steps) << "no fixed step runs at scale 0";
    EXPECT_GT(host->updates, 0);
    Time::SetScale(1.0f);
    // The first frame at scale 1 brings a fixed step, but 0.1 s of game time takes five frames of
    // 0.02 s, so "step done" comes first.
    Advance(0.1);
    EXPECT_THAT(done, ElementsAre("game", "real", "step", "real done", "step done", "game done"));
}

TEST_F(RoutineTest, SecondsLastAtLeastOneFrameAndEndOnTime) {
    std::vector<std::string> done;
    host->StartRoutine(Note(done, "zero", Seconds(0.0f)));
    host->StartRoutine(Note(done, "tenth", Seconds(0.1f)));
    EXPECT_EQ(done.size(), 2u);
    Step();
    EXPECT_EQ(done.size(), 3u);
    // Three more frames make 0.08 s in all, still short of the 0.1 s.
    Advance(0.06);
    EXPECT_EQ(done.size(), 3u);
    Step();
    EXPECT_EQ(done.back(), "tenth done") << "after five frames of 0.02 s";
}

TEST_F(RoutineTest, AwaitingAnotherRoutineWaitsForItsEndAndTakesItsException) {
    std::vector<std::string> done;
    const RoutineHandle inner = host->StartRoutine(Note(done, "inner", Seconds(0.04f)));
    host->StartRoutine([&, inner]() -> Routine {
        co_await inner;
        done.push_back("after inner");
        // The list goes in as a parameter because the closure is a temporary: it is gone after
        // this statement, and captures would dangle when the routine resumes.
        Routine failing = [](std::vector<std::string>& into) -> Routine {
            co_await NextFrame();
            into.push_back("failing");
            throw std::runtime_error("crank");
        }(done);
        try {
            co_await std::move(failing);
        } catch (const std::runtime_error& error) {
            done.push_back(std::string("caught ") + error.what());
        }
    });
    Advance(0.04);
    EXPECT_THAT(done, ElementsAre("inner", "inner done", "after inner"));
    EXPECT_FALSE(inner.IsRunning());
    Step();
    EXPECT_THAT(done, ElementsAre("inner", "inner done", "after inner", "failing", "caught crank"));
}

TEST_F(RoutineTest, AnUncaughtExceptionIsLoggedAndEndsOnlyThatRoutine) {
    int ticks = 0;
    host->StartRoutine([]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("stripped gear");
    });
    const RoutineHandle survivor = host->StartRoutine([&]() -> Routine {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    });
    Step(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(survivor.IsRunning());
    const std::vector<std::string> caught = TakeExceptions();
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_THAT(caught[0], testing::HasSubstr("stripped gear"));
}

TEST_F(RoutineTest, EndsWhenTheOwnerIsDeactivatedOrDestroyedButNotWhenDisabled) {
    auto forever = [](int& ticks) -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    int ticks = 0;
    // Starting runs the first round, so ticks is 1 here, and the frame after disabling makes it 2.
    const RoutineHandle run = host->StartRoutine(forever(ticks));
    host->SetEnabled(false);
    Step();
    EXPECT_EQ(ticks, 2);
    host->Owner().SetActive(false);
    EXPECT_FALSE(run.IsRunning());
    Step();
    EXPECT_EQ(ticks, 2);
    EXPECT_THROW(host->StartRoutine(forever(ticks)), std::logic_error);

    host->Owner().SetActive(true);
    const RoutineHandle again = host->StartRoutine(forever(ticks));
    host->Owner().DestroyNow();
    EXPECT_FALSE(again.IsRunning());
    Step();
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrDestroyItsOwnerFromInside) {
    int steps = 0;
    // Declared ahead, as the body uses the handle through a reference. The assignment is done by
    // then, because the body first waits for a frame.
    RoutineHandle self;
    self = host->StartRoutine([&]() -> Routine {
        co_await NextFrame();
        // Stopping does not cut the body off at once: it runs on to its next co_await and ends
        // there, so each of the two routines adds one step.
        self.Stop();
        ++steps;
        co_await NextFrame();
        ++steps;
    });
    const Ref<Probe> doomed = MakeProbe("Doomed");
    doomed->StartRoutine([&]() -> Routine {
        co_await NextFrame();
        doomed->Owner().DestroyNow();
        ++steps;
        co_await NextFrame();
        ++steps;
    });
    Step(3);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(self.IsRunning());
    EXPECT_FALSE(doomed);
}

TEST_F(RoutineTest, ALambdaKeepsItsCapturesAliveAcrossWaitsAndFreesThemAtTheEnd) {
    auto held = std::make_shared<std::string>("payload");
    const std::weak_ptr<std::string> watch = held;
    std::string seen;
    // Captures live in the closure, not in the coroutine's frame, so StartRoutine has to keep the
    // closure until the routine ends.
    host->StartRoutine([held = std::move(held), &seen]() -> Routine {
        co_await NextFrame();
        seen = *held;
    });
    EXPECT_FALSE(watch.expired());
    Step();
    EXPECT_EQ(seen, "payload");
    EXPECT_TRUE(watch.expired());
}

TEST_F(RoutineTest, StopAllRoutinesEndsEveryRoutineOfTheComponent) {
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        host->StartRoutine([&]() -> Routine {
            for (;;) {
                co_await NextFrame();
                ++count;
            }
        });
    }
    Step(2);
    EXPECT_EQ(count, 6);
    host->StopAllRoutines();
    Step();
    EXPECT_EQ(count, 6);
}

} // namespace
} // namespace Axle
