/*
 * Brings the advert facade up and keeps its provider's privacy settings and user id current.
 * Initialize picks a provider and InitializeWith configures it, replays stored consent, subscribes
 * to later consent and user id updates, and marks the facade initialised last. Stored and live
 * consent entries both go through OnProcessConsent, which turns each one into provider settings.
 * In the other direction, providers call the static Raise functions, which pass their reports to
 * the listeners of the world-local events.
 */
#include "Plugins/WexelAds/WexelAds.h"

#include "Engine/Base/Names.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelAds/AdsDataProcessors.h"
#include "Plugins/WexelAds/IAdProviderStrategy.h"
#include "Plugins/WexelAds/Strategies/EditorStrategy.h"
#include "Plugins/WexelAds/Strategies/MaxAdsStrategy.h"
#include "Plugins/WexelAds/Strategies/NoAdProviderStrategy.h"
#include "Plugins/WexelCore/Components/UserDetails.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/format.h>

#include <algorithm>

namespace Axle {

AXLE_REGISTER(WexelAds, Component);

// Starting with the null provider keeps m_adProvider non-null before Initialize, which matters
// because the request methods dereference it without a check.
WexelAds::WexelAds() : m_adProvider(std::make_unique<NoAdProviderStrategy>()) {}
// Defined here because the header only forward-declares IAdProviderStrategy, and unique_ptr needs
// the complete type to delete it.
WexelAds::~WexelAds() = default;

void WexelAds::OnCreate() {
    SetInstance();
}

void WexelAds::OnDestroy() {
    if (m_adProvider) {
        m_adProvider->Shutdown();
    }
}

void WexelAds::OnApplicationPause(bool paused) {
    if (m_adProvider) {
        m_adProvider->OnApplicationPause(paused);
    }
}

// The editor test comes first, so useDefaultImpl has no effect in the editor.
void WexelAds::Initialize(bool optOutOfPersonalizedAds, bool useDefaultImpl) {
    std::unique_ptr<IAdProviderStrategy> provider;
    if (DeviceProfile::IsEditor()) {
        provider = std::make_unique<EditorStrategy>();
    } else if (useDefaultImpl) {
        provider = std::make_unique<NoAdProviderStrategy>();
    } else {
        provider = std::make_unique<MaxAdsStrategy>();
    }
    InitializeWith(std::move(provider), optOutOfPersonalizedAds);
}

void WexelAds::InitializeWith(std::unique_ptr<IAdProviderStrategy> provider, bool optOutOfPersonalizedAds) {
    m_adProvider = std::move(provider);
    // The provider must be configured before the steps below, since they already call its privacy
    // and user id setters. The configuration holds copies of the zones and units, so later edits
    // to the facade's lists don't alter it.
    m_adProvider->Initialize({.ApiKey = m_appKey,
                              .ApiSecret = {},
                              .AdZones = m_adZones,
                              .AdUnits = m_adUnits,
                              .PreloadInterstitial = m_manageInterstitialCaching,
                              .VerboseLogging = m_verboseLogging,
                              .OptOutPersonalizedAds = optOutOfPersonalizedAds});
    const Ref<PrivacyConsent> registry = Owner().Add<PrivacyConsent>();
    // Stored entries are replayed before the listener is added; updates raised afterwards arrive
    // through OnUpdated.
    ReplayConsent(*registry);
    registry->OnUpdated.Add(this, &WexelAds::OnProcessConsent);
    FollowUserId();
    *m_hasInitialized = true;
}

void WexelAds::ReplayConsent(PrivacyConsent& registry) {
    const std::vector<std::string> networks = AdsDataProcessors::GetDPSNames();
    if (!registry.HasConsentPersmisionForDPSs(networks)) {
        return;
    }
    for (const std::string& network : networks) {
        // A network can have several entries, one per consent type for instance, and each is
        // applied in the order the registry returns them. Where two entries touch the same
        // setting, the provider receives the later value last.
        for (const std::shared_ptr<PrivacyConsent::DPSState>& entry : registry.GetConsentsForDps(network)) {
            OnProcessConsent(entry->Name, entry->Consent, entry->Allow);
        }
    }
}

void WexelAds::FollowUserId() {
    const Ref<UserDetails> userDetails = Owner().Add<UserDetails>();
    // An id that is already known is sent at once, because the subscription below only covers
    // updates from then on.
    if (UserDetails::HasUserId()) {
        SetUserId(UserDetails::UserId().value_or(""));
    }
    userDetails->OnUserIdUpdated.Add(this, &WexelAds::SetUserId);
}

bool WexelAds::IsShowingAd() {
    const Ref<WexelAds> ads = Exists() ? Get() : Ref<WexelAds>();
    return ads && ads->m_adProvider && ads->m_adProvider->IsShowingAd();
}

void WexelAds::OnProcessConsent(const std::string& dpsName, PrivacyConsent::ConsentTypes consentType, bool enable) {
    if (!m_adProvider) {
        return;
    }
    const std::vector<std::string> networks = AdsDataProcessors::GetDPSNames();
    // The registry can report services that aren't advert networks; their entries must not change
    // the provider's settings.
    if (std::ranges::find(networks, dpsName) == networks.end()) {
        return;
    }
    WexelCore::Log(fmt::format("WexelAds Privacy settings: Service {0} // {1} // Enabled {2}", dpsName,
                               EnumName(consentType), enable));
    // The sense is inverted: enable means the restriction applies, so a GDPR entry with enable
    // true sends NotGiven, and one with enable false sends Given.
    const GDPRConsent gdpr = enable ? GDPRConsent::NotGiven : GDPRConsent::Given;
    IAdProviderStrategy& provider = *m_adProvider;
    using Type = PrivacyConsent::ConsentTypes;
    switch (consentType) {
    case Type::GDPR: provider.SetGDPRConsent(gdpr); break;
    case Type::COPPA: provider.SetAgeRestricted(enable); break;
    case Type::CCPA: provider.SetDoNotSellData(enable); break;
    case Type::NoTracking:
        provider.SetGDPRConsent(gdpr);
        provider.OptOutOfPersonalizedAds(enable);
        break;
    // A type without its own case is applied to all four settings. With enable true the provider
    // is told age-restricted, opted out, do not sell and NotGiven; with false, each gets the
    // opposite.
    default:
        provider.SetAgeRestricted(enable);
        provider.OptOutOfPersonalizedAds(enable);
        provider.SetDoNotSellData(enable);
        provider.SetGDPRConsent(gdpr);
        break;
    }
}

std::string WexelAds::ErrorDescription::ToString() const {
    return fmt::format("Error Code {0}\nError Name {1}\nDescription {2}\nNetworkName {3}\nNetworkPlacement {4}\n"
                       "Placement {5}\nCreativeId {6}\n",
                       ErrorCode, ErrorName, Description, NetworkName, NetworkPlacement, Placement, CreativeId);
}

// Static, like the events behind them, so a provider can report without holding a pointer to the
// facade.
void WexelAds::RaiseIncentivePerformed(const std::string& reward, int quantity) {
    if (s_incentivePerformed->HasListeners()) {
        (*s_incentivePerformed)(reward, quantity);
    }
}

void WexelAds::RaiseAdClosed() {
    if (s_adClosed->HasListeners()) {
        (*s_adClosed)();
    }
}

void WexelAds::RaiseInterstitialClosed() {
    if (s_interstitialClosed->HasListeners()) {
        (*s_interstitialClosed)();
    }
}

void WexelAds::RaiseAdAvailabilityChanged(AdType type, bool available) {
    if (s_adAvailabilityChanged->HasListeners()) {
        (*s_adAvailabilityChanged)(type, available);
    }
}

// The description is only lent for the duration of the call. ShowAd passes a temporary, so a
// listener that needs it later must copy it.
void WexelAds::RaiseErrorOccured(ShowAdResult result, const ErrorDescription& description) {
    if (s_errorOccured->HasListeners()) {
        (*s_errorOccured)(result, description);
    }
}

void WexelAds::RaiseRevenuePaid(const RevenueInfo& info) {
    if (s_revenuePaid->HasListeners()) {
        (*s_revenuePaid)(info);
    }
}

} // namespace Axle
