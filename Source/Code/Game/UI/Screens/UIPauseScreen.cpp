/*
 * Runs the pause popup around one stored action that resumes the race. A refresh takes that action
 * from the opening parameter, and resume, back, restart and quit all end in ResumeGame, which runs
 * it and closes the popup. Resume may first wait for recording to start, while restart and quit
 * resume at once and then inform the race services. The volume sliders read and write GameSettings
 * directly.
 */
#include "Code/Game/UI/Screens/UIPauseScreen.h"

#include "Code/Game/GameSettings.h"
#include "Code/Game/GamepadController.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Player/RecordingManager.h"
#include "Code/Game/UI/HUDEvent.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Code/Game/UI/UIRecording.h"
#include "Code/Game/UI/UIServices.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"

namespace Axle {

AXLE_REGISTER(UIPauseScreen, PopupBase);

void UIPauseScreen::OnRefreshContent(const std::any& parameter) {
    // The parameter must hold exactly a std::function<void()>. A bare lambda stored in the any
    // does not match and leaves OnResume empty, so the popup would close without resuming
    // anything. The assignment also replaces an action left from an earlier opening.
    const auto* action = std::any_cast<std::function<void()>>(&parameter);
    OnResume = action ? *action : std::function<void()>();
    PopupBase::OnRefreshContent(parameter);
    if (m_musicOption) {
        m_musicOption->SetActive(true);
    }
    if (m_sfxOption) {
        m_sfxOption->SetActive(true);
    }
    if (const Ref<GameSettings> settings = FindByType<GameSettings>()) {
        if (m_musicVolumeSlider) {
            m_musicVolumeSlider->SetValue(settings->MusicVolume());
        }
        if (m_sfxVolumeSlider) {
            m_sfxVolumeSlider->SetValue(settings->SfxVolume());
        }
    }
    UpdateControlModeText();
}

void UIPauseScreen::UpdateControlModeText() {
    const Ref<GamepadController> pad = FindByType<GamepadController>();
    // Without a connected gamepad, or when the scheme has no text, the label keeps what it showed
    // before.
    if (pad && pad->IsConnected() && m_controlText) {
        const std::string_view text = GamepadController::ControlTypeText(pad->Control());
        if (!text.empty()) {
            m_controlText->SetText(std::string(text));
        }
    }
}

bool UIPauseScreen::OnBackButton() {
    // Back takes the same path as the resume button, including the wait for recording.
    OnResumeClicked();
    return true;
}

void UIPauseScreen::ResumeGame() {
    // The exchange empties OnResume before the call, so the action runs at most once per opening,
    // even if ResumeGame is entered again from the action itself or from a late recording
    // callback.
    if (std::function<void()> resume = std::exchange(OnResume, {})) {
        resume();
    }
    ClosePopup();
}

void UIPauseScreen::OnResumeClicked() {
    RecordingManager* recording = UIRecording::Manager();
    // Without a provider nobody would answer the restart, and the race would stay paused.
    if (recording && recording->RecordingEnabled() && UIRecording::HasProvider()) {
        // The answer may come after the popup has gone, so the reference is tested inside the
        // callback. The callback ignores its bool: the race resumes whatever the recording
        // reports.
        const Ref<UIPauseScreen> self(*this);
        const bool started = recording->StartRecording([self](bool) {
            if (self) {
                self->ResumeGame();
            }
        });
        // Once started, the popup stays open until the callback closes it. A refused start falls
        // through and resumes at once.
        if (started) {
            return;
        }
    }
    ResumeGame();
}

void UIPauseScreen::OnRestartClicked() {
    if (UIRecording::IsEnabled()) {
        EventRouter::Global().RouteEvent(UIEventCode::ToggleRecordButton);
    }
    // The resume action runs first, so the race is no longer held by the popup when the restart is
    // reported and the race is reset.
    ResumeGame();
    UIServices::Services().RaceFinished(static_cast<int>(Player::CauseOfDeath::Restart), false, 0, false);
    if (UIServices::IRace* race = UIServices::Race()) {
        race->Reset();
    }
}

void UIPauseScreen::OnQuitClicked() {
    if (UIRecording::IsEnabled()) {
        EventRouter::Global().RouteEvent(UIEventCode::ToggleRecordButton);
    }
    ResumeGame();
    // Unlike a restart, quitting reports no RaceFinished here; the race, if there is one, is told
    // through OnQuit.
    if (UIServices::IRace* race = UIServices::Race()) {
        race->OnQuit();
    }
}

void UIPauseScreen::OnSwitchControlMode() {
    EventRouter::Global().RouteEvent(HUDEvent::SwitchControlMode);
    // Updated after the event is routed, so the label is built from the scheme the gamepad reports
    // afterwards.
    UpdateControlModeText();
}

void UIPauseScreen::OnMusicVolumeChanged(float volume) {
    if (const Ref<GameSettings> settings = FindByType<GameSettings>()) {
        settings->SetMusicVolume(volume);
    }
}

void UIPauseScreen::OnSfxVolumeChanged(float volume) {
    if (const Ref<GameSettings> settings = FindByType<GameSettings>()) {
        settings->SetSfxVolume(volume);
    }
}

void UIPauseScreen::EnableButtons(bool enable) {
    for (const Ref<UI::Button>& button : {m_quitButton, m_restartButton, m_resumeButton}) {
        if (button) {
            button->SetInteractable(enable);
        }
    }
}

} // namespace Axle
