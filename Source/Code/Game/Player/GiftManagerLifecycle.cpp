/*
 * Ties the gift timer to the component's life, to the backend and to the debug panel. The first
 * frame makes sure that a timer exists, the upload reports that timer, and the debug buttons drive
 * the same public methods as the game. All of them read the time through GiftTimer, so any of them
 * may be the one that replaces a damaged value.
 */
#include "Code/Game/Player/GiftManager.h"
#include "Code/Game/Utilities/BackendCall.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Gui/Gui.h"
#include "Plugins/WexelBackend/WexelBackend.h"

#include <memory>

// The gift manager's start, its upload to the backend and its section of the debug panel.
namespace Axle {

void GiftManager::OnFirstFrame() {
    if (DebugPanel::Exists()) {
        // The panel keeps this callback, so it holds a Ref and tests it before drawing; OnDestroy
        // takes the section out again.
        DebugPanel::RegisterSection(std::string(k_debugSection), k_debugPriority, [self = Ref<GiftManager>(this)] {
            if (self) {
                self->DrawDebugSection();
            }
        });
    }
    // A first run starts the first gift's wait.
    if (!GiftTimer()) {
        // Any saved index is overwritten with 0 here. A damaged timer does not lead here, as
        // GiftTimer has by then started a fresh wait for the gift at the saved index.
        StartGiftFromIndex(0);
    }
}

void GiftManager::OnDestroy() {
    if (DebugPanel::Exists()) {
        DebugPanel::UnregisterSection(k_debugSection);
    }
}

void GiftManager::StartUploadGiftDateTime(std::function<void(bool)> onComplete) {
    StartRoutine(UploadGiftDateTime(std::move(onComplete)));
}

Routine GiftManager::UploadGiftDateTime(std::function<void(bool)> onComplete) {
    // Starts as false, so onComplete hears false when no call is made for want of a backend, a
    // login or a timer.
    const auto succeeded = std::make_shared<bool>(false);
    const Ref<WexelBackend> backend = WexelBackend::Get();
    if (const std::optional<DateTime> timer = GiftTimer(); backend && backend->IsLoggedIn() && timer) {
        // Named first: g++ 12 mishandles temporaries built inside a co_await.
        ValueMap data{{"time", Value(timer->IsoText())}};
        std::string function(k_giftTimeServerUploadKey);
        co_await CallBackend(std::move(function), std::move(data), succeeded);
    }
    if (onComplete) {
        onComplete(*succeeded);
    }
    co_await NextFrame();
}

void GiftManager::DrawDebugSection() {
    const std::optional<DateTime> timer = GiftTimer();
    if (!timer) {
        if (Gui::Button("Start First Gift")) {
            StartGiftFromIndex(0);
        }
        return;
    }
    // Shown counting from 1: index 0 is prize 1.
    Gui::Text("Current prize: " + std::to_string(m_giftIndex + 1));
    const TimeSpan remaining = *timer - UtcNow();
    const bool waiting = remaining > TimeSpan();
    // Drops the part of a second: 12.7 seconds left shows as 12. In the last second the text is
    // zero while the gift still waits.
    const TimeSpan whole = TimeSpan::FromTicks(remaining.Ticks() - remaining.Ticks() % TimeSpan::k_ticksPerSecond);
    Gui::Text("Gift Time Remaining: " + (waiting ? whole.Text() : std::string("READY")));
    if (waiting && Gui::Button("Make Available")) {
        SetGiftTimer(UtcNow());
    }
    if (m_giftIndex > 0) {
        Gui::SameLine();
        if (Gui::Button("Previous Gift")) {
            StartPreviousGiftTimer();
        }
    }
    // The last gift passes this test too, since its index is one below the count; the button then
    // goes to k_cycleIndex.
    if (m_giftIndex < (m_giftData ? m_giftData->GiftCount() : 0)) {
        Gui::SameLine();
        if (Gui::Button("Next Gift")) {
            StartNextGiftTimer();
        }
    }
    Gui::SameLine();
    if (Gui::Button("Reset")) {
        ResetGiftTimer();
    }
    Gui::SameLine();
    if (Gui::Button("Remove")) {
        // Once this has run, the next draw finds no timer and offers only "Start First Gift".
        SetGiftTimer(std::nullopt);
    }
}

} // namespace Axle
