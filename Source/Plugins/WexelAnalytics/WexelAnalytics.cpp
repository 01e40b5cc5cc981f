/*
 * Starts and stops the analytics hub and passes sessions, user ids, consent and attribution on to
 * a static registry of provider strategies. Init works in dependency order: the session, the
 * sampling decision, the remote client, the providers, then the consent listeners that read those
 * providers, and last the attribution. Later calls walk the registry through Selected, and consent
 * for one service concerns only the providers that name that service. The registry, the
 * attribution provider and the remote client are static, so they are released by hand in Reset
 * and, but for the client, in OnDestroy.
 */
#include "Plugins/WexelAnalytics/WexelAnalytics.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Format.h"
#include "Engine/Base/Names.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Plugins/WexelAnalytics/Logging/LogAdRevenue.h"
#include "Plugins/WexelCore/Components/UserDetails.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

namespace Axle {

AXLE_REGISTER(WexelAnalytics, Component);

namespace {

/// The last hex digits of the advertising id that decide whether a device is in the sample.
constexpr std::size_t k_sampleDigits = 8;

const char* TrueFalse(bool flag) {
    return flag ? "True" : "False";
}

} // namespace

// Makes the client on first use; the local is a reference to the static slot, so the assignment
// fills the slot itself. Reset empties the slot and the next call makes a new client, so a
// returned reference must not be kept across Reset.
RemoteConfiguration& WexelAnalytics::RemoteConfig() {
    std::unique_ptr<RemoteConfiguration>& client = *m_remoteConfiguration;
    if (!client) {
        client = std::make_unique<RemoteConfiguration>();
    }
    return *client;
}

void WexelAnalytics::Init(const WexelAnalyticsConfiguration& configuration) {
    m_configuration = configuration;
    // The session has to exist before the providers are added, since each strategy is handed its
    // id.
    m_session.emplace();
    DetermineEventSampling();
    // The callback tests its Ref before it touches the hub, so it does nothing once the hub is
    // gone.
    RemoteConfig().Initialize([this, self = Ref<WexelAnalytics>(this)] {
        if (self) {
            ProcessABTestData();
        }
    });
    AddAndInitializeProviders(m_configuration->Modules);
    // Needs the providers in place: it sends them the known user id and asks them which services
    // they use.
    AttachConsentListeners();
    if (m_configuration->AttributionProvider) {
        *m_attributionProvider = m_configuration->AttributionProvider;
        if (m_configuration->AutoInitializeAttribution) {
            InitAttribution();
            StartAttributionSession();
        }
    }
    // Set last: until here an event sent through Log is dropped with a warning.
    m_initialized = true;
}

// Builds the strategy from its descriptor, initialises it, gives it the session id and only then
// stores it, so loops over the registry never meet a half-prepared one. Failures derived from
// std::exception end here, so one bad provider does not keep the next ones from being added.
void WexelAnalytics::AddAndInitializeProvider(const AnalyticsProvider& p) {
    try {
        // An unset factory and a factory that returns null take the same path, the throw below.
        std::unique_ptr<IAnalyticsProvider> strategy = p.Provider() ? p.Provider()() : nullptr;
        if (!strategy) {
            throw std::runtime_error("the descriptor " + p.GetProviderName() + " makes no strategy");
        }
        // A missing configuration is only worth a warning: the strategy is still initialised, with
        // a null pointer.
        if (!p.Configuration()) {
            Console::Warning("WexelAnalytics: AddAndInitializeProvider No configuration for provider " +
                             strategy->GetProviderName());
        }
        strategy->Initialize(p.Configuration().get());
        strategy->SetSessionId(m_session ? m_session->SessionID() : std::string());
        // The descriptor's name is the key in the registry, for lookups and masks alike.
        const std::string name = p.GetProviderName();
        if (FindProvider(name)) {
            throw std::runtime_error("a provider named " + name + " is already registered");
        }
        m_analyticProviders->push_back({name, std::move(strategy)});
    } catch (const std::exception& failure) {
        Console::Error(std::string("AddAndInitializeProvider Error adding analytics provider ") + failure.what());
    }
}

void WexelAnalytics::AddAndInitializeProviders(const AnalyticsProviders& providers) {
    for (const std::shared_ptr<AnalyticsProvider>& provider : providers) {
        if (provider) {
            AddAndInitializeProvider(*provider);
        }
    }
}

// Gives the strategies' own names. Masks and FindProvider compare descriptor names instead, so the
// two match only where a strategy and its descriptor agree.
std::vector<std::string> WexelAnalytics::GetActiveProviderNames() const {
    std::vector<std::string> names;
    for (const Registered& registered : *m_analyticProviders) {
        names.push_back(registered.provider->GetProviderName());
    }
    return names;
}

// The registry keeps ownership; the pointer holds until Reset or OnDestroy clears the list.
IAnalyticsProvider* WexelAnalytics::FindProvider(const std::string& providerName) {
    for (const Registered& registered : *m_analyticProviders) {
        if (registered.name == providerName) {
            return registered.provider.get();
        }
    }
    return nullptr;
}

// Keeps registration order, whatever the order of the mask. Names that match nothing are ignored,
// so with A and B registered the mask {B, X} gives B alone, and {X} gives no provider rather than
// all.
std::vector<IAnalyticsProvider*> WexelAnalytics::Selected(const ProviderMask& providerMask) {
    std::vector<IAnalyticsProvider*> selected;
    for (const Registered& registered : *m_analyticProviders) {
        if (providerMask.empty() || std::ranges::find(providerMask, registered.name) != providerMask.end()) {
            selected.push_back(registered.provider.get());
        }
    }
    return selected;
}

void WexelAnalytics::Reset() {
    m_remoteConfiguration->reset();
    m_configuration.reset();
    m_session.reset();
    m_attributionProvider->reset();
    m_analyticProviders->clear();
    m_initialized = false;
    // The casts bring four unrelated Ref types into one list. An entry can be null, as the two
    // store components are added only when TryLogStoreAnalytics is set.
    for (Component* attached :
         {static_cast<Component*>(m_userDetails.Get()), static_cast<Component*>(m_privacyConsent.Get()),
          static_cast<Component*>(m_logStorePurchaseAttempt.Get()),
          static_cast<Component*>(m_logStoreProductList.Get())}) {
        if (attached) {
            attached->Destroy();
        }
    }
    m_userDetails = {};
    m_privacyConsent = {};
    m_logStorePurchaseAttempt = {};
    m_logStoreProductList = {};
}

void WexelAnalytics::StartSession() {
    WexelCore::Log("WexelAnalytics: StartSession");
    for (IAnalyticsProvider* provider : All()) {
        provider->StartSession();
        (*ProviderStarted)(provider->GetProviderName());
    }
}

void WexelAnalytics::EndSession() {
    for (IAnalyticsProvider* provider : All()) {
        provider->EndSession();
    }
}

void WexelAnalytics::SetUserID(const std::string& userID) {
    // An empty id never reaches the providers, so it cannot be used to clear the one they hold.
    if (userID.empty()) {
        WexelCore::LogWarning("WexelAnalytics attempting to set a user id that is empty or null");
        return;
    }
    for (IAnalyticsProvider* provider : All()) {
        provider->SetUserId(userID);
    }
}

std::optional<std::string> WexelAnalytics::GetUserId() const {
    return UserDetails::UserId();
}

// Each part sends the state already known first and subscribes afterwards, so the providers get
// the values that were there before the hub as well as later changes.
void WexelAnalytics::AttachConsentListeners() {
    if (m_configuration->TryLogStoreAnalytics) {
        m_logStorePurchaseAttempt = Owner().Add<LogStorePurchaseAttempt>();
        m_logStoreProductList = Owner().Add<LogStoreProductList>();
    }
    m_userDetails = Owner().Add<UserDetails>();
    if (UserDetails::HasUserId()) {
        SetUserID(*UserDetails::UserId());
    }
    m_userDetails->OnUserIdUpdated.Add(this, &WexelAnalytics::SetUserID);

    std::vector<std::string> names;
    for (IAnalyticsProvider* provider : All()) {
        const std::vector<std::string> processors = provider->GetDataProcessors();
        names.insert(names.end(), processors.begin(), processors.end());
    }
    m_privacyConsent = Owner().Add<PrivacyConsent>();
    // Stored consents are replayed through the same handler that later updates use, so both take
    // one path.
    if (m_privacyConsent->HasConsentPersmisionForDPSs(names)) {
        for (const std::string& name : names) {
            for (const auto& entry : m_privacyConsent->GetConsentsForDps(name)) {
                OnProcessConsent(entry->Name, entry->Consent, entry->Allow);
            }
        }
    }
    m_privacyConsent->OnUpdated.Add(this, &WexelAnalytics::OnProcessConsent);
    if (m_privacyConsent->HasRegulations()) {
        OnPrivacyDataUpdated(PrivacyConsent::ConsentData());
    }
    m_privacyConsent->OnPrivacyUpdated.Add(this, &WexelAnalytics::OnPrivacyDataUpdated);
}

// Providers that do not list the service are passed over. For the others the change is logged, and
// only a COPPA entry has a further effect.
void WexelAnalytics::OnProcessConsent(const std::string& dpsName, PrivacyConsent::ConsentTypes consentType,
                                      bool enable) {
    for (IAnalyticsProvider* provider : All()) {
        const std::vector<std::string> processors = provider->GetDataProcessors();
        if (std::ranges::find(processors, dpsName) == processors.end()) {
            continue;
        }
        WexelCore::Log(Format("WexelAnalytics Privacy settings: Service {0} // {1} // Enabled {2}", dpsName,
                              EnumName(consentType), TrueFalse(enable)));
        if (consentType == PrivacyConsent::ConsentTypes::COPPA) {
            EnableAgeRestricted(dpsName, enable);
        }
    }
}

void WexelAnalytics::OnPrivacyDataUpdated(const PrivacyConsent::PrivacyConsentData& consentData) {
    for (IAnalyticsProvider* provider : All()) {
        provider->OnPrivacyDataUpdated(consentData);
    }
}

void WexelAnalytics::EnableAgeRestricted(const std::string& dataProcessor, bool enable) {
    for (IAnalyticsProvider* provider : All()) {
        const std::vector<std::string> processors = provider->GetDataProcessors();
        if (std::ranges::find(processors, dataProcessor) != processors.end()) {
            provider->EnableAgeRestrictions(enable);
        }
    }
}

// Runs once: the flag makes later calls return at once, and without a provider the flag stays
// unset, so a later call can still succeed.
void WexelAnalytics::InitAttribution() {
    IAttributionProvider* attribution = Attribution();
    if (!attribution || m_attributionInited) {
        return;
    }
    WexelCore::Log("WexelAnalytics: InitAttribution");
    // Both callbacks are set before InitializeAttribution, so a result that arrives during
    // initialisation is not lost. They capture nothing and use static events, so they do not
    // depend on this object's lifetime.
    attribution->SetOnConversionDataReceived([](bool success, const ValueMap& data) {
        if (OnConversionDataReceived->HasListeners()) {
            (*OnConversionDataReceived)(success, data);
        }
    });
    attribution->SetOnAppOpenAttribution([](bool success, const ValueMap& data) {
        if (OnAppOpenAttribution->HasListeners()) {
            (*OnAppOpenAttribution)(success, data);
        }
    });
    attribution->InitializeAttribution(m_attributionConfig->get());
    m_attributionInited = true;
}

void WexelAnalytics::StartAttributionSession() {
    // Does nothing until InitAttribution has run. With AutoInitializeAttribution off, the caller
    // has to make both calls, in that order.
    if (!m_attributionInited || !Attribution()) {
        return;
    }
    WexelCore::Log("WexelAnalytics: StartAttributionSession");
    Attribution()->StartAttributionSession();
}

// Decides from the advertising id alone, so the same id and rate always give the same answer. A
// rate of 1 or less takes every device. An id that is too short or not hexadecimal leaves the
// previous decision as it was.
void WexelAnalytics::DetermineEventSampling() {
    if (m_eventSamplingRate <= 1) {
        m_eventsSampled = true;
        return;
    }
    const std::string id = WexelCore::AdvertisingIdentifier();
    if (id.size() < k_sampleDigits) {
        return;
    }
    const std::string_view digits = std::string_view(id).substr(id.size() - k_sampleDigits);
    std::uint32_t number = 0;
    // Eight hex digits fit 32 bits exactly, so the number cannot overflow. Parsing stops at the
    // first foreign character, which the check on end then catches.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.front() == '-' ||
        digits.front() == '+') {
        return;
    }
    // About one device in every m_eventSamplingRate passes. An id ending in 0000000a is 10: at
    // rate 5 the remainder is 0 and the device is in, at rate 4 it is 2 and the device is out.
    m_eventsSampled = number % static_cast<std::uint32_t>(m_eventSamplingRate) == 0;
}

void WexelAnalytics::OnUpdate() {
    for (IAnalyticsProvider* provider : All()) {
        // Updating is optional for a strategy; those without the updatable interface are skipped.
        if (auto* updatable = dynamic_cast<IUpdatableAnalyticsProvider*>(provider)) {
            updatable->Update();
        }
    }
}

void WexelAnalytics::OnApplicationPause(bool paused) {
    for (IAnalyticsProvider* provider : All()) {
        provider->ApplicationPaused(paused);
    }
}

// The registry and the attribution provider are static and would outlast this object, so they are
// emptied here.
void WexelAnalytics::OnDestroy() {
    m_transactionReceiptDict.clear();
    m_analyticProviders->clear();
    m_attributionProvider->reset();
}

} // namespace Axle
