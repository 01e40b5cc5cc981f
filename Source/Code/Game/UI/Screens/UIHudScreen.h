#pragma once

#include "Code/Game/UI/ScreenBase.h"

namespace Axle {

class UIGhostLabel;
class UIVIPHud;

/// The race screen, "HudScreen": it stands before the race from the start line on, turns the pedals (keys,
/// pointer or touch) into the player truck's two inputs, starts the race on the first press, shows the clock, the
/// score, the best, the next checkpoint reward and the fuel, offers the end of a run on an empty tank, pauses, and
/// shows the pickups and the ghost's label. Its canvas is on its first child, where the screen manager hides it.
/// UIHudScreen.cpp holds the frame and the pedals, UIHudScreenPanels.cpp the panels, the pause and the events.
class UIHudScreen : public ScreenBase {
public:
    static constexpr std::string_view k_pauseScreenName = "PauseScreen";
    static constexpr std::string_view k_normalPedalStateName = "Normal";
    static constexpr std::string_view k_pressedPedalStateName = "Pressed";
    static constexpr std::string_view k_outOfFuelContinueButtonEvent = "EndOfScreenOutOfFuelContinueButton";

    AXLE_FIELDS(m_distanceLabel, m_pbLabel, m_checkpointLabel, m_timeLabel, m_fuelBarObject, m_fuelBar, m_pedals,
                m_outOfFuelHud, m_inRaceHud, m_preFirstRaceHud, m_pauseButton, m_ghostLabel, m_gasPedal, m_brakePedal,
                m_gasPedalHitArea, m_brakePedalHitArea, m_canvas, m_recordAnimator, m_tvTutorial, m_watchVipGhostObject)
    AXLE_METHODS(OnPausedClicked, OnOutOfFuelContinue, OnUnPauseClicked)

    void OnRefreshContent(const std::any& parameter) override;
    void OnWillTransitionIn() override;
    void OnHasTransitionedIn() override;
    void OnWillTransitionOut() override;
    bool OnBackButton() override;

    void ActivateRaceHud(bool isActive);
    void ActivateOutOfFuelHud(bool isActive);
    void ShowFuelBar(bool show);
    void ShowWatchVIPGhostReplayObject(bool show);
    void EnablePauseButton(bool enable);
    void StartRace();

    void OnGasDown();
    void OnGasUp();
    void OnBrakeDown();
    void OnBrakeUp();

    /// Pauses and opens the pause popup a frame later; nothing while paused already.
    void OnPausedClicked();
    void Pause();
    void UnPause();
    void OnUnPauseClicked();
    /// Ends the run on the empty tank: the level closes the run, then the results show it.
    void OnOutOfFuelContinue();
    void SetRecordingState(const std::string& trigger);
    void UpdateRecordingUI();
    static bool IsPaused();

protected:
    void StartCallback() override;
    void UpdateCallback() override;
    void OnDisableCallback() override;
    void OnApplicationFocus(bool focused) override;

private:
    struct Pedals {
        bool gas = false;
        bool brake = false;
        bool pause = false;
    };

    void UpdateLabels();
    void ReadInput();
    Pedals ReadPresses() const;
    /// Keeps the pointer's and the fingers' presses that began while the HUD took input: only they work the pedals.
    void TrackOwnPresses();
    void ForgetOwnPresses();
    void SetPedalLook(const Ref<UI::Image>& pedal, bool pressed);
    void SetPedal(bool& held, const Ref<UI::Image>& pedal, bool pressed);
    void OnPickupCollected(const std::any& payload);
    Routine OpenPauseMenu();
    static bool IsWatchingVIPReplay();

    Ref<UI::Text> m_distanceLabel;
    Ref<UI::Text> m_pbLabel;
    Ref<UI::Text> m_checkpointLabel;
    Ref<UI::Text> m_timeLabel;
    Ref<SceneObject> m_fuelBarObject;
    Ref<UI::Image> m_fuelBar;
    Ref<SceneObject> m_pedals;
    Ref<SceneObject> m_outOfFuelHud;
    Ref<SceneObject> m_inRaceHud;
    Ref<SceneObject> m_preFirstRaceHud;
    Ref<UI::Button> m_pauseButton;
    Ref<UIGhostLabel> m_ghostLabel;
    Ref<UI::Image> m_gasPedal;
    Ref<UI::Image> m_brakePedal;
    Ref<UI::RectTransform> m_gasPedalHitArea;
    Ref<UI::RectTransform> m_brakePedalHitArea;
    Ref<UI::Canvas> m_canvas;
    Ref<UI::Animator> m_recordAnimator;
    Ref<UI::Animator> m_tvTutorial;
    Ref<SceneObject> m_watchVipGhostObject;

    bool m_showTimeScore = false;
    bool m_isPreFirstRace = true;
    bool m_waitFrameBeforeAllowingInput = false;
    bool m_gasHeld = false;
    bool m_brakeHeld = false;
    /// A press that began elsewhere (the garage's race button lies over the gas pedal) is no pedal here.
    bool m_pointerPressOwned = false;
    std::vector<int> m_ownedTouches;
    RoutineHandle m_pauseMenu;
};

} // namespace Axle
