#pragma once

#include "Engine/Base/Value.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Axle {

/// What the promotion server sends and the kinds it speaks of.
namespace WexelPromoTypes {

/// The kind of promotion asked for, and the kind a promotion declares.
enum class PromotionAsset { Unknown = 0, StaticImage = 1, Video = 2, VideoOrImage = 3 };
/// What a promotion advertises.
enum class PromotionType { Unknown = 0, Game = 1, IAP = 2, UnrestrictedContent = 3 };

} // namespace WexelPromoTypes

/// One promotion as the server chose it for the player.
struct Promotion {
    std::string id;
    std::string name;
    std::string description;
    std::int64_t timeCreated = 0;
    std::string assetUrl;
    std::string appId;
    std::string appsFlyerIosAppId;
    std::string appleStoreUrl;
    std::string androidStoreUrl;
    std::string amazonStoreUrl;
    bool displayButton = false;
    std::string buttonText;
    std::int32_t maxImpressions = 0;
    /// Seconds on screen before an impression counts; 0 or less takes the display's default.
    std::int32_t minimumImpressionSeconds = 0;
    /// The name of a PromotionAsset member.
    std::string promotionBehaviour;
    /// The name of a PromotionType member.
    std::string promotionType;

    /// Unknown, with a log line, for a text that names no member (case matters).
    WexelPromoTypes::PromotionAsset promoBehaviour() const;
    WexelPromoTypes::PromotionType promoType() const;
    /// The promoted app's store page for this device.
    std::string GetStoreUrl() const;
    void Viewed(std::function<void(bool)> completion = {}) const;
    void Clicked(std::function<void(bool)> completion = {}) const;
    void ViewedAndClicked(std::function<void(bool)> completion = {}) const;

    /// Members the reply lacks, or holds with another type, keep their defaults.
    static Promotion FromValue(const Value& value);
    Value ToValue() const;
};

/// The server's answer to a promotion query.
struct GetPromotionResponse {
    Promotion promotion;
    bool hasSeenBefore = false;
    std::int32_t impressions = 0;
    std::int64_t lastSeen = 0;
    bool useAppsFlyerAttributionTracking = false;

    static GetPromotionResponse FromValue(const Value& value);
    Value ToValue() const;
};

} // namespace Axle
