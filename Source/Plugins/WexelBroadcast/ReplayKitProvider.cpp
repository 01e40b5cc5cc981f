/*
 * Fills the place of a recording service on a platform without one: queries go through Answer,
 * which can log them before it returns false, and the recording, broadcast and camera commands
 * have empty bodies. The preview command is the exception, as it raises the facade's static event.
 */
#include "Plugins/WexelBroadcast/ReplayKitProvider.h"

#include "Plugins/WexelBroadcast/WexelBroadcast.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

// Exists is asked first, so Get is reached only while there is a facade. Callers must be ready for
// null.
WexelBroadcast* ReplayKitProvider::Settings() {
    return WexelBroadcast::Exists() ? WexelBroadcast::Get().Get() : nullptr;
}

bool ReplayKitProvider::Answer(const char* opening, bool answer) const {
    if (m_replayKitLogging) {
        // The openings end in an open quote that this format closes, as in "Is Recording =
        // 'False'."
        WexelCore::Log(fmt::format("{}{}'.", opening, answer ? "True" : "False"));
    }
    return answer;
}

void ReplayKitProvider::OnFacadeCreated() {
    if (m_replayKitLogging) {
        WexelCore::Log("WexelBroadcast[ReplayKit]: ReplayKit enabled.");
    }
}

bool ReplayKitProvider::IsAvailable() {
    return Answer("WexelBroadcast[ReplayKit]: Is ReplayKit Available = '", false);
}

bool ReplayKitProvider::IsMicrophoneEnabled() {
    return Answer("WexelBroadcast[ReplayKit]: Is Microphone Enabled = '", false);
}

bool ReplayKitProvider::IsRecording() {
    return Answer("WexelBroadcast[ReplayKit]: Is Recording = '", false);
}

bool ReplayKitProvider::IsBroadcastingAvailable() {
    return Answer("WexelBroadcast[ReplayKit]: Is ReplayKit broadcasting available = '", false);
}

bool ReplayKitProvider::IsBroadcasting() {
    return Answer("WexelBroadcast[ReplayKit]: Is Broadcasting = '", false);
}

bool ReplayKitProvider::IsPaused() {
    return Answer("WexelBroadcast[ReplayKit]: Is Paused = '", false);
}

bool ReplayKitProvider::IsCameraEnabled() {
    return Answer("WexelBroadcast[ReplayKit]: Is ReplayKit camera enabled = '", false);
}

// The event is a static member of the facade class, so raising it needs no facade object.
void ReplayKitProvider::PreviewRecording() {
    // The caller waits for the preview; tell it at once that there is none.
    (*WexelBroadcast::OnShowPreview)(false);
}

// The interface declares the recording and broadcast commands pure virtual, so they need bodies
// even here. They raise no started or stopped event, so a caller must not wait for one.
void ReplayKitProvider::StartRecording(bool /*bEnableMic*/) {}
void ReplayKitProvider::StopRecording(bool /*bPreviewImmediately*/) {}
void ReplayKitProvider::DiscardRecording() {}
void ReplayKitProvider::ShowBroadcastUI(bool /*bAutoStart*/) {}
void ReplayKitProvider::StartBroadcast() {}
void ReplayKitProvider::StopBroadcast() {}
void ReplayKitProvider::PauseBroadcast() {}
void ReplayKitProvider::ResumeBroadcast() {}
void ReplayKitProvider::SetCameraEnabled(bool /*bEnableCamera*/) {}
void ReplayKitProvider::SetCameraRect(float /*left*/, float /*top*/, float /*width*/, float /*height*/) {}

} // namespace Axle
