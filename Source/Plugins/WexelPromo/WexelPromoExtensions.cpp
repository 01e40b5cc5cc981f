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

PromotionIntent PromotionExtensions::ComputeIntent(const Promotion& /*promotion*/) {
    return PromotionIntent::InterstitialStoreRedirect;
}

AssetType PromotionExtensions::ComputeAssetType(const Promotion& promotion) {
    switch (promotion.promoBehaviour()) {
    case WexelPromoTypes::PromotionAsset::StaticImage: return AssetType::Image;
    case WexelPromoTypes::PromotionAsset::Video: return AssetType::Video;
    default: break;
    }
    if (promotion.assetUrl.empty()) {
        return AssetType::Unknown;
    }
    return EndsWithPictureExtension(promotion.assetUrl) ? AssetType::Image : AssetType::Video;
}

bool WexelMediaPlayerExtensions::Play(WexelMediaPlayer& player, const Promotion& promotion, const Bytes& cachedBytes) {
    if (PromotionExtensions::ComputeAssetType(promotion) != AssetType::Image) {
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
    case PromotionIntent::ImmediateStoreRedirect: return "ImmediateStoreRedirect";
    case PromotionIntent::InterstitialStoreRedirect: return "InterstitialStoreRedirect";
    case PromotionIntent::InterstitialCurrencyReward: return "InterstitialCurrencyReward";
    case PromotionIntent::Unknown: break;
    }
    return "Unknown";
}

std::string_view AssetTypeName(AssetType type) {
    switch (type) {
    case AssetType::Image: return "Image";
    case AssetType::Video: return "Video";
    case AssetType::Unknown: break;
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
    if (m_attribution && !m_appId.empty()) {
        ++m_impressions;
        WexelCore::Log("CrossPromoStatTracker: impression of " + m_promotionId + " for " + m_appId);
    }
}

void CrossPromoStatTracker::TrackClick() {
    if (!m_appId.empty()) {
        ++m_clicks;
        WexelCore::Log("CrossPromoStatTracker: click on " + m_promotionId + " for " + m_appId);
    }
}

} // namespace Axle
