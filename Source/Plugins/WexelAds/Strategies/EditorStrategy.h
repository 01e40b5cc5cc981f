#pragma once

#include "Engine/Base/Ref.h"
#include "Plugins/WexelAds/IAdProviderStrategy.h"

#include <vector>

namespace Axle {

class MockAd;

/// The provider of the development editor: every advert is available, the mock dialog stands in for it, and its
/// reward (the zone's reward currency text with 100) and close are reported at once.
class EditorStrategy final : public IAdProviderStrategy {
public:
    bool IsShowingAd() const override { return m_isShowingAd; }
    void SetShowingAd(bool showing) override { m_isShowingAd = showing; }
    void Initialize(const WexelAds::Configuration& configuration) override;
    void Shutdown() override;
    ShowAdResult ShowAd(const std::string& placement, AdType type) override;
    ShowAdResult ShowAd(AdType type) override { return ShowAd(std::string(), type); }
    bool IsAdTypeAvailable(AdType /*type*/) const override { return true; }
    bool IsAdZoneAvailable(const std::string& /*placement*/) const override { return true; }
    void CacheAd(AdType /*type*/) override {}
    void SetGDPRConsent(WexelAds::GDPRConsent consent) override { m_gdrpDecision = consent; }
    WexelAds::GDPRConsent GetGDPRConsent() const override { return m_gdrpDecision; }
    void SetDoNotSellData(bool doNotSell) override;
    void SetAgeRestricted(bool ageRestricted) override;
    void OptOutOfPersonalizedAds(bool optOut) override;
    void SetUserId(const std::string& /*userId*/) override {}
    bool HideAd(AdType type) override;
    void CreateBannerAd(const AdZone& /*zone*/, bool /*isAdaptive*/) override {}
    void CreateCustomBannerAd(const AdZone& /*zone*/, bool /*isAdaptive*/, float /*x*/, float /*y*/) override {}
    void DestroyBannerAd() override {}
    void OnApplicationPause(bool /*paused*/) override {}

    void OnAdClosed();

private:
    void DisplayAd(AdType type, const std::string& placement);

    std::vector<AdZone> m_adZones;
    Ref<MockAd> m_adDialog;
    WexelAds::GDPRConsent m_gdrpDecision = WexelAds::GDPRConsent::Unknown;
    bool m_isShowingAd = false;
};

} // namespace Axle
