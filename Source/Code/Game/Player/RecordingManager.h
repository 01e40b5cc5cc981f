#pragma once

#include "Code/Game/Player/PlayerComponent.h"
#include "Engine/Base/Event.h"
#include "Plugins/WexelBroadcast/IBroadcastProvider.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Axle {

/// The game's side of recording the player's runs: starts and stops the recording through the screen-recording
/// facade, hears the facade's answers for one request at a time, turns a refused start into an apology popup with its
/// reason, and keeps the record and preview buttons in step through the menus' events. Nothing about it is saved.
/// Without a recording service (this platform) nothing is ever recorded: a start is asked for and never answered, a
/// stop is refused. A part of the player, on the player's object. Main thread only.
class RecordingManager : public PlayerComponent {
public:
    AXLE_FIELDS(m_enableMicrophone)

    static constexpr std::string_view k_popupSorryKey = "POPUP_SORRY";
    /// A format whose {0} takes the localised reason.
    static constexpr std::string_view k_popupRecordFailed = "RECORD_FAILED";
    static constexpr std::string_view k_confirmationPopup = "ConfirmationPopup";

    enum class StopRecordingAction {
        /// Keep the recording for a preview that the player may open later, and hear when that preview ends.
        None = 0,
        Preview = 1,
        /// Stop and discard.
        Clear = 2,
    };

    bool RecordingEnabled() const { return m_recordingEnabled; }
    void SetRecordingEnabled(bool enabled) { m_recordingEnabled = enabled; }

    /// False, doing nothing, while a recording runs. The callback, which may be empty, hears later whether the
    /// recording started; a new start replaces a pending callback.
    bool StartRecording(std::function<void(bool)> onStartRecording);
    /// False, doing nothing, while no recording runs. The callback, which may be empty, hears whether it stopped.
    bool StopRecording(StopRecordingAction stopAction, std::function<void(bool)> onStopRecording);
    /// Stops hearing the stop and the preview and drops the recording.
    void DiscardRecording();

    void LoadFromPrefs() override {}
    void ClearFromPrefs() override {}

    /// The popup's reason key for a failed start; none for a start that the player declined.
    static std::optional<std::string_view> ReasonKey(RecordError error);

protected:
    void OnDestroy() override;

private:
    template <class... Args>
    void Listen(Event<Args...>& event, void (RecordingManager::*handler)(Args...));
    void OnRecordingStarted(bool success, RecordError error);
    void OnRecordingStopped(bool success, RecordError error);
    void OnPreviewFinished(const std::vector<std::string>& activities);
    void ShowStartFailure(std::string_view reasonKey);
    /// Flips the record button and tells the pending start that it failed.
    void DeclineStart();
    static void ToggleRecordButton();
    void CallStartCallback(bool started);

    bool m_enableMicrophone = true;
    std::function<void(bool)> OnStartRecording;
    std::function<void(bool)> OnStopRecording;
    bool m_recordingEnabled = false;
};

} // namespace Axle
