#pragma once

#include "Plugins/WexelPromo/Promotion.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Axle {

class WexelMediaPlayer;

/// What the game's displays work out from a promotion.
namespace WexelPromoExtensions {

/// What a click on a promotion leads to.
enum class PromotionIntent {
    Unknown = 0,
    ImmediateStoreRedirect = 1,
    InterstitialStoreRedirect = 2,
    InterstitialCurrencyReward = 3
};
/// What a promotion's asset is to be shown as.
enum class AssetType { Unknown = 0, Image = 1, Video = 2 };

namespace PromotionExtensions {
/// Every promotion here is shown in the cross-promotion popup before the store opens.
PromotionIntent ComputeIntent(const Promotion& promotion);
/// The declared kind; for any other the address decides: none is unknown, a picture file an image, else a video.
AssetType ComputeAssetType(const Promotion& promotion);
} // namespace PromotionExtensions

namespace WexelMediaPlayerExtensions {
/// Shows a picture from its bytes when there are some, else from its address; false for a video or an unknown
/// kind, which the player cannot show by itself.
bool Play(WexelMediaPlayer& player, const Promotion& promotion, const Bytes& cachedBytes = {});
} // namespace WexelMediaPlayerExtensions

std::string_view IntentName(PromotionIntent intent);
std::string_view AssetName(WexelPromoTypes::PromotionAsset asset);
std::string_view AssetTypeName(AssetType type);

} // namespace WexelPromoExtensions

/// Counts what one shown promotion did. Impressions are kept for attribution only when the server's answer asks
/// for it and the promotion names its app.
class CrossPromoStatTracker {
public:
    explicit CrossPromoStatTracker(const GetPromotionResponse& response)
        : m_promotionId(response.promotion.id),
          m_appId(response.promotion.appId),
          m_attribution(response.useAppsFlyerAttributionTracking) {}
    void TrackImpression();
    void TrackClick();
    int Impressions() const { return m_impressions; }
    int Clicks() const { return m_clicks; }

private:
    std::string m_promotionId;
    std::string m_appId;
    bool m_attribution = false;
    int m_impressions = 0;
    int m_clicks = 0;
};

} // namespace Axle
