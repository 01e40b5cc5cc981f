/*
 * Turns the facade's calls into requests to the Mediation service, and the service's callbacks
 * into facade events. Initialize stores zones and units and starts the service; OnInitialized then
 * installs listeners, starts the first loads and creates the banner, for the types that have a
 * unit. From there a cycle runs by itself: a failed load is retried, and a closed or failed show
 * starts the next load. Callbacks that touch the strategy test m_alive first, which Shutdown
 * drops. UnitFor is reached only after HasAdUnitForType has said yes.
 */
#include "Plugins/WexelAds/Strategies/MaxAdsStrategy.h"

#include "Engine/Base/Names.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/SceneObject.h"
#include "Platform/Mediation/Mediation.h"
#include "Plugins/WexelAds/RetryHelper.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelLog/WexelLog.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Axle {

namespace {

using Format = Mediation::Format;

// Half the width and the full height of a 320 by 50 banner, in screen pixels divided by the
// display density, the unit in which PlaceBanner takes its position.
constexpr float k_bannerHalfWidth = 160.0f;
constexpr float k_bannerHeight = 50.0f;
/// Every banner sits on opaque black, whatever its art leaves uncovered.
constexpr Colour k_bannerBackground{0.0f, 0.0f, 0.0f, 1.0f};

/// A callback of the service that acts only while the strategy that asked for it lives.
template <class... Args>
auto Guarded(std::weak_ptr<void> alive, MaxAdsStrategy* strategy,
             std::type_identity_t<std::function<void(MaxAdsStrategy&, Args...)>> action) {
    // The weak reference is to void because Alive is private to the class and a free function
    // cannot name it. The action's type is not deduced, so Args come from the explicit list at the
    // call and a plain lambda converts to the std::function. Once Shutdown has dropped m_alive the
    // lock fails, and the strategy pointer, which may dangle by then, is not touched.
    return [weak = std::move(alive), strategy, action = std::move(action)](Args... args) {
        if (weak.lock()) {
            action(*strategy, args...);
        }
    };
}

} // namespace

MaxAdsStrategy::MaxAdsStrategy() = default;

MaxAdsStrategy::~MaxAdsStrategy() {
    Shutdown();
}

void MaxAdsStrategy::Initialize(const WexelAds::Configuration& configuration) {
    m_adZones = configuration.AdZones;
    m_optOutOfPersonalizedAds = configuration.OptOutPersonalizedAds;
    m_adUnits.clear();
    for (const WexelAds::AdUnit& unit : configuration.AdUnits) {
        // emplace keeps the entry that is already there, so of two units with the same type the
        // first one listed is used.
        m_adUnits.emplace(unit.AdType, unit.UnitId);
    }
    if (m_adUnits.empty()) {
        WexelCore::LogError(
            "There are no AdUnits set up. You'll need to set up Ad Units for WexelAds to work correctly.");
    }
    // Consent and key are handed over before Mediation::Initialize, so that they are set when the
    // service starts.
    OptOutOfPersonalizedAds(m_optOutOfPersonalizedAds);
    Mediation::SetSdkKey(configuration.ApiKey);
    Mediation::Initialize(Guarded<const std::string&>(
        m_alive, this, [](MaxAdsStrategy& self, const std::string& country) { self.OnInitialized(country); }));
}

// Dropping m_alive comes first: it turns callbacks, retries and main-thread actions still under
// way into no-ops before the listeners go. The destructor calls this again, and the null test
// makes that second call return at once. Nothing creates m_alive anew, so a strategy that was shut
// down cannot be initialised again: its OnInitialized would not run.
void MaxAdsStrategy::Shutdown() {
    if (!m_alive) {
        return;
    }
    m_alive.reset();
    for (const Mediation::Format format : {Format::Rewarded, Format::Banner, Format::Interstitial}) {
        Mediation::ClearListener(format);
    }
}

