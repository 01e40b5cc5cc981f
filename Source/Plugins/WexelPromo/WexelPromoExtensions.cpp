#include "Plugins/WexelPromo/WexelPromoExtensions.h"

#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelPromo/WexelMediaPlayer.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Axle::WexelPromoExtensions {

namespace {

bool EndsWithPictureExtension(std::string address) {
    address = address.substr(0, address.find('?'));
    std::transform(address.begin(), address.end(), address.begin(), [](unsigned char c) { return std::tolower(c); });
    constexpr std::array<std::string_view, 3> k_pictures{".png", ".jpg", ".jpeg"};
    return std::any_of(k_pictures.begin(), k_pictures.end(),
                       [&](std::string_view extension) { return address.ends_with(extension); });
}

} // namespace

PromotionIntent PromotionExtensions::ComputeIntent(const Promotion& promotion) {
    return promotion.promoType() == WexelPromoTypes::PromotionType::Game ? PromotionIntent::Install
                                                                         : PromotionIntent::Unknown;
}

WexelPromoTypes::PromotionAsset PromotionExtensions::ComputeAssetType(const Promotion& promotion) {
    using WexelPromoTypes::PromotionAsset;
    const PromotionAsset declared = promotion.promoBehaviour();
    if (declared != PromotionAsset::VideoOrImage) {
        return declared;
    }
    return EndsWithPictureExtension(promotion.assetUrl) ? PromotionAsset::StaticImage : PromotionAsset::Video;
}

bool WexelMediaPlayerExtensions::Play(WexelMediaPlayer& player, const Promotion& promotion, const Bytes& cachedBytes) {
    if (PromotionExtensions::ComputeAssetType(promotion) != WexelPromoTypes::PromotionAsset::StaticImage) {
        return false;
    }
    if (!cachedBytes.empty()) {
        return player.PlayImage(cachedBytes);
    }
    player.PlayImageFromAddress(promotion.assetUrl);
    return true;
}

std::string_view IntentName(PromotionIntent intent) {
    switch (intent) {
    case PromotionIntent::Install: return "Install";
    case PromotionIntent::Open: return "Open";
    case PromotionIntent::Unknown: break;
    }
    return "Unknown";
}

std::string_view AssetName(WexelPromoTypes::PromotionAsset asset) {
    switch (asset) {
    case WexelPromoTypes::PromotionAsset::StaticImage: return "StaticImage";
    case WexelPromoTypes::PromotionAsset::Video: return "Video";
    case WexelPromoTypes::PromotionAsset::VideoOrImage: return "VideoOrImage";
    case WexelPromoTypes::PromotionAsset::Unknown: break;
    }
    return "Unknown";
}

} // namespace Axle::WexelPromoExtensions

namespace Axle {

void CrossPromoStatTracker::TrackImpression() {
    ++m_impressions;
    WexelCore::Log("CrossPromoStatTracker: impression of " + m_promotionId);
}

void CrossPromoStatTracker::TrackClick() {
    ++m_clicks;
    WexelCore::Log("CrossPromoStatTracker: click on " + m_promotionId);
}

} // namespace Axle
