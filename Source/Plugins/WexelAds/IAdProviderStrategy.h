/*
 * Sets the contract through which one advert service is driven without its caller knowing which it
 * is. Requests go in through these calls, and what happens to an advert comes back through the
 * facade. All operations are pure virtual, so a provider must define each one before it can be
 * created.
 */
#pragma once

#include "Plugins/WexelAds/WexelAds.h"

#include <string>

namespace Axle {

/// One advert service behind the facade. A provider reports through the facade's Raise functions.
class IAdProviderStrategy {
public:
    using AdType = WexelAds::AdType;
    using AdZone = WexelAds::AdZone;
    using ShowAdResult = WexelAds::ShowAdResult;

    // Virtual so that deleting a provider through this interface runs its own destructor.
    virtual ~IAdProviderStrategy() = default;

    virtual bool IsShowingAd() const = 0;
    virtual void SetShowingAd(bool showing) = 0;
    virtual void Initialize(const WexelAds::Configuration& configuration) = 0;
    virtual void Shutdown() = 0;
    virtual ShowAdResult ShowAd(const std::string& placement, AdType type) = 0;
    // A provider that declares only one ShowAd overload hides the other from calls made through
    // its own type.
    virtual ShowAdResult ShowAd(AdType type) = 0;
    virtual bool IsAdTypeAvailable(AdType type) const = 0;
    virtual bool IsAdZoneAvailable(const std::string& placement) const = 0;
    virtual void CacheAd(AdType type) = 0;
    virtual void SetGDPRConsent(WexelAds::GDPRConsent consent) = 0;
    virtual WexelAds::GDPRConsent GetGDPRConsent() const = 0;
    virtual void SetDoNotSellData(bool doNotSell) = 0;
    virtual void SetAgeRestricted(bool ageRestricted) = 0;
    virtual void OptOutOfPersonalizedAds(bool optOut) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual bool HideAd(AdType type) = 0;
    virtual void CreateBannerAd(const AdZone& zone, bool isAdaptive) = 0;
    /// x and y in the screen's pixels from its top left.
    virtual void CreateCustomBannerAd(const AdZone& zone, bool isAdaptive, float x, float y) = 0;
    virtual void DestroyBannerAd() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
};

} // namespace Axle