void MaxAdsStrategy::OnInitialized(const std::string& countryCode) {
    m_countryCode = countryCode;
    if (const Ref<WexelLog> log = WexelLog::Get()) {
        log->Log(std::string(k_logSection), "MAX SDK Initialized");
    }
    // The host hangs under the facade's object and must exist before the first load, since Retry
    // drops its action while m_retryHelper is null. Without a facade there are no timed retries.
    if (const Ref<WexelAds> ads = WexelAds::Get()) {
        const Ref<SceneObject> host = SceneObject::Create("RetryHelper");
        host->SetParent(&ads->Owner());
        m_retryHelper = host->Add<RetryHelper>();
    }
    if (HasAdUnitForType(AdType::k_interstitial)) {
        // The listener goes in before the load, so that the first result is heard. The rewarded
        // video below keeps the same order.
        ListenToInterstitial();
        LoadInterstitial();
    }
    if (HasAdUnitForType(AdType::k_rewardedVideo)) {
        ListenToRewarded();
        LoadRewardedAd();
    }
    if (HasAdUnitForType(AdType::k_banner)) {
        ListenToBanner();
        const std::string& unit = UnitFor(AdType::k_banner);
        Mediation::CreateBanner(unit, static_cast<int>(WexelAds::BannerPosition::TopCenter));
        Mediation::SetBannerBackgroundColour(unit, k_bannerBackground);
    }
}

void MaxAdsStrategy::ListenToRewarded() {
    using Info = const Mediation::AdInfo&;
    Mediation::Listener listener;
    listener.loaded = Guarded<Info>(m_alive, this, [](MaxAdsStrategy& self, Info) {
        WexelAds::RaiseAdAvailabilityChanged(AdType::k_rewardedVideo, true);
        self.m_rewardedVideoRetryAttempt = 0;
    });
    listener.loadFailed = Guarded<const std::string&, const Mediation::ErrorInfo&>(
        m_alive, this, [](MaxAdsStrategy& self, const std::string&, const Mediation::ErrorInfo& error) {
            WexelCore::Log("Rewarded ad failed to load with error code: " + error.codeName);
            // Counted before Retry, so the first failure passes 1 and waits 2 seconds. A
            // successful load sets the count back to 0.
            ++self.m_rewardedVideoRetryAttempt;
            self.Retry(self.m_rewardedVideoRetryAttempt, [](MaxAdsStrategy& again) { again.LoadRewardedAd(); });
            // Equality makes the error go out once in a run of failures: at the fourth, after
            // waits of 2, 4 and 8 seconds. Retries go on regardless, as the next one is already
            // scheduled here. No advert exists after a failed load, hence the null.
            if (self.m_rewardedVideoRetryAttempt == k_loadRetriesUntilError) {
                self.HandleError(error, nullptr);
            }
            WexelAds::RaiseAdAvailabilityChanged(AdType::k_rewardedVideo, false);
        });
    listener.displayFailed = Guarded<const Mediation::ErrorInfo&, Info>(
        m_alive, this, [](MaxAdsStrategy& self, const Mediation::ErrorInfo& error, Info ad) {
            // The flag is cleared before the error is raised, so that its listeners no longer see
            // an advert showing. The new load replaces the advert that could not be shown.
            self.m_isShowingAd = false;
            self.HandleError(error, &ad);
            self.LoadRewardedAd();
        });
    listener.hidden = Guarded<Info>(m_alive, this, [](MaxAdsStrategy& self, Info) {
        self.m_isShowingAd = false;
        WexelAds::RaiseAdClosed();
        self.LoadRewardedAd();
    });
    listener.receivedReward = Guarded<int, Info>(m_alive, this, [](MaxAdsStrategy&, int amount, Info ad) {
        // The reward text of the event is the advert's placement; the amount is passed on as the
        // service gives it.
        WexelAds::RaiseIncentivePerformed(ad.placement, amount);
    });
    listener.revenuePaid = Guarded<Info>(
        m_alive, this, [](MaxAdsStrategy& self, Info ad) { self.TrackRevenue(AdType::k_rewardedVideo, ad); });
    Mediation::SetListener(Format::Rewarded, std::move(listener));
}

