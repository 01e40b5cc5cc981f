#pragma once

#include "Engine/Scene/Declare.h"
#include "Plugins/WexelBroadcast/IBroadcastProvider.h"

namespace Axle {

class WexelBroadcast;

/// The recording provider of the phone platform that has one. This platform has none, so the provider is inactive
/// whatever its settings say: every query answers false (and says so when logging is on), the preview reports that
/// there is nothing to show, and every other operation does nothing.
class ReplayKitProvider : public IBroadcastProvider {
public:
    AXLE_FIELDS(m_replayKitActive, m_replayKitLogging)
    bool m_replayKitActive = false;
    /// Diagnostic lines through the core's log.
    bool m_replayKitLogging = false;

    /// The facade that holds the settings; empty once it is gone.
    static WexelBroadcast* Settings();

    EBroadcastProvider Id() const override { return EBroadcastProvider::k_eReplayKit; }
    bool IsActive() const override { return false; }
    void OnFacadeCreated() override;
    void OnFacadeDestroyed() override {}
    void OnFocusChanged(bool /*bIsFocused*/) override {}
    bool IsAvailable() override;
    bool IsMicrophoneEnabled() override;
    bool IsRecording() override;
    bool IsBroadcastingAvailable() override;
    bool IsBroadcasting() override;
    bool IsPaused() override;
    // Each command needs the service, which IsAvailable denies here.
    void StartRecording(bool bEnableMic) override;
    void StopRecording(bool bPreviewImmediately) override;
    void DiscardRecording() override;
    void PreviewRecording() override;
    void ShowBroadcastUI(bool bAutoStart) override;
    void StartBroadcast() override;
    void StopBroadcast() override;
    void PauseBroadcast() override;
    void ResumeBroadcast() override;

    // The camera overlay lies outside the provider interface.
    bool IsCameraEnabled();
    void SetCameraEnabled(bool bEnableCamera);
    void SetCameraRect(float left, float top, float width, float height);

private:
    /// Logs the opening text with the answer when logging is on, then gives the answer.
    bool Answer(const char* opening, bool answer) const;
};

} // namespace Axle
