/*
 * Checks how queued device events become the state that the game sees frame by frame. Events go in
 * through Queue and show only after BeginFrame, so each test alternates between feeding, starting
 * a frame and looking. What is seen also depends on the rank that asks, because a capture can hide
 * a device from lower ranks. Key checks are written as three characters for held, pressed and
 * released, which makes a whole frame readable in one comparison.
 */
#include "Engine/Input/Private/InputState.h"

#include <gtest/gtest.h>

namespace Axle {
namespace {

using Rank = InputView::Rank;
using Device = InputState::Device;
using namespace InputEvents;

class InputStateTest : public testing::Test {
protected:
    // Only queues the events; a test must call BeginFrame before it can see them.
    void Feed(std::initializer_list<InputEvent> events) {
        for (const InputEvent& event : events) {
            input.Queue(event);
        }
    }
    /// Held, pressed and released as the game sees the key this frame, such as "HP-".
    std::string Seen(int control, Rank rank = Rank::Game) const {
        return std::string(input.IsHeld(control, rank) ? "H" : "-") + (input.WasPressed(control, rank) ? "P" : "-") +
               (input.WasReleased(control, rank) ? "R" : "-");
    }
    std::string SeenKey(Key key, Rank rank = Rank::Game) const { return Seen(InputState::Control(key), rank); }

    InputState input;
};

TEST_F(InputStateTest, ATapWithinOneFrameIsSpreadOverTwo) {
    // Space goes down and up before the frame starts. Shown together, the two changes would cancel
    // out, so the release is kept for the second frame, while Enter is not delayed by it.
    Feed({KeyChange{Key::Space, true}, KeyChange{Key::Space, false}, KeyChange{Key::Enter, true}});
    input.BeginFrame();
    EXPECT_EQ(SeenKey(Key::Space), "HP-");
    EXPECT_EQ(SeenKey(Key::Enter), "HP-") << "other controls go on in their frame";
    input.BeginFrame();
    EXPECT_EQ(SeenKey(Key::Space), "--R");
    EXPECT_EQ(SeenKey(Key::Enter), "H--");
    input.BeginFrame();
    EXPECT_EQ(SeenKey(Key::Space), "---");
}

TEST_F(InputStateTest, EachControlKeepsItsOrderAcrossTheSpreadFrames) {
    // Down, up, down, up in one frame: each change gets a frame of its own.
    const int button = InputState::Control(PadButton::South);
    Feed({PadChange{PadButton::South, true}, PadChange{PadButton::South, false}, PadChange{PadButton::South, true},
          PadChange{PadButton::South, false}});
    std::vector<std::string> frames;
    // Four changes fill four frames; the fifth shows that nothing is left in the queue and that
    // the last release is not repeated.
    for (int frame = 0; frame < 5; ++frame) {
        input.BeginFrame();
        frames.push_back(Seen(button));
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"HP-", "--R", "HP-", "--R", "---"}));
}

TEST_F(InputStateTest, TheDPadTheStickAndTheTriggersAlsoWorkTheArrowKeys) {
    // Three sources for three arrows: the d-pad gives Left, the trigger gives Right, and the stick
    // pushed to 0.9 gives Up.
    Feed({PadChange{PadButton::Left, true}, PadChange{PadButton::RightTrigger, true}, StickMove{{0.0f, 0.9f}}});
    input.BeginFrame();
    EXPECT_EQ(SeenKey(Key::Left), "HP-");
    EXPECT_EQ(SeenKey(Key::Right), "HP-");
    EXPECT_EQ(SeenKey(Key::Up), "HP-");
    EXPECT_EQ(SeenKey(Key::Down), "---");
    // The keyboard and the d-pad hold Left together: it comes up only when both let go.
    Feed({KeyChange{Key::Left, true}, PadChange{PadButton::Left, false}, StickMove{{0.0f, 0.2f}}});
    // The stick at 0.2 no longer counts as pushed, so Up is released, while Left passes from the
    // d-pad to the keyboard without a new press or a release.
    input.BeginFrame();
    EXPECT_EQ(SeenKey(Key::Left), "H--");
    EXPECT_EQ(SeenKey(Key::Up), "--R");
    Feed({KeyChange{Key::Left, false}});
    input.BeginFrame();
    // Only now has the last source let go, which is the one release that the game sees.
    EXPECT_EQ(SeenKey(Key::Left), "--R");
}