void MaxAdsStrategy::ListenToInterstitial() {
    using Info = const Mediation::AdInfo&;
    // The service may call these on any thread: each acts on the main thread.
    const auto onMain = [this](std::function<void(MaxAdsStrategy&)> action) {
        // The test of m_alive runs inside the queued action, not when it is queued, so an action
        // still waiting when Shutdown comes does nothing.
        WexelCore::ExecuteOnMainThread([weak = std::weak_ptr<Alive>(m_alive), self = this, action = std::move(action)] {
            if (weak.lock()) {
                action(*self);
            }
        });
    };
    Mediation::Listener listener;
    listener.loaded = [onMain](Info) {
        onMain([](MaxAdsStrategy& self) {
            self.m_interstitialRetryAttempt = 0;
            WexelAds::RaiseAdAvailabilityChanged(AdType::k_interstitial, true);
        });
    };
    listener.loadFailed = [onMain](const std::string&, const Mediation::ErrorInfo&) {
        onMain([](MaxAdsStrategy& self) {
            ++self.m_interstitialRetryAttempt;
            self.Retry(self.m_interstitialRetryAttempt, [](MaxAdsStrategy& again) { again.LoadInterstitial(); });
        });
    };
    listener.displayFailed = [onMain](const Mediation::ErrorInfo& error, Info ad) {
        // The error and the advert arrive as references that may end when the callback returns, so
        // both are copied into the queued action.
        onMain([error, ad](MaxAdsStrategy& self) {
            self.m_isShowingAd = false;
            self.HandleError(error, &ad);
            self.LoadInterstitial();
        });
    };
    listener.hidden = [onMain](Info) {
        onMain([](MaxAdsStrategy& self) {
            self.m_isShowingAd = false;
            WexelAds::RaiseAdClosed();
            // An interstitial raises two events, the general close and then its own. The next load
            // comes after both.
            WexelAds::RaiseInterstitialClosed();
            self.LoadInterstitial();
        });
    };
    // TrackRevenue makes its own hop to the main thread, so onMain is not needed here.
    listener.revenuePaid = Guarded<Info>(
        m_alive, this, [](MaxAdsStrategy& self, Info ad) { self.TrackRevenue(AdType::k_interstitial, ad); });
    Mediation::SetListener(Format::Interstitial, std::move(listener));
}

void MaxAdsStrategy::ListenToBanner() {
    using Info = const Mediation::AdInfo&;
    Mediation::Listener listener;
    // Needs no guard, as it touches no strategy and only raises an event of the facade.
    listener.loaded = [](Info) { WexelAds::RaiseAdAvailabilityChanged(AdType::k_banner, true); };
    listener.revenuePaid = Guarded<Info>(m_alive, this, [](MaxAdsStrategy& self, Info ad) {
        WexelCore::Log("Banner ad revenue paid");
        self.TrackRevenue(AdType::k_banner, ad);
    });
    Mediation::SetListener(Format::Banner, std::move(listener));
}

void MaxAdsStrategy::LoadRewardedAd() {
    if (!HasAdUnitForType(AdType::k_rewardedVideo)) {
        WexelCore::LogError("Failed to load an Rewarded Video ad. The Ad unit hasn't been set.");
        return;
    }
    Mediation::Load(Format::Rewarded, UnitFor(AdType::k_rewardedVideo));
}

void MaxAdsStrategy::LoadInterstitial() {
    if (!HasAdUnitForType(AdType::k_interstitial)) {
        WexelCore::LogError("Failed to load an interstitial. The Ad unit hasn't been set.");
        return;
    }
    Mediation::Load(Format::Interstitial, UnitFor(AdType::k_interstitial));
}

// The wait doubles with each attempt up to a limit: attempt 3 gives 8 seconds, and attempt 9 is
// cut to 6 and gives 64. The host belongs to the facade's object and can outlive this strategy, so
// the action tests m_alive again when the wait is over.
void MaxAdsStrategy::Retry(int attempt, std::function<void(MaxAdsStrategy&)> action) {
    if (!m_retryHelper) {
        return;
    }
    const float seconds = std::pow(2.0f, static_cast<float>(std::min(6, attempt)));
    m_retryHelper->RunAfter(seconds, [weak = std::weak_ptr<Alive>(m_alive), self = this, action = std::move(action)] {
        if (weak.lock()) {
            action(*self);
        }
    });
}

// ad is null when a load failed; the network, placement and creative fields of the description
// then keep their defaults. The result passed on is AdProviderError in either case, so listeners
// tell errors apart by the code and name.
void MaxAdsStrategy::HandleError(const Mediation::ErrorInfo& error, const Mediation::AdInfo* ad) {
    WexelCore::LogError("WexelAds :: Failed to show an Ad. Error " + error.ToString());
    WexelAds::ErrorDescription description{
        .ErrorCode = error.code, .ErrorName = error.codeName, .Description = error.message};
    if (ad) {
        description.NetworkName = ad->networkName;
        description.NetworkPlacement = ad->networkPlacement;
        description.Placement = ad->placement;
        description.CreativeId = ad->creativeIdentifier;
    }
    WexelAds::RaiseErrorOccured(ShowAdResult::AdProviderError, description);
}

