/*
 * Runs the race HUD against a FakeRace in place of a real level. Tests write the race's time,
 * distance, checkpoint and fuel for the HUD to show, and read back the pedals and the calls that
 * the HUD made on it. Input arrives as key and pointer events or through the handlers of the HUD
 * and its pause popup. Frames are stepped by hand, and their number matters where a popup opens or
 * closes over the HUD.
 */
#include "Code/Game/UI/Screens/UIHudScreen.h"
#include "Code/Game/UI/Screens/UIPauseScreen.h"
#include "Code/Game/UI/Screens/UIStandardPopups.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelCore/Prefs.h"
#include "Tests/Code/Game/UI/FakeRace.h"
#include "Tests/Code/Game/UI/ScreenFixture.h"

#include <algorithm>

namespace Axle {
namespace {

class HudScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        // EndOfRunScreen is listed although it is not pushed here, because the Continue button of
        // the empty-tank panel leads to it.
        m_manager = StartManager({{"ParentScreen", ""}, {"HudScreen", ""}, {"EndOfRunScreen", ""}}, 2);
        m_manager->PushScreen("ParentScreen");
        m_manager->PushScreen("HudScreen");
        Step();
    }

    // Feeds one change of the key and steps two frames. A key pressed with down set to true stays
    // held until it is released by a second call, so a test can hold both pedals at once.
    void Press(Key key, bool down) {
        FeedInput(InputEvents::KeyChange{key, down});
        Step(2);
    }

    // Looks the HUD up in the collection and not as the top screen, so it also works while another
    // screen lies above it. The path starts at the HUD's own object.
    Ref<SceneObject> Hud(const char* path) const {
        return m_manager->GetScreenCollection()->FindScreen("HudScreen")->Owner().FindChild(path);
    }

    // As a member the race exists before SetUp pushes the HUD, which calls SetupRace on it
    // straight away.
    FakeRace m_race;
    Ref<ScreenManager> m_manager;
};

TEST_F(HudScreenTest, TheFirstPedalStartsTheRaceAndBothKeysWorkBothPedals) {
    EXPECT_THAT(m_race.calls, testing::ElementsAre("SetupRace"));
    EXPECT_FALSE(Hud("Canvas/InRace")->IsActive());
    EXPECT_TRUE(Hud("Canvas/FirstRace")->IsActive());

    Press(Key::Right, true);
    EXPECT_TRUE(m_race.started);
    EXPECT_TRUE(m_race.gas) << "the press that starts the race also drives";
    EXPECT_TRUE(*Prefs::m_blockAutoSave) << "saves wait while the race runs";
    EXPECT_TRUE(Hud("Canvas/InRace")->IsActive());
    EXPECT_FALSE(Hud("Canvas/FirstRace")->IsActive());

    // Right is still held here. The brake must not release the gas, and letting go of Right must
    // end the gas alone.
    Press(Key::Left, true);
    EXPECT_TRUE(m_race.gas && m_race.brake);
    Press(Key::Right, false);
    EXPECT_FALSE(m_race.gas);
    EXPECT_TRUE(m_race.brake);
}

TEST_F(HudScreenTest, ClockDistanceAndCheckpointReadAsTheRaceGoes) {
    m_race.started = true;
    // The clock rounds to one decimal, so 59.96 reads 60.0, while the distance is cut to whole
    // metres, so 812.7 reads 812m.
    m_race.time = 59.96f;
    m_race.distance = 812.7f;
    m_race.checkpoint = 1000;
    Step();
    const auto text = [&](const char* path) { return Hud(path)->Find<UI::Text>()->GetText(); };
    EXPECT_EQ(text("Canvas/InRace/Chips/Clock/Value"), "60.0");
    EXPECT_EQ(text("Canvas/InRace/Chips/Distance/Value"), "812m");
    EXPECT_EQ(text("Canvas/InRace/Chips/Checkpoint/Value"), "1000m");
    // The largest 32-bit integer marks that no checkpoint is set. The HUD has to empty the text
    // and hide the chip, not print the number.
    m_race.checkpoint = 2147483647;
    Step();
    EXPECT_EQ(text("Canvas/InRace/Chips/Checkpoint/Value"), "") << "no reward is armed";
    EXPECT_FALSE(Hud("Canvas/InRace/Chips/Checkpoint")->IsActiveSelf());
}