TEST_F(InputStateTest, AHigherRanksCaptureHidesTheDevicesFromTheNextFrameOn) {
    Feed({KeyChange{Key::A, true}});
    input.BeginFrame();
    // The request comes in the middle of a frame, and what that frame has already shown must not
    // change under the code that reads it.
    input.RequestCapture(Device::Keys, Rank::TextField, true);
    EXPECT_EQ(SeenKey(Key::A), "HP-") << "not before the next frame";
    Feed({KeyChange{Key::B, true}, TextTyped{"b"}, PointerChange{PointerButton::Left, true}});
    input.BeginFrame();
    // A is still down, but the game sees neither its hold nor a release; the capture blanks the
    // key altogether.
    EXPECT_EQ(SeenKey(Key::A), "---");
    EXPECT_EQ(SeenKey(Key::B), "---");
    EXPECT_EQ(SeenKey(Key::B, Rank::TextField), "HP-");
    EXPECT_EQ(SeenKey(Key::B, Rank::Sheet), "HP-") << "higher ranks see through a lower capture";
    EXPECT_FALSE(input.Sees(Device::Keys, Rank::Game));
    // Captures are kept for each device, so the pointer press fed in the same batch still reaches
    // the game.
    EXPECT_TRUE(input.Sees(Device::Pointer, Rank::Game)) << "keys alone were captured";
    EXPECT_EQ(Seen(InputState::Control(PointerButton::Left)), "HP-");
}

TEST_F(InputStateTest, WhatIsHeldWhenACaptureEndsStaysHiddenUntilItComesUp) {
    input.RequestCapture(Device::Keys, Rank::Sheet, true);
    input.BeginFrame();
    Feed({KeyChange{Key::Enter, true}}); // the press that closes the sheet
    input.BeginFrame();
    EXPECT_EQ(SeenKey(Key::Enter, Rank::Sheet), "HP-");
    // Ended while Enter is still down. The key's hold belongs to the sheet's time, and the game
    // must not take it for a press of its own.
    input.RequestCapture(Device::Keys, Rank::Sheet, false);
    Feed({KeyChange{Key::Space, true}});
    input.BeginFrame();
    EXPECT_EQ(SeenKey(Key::Enter), "---");
    // The hiding applies to the game's rank only; the sheet goes on seeing the key as held.
    EXPECT_EQ(SeenKey(Key::Enter, Rank::Sheet), "H--");
    EXPECT_EQ(SeenKey(Key::Space), "HP-") << "a press after the capture is the game's";
    Feed({KeyChange{Key::Enter, false}});
    input.BeginFrame();
    EXPECT_EQ(SeenKey(Key::Enter), "---") << "nor does the game see it come up";
    // After it has come up once the key is free again, and a new press reaches the game as usual.
    Feed({KeyChange{Key::Enter, true}});
    input.BeginFrame();
    EXPECT_EQ(SeenKey(Key::Enter), "HP-");
}

