#pragma once

#include "Plugins/WexelAds/IAdProviderStrategy.h"

namespace Axle {

/// The provider that shows nothing and has nothing available: for players whom adverts must not reach.
class NoAdProviderStrategy final : public IAdProviderStrategy {
public:
    bool IsShowingAd() const override { return false; }
    /// A programming error: nothing shows here.
    void SetShowingAd(bool showing) override;
    void Initialize(const WexelAds::Configuration& /*configuration*/) override {}
    void Shutdown() override {}
    ShowAdResult ShowAd(const std::string& /*placement*/, AdType /*type*/) override { return ShowAdResult::NoCachedAd; }
    ShowAdResult ShowAd(AdType /*type*/) override { return ShowAdResult::NoCachedAd; }
    bool IsAdTypeAvailable(AdType /*type*/) const override { return false; }
    bool IsAdZoneAvailable(const std::string& /*placement*/) const override { return false; }
    void CacheAd(AdType /*type*/) override {}
    void SetGDPRConsent(WexelAds::GDPRConsent /*consent*/) override {}
    WexelAds::GDPRConsent GetGDPRConsent() const override { return WexelAds::GDPRConsent::Unknown; }
    void SetDoNotSellData(bool /*doNotSell*/) override {}
    void SetAgeRestricted(bool /*ageRestricted*/) override {}
    void OptOutOfPersonalizedAds(bool /*optOut*/) override {}
    void SetUserId(const std::string& /*userId*/) override {}
    bool HideAd(AdType /*type*/) override { return false; }
    void CreateBannerAd(const AdZone& /*zone*/, bool /*isAdaptive*/) override {}
    void CreateCustomBannerAd(const AdZone& /*zone*/, bool /*isAdaptive*/, float /*x*/, float /*y*/) override {}
    void DestroyBannerAd() override {}
    void OnApplicationPause(bool /*paused*/) override {}
};

} // namespace Axle
