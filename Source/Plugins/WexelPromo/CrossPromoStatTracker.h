#pragma once

#include "Engine/Base/Value.h"
#include "Plugins/WexelPromo/Promotion.h"

#include <string>

namespace Axle {

/// Reports one shown promotion to the attribution service, so that installs of the promoted app can be credited to
/// this one: impressions when the server's answer asks for it, clicks whenever the promotion names its app. Main
/// thread only.
class CrossPromoStatTracker {
public:
    explicit CrossPromoStatTracker(const GetPromotionResponse& response);
    CrossPromoStatTracker(const CrossPromoStatTracker&) = delete;
    CrossPromoStatTracker& operator=(const CrossPromoStatTracker&) = delete;
    ~CrossPromoStatTracker();

    /// The promoted app's id for the service: the iPhone id without leading "i" and "d" on an iPhone, else the
    /// app id; empty when the promotion names none.
    std::string GetAppIDForAttribution() const;
    void TrackImpression();
    /// Attributes the click and has the service open the store; the next app-open attribution ends the wait.
    void TrackClick();
    /// Stops listening for app-open attribution; the data are the service's own.
    void OnAppsFlyerAttributionReady(bool success, const ValueMap& data);
    /// Fetches the attribution link; a transport error is logged.
    static void SendAppFlyerAttribution(const std::string& link);

private:
    GetPromotionResponse m_promoResponse;
    Promotion m_promotion;
};

} // namespace Axle