TEST_F(InputStateTest, TheFirstFingerWorksThePointerAndAHeldMouseCountsAsATouch) {
    const int left = InputState::Control(PointerButton::Left);
    // Two fingers, 7 and 8, land in the same frame. The pointer takes the place of the first, (10,
    // 20), and the left button goes down with it.
    Feed({TouchChange{7, {10.0f, 20.0f}, true}, TouchChange{8, {50.0f, 60.0f}, true}});
    input.BeginFrame();
    ASSERT_EQ(input.Touches().size(), 2u);
    EXPECT_EQ(input.Touches()[0].phase, Touch::Phase::Began);
    EXPECT_EQ(input.PointerPosition(), Vec2(10.0f, 20.0f));
    EXPECT_EQ(Seen(left), "HP-");
    // Finger 7 moves from x = 10 to 15, a pointer delta of 5. Finger 8 sends nothing, yet stays in
    // the list as Stationary.
    Feed({TouchChange{7, {15.0f, 20.0f}, true}});
    input.BeginFrame();
    EXPECT_EQ(input.Touches()[0].phase, Touch::Phase::Moved);
    EXPECT_EQ(input.Touches()[1].phase, Touch::Phase::Stationary);
    EXPECT_EQ(input.PointerDelta(), Vec2(5.0f, 0.0f));
    Feed({TouchChange{7, {15.0f, 20.0f}, false}, TouchChange{8, {50.0f, 60.0f}, false}});
    input.BeginFrame();
    EXPECT_EQ(Seen(left), "--R");
    EXPECT_EQ(input.Touches()[0].phase, Touch::Phase::Ended);
    // A lifted finger is listed for one frame as Ended, so the game can react to it, and is gone
    // in the next.
    input.BeginFrame();
    EXPECT_TRUE(input.Touches().empty());

    // With no finger left, a mouse button held down appears as a single touch at the pointer's
    // place, so code written for touches works with a mouse too.
    Feed({PointerMove{{100.0f, 100.0f}}, PointerChange{PointerButton::Left, true}});
    input.BeginFrame();
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].position, Vec2(100.0f, 100.0f));
}

TEST_F(InputStateTest, LosingFocusReleasesEverything) {
    Feed({KeyChange{Key::W, true}, PadChange{PadButton::East, true}, StickMove{{-1.0f, 0.0f}}});
    input.BeginFrame();
    // One event lets go of keys, buttons and stick together. Left was held only by the stick at
    // -1, so its release shows that the derived arrow keys follow.
    Feed({ReleaseAll{}});
    input.BeginFrame();
    EXPECT_EQ(SeenKey(Key::W), "--R");
    EXPECT_EQ(SeenKey(Key::Left), "--R");
    EXPECT_EQ(Seen(InputState::Control(PadButton::East)), "--R");
    EXPECT_EQ(input.Stick(), Vec2(0.0f));
}

TEST_F(InputStateTest, AQuickSecondTapAtOnePlaceCountsAsADoubleTap) {
    struct Case {
        const char* name;
        Vec2 second;
        int idleFrames;
        int expected;
    };
    // The first tap is at (100, 100). A second one 5 units away after two idle frames counts as 2;
    // one 200 units away, or one at the same place after 40 idle frames, starts again at 1.
    const Case cases[] = {
        {"quick and near", {105.0f, 100.0f}, 2, 2},
        {"too far away", {300.0f, 100.0f}, 2, 1},
        {"too late", {100.0f, 100.0f}, 40, 1},
    };
    for (const Case& test : cases) {
        // Each case gets its own state, so the taps of one cannot count towards the next.
        InputState fresh;
        fresh.Queue(TouchChange{3, {100.0f, 100.0f}, true});
        fresh.Queue(TouchChange{3, {100.0f, 100.0f}, false});
        // The first two frames take up the press and the release, which are spread as any tap is;
        // only the frames after them are idle.
        for (int frame = 0; frame < 2 + test.idleFrames; ++frame) {
            fresh.BeginFrame();
        }
        fresh.Queue(TouchChange{3, test.second, true});
        fresh.BeginFrame();
        ASSERT_EQ(fresh.Touches().size(), 1u) << test.name;
        EXPECT_EQ(fresh.Touches()[0].tapCount, test.expected) << test.name;
    }
}

} // namespace
} // namespace Axle
