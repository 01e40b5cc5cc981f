#pragma once

#include "Plugins/WexelPromo/Promotion.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Axle {

class WexelMediaPlayer;

/// What the game's displays work out from a promotion.
namespace WexelPromoExtensions {

/// Whether a click would install the promoted app or open one the player has.
enum class PromotionIntent { Unknown = 0, Install = 1, Open = 2 };

namespace PromotionExtensions {
/// A game is never installed beside this one on this platform, so a click installs it; other kinds are unknown.
PromotionIntent ComputeIntent(const Promotion& promotion);
/// The asset's kind: the declared one, and for "either" the address's ending decides.
WexelPromoTypes::PromotionAsset ComputeAssetType(const Promotion& promotion);
} // namespace PromotionExtensions

namespace WexelMediaPlayerExtensions {
/// Shows a picture from its bytes when there are some, else from its address; false for a video or an unknown
/// kind, which the player cannot show by itself.
bool Play(WexelMediaPlayer& player, const Promotion& promotion, const Bytes& cachedBytes = {});
} // namespace WexelMediaPlayerExtensions

std::string_view IntentName(PromotionIntent intent);
std::string_view AssetName(WexelPromoTypes::PromotionAsset asset);

} // namespace WexelPromoExtensions

/// Counts what one shown promotion did, for the promotion's own statistics.
class CrossPromoStatTracker {
public:
    explicit CrossPromoStatTracker(std::string promotionId) : m_promotionId(std::move(promotionId)) {}
    void TrackImpression();
    void TrackClick();
    int Impressions() const { return m_impressions; }
    int Clicks() const { return m_clicks; }

private:
    std::string m_promotionId;
    int m_impressions = 0;
    int m_clicks = 0;
};

} // namespace Axle
