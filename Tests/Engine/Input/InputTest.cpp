#include "Engine/Input/Input.h"

#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class InputTest : public WorldTest {};

TEST_F(InputTest, FedEventsReachTheGameInTheNextFrame) {
    FeedInput(InputEvents::KeyChange{Key::Enter, true});
    FeedInput(InputEvents::KeyChange{Key::Enter, false});
    EXPECT_FALSE(k_input.IsHeld(Key::Enter));
    Step();
    EXPECT_TRUE(k_input.WasPressed(Key::Enter));
    EXPECT_TRUE(k_input.WasSubmitPressed());
    Step();
    EXPECT_TRUE(k_input.WasReleased(Key::Enter));
    EXPECT_FALSE(k_input.IsHeld(Key::Enter));
}

TEST_F(InputTest, GameCodeSeesNoKeysWhileATextFieldHasFocus) {
    constexpr InputView field{InputView::Rank::TextField};
    field.CaptureKeys(true);
    Step();
    FeedInput(InputEvents::KeyChange{Key::A, true});
    FeedInput(InputEvents::TextTyped{"a"});
    FeedInput(InputEvents::PadChange{PadButton::East, true});
    Step();
    EXPECT_FALSE(k_input.IsHeld(Key::A));
    EXPECT_FALSE(k_input.WasBackPressed());
    EXPECT_EQ(k_input.TypedText(), "");
    EXPECT_TRUE(field.IsHeld(Key::A));
    EXPECT_EQ(field.TypedText(), "a");
    EXPECT_TRUE(field.WasBackPressed()) << "the pad's east button is back";
}

TEST_F(InputTest, TheStickLeansTheDirectionFurtherThanTheArrows) {
    FeedInput(InputEvents::StickMove{{0.3f, -0.2f}});
    Step();
    EXPECT_EQ(k_input.Direction(), Vec2(0.3f, -0.2f));
    FeedInput(InputEvents::KeyChange{Key::Right, true});
    Step();
    EXPECT_EQ(k_input.Direction(), Vec2(1.0f, 0.0f));
}

} // namespace
} // namespace Axle
