/*
 * Drives the race display and turns player input into pedal states. While the game runs, each
 * update refreshes the labels and fuel bar, then reads input if there is fuel and no one-frame
 * wait is pending. ReadInput settles which presses belong to the HUD, gathers keys, pad and
 * pointer into one Pedals value, starts the race on the first pedal and passes the result through
 * SetPedal to the race. Ownership of presses is shared state: a finger that went down on a popup
 * must not work a pedal once the popup has closed.
 */
#include "Code/Game/UI/Screens/UIHudScreen.h"

#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/UI/Elements/UIGhostLabel.h"
#include "Code/Game/UI/RaceText.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/UIServices.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"

#include <algorithm>
#include <limits>

namespace Axle {

AXLE_REGISTER(UIHudScreen, ScreenBase);

namespace {

// Edges count as inside. A missing or inactive area contains nothing, so hiding a hit area also
// disables it.
bool Contains(const Ref<UI::RectTransform>& area, Vec2 point) {
    if (!area || !area->Owner().IsActive()) {
        return false;
    }
    const Rect& rect = area->ScreenRect();
    return point.x >= rect.x && point.x <= rect.x + rect.width && point.y >= rect.y && point.y <= rect.y + rect.height;
}

} // namespace

bool UIHudScreen::IsPaused() {
    return Time::Scale() <= 0.0f;
}

bool UIHudScreen::IsWatchingVIPReplay() {
    const Ref<Player> player = FindByType<Player>();
    return player && player->IsWatchingVIPReplay();
}

void UIHudScreen::UpdateCallback() {
    UIServices::IRace* race = UIServices::Race();
    if (IsPaused() || !race) {
        return;
    }
    UpdateLabels();
    const float fuel = race->FuelLevel();
    if (m_fuelBar) {
        m_fuelBar->SetFillAmount(fuel);
        // Red falls as green rises: fuel 0.75 gives 0.5 and 1.5, fuel 0.5 gives 1 and 1, which is
        // yellow, and fuel 0.25 gives 1.5 and 0.5.
        m_fuelBar->SetColour({2.0f - 2.0f * fuel, 2.0f * fuel, 0.0f, 1.0f});
    }
    ActivateOutOfFuelHud(fuel <= 0.0f && !IsWatchingVIPReplay());
    // With the wait flag set, this update skips input and clears the flag below, so reading
    // resumes on the next one.
    if (fuel > 0.0f && !m_waitFrameBeforeAllowingInput) {
        ReadInput();
        return;
    }
    m_waitFrameBeforeAllowingInput = false;
}

// Needs a race: it dereferences the service without a check, and UpdateCallback has made that
// check.
void UIHudScreen::UpdateLabels() {
    UIServices::IRace& race = *UIServices::Race();
    if (m_checkpointLabel) {
        const std::int32_t reward = race.CheckpointRewardDistance();
        // The largest int32 means that no checkpoint reward is ahead; the label is then emptied
        // and its chip hidden. A value of 120 shows "120m".
        const bool armed = reward != std::numeric_limits<std::int32_t>::max();
        m_checkpointLabel->SetText(armed ? std::to_string(reward) + "m" : std::string());
        // The label's chip goes with it rather than standing empty.
        if (const Ref<SceneObject> chip = m_checkpointLabel->Owner().Parent(); chip && chip->IsActiveSelf() != armed) {
            chip->SetActive(armed);
        }
    }
    // The level's clock reads 0 until the start, so after a restart the label is fresh at the start line
    // instead of holding the last run's time.
    const float time = race.RaceTime();
    if (m_timeLabel) {
        m_timeLabel->SetText(RaceText::Clock(time));
    }
    if (m_distanceLabel) {
        m_distanceLabel->SetText(m_showTimeScore ? RaceText::Time(time, 1) : RaceText::Metres(race.CourseDistance()));
    }
}

UIHudScreen::Pedals UIHudScreen::ReadPresses() const {
    Pedals pressed{.gas = k_input.IsHeld(Key::Right), .brake = k_input.IsHeld(Key::Left), .pause = false};
    UIServices::IRace* race = UIServices::Race();
    // Pause counts only once the race has started, so the press that starts a race can't pause it
    // in the same update.
    pressed.pause = race && race->HasRaceStarted() && k_input.WasPressed(Key::Escape);
    // The pad's triggers and d-pad report as the arrow keys; its shoulders work the pedals as well.
    pressed.gas = pressed.gas || k_input.IsHeld(PadButton::RightShoulder);
    pressed.brake = pressed.brake || k_input.IsHeld(PadButton::LeftShoulder);
    // The pointer counts only for a press that the HUD owns, see TrackOwnPresses. Keys and pad
    // buttons need no owner.
    if ((m_pointerPressOwned && k_input.IsHeld(PointerButton::Left)) || !m_ownedTouches.empty()) {
        const Vec2 point = k_input.PointerPosition();
        pressed.gas = pressed.gas || Contains(m_gasPedalHitArea, point);
        pressed.brake = pressed.brake || Contains(m_brakePedalHitArea, point);
    }
    // An open debug panel gives all false, which ReadInput applies as releases, so a held pedal is
    // let go.
    if (DebugPanel::IsOpen()) {
        return {};
    }
    return pressed;
}

// A press is owned from the moment it is seen to begin here until it ends. One already held when
// tracking resumes shows no new beginning, so it stays unowned until it is lifted and pressed
// again.
void UIHudScreen::TrackOwnPresses() {
    if (k_input.WasPressed(PointerButton::Left)) {
        m_pointerPressOwned = true;
    } else if (!k_input.IsHeld(PointerButton::Left)) {
        m_pointerPressOwned = false;
    }
    const std::span<const Touch> touches = k_input.Touches();
    // Drops ids that have ended or are no longer reported, so a later touch with the same id has
    // to begin anew.
    std::erase_if(m_ownedTouches, [&](int id) {
        return std::ranges::none_of(touches,
                                    [id](const Touch& t) { return t.id == id && t.phase != Touch::Phase::Ended; });
    });
    for (const Touch& touch : touches) {
        if (touch.phase == Touch::Phase::Began && std::ranges::find(m_ownedTouches, touch.id) == m_ownedTouches.end()) {
            m_ownedTouches.push_back(touch.id);
        }
    }
}

void UIHudScreen::ForgetOwnPresses() {
    m_pointerPressOwned = false;
    m_ownedTouches.clear();
}

void UIHudScreen::ReadInput() {
    UIServices::IRace& race = *UIServices::Race();
    const Ref<ScreenManager> manager = ScreenManager::Instance();
    if (IsWatchingVIPReplay() || (manager && manager->IsPopupShowing())) {
        // What is pressed on a popup belongs to it, also once it has closed.
        ForgetOwnPresses();
        m_waitFrameBeforeAllowingInput = false;
        return;
    }
    // Runs before the check for a dead player, so ownership stays current while the pedals are
    // ignored.
    TrackOwnPresses();
    if (race.IsPlayerDead()) {
        return;
    }
    const Pedals pressed = ReadPresses();
    if (!race.HasRaceStarted()) {
        if (!pressed.gas && !pressed.brake) {
            return;
        }
        // There is no return after the start, so the press that starts the race also drives the
        // truck in this update.
        StartRace();
    }
    pressed.gas ? OnGasDown() : OnGasUp();
    pressed.brake ? OnBrakeDown() : OnBrakeUp();
    if (pressed.pause && !IsPaused()) {
        OnPausedClicked();
    }
}

// The two animator flags are kept opposite, so exactly one state is asked for.
void UIHudScreen::SetPedalLook(const Ref<UI::Image>& pedal, bool pressed) {
    if (!pedal) {
        return;
    }
    if (const Ref<UI::Animator> animator = pedal->Owner().Find<UI::Animator>()) {
        animator->SetBool(k_normalPedalStateName, !pressed);
        animator->SetBool(k_pressedPedalStateName, pressed);
    }
}

// held must be m_gasHeld or m_brakeHeld itself, not a copy: SetPedals below sends both members,
// brake first, so the new value has to be stored before the call.
void UIHudScreen::SetPedal(bool& held, const Ref<UI::Image>& pedal, bool pressed) {
    SetPedalLook(pedal, pressed);
    held = pressed;
    // Written whether or not the pedal has a look.
    if (UIServices::IRace* race = UIServices::Race()) {
        race->SetPedals(m_brakeHeld, m_gasHeld);
    }
}

void UIHudScreen::OnGasDown() {
    SetPedal(m_gasHeld, m_gasPedal, true);
}

void UIHudScreen::OnGasUp() {
    SetPedal(m_gasHeld, m_gasPedal, false);
}

void UIHudScreen::OnBrakeDown() {
    SetPedal(m_brakeHeld, m_brakePedal, true);
}

void UIHudScreen::OnBrakeUp() {
    SetPedal(m_brakeHeld, m_brakePedal, false);
}

} // namespace Axle