TEST_F(HudScreenTest, OnePressOfEscapeOpensOnePausePopupAndResumeGoesOnAtOnce) {
    Press(Key::Right, true);
    Press(Key::Right, false);
    FeedInput(InputEvents::KeyChange{Key::Escape, true});
    // The release is fed before the next step, so the HUD meets a complete short press and not a
    // held key.
    FeedInput(InputEvents::KeyChange{Key::Escape, false});
    Step(4);
    EXPECT_EQ(m_manager->NumPopupsOpen(), 1) << "the HUD and the back key both hear the one press";
    EXPECT_EQ(Time::Scale(), 0.0f);
    // Pausing lifts the block that the start of the race had put on saving.
    EXPECT_FALSE(*Prefs::m_blockAutoSave);
    const Ref<UIPauseScreen> pause = m_manager->TopPopup().As<UIPauseScreen>();
    ASSERT_TRUE(pause);

    pause->OnResumeClicked();
    Step();
    EXPECT_FALSE(m_manager->IsPopupShowing()) << "without a recording provider nothing is waited for";
    EXPECT_EQ(Time::Scale(), 1.0f);
}

TEST_F(HudScreenTest, RestartAndQuitResumeFirstAndTellTheLevel) {
    Press(Key::Right, true);
    // Takes the button handler as a member pointer, so both ways out of the pause go through the
    // same checks: time runs again and the popup is gone one step later.
    const auto pauseAnd = [&](void (UIPauseScreen::*button)()) {
        m_manager->GetScreenCollection()->FindScreen("HudScreen").As<UIHudScreen>()->OnPausedClicked();
        Step(2);
        const Ref<UIPauseScreen> pause = m_manager->TopPopup().As<UIPauseScreen>();
        // A failed assertion leaves only the lambda; the test itself carries on after the call.
        ASSERT_TRUE(pause);
        ((*pause).*button)();
        Step();
        EXPECT_EQ(Time::Scale(), 1.0f);
        EXPECT_FALSE(m_manager->IsPopupShowing());
    };
    pauseAnd(&UIPauseScreen::OnRestartClicked);
    EXPECT_EQ(m_race.calls.back(), "Reset");
    // The restart left the race unstarted, so it is set running again before the second pause.
    m_race.started = true;
    pauseAnd(&UIPauseScreen::OnQuitClicked);
    EXPECT_EQ(m_race.calls.back(), "OnQuit");
}

TEST_F(HudScreenTest, ARestartShowsAFreshClockBeforeTheNextStart) {
    Press(Key::Right, true);
    Press(Key::Right, false);
    m_race.time = 37.42f;
    Step();
    const auto clock = [&] { return Hud("Canvas/InRace/Chips/Clock/Value")->Find<UI::Text>()->GetText(); };
    EXPECT_EQ(clock(), "37.4");
    m_manager->GetScreenCollection()->FindScreen("HudScreen").As<UIHudScreen>()->OnPausedClicked();
    Step(2);
    const Ref<UIPauseScreen> pause = m_manager->TopPopup().As<UIPauseScreen>();
    ASSERT_TRUE(pause);
    pause->OnRestartClicked();
    Step(2);
    ASSERT_FALSE(m_race.started);
    EXPECT_EQ(clock(), "0.0") << "the waiting truck shows no leftover time";
}

