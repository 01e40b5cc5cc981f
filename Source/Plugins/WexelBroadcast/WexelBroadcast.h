#pragma once

#include "Engine/Base/Event.h"
#include "Plugins/WexelBroadcast/ReplayKitProvider.h"
#include "Plugins/WexelCore/WexelSingleton.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace Axle {

/// The front door to the platform's screen recording and live broadcasting. It forwards each query and command to the
/// providers that a flag mask selects; answers come back through the static events. This platform has no recording
/// service, so its only provider is inactive: queries answer false, commands do nothing and no event is raised.
/// Main thread only.
class WexelBroadcast : public WexelSingleton<WexelBroadcast> {
public:
    using EBroadcastProvider = Axle::EBroadcastProvider;
    using RecordError = Axle::RecordError;
    using IBroadcastProvider = Axle::IBroadcastProvider;
    using ReplayKitProvider = Axle::ReplayKitProvider;

    // Raised by the providers; they outlive any one facade.
    inline static WorldLocal<Event<bool, RecordError>> OnRecordingStarted{};
    inline static WorldLocal<Event<bool, RecordError>> OnRecordingStopped{};
    /// False: there is no preview to show.
    inline static WorldLocal<Event<bool>> OnShowPreview{};
    /// The share activities that the player used.
    inline static WorldLocal<Event<const std::vector<std::string>&>> OnPreviewFinished{};
    inline static WorldLocal<Event<>> OnBroadcastStartRequested{};
    inline static WorldLocal<Event<bool, RecordError>> OnBroadcastUIComplete{};
    inline static WorldLocal<Event<bool, RecordError>> OnBroadcastStarted{};
    inline static WorldLocal<Event<bool, RecordError>> OnBroadcastStopped{};

    AXLE_FIELDS(m_replayKitProvider)

    /// Takes part when present and active; the provider is not owned.
    void AddProvider(IBroadcastProvider* provider);
    EBroadcastProvider ProvidersActive() const { return m_eProvidersActive; }

    bool IsAvailable(EBroadcastProvider eProviders);
    bool IsMicrophoneEnabled(EBroadcastProvider eProviders);
    bool IsRecording(EBroadcastProvider eProviders);
    bool IsBroadcastingAvailable(EBroadcastProvider eProviders);
    bool IsBroadcasting(EBroadcastProvider eProviders);
    bool IsPaused(EBroadcastProvider eProviders);

    void StartRecording(bool bEnableMic, EBroadcastProvider eProviders);
    void StopRecording(bool bPreviewImmediately, EBroadcastProvider eProviders);
    void DiscardRecording(EBroadcastProvider eProviders);
    void PreviewRecording(EBroadcastProvider eProviders);
    void ShowBroadcastUI(bool bAutoStart, EBroadcastProvider eProviders);
    void StartBroadcast(EBroadcastProvider eProviders);
    void StopBroadcast(EBroadcastProvider eProviders);
    void PauseBroadcast(EBroadcastProvider eProviders);
    void ResumeBroadcast(EBroadcastProvider eProviders);

    ReplayKitProvider& ReplayKit() { return m_replayKitProvider; }

protected:
    /// The facade's provider fields, each offered to AddProvider at creation.
    virtual std::vector<IBroadcastProvider*> ProviderFields();

    void OnCreate() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    template <class Query>
    bool AnyOf(EBroadcastProvider eProviders, const Query& query);
    template <class Command>
    void ForEach(EBroadcastProvider eProviders, const Command& command);

    EBroadcastProvider m_eProvidersActive = EBroadcastProvider::k_eNone;
    std::map<EBroadcastProvider, IBroadcastProvider*> m_broadcastProviders;

public:
    /// The platform recording service's settings, authored on the facade's template.
    ReplayKitProvider m_replayKitProvider;
};

} // namespace Axle