void MaxAdsStrategy::DebugLog(const std::string& message) const {
    if (m_debugLogging) {
        WexelCore::Log("WexelAds::MaxAds " + message);
    }
}

void MaxAdsStrategy::TrackRevenue(AdType type, const Mediation::AdInfo& ad) {
    // Filled in before the hop to the main thread, because ad is only a reference to the service's
    // data and may be gone when the event is raised.
    WexelAds::RevenueInfo info{.AdType = type,
                               .Revenue = ad.revenue,
                               .CountryCode = m_countryCode,
                               .NetworkName = ad.networkName,
                               .AdUnitIdentifier = ad.adUnitIdentifier,
                               .Placement = ad.placement,
                               .AdFormat = ad.adFormat};
    WexelCore::ExecuteOnMainThread([info] { WexelAds::RaiseRevenuePaid(info); });
}

// The unit test comes first because UnitFor throws for a type without one. An empty placement is
// passed on as no placement at all. Readiness is not tested here, and for rewarded videos and
// interstitials Success does not mean that the advert reached the screen: a failed display is
// reported later through the displayFailed callback.
WexelAds::ShowAdResult MaxAdsStrategy::ShowAd(const std::string& placement, AdType type) {
    if (!HasAdUnitForType(type)) {
        return ShowAdResult::UnknownAdUnit;
    }
    const std::string& unit = UnitFor(type);
    const std::optional<std::string> shownPlacement =
        placement.empty() ? std::nullopt : std::optional<std::string>(placement);
    if (type == AdType::k_banner) {
        // A banner that is already up is not shown again. HideAd and DestroyBannerAd clear the
        // flag, and the next call then reaches the service.
        if (!m_isBannerShowing) {
            Mediation::ShowBanner(unit);
            m_isBannerShowing = true;
        }
    } else if (type == AdType::k_interstitial) {
        Mediation::Show(Format::Interstitial, unit, shownPlacement);
    } else if (type == AdType::k_rewardedVideo) {
        Mediation::Show(Format::Rewarded, unit, shownPlacement);
    }
    m_isShowingAd = true;
    return ShowAdResult::Success;
}

// Rewarded videos and interstitials are available when the service holds a loaded one, while a
// banner counts as available as soon as it has a unit. A type without a unit is logged as an error
// on every query.
bool MaxAdsStrategy::IsAdTypeAvailable(AdType type) const {
    if (!HasAdUnitForType(type)) {
        WexelCore::LogError(fmt::format("Unable to get AdUnit for ad type {0}", EnumName(type)));
        return false;
    }
    switch (type) {
    case AdType::k_rewardedVideo: return Mediation::IsReady(Format::Rewarded, UnitFor(type));
    case AdType::k_interstitial: return Mediation::IsReady(Format::Interstitial, UnitFor(type));
    case AdType::k_banner: return true;
    default: WexelCore::LogError(fmt::format("Unhandled ad type {0}", EnumName(type))); return false;
    }
}

// The first zone with exactly this name decides; later zones of the same name are not looked at.
// The test against the end must stay first, as the other two read the zone.
bool MaxAdsStrategy::IsAdZoneAvailable(const std::string& placement) const {
    const auto zone = std::ranges::find(m_adZones, placement, &AdZone::m_placementName);
    return zone != m_adZones.end() && zone->IsValid() && IsAdTypeAvailable(zone->Type());
}

void MaxAdsStrategy::CacheAd(AdType type) {
    if (type == AdType::k_rewardedVideo) {
        LoadRewardedAd();
    } else if (type != AdType::k_interstitial) {
        WexelCore::LogError(fmt::format("Unhandled ad type ${0}", EnumName(type)));
    }
}

void MaxAdsStrategy::SetGDPRConsent(WexelAds::GDPRConsent consent) {
    // The service takes a plain yes or no, so Unknown and NotGiven are both passed as false.
    Mediation::SetHasUserConsent(consent == WexelAds::GDPRConsent::Given);
}