TEST_F(HudScreenTest, AnEmptyTankDropsThePedalsOnceAndItsContinueEndsTheRunFirst) {
    Press(Key::Right, true);
    // Right is still held when the fuel runs out, so the gas has to drop without a release of the
    // key.
    m_race.fuel = 0.0f;
    Step();
    EXPECT_FALSE(m_race.gas) << "both inputs drop the moment the tank runs dry";
    EXPECT_FALSE(Hud("Canvas/Pedals")->IsActive());
    EXPECT_TRUE(Hud("Canvas/OutOfFuel")->IsActive());
    EXPECT_FALSE(Hud("Canvas/InRace/Pause")->Find<UI::Button>()->IsInteractable());

    Hud("Canvas/OutOfFuel/Panel/Continue")->Find<UI::Button>()->Press();
    // No step lies between the press and these checks, so finishing the race and switching the
    // screen both have to happen within the press.
    EXPECT_EQ(m_race.calls.back(), "FinishRace");
    EXPECT_EQ(m_manager->TopScreen(), m_manager->GetScreenCollection()->FindScreen("EndOfRunScreen"));
}

TEST_F(HudScreenTest, AFingerDownOnTheGasAsTheTermsPopupOpensDrivesNothingAndTheNextPressDrives) {
    // The finger comes down on the pedal in the frame the popup is opened in or while it comes in, where the
    // popup's backdrop covers the pedal, or a frame before (the HUD's press, which the popup takes over). It is
    // still down when the popup closes (by the keys, say).
    const Vec2 gas = Hud("Canvas/Pedals/Gas")->Find<UI::RectTransform>()->ScreenRect().Centre();
    const auto finger = [&](bool down) {
        FeedInput(InputEvents::PointerMove{gas});
        FeedInput(InputEvents::PointerChange{PointerButton::Left, down});
    };
    for (const int pressFrame : {0, 1, 3, -1}) {
        SCOPED_TRACE(testing::Message() << "pressed in frame " << pressFrame << " of the popup's opening");
        Ref<PopupBase> popup;
        // For -1 the frames are -1 and 0: the finger comes down, a step passes, then the popup
        // opens. For 3 they are 0 to 3, with the popup at 0 and the finger at 3. For 0 both fall
        // in one frame, the popup first.
        for (int frame = std::min(pressFrame, 0); frame <= std::max(pressFrame, 0); ++frame) {
            if (frame == 0) {
                popup = m_manager->OpenPopupWith(
                    "TermsOfServicePopup", std::make_shared<TermsOfServicePopupData>(
                                               "RATE_APP_TITLE", "SPLASH_SCREEN_TERMS_OF_SERVICE_MESSAGE", [] {}));
            }
            if (frame == pressFrame) {
                finger(true);
            }
            Step();
        }
        ASSERT_TRUE(popup);
        Step(6);
        popup->ClosePopup();
        Step(3);
        EXPECT_FALSE(m_race.gas) << "the press belongs to the popup, also once it has closed";
        // The old press has to end before a new one can count, so the finger lifts and comes down
        // again on the same spot.
        finger(false);
        Step(2);
        finger(true);
        Step(2);
        EXPECT_TRUE(m_race.started && m_race.gas) << "a fresh press on the pedal drives";
        // Leaves no finger down for the next round. Nothing in the loop clears started, so from
        // the second round on it is the gas that tells whether a press drove.
        finger(false);
        Step(2);
    }
}

TEST_F(HudScreenTest, InputWaitsOneFrameAfterAPopupCloses) {
    const Ref<PopupBase> popup = m_manager->OpenPopup("ConfirmationPopup");
    // The key is never released, so the start at the end comes from the held key once the HUD
    // listens again, not from a new press.
    FeedInput(InputEvents::KeyChange{Key::Right, true});
    Step(2);
    EXPECT_FALSE(m_race.started) << "a popup over the HUD takes the keys";
    popup->ClosePopup();
    Step();
    EXPECT_FALSE(m_race.started) << "the frame after the close is skipped";
    Step();
    EXPECT_TRUE(m_race.started);
}

} // namespace
} // namespace Axle
