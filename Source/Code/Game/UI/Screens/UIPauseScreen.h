#pragma once

#include "Code/Game/UI/PopupBase.h"

#include <functional>

namespace Axle {

/// The pause popup, "PauseScreen": resume, restart and quit, the music and effects volumes (heard at once), and with
/// a gamepad the control scheme. Opened with the action that resumes the race; every way out runs it first.
class UIPauseScreen : public PopupBase {
public:
    AXLE_FIELDS(m_musicOption, m_sfxOption, m_musicVolumeSlider, m_sfxVolumeSlider, m_controlText, m_quitButton,
                m_restartButton, m_resumeButton)
    AXLE_METHODS(OnResumeClicked, OnRestartClicked, OnQuitClicked, OnSwitchControlMode, OnMusicVolumeChanged,
                 OnSfxVolumeChanged)

    void OnRefreshContent(const std::any& parameter) override;
    bool OnBackButton() override;

    /// With recording on, once recording has started again; otherwise at once.
    void OnResumeClicked();
    void OnRestartClicked();
    void OnQuitClicked();
    void OnSwitchControlMode();
    void OnMusicVolumeChanged(float volume);
    void OnSfxVolumeChanged(float volume);
    void UpdateControlModeText();
    void EnableButtons(bool enable);

private:
    void ResumeGame();

    Ref<SceneObject> m_musicOption;
    Ref<SceneObject> m_sfxOption;
    Ref<UI::Slider> m_musicVolumeSlider;
    Ref<UI::Slider> m_sfxVolumeSlider;
    Ref<UI::Text> m_controlText;
    Ref<UI::Button> m_quitButton;
    Ref<UI::Button> m_restartButton;
    Ref<UI::Button> m_resumeButton;
    std::function<void()> OnResume;
};

} // namespace Axle