WexelAds::GDPRConsent MaxAdsStrategy::GetGDPRConsent() const {
    // A false flag cannot tell a refusal from a missing answer, so it is reported as Unknown.
    return Mediation::HasUserConsent() ? WexelAds::GDPRConsent::Given : WexelAds::GDPRConsent::Unknown;
}

void MaxAdsStrategy::OptOutOfPersonalizedAds(bool optOut) {
    Mediation::SetHasUserConsent(!optOut);
}

void MaxAdsStrategy::SetDoNotSellData(bool doNotSell) {
    Mediation::SetDoNotSell(doNotSell);
    // Turning the setting off passes an empty list explicitly instead of skipping the call.
    Mediation::SetDataProcessingOptions(doNotSell ? std::vector<std::string>{"LDU"} : std::vector<std::string>{});
}

void MaxAdsStrategy::SetUserId(const std::string& userId) {
    Mediation::SetUserId(userId);
}

// Only the banner can be hidden from here; other types, or a missing banner unit, give false.
// Clearing m_isBannerShowing is what lets the next ShowAd bring the banner back.
bool MaxAdsStrategy::HideAd(AdType type) {
    if (type != AdType::k_banner || !HasAdUnitForType(type)) {
        return false;
    }
    Mediation::HideBanner(UnitFor(type));
    m_isBannerShowing = false;
    m_isShowingAd = false;
    return true;
}

void MaxAdsStrategy::CreateBannerAd(const AdZone& zone, bool isAdaptive) {
    if (Mediation::IsTablet() || !HasAdUnitForType(AdType::k_banner)) {
        return;
    }
    // The two short positions are worked out here and placed by coordinates. On a screen of 1080
    // by 1920 with density 3, which is 360 by 640 units, x is 180 - 160 = 20, and y is 0 at the
    // top or 640 - 50 = 590 at the bottom.
    const WexelAds::BannerPosition position = zone.Position();
    if (position == WexelAds::BannerPosition::TopCenterShort ||
        position == WexelAds::BannerPosition::BottomCenterShort) {
        const float density = Mediation::ScreenDensity();
        const Vec2 screen = Display::Size();
        const float y =
            position == WexelAds::BannerPosition::TopCenterShort ? 0.0f : screen.y / density - k_bannerHeight;
        const float x = screen.x / density * 0.5f - k_bannerHalfWidth;
        WexelCore::Log(fmt::format("Banner Height Pos{}", y));
        WexelCore::Log(fmt::format("Banner Width Pos{}", x));
        PlaceBanner(x, y, isAdaptive);
        return;
    }
    const std::string& unit = UnitFor(AdType::k_banner);
    // Other positions go over as the enum's number, so the values of BannerPosition must stay
    // those that the service expects.
    Mediation::CreateBanner(unit, static_cast<int>(position));
    Mediation::SetBannerExtraParameter(unit, "adaptive_banner", isAdaptive ? "true" : "false");
    Mediation::SetBannerBackgroundColour(unit, k_bannerBackground);
}

void MaxAdsStrategy::CreateCustomBannerAd(const AdZone& /*zone*/, bool isAdaptive, float x, float y) {
    if (Mediation::IsTablet() || !HasAdUnitForType(AdType::k_banner)) {
        return;
    }
    // The caller's x is the middle of the banner and PlaceBanner wants the left edge: 180 becomes
    // 20. y is already the top edge.
    PlaceBanner(x - k_bannerHalfWidth, y, isAdaptive);
}

// Takes the top left corner of the banner. Callers must have checked that a banner unit exists, or
// UnitFor throws.
void MaxAdsStrategy::PlaceBanner(float x, float y, bool isAdaptive) {
    const std::string& unit = UnitFor(AdType::k_banner);
    Mediation::CreateBannerAt(unit, x, y);
    Mediation::SetBannerExtraParameter(unit, "adaptive_banner", isAdaptive ? "true" : "false");
    Mediation::SetBannerBackgroundColour(unit, k_bannerBackground);
}

void MaxAdsStrategy::DestroyBannerAd() {
    if (!HasAdUnitForType(AdType::k_banner)) {
        return;
    }
    Mediation::DestroyBanner(UnitFor(AdType::k_banner));
    // A destroyed banner is no longer shown: a new one must be able to show.
    m_isBannerShowing = false;
    m_isShowingAd = false;
}

} // namespace Axle
