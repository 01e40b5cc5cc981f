#pragma once

#include "Engine/Base/Ref.h"
#include "Plugins/WexelAds/IAdProviderStrategy.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Axle {

class RetryHelper;
namespace Mediation {
struct AdInfo;
struct ErrorInfo;
} // namespace Mediation

/// Drives the advert mediation service: one unit per advert type, rewarded videos and interstitials loaded as soon
/// as the service is ready and again after each show, failed loads retried after 2, 4, 8, 16, 32 and then every 64 s,
/// and one banner. Its callbacks become the facade's events. Main thread only.
class MaxAdsStrategy final : public IAdProviderStrategy {
public:
    static constexpr std::string_view k_logSection = "WexelAds :: MaxAdsStrategy :: ";
    static constexpr int k_loadRetriesUntilError = 4;

    MaxAdsStrategy();
    ~MaxAdsStrategy() override;

    bool IsShowingAd() const override { return m_isShowingAd; }
    void SetShowingAd(bool showing) override { m_isShowingAd = showing; }
    void Initialize(const WexelAds::Configuration& configuration) override;
    void Shutdown() override;
    ShowAdResult ShowAd(const std::string& placement, AdType type) override;
    ShowAdResult ShowAd(AdType type) override { return ShowAd(std::string(), type); }
    bool IsAdTypeAvailable(AdType type) const override;
    bool IsAdZoneAvailable(const std::string& placement) const override;
    void CacheAd(AdType type) override;
    void SetGDPRConsent(WexelAds::GDPRConsent consent) override;
    WexelAds::GDPRConsent GetGDPRConsent() const override;
    void SetDoNotSellData(bool doNotSell) override;
    void SetAgeRestricted(bool /*ageRestricted*/) override {}
    void OptOutOfPersonalizedAds(bool optOut) override;
    void SetUserId(const std::string& userId) override;
    bool HideAd(AdType type) override;
    void CreateBannerAd(const AdZone& zone, bool isAdaptive) override;
    void CreateCustomBannerAd(const AdZone& zone, bool isAdaptive, float x, float y) override;
    void DestroyBannerAd() override;
    void OnApplicationPause(bool /*paused*/) override {}

    /// Consecutive failed loads; 0 after a load succeeds.
    int RewardedVideoRetryAttempt() const { return m_rewardedVideoRetryAttempt; }
    int InterstitialRetryAttempt() const { return m_interstitialRetryAttempt; }

private:
    struct Alive {};

    void OnInitialized(const std::string& countryCode);
    void ListenToRewarded();
    void ListenToInterstitial();
    void ListenToBanner();
    void LoadRewardedAd();
    void LoadInterstitial();
    bool HasAdUnitForType(AdType type) const { return m_adUnits.contains(type); }
    const std::string& UnitFor(AdType type) const { return m_adUnits.at(type); }
    /// Runs the action after 2 to the power min(6, attempt) seconds, on the retry host.
    void Retry(int attempt, std::function<void(MaxAdsStrategy&)> action);
    void HandleError(const Mediation::ErrorInfo& error, const Mediation::AdInfo* ad);
    void TrackRevenue(AdType type, const Mediation::AdInfo& ad);
    void PlaceBanner(float x, float y, bool isAdaptive);
    /// Verbose lines for development, while m_debugLogging is on.
    void DebugLog(const std::string& message) const;
    std::vector<AdZone> m_adZones;
    std::map<AdType, std::string> m_adUnits;
    bool m_optOutOfPersonalizedAds = false;
    bool m_debugLogging = false;
    int m_rewardedVideoRetryAttempt = 0;
    int m_interstitialRetryAttempt = 0;
    bool m_isBannerShowing = false;
    bool m_isShowingAd = false;
    std::string m_countryCode;
    Ref<RetryHelper> m_retryHelper;
    std::shared_ptr<Alive> m_alive = std::make_shared<Alive>();
};

} // namespace Axle
