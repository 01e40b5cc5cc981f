/*
 * Forwards one promotion's impressions and clicks to the attribution service under the id that
 * GetAppIDForAttribution picks for the device; an empty id sends nothing. A click also registers
 * this object on the shared OnAppOpenAttribution event, and the next event raised, or the
 * destructor, takes it off again.
 */
#include "Plugins/WexelPromo/CrossPromoStatTracker.h"

#include "Engine/Base/Console.h"
#include "Engine/Net/Http.h"
#include "Platform/Attribution/Attribution.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelPromo/WexelPromo.h"

namespace Axle {

namespace {

constexpr std::string_view k_component = "CrossPromoStatTracker";

void TrackerLog(std::string_view message) {
    if (const Ref<WexelPromo> promo = WexelSingleton<WexelPromo>::Get()) {
        promo->WPLog(k_component, message);
    }
}

} // namespace

CrossPromoStatTracker::CrossPromoStatTracker(const GetPromotionResponse& response)
    : m_promoResponse(response), m_promotion(response.promotion) {
    if (m_promoResponse.useAppsFlyerAttributionTracking) {
        TrackerLog("Attribution tracking is enabled.");
    }
}

CrossPromoStatTracker::~CrossPromoStatTracker() {
    // The event was given this object's address, so the entry must go before the memory does.
    WexelAnalytics::OnAppOpenAttribution->RemoveAll(this);
}

std::string CrossPromoStatTracker::GetAppIDForAttribution() const {
    const bool iPhone = DeviceProfile::IsIPhone();
    std::string id = iPhone ? m_promotion.appsFlyerIosAppId : m_promotion.appId;
    if (iPhone) {
        // Strips the leading run of the letters i and d: "id284" becomes "284". A text of those
        // letters alone gives npos, which erases it all and leaves an empty id.
        id.erase(0, id.find_first_not_of("id"));
    }
    TrackerLog("Using App id " + id);
    return id;
}

void CrossPromoStatTracker::TrackImpression() {
    if (!m_promoResponse.useAppsFlyerAttributionTracking) {
        return;
    }
    const std::string appId = GetAppIDForAttribution();
    if (appId.empty()) {
        return;
    }
    Attribution::RecordCrossPromoteImpression(appId, m_promotion.name, {});
    TrackerLog("Impression sent.");
}

void CrossPromoStatTracker::TrackClick() {
    const std::string appId = GetAppIDForAttribution();
    if (appId.empty()) {
        return;
    }
    // Removing first keeps a single registration however many clicks come before an attribution.
    // Adding precedes the store call, so an event raised during that call is heard.
    WexelAnalytics::OnAppOpenAttribution->RemoveAll(this);
    WexelAnalytics::OnAppOpenAttribution->Add(this, &CrossPromoStatTracker::OnAppsFlyerAttributionReady);
    Attribution::AttributeAndOpenStore(appId, m_promotion.name, {});
    TrackerLog("Click sent.");
}

void CrossPromoStatTracker::OnAppsFlyerAttributionReady(bool /*success*/, const ValueMap& /*data*/) {
    WexelAnalytics::OnAppOpenAttribution->RemoveAll(this);
}

void CrossPromoStatTracker::SendAppFlyerAttribution(const std::string& link) {
    Net::Request request;
    request.url = link;
    // The callback captures nothing, so the reply does not depend on a tracker still being alive.
    Net::Send(std::move(request), [](const Net::Reply& reply) {
        if (!reply.error.empty()) {
            Console::Error("AppsFlyer attribution failed with the following error: " + reply.error);
        }
    });
}

} // namespace Axle
