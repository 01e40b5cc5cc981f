/*
 * Keeps a table of active providers and spreads each query or command over those that the caller's
 * flag mask selects. OnCreate fills the table through AddProvider; until then, or when no provider
 * is active, queries answer false and commands reach nobody. Queries run through AnyOf, which
 * combines the answers, and commands through ForEach, which returns nothing because results arrive
 * through the static events.
 */
#include "Plugins/WexelBroadcast/WexelBroadcast.h"

#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(WexelBroadcast, Component);

namespace {
// One shared bit is enough: k_eAll & k_eReplayKit is 1, so it selects, while k_eEveryPlay &
// k_eReplayKit is 2 & 1 = 0, so it does not. k_eNone selects nothing. The casts are needed because
// a scoped enum has no bit operators.
bool Selects(EBroadcastProvider mask, EBroadcastProvider id) {
    return (static_cast<std::uint32_t>(mask) & static_cast<std::uint32_t>(id)) != 0;
}
} // namespace

// The pointers lead into this facade object and are valid only as long as it lives. An override
// that adds providers should keep this one in its list.
std::vector<IBroadcastProvider*> WexelBroadcast::ProviderFields() {
    return {&m_replayKitProvider};
}

void WexelBroadcast::OnCreate() {
    // Table and mask are reset together, since AddProvider only ever adds to them.
    m_broadcastProviders.clear();
    m_eProvidersActive = EBroadcastProvider::k_eNone;
    for (IBroadcastProvider* provider : ProviderFields()) {
        AddProvider(provider);
    }
    // A second loop, so that the table and ProvidersActive are complete before the first provider
    // hears of the facade.
    for (const auto& [id, provider] : m_broadcastProviders) {
        provider->OnFacadeCreated();
    }
}

void WexelBroadcast::OnDestroy() {
    for (const auto& [id, provider] : m_broadcastProviders) {
        provider->OnFacadeDestroyed();
    }
}

void WexelBroadcast::OnApplicationFocus(bool focused) {
    for (const auto& [id, provider] : m_broadcastProviders) {
        provider->OnFocusChanged(focused);
    }
}

void WexelBroadcast::AddProvider(IBroadcastProvider* provider) {
    // IsActive is read only here, so a provider that becomes active later stays out until it is
    // offered again.
    if (!provider || !provider->IsActive()) {
        return;
    }
    // Starting from 0, adding k_eReplayKit gives 1, and adding k_eEveryPlay after it gives 3.
    m_eProvidersActive = static_cast<EBroadcastProvider>(static_cast<std::uint32_t>(m_eProvidersActive) |
                                                         static_cast<std::uint32_t>(provider->Id()));
    // The id is the key, so a second provider with the same id replaces the first. The table holds
    // a bare pointer, and the provider must outlive its use here.
    m_broadcastProviders[provider->Id()] = provider;
}

template <class Query>
bool WexelBroadcast::AnyOf(EBroadcastProvider eProviders, const Query& query) {
    // Every selected provider is asked, even after one has said yes.
    bool answer = false;
    for (const auto& [id, provider] : m_broadcastProviders) {
        if (Selects(eProviders, id)) {
            // The query stands left of the || on purpose: with the operands swapped, a true answer
            // would short-circuit and skip the remaining providers.
            answer = query(*provider) || answer;
        }
    }
    return answer;
}

template <class Command>
void WexelBroadcast::ForEach(EBroadcastProvider eProviders, const Command& command) {
    // The map is sorted by id, so providers with lower flag values get the command first.
    for (const auto& [id, provider] : m_broadcastProviders) {
        if (Selects(eProviders, id)) {
            command(*provider);
        }
    }
}

// True when at least one selected provider says yes; the caller does not learn which one.
bool WexelBroadcast::IsAvailable(EBroadcastProvider eProviders) {
    return AnyOf(eProviders, [](IBroadcastProvider& p) { return p.IsAvailable(); });
}

bool WexelBroadcast::IsMicrophoneEnabled(EBroadcastProvider eProviders) {
    return AnyOf(eProviders, [](IBroadcastProvider& p) { return p.IsMicrophoneEnabled(); });
}

bool WexelBroadcast::IsRecording(EBroadcastProvider eProviders) {
    return AnyOf(eProviders, [](IBroadcastProvider& p) { return p.IsRecording(); });
}

bool WexelBroadcast::IsBroadcastingAvailable(EBroadcastProvider eProviders) {
    return AnyOf(eProviders, [](IBroadcastProvider& p) { return p.IsBroadcastingAvailable(); });
}

bool WexelBroadcast::IsBroadcasting(EBroadcastProvider eProviders) {
    return AnyOf(eProviders, [](IBroadcastProvider& p) { return p.IsBroadcasting(); });
}

bool WexelBroadcast::IsPaused(EBroadcastProvider eProviders) {
    return AnyOf(eProviders, [](IBroadcastProvider& p) { return p.IsPaused(); });
}

void WexelBroadcast::StartRecording(bool bEnableMic, EBroadcastProvider eProviders) {
    ForEach(eProviders, [bEnableMic](IBroadcastProvider& p) { p.StartRecording(bEnableMic); });
}

void WexelBroadcast::StopRecording(bool bPreviewImmediately, EBroadcastProvider eProviders) {
    ForEach(eProviders, [bPreviewImmediately](IBroadcastProvider& p) { p.StopRecording(bPreviewImmediately); });
}

void WexelBroadcast::DiscardRecording(EBroadcastProvider eProviders) {
    ForEach(eProviders, [](IBroadcastProvider& p) { p.DiscardRecording(); });
}

// OnShowPreview is raised by a provider, not here, so a mask that selects no registered provider
// brings no event at all.
void WexelBroadcast::PreviewRecording(EBroadcastProvider eProviders) {
    ForEach(eProviders, [](IBroadcastProvider& p) { p.PreviewRecording(); });
}

void WexelBroadcast::ShowBroadcastUI(bool bAutoStart, EBroadcastProvider eProviders) {
    ForEach(eProviders, [bAutoStart](IBroadcastProvider& p) { p.ShowBroadcastUI(bAutoStart); });
}

void WexelBroadcast::StartBroadcast(EBroadcastProvider eProviders) {
    ForEach(eProviders, [](IBroadcastProvider& p) { p.StartBroadcast(); });
}

void WexelBroadcast::StopBroadcast(EBroadcastProvider eProviders) {
    ForEach(eProviders, [](IBroadcastProvider& p) { p.StopBroadcast(); });
}

void WexelBroadcast::PauseBroadcast(EBroadcastProvider eProviders) {
    ForEach(eProviders, [](IBroadcastProvider& p) { p.PauseBroadcast(); });
}

void WexelBroadcast::ResumeBroadcast(EBroadcastProvider eProviders) {
    ForEach(eProviders, [](IBroadcastProvider& p) { p.ResumeBroadcast(); });
}

} // namespace Axle
