/*
 * Starts, stops and discards recordings through the WexelBroadcast facade and reports each outcome
 * to the caller's callback. A request stores the callback and subscribes to the matching event
 * before it asks the facade; the handler then unsubscribes and passes the result on. A failed
 * start shows a popup first, so its callback may wait until the player confirms. Subscriptions
 * that are still open end in OnDestroy.
 */
#include "Code/Game/Player/RecordingManager.h"

#include "Code/Game/Level/StageServices.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelBroadcast/WexelBroadcast.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <array>
#include <utility>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
// The keys that ReasonKey can return are all listed here, so a new reason belongs in both places.
const ShownTexts k_shownTexts({RecordingManager::k_popupSorryKey, RecordingManager::k_popupRecordFailed,
                               "RECORD_FAILED_INTERRUPTED", "RECORD_FAILED_INSUFFICIENT_STORAGE",
                               "RECORD_FAILED_FAILED", "RECORD_FAILED_FAILED_TO_START", "RECORD_FAILED_DISABLED",
                               "RECORD_FAILED_UNKNOWN"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(RecordingManager, Component);

namespace {

constexpr EBroadcastProvider k_allProviders = EBroadcastProvider::k_eAll;

/// Without a facade, as without a provider, nothing records.
bool IsRecording() {
    const Ref<WexelBroadcast> broadcast = WexelBroadcast::Get();
    return broadcast && broadcast->IsRecording(k_allProviders);
}

// Runs the command on the facade, or drops it when there is none.
template <class Command>
void Ask(const Command& command) {
    if (const Ref<WexelBroadcast> broadcast = WexelBroadcast::Get()) {
        command(*broadcast);
    }
}

} // namespace

// Nullopt means that no message is due, because the user chose to decline. A code that the table
// does not know gets the general "unknown" text.
std::optional<std::string_view> RecordingManager::ReasonKey(RecordError error) {
    static constexpr std::array<std::pair<RecordError, std::string_view>, 5> k_reasons{{
        {RecordError::Interrupted, "RECORD_FAILED_INTERRUPTED"},
        {RecordError::InsufficientStorage, "RECORD_FAILED_INSUFFICIENT_STORAGE"},
        {RecordError::Failed, "RECORD_FAILED_FAILED"},
        {RecordError::FailedToStart, "RECORD_FAILED_FAILED_TO_START"},
        {RecordError::Disabled, "RECORD_FAILED_DISABLED"},
    }};
    if (error == RecordError::UserDeclined) {
        return std::nullopt;
    }
    for (const auto& [code, key] : k_reasons) {
        if (code == error) {
            return key;
        }
    }
    return "RECORD_FAILED_UNKNOWN";
}

template <class... Args>
void RecordingManager::Listen(Event<Args...>& event, void (RecordingManager::*handler)(Args...)) {
    // Once only, however often a request is repeated before its answer.
    event.Remove(this, handler);
    event.Add(this, handler);
}

bool RecordingManager::StartRecording(std::function<void(bool)> onStartRecording) {
    // The return value only tells whether a request was made; the outcome comes through the
    // callback. On false the callback is neither kept nor called.
    if (IsRecording()) {
        return false;
    }
    // Subscribed, with the callback stored, before the request goes out, so that an answer
    // arriving during the call is not missed. A repeated request replaces the earlier callback.
    Listen(*WexelBroadcast::OnRecordingStarted, &RecordingManager::OnRecordingStarted);
    OnStartRecording = std::move(onStartRecording);
    Ask([this](WexelBroadcast& broadcast) { broadcast.StartRecording(m_enableMicrophone, k_allProviders); });
    return true;
}

bool RecordingManager::StopRecording(StopRecordingAction stopAction, std::function<void(bool)> onStopRecording) {
    if (!IsRecording()) {
        return false;
    }
    Listen(*WexelBroadcast::OnRecordingStopped, &RecordingManager::OnRecordingStopped);
    OnStopRecording = std::move(onStopRecording);
    switch (stopAction) {
    case StopRecordingAction::Preview:
        Ask([](WexelBroadcast& broadcast) { broadcast.StopRecording(true, k_allProviders); });
        break;
    case StopRecordingAction::Clear:
        Ask([](WexelBroadcast& broadcast) {
            broadcast.StopRecording(false, k_allProviders);
            // This calls the facade directly. The manager's own DiscardRecording would also remove
            // the OnRecordingStopped handler, and the stop callback could then be lost.
            broadcast.DiscardRecording(k_allProviders);
        });
        break;
    case StopRecordingAction::None:
        // Only this action listens for the end of a preview, which OnPreviewFinished then handles.
        Listen(*WexelBroadcast::OnPreviewFinished, &RecordingManager::OnPreviewFinished);
        Ask([](WexelBroadcast& broadcast) { broadcast.StopRecording(false, k_allProviders); });
        break;
    }
    return true;
}

void RecordingManager::DiscardRecording() {
    // Both handlers go before the discard, so events that it raises do not reach this object.
    WexelBroadcast::OnRecordingStopped->Remove(this, &RecordingManager::OnRecordingStopped);
    WexelBroadcast::OnPreviewFinished->Remove(this, &RecordingManager::OnPreviewFinished);
    Ask([](WexelBroadcast& broadcast) { broadcast.DiscardRecording(k_allProviders); });
}

void RecordingManager::OnDestroy() {
    // The events outlive this object, so a handler left behind would be called on a destroyed
    // manager.
    WexelBroadcast::OnRecordingStarted->RemoveAll(this);
    WexelBroadcast::OnRecordingStopped->RemoveAll(this);
    WexelBroadcast::OnPreviewFinished->RemoveAll(this);
}

void RecordingManager::OnRecordingStarted(bool success, RecordError error) {
    // Removed before any callback runs: a callback that starts a new recording subscribes again,
    // and a later removal would undo that.
    WexelBroadcast::OnRecordingStarted->Remove(this, &RecordingManager::OnRecordingStarted);
    if (success) {
        CallStartCallback(true);
    } else if (const std::optional<std::string_view> reason = ReasonKey(error)) {
        ShowStartFailure(*reason);
    } else {
        DeclineStart();
    }
}

void RecordingManager::ShowStartFailure(std::string_view reasonKey) {
    // The leading "~" shows the body as it stands rather than as a text key.
    const std::string body = "~" + WexelCore::LocaliseFormat(k_popupRecordFailed, WexelCore::Localise(reasonKey));
    StageServices::IPopups* popups = StageServices::Popups();
    if (!popups) {
        // Without the menus nobody could confirm, and the caller would wait for ever.
        WexelCore::LogWarning("RecordingManager: no popup to show that recording failed");
        DeclineStart();
        return;
    }
    // The caller hears of the failure only on confirmation, and not at all if the manager is gone
    // by then.
    popups->OpenConfirmation(std::string(k_popupSorryKey), body, [self = Ref<RecordingManager>(this)] {
        if (self) {
            self->DeclineStart();
        }
    });
}

void RecordingManager::DeclineStart() {
    ToggleRecordButton();
    CallStartCallback(false);
}

void RecordingManager::OnRecordingStopped(bool success, RecordError /*error*/) {
    WexelBroadcast::OnRecordingStopped->Remove(this, &RecordingManager::OnRecordingStopped);
    // After a failed stop the preview handler that a None stop may have added is dropped. The
    // callback below runs either way.
    if (!success && m_recordingEnabled) {
        WexelBroadcast::OnPreviewFinished->Remove(this, &RecordingManager::OnPreviewFinished);
        ToggleRecordButton();
    }
    // The member is emptied before the call, so the callback runs once at most and may itself
    // request another stop without its new callback being wiped.
    if (std::function<void(bool)> callback = std::exchange(OnStopRecording, {})) {
        callback(success);
    }
}

void RecordingManager::OnPreviewFinished(const std::vector<std::string>& /*activities*/) {
    // While this flag is off the handler stays subscribed and the recording is kept; the button
    // event below is routed in both cases.
    if (m_recordingEnabled) {
        WexelBroadcast::OnPreviewFinished->Remove(this, &RecordingManager::OnPreviewFinished);
        DiscardRecording();
    }
    EventRouter::Global().RouteEvent(UIEventCode::ShowPreviewButton, false);
}

void RecordingManager::ToggleRecordButton() {
    EventRouter::Global().RouteEvent(UIEventCode::ToggleRecordButton);
}

void RecordingManager::CallStartCallback(bool started) {
    // Taken out of the member first, as in OnRecordingStopped, so a callback that starts again can
    // store its successor.
    if (std::function<void(bool)> callback = std::exchange(OnStartRecording, {})) {
        callback(started);
    }
}

} // namespace Axle
