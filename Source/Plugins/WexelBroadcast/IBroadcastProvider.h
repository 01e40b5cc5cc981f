#pragma once

#include <cstdint>

namespace Axle {

/// Flags of the recording providers; a mask may hold several.
enum class EBroadcastProvider : std::uint32_t {
    k_eNone = 0,
    k_eReplayKit = 1,
    k_eEveryPlay = 2,
    k_eAll = 0x0FFFFFFF,
};

/// Why a recording or broadcast step failed, with the codes of the platform service.
enum class RecordError : std::int32_t {
    None = 0,
    Unknown = -5800,
    UserDeclined = -5801,
    Disabled = -5802,
    FailedToStart = -5803,
    Failed = -5804,
    InsufficientStorage = -5805,
    Interrupted = -5806,
    ContentResize = -5807,
    BroadcastInvalidSession = -5808,
    SystemDormancy = -5809,
};

/// One platform recording service.
class IBroadcastProvider {
public:
    virtual ~IBroadcastProvider() = default;
    virtual EBroadcastProvider Id() const = 0;
    /// Asked once, when the facade gathers its providers.
    virtual bool IsActive() const = 0;
    virtual void OnFacadeCreated() = 0;
    virtual void OnFacadeDestroyed() = 0;
    virtual void OnFocusChanged(bool bIsFocused) = 0;
    virtual bool IsAvailable() = 0;
    virtual bool IsMicrophoneEnabled() = 0;
    virtual bool IsRecording() = 0;
    virtual bool IsBroadcastingAvailable() = 0;
    virtual bool IsBroadcasting() = 0;
    virtual bool IsPaused() = 0;
    /// Answers through OnRecordingStarted.
    virtual void StartRecording(bool bEnableMic) = 0;
    /// Answers through OnRecordingStopped.
    virtual void StopRecording(bool bPreviewImmediately) = 0;
    virtual void DiscardRecording() = 0;
    virtual void PreviewRecording() = 0;
    virtual void ShowBroadcastUI(bool bAutoStart) = 0;
    virtual void StartBroadcast() = 0;
    virtual void StopBroadcast() = 0;
    virtual void PauseBroadcast() = 0;
    virtual void ResumeBroadcast() = 0;
};

} // namespace Axle
