/*
 * Carries out show, cache, availability and banner requests against the current provider. Requests
 * by index or placement are first resolved against the authored zones, while requests by type go
 * straight through. The indexed and timed shows both end in the ShowAd overload taking a type and
 * placement, which raises the error event on failure. The timed show runs as a routine that polls
 * the provider once per frame.
 */
#include "Engine/Base/Names.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelAds/IAdProviderStrategy.h"
#include "Plugins/WexelAds/WexelAds.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/format.h>

#include <algorithm>

// The facade's requests: each is forwarded to the provider that Initialize chose.

namespace Axle {

namespace {

// Invoking an empty std::function throws, so callbacks the caller left out are skipped here.
void Call(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}

} // namespace

const WexelAds::AdZone* WexelAds::ZoneAt(int adZoneIndex) const {
    if (adZoneIndex == k_nDefaultAdZone || adZoneIndex == k_nCurrentAdZone) {
        adZoneIndex = 0;
    }
    if (adZoneIndex < 0 || static_cast<std::size_t>(adZoneIndex) >= m_adZones.size()) {
        return nullptr;
    }
    return &m_adZones[static_cast<std::size_t>(adZoneIndex)];
}

bool WexelAds::ShowAd(AdType type, const std::optional<std::string>& placement) {
    // This result stands when the placement is unknown, its zone is invalid or its type differs,
    // and the provider is then not asked. Only the first zone with the placement name is
    // considered: if "A" is listed as an interstitial and again as a rewarded video, a rewarded
    // request for "A" fails.
    ShowAdResult result = ShowAdResult::ZoneNotCorrect;
    if (!placement) {
        result = m_adProvider->ShowAd(type);
    } else {
        const auto zone = std::ranges::find(m_adZones, *placement, &AdZone::m_placementName);
        if (zone != m_adZones.end() && zone->IsValid() && zone->Type() == type) {
            result = m_adProvider->ShowAd(zone->PlacementName(), type);
        }
    }
    if (result == ShowAdResult::Success) {
        return true;
    }
    // The code repeats the enum's number, so an unknown placement reports 10003, ZoneNotCorrect.
    RaiseErrorOccured(result, {.ErrorCode = static_cast<int>(result),
                               .ErrorName = EnumName(result),
                               .Description = "WexelAds encountered an error while attempting to show an ad. Check the "
                                              "placement (" +
                                              placement.value_or("") + ") and type (" + EnumName(type) +
                                              ") are configured correctly."});
    return false;
}

bool WexelAds::ShowAd(int adZoneIndex) {
    const AdZone* zone = ZoneAt(adZoneIndex);
    // A bad index or invalid zone returns false without raising the error event, unlike a failure
    // in the overload called below.
    if (!zone || !zone->IsValid()) {
        return false;
    }
    // The zone is copied: a listener of a failed show may change the list.
    const AdZone shown = *zone;
    return ShowAd(shown.Type(), shown.PlacementName());
}

void WexelAds::ShowAd(const std::string& placement, float timeoutSeconds, std::function<void()> adDisplayed,
                      std::function<void()> complete, std::function<void()> error) {
    StartRoutine(WaitAndShow(placement, timeoutSeconds, std::move(adDisplayed), std::move(complete), std::move(error)));
}

// Parameters are taken by value so that the coroutine owns them; a reference could dangle once the
// caller has returned. A run that finishes calls either error or complete, never both.
Routine WexelAds::WaitAndShow(std::string placement, float timeoutSeconds, std::function<void()> adDisplayed,
                              std::function<void()> complete, std::function<void()> error) {
    double waited = 0.0;
    double last = Time::RealNow();
    while (!m_adProvider->IsAdZoneAvailable(placement)) {
        // Availability is tested before the time, so a ready zone is shown even with a timeout of
        // 0. With a timeout of 3 and frames 2 seconds apart, the checks see 0, 2 and 4 seconds
        // waited, and the third one fails.
        if (waited >= timeoutSeconds) {
            Call(error);
            co_return;
        }
        WexelCore::Log(fmt::format("Waiting for Ad to load. Time remaining: {}", timeoutSeconds - waited));
        co_await NextFrame();
        const double now = Time::RealNow();
        waited += now - last;
        last = now;
    }
    // A refused show reports twice, through the error event raised inside ShowAd and through this
    // callback; a timeout uses only the callback.
    if (!ShowAd(AdType::k_rewardedVideo, placement)) {
        Call(error);
        co_return;
    }
    Call(adDisplayed);
    // If the provider already reports no advert showing, complete follows adDisplayed in the same
    // frame.
    while (m_adProvider->IsShowingAd()) {
        co_await NextFrame();
    }
    Call(complete);
}

void WexelAds::TryCacheAd(AdType type) {
    m_adProvider->CacheAd(type);
}

void WexelAds::CacheAd(int adZoneIndex) {
    if (const AdZone* zone = ZoneAt(adZoneIndex); zone && zone->IsValid()) {
        // The zone only supplies the type, so two interstitial zones lead to the same cache
        // request.
        m_adProvider->CacheAd(zone->Type());
    }
}

void WexelAds::CachePlacement(const std::string& placement) {
    // GetAdInfo can return an invalid zone, so a non-null result still needs the IsValid test.
    if (const AdZone* zone = GetAdInfo(placement); zone && zone->IsValid()) {
        TryCacheAd(zone->Type());
    }
}

const WexelAds::AdZone* WexelAds::GetAdInfo(const std::string& placementName) const {
    const auto zone = std::ranges::find(m_adZones, placementName, &AdZone::m_placementName);
    if (zone == m_adZones.end() || !zone->IsValid()) {
        WexelCore::LogWarning("Unable to get info for adzone " + placementName + ". Ensure that the adzone exists.");
    }
    // An invalid zone is returned despite the warning; null means only that no zone has the name.
    return zone == m_adZones.end() ? nullptr : &*zone;
}

bool WexelAds::IsAdTypeAvailable(AdType type) const {
    return m_adProvider->IsAdTypeAvailable(type);
}

bool WexelAds::IsAdZoneAvailable(const std::string& placementName) const {
    return m_adProvider->IsAdZoneAvailable(placementName);
}

bool WexelAds::IsAdCached(int adZoneIndex) const {
    const AdZone* zone = ZoneAt(adZoneIndex);
    // The answer is per type, so valid zones of one type all give the same result.
    return zone && zone->IsValid() && IsAdTypeAvailable(zone->Type());
}

void WexelAds::CreateBanner(const AdZone& zone, bool isAdaptive) {
    // The zone is passed on as given, without a validity check or a lookup in m_adZones.
    m_adProvider->CreateBannerAd(zone, isAdaptive);
}

void WexelAds::CreateCustomBannerAd(const AdZone& zone, bool isAdaptive, float x, float y) {
    m_adProvider->CreateCustomBannerAd(zone, isAdaptive, x, y);
}

void WexelAds::DestroyBanner() {
    m_adProvider->DestroyBannerAd();
}

void WexelAds::HideBanner() {
    m_adProvider->HideAd(AdType::k_banner);
}

void WexelAds::SetGDPRConsent(GDPRConsent consent) {
    m_adProvider->SetGDPRConsent(consent);
}

WexelAds::GDPRConsent WexelAds::GetGDPRConsent() const {
    return m_adProvider->GetGDPRConsent();
}

void WexelAds::OptOutOfPersonalizedAds(bool optOut) {
    m_adProvider->OptOutOfPersonalizedAds(optOut);
}

void WexelAds::SetUserId(const std::string& userId) {
    m_adProvider->SetUserId(userId);
}

} // namespace Axle
