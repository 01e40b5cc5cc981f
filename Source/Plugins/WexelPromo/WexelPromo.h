#pragma once

#include "Engine/Net/Http.h"
#include "Plugins/WexelCore/WexelSingleton.h"
#include "Plugins/WexelPromo/Promotion.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Axle {

/// The SDK's client of the promotion server: asks for one promotion of a wanted kind, reports impressions and
/// clicks, and lists the maker's apps. Every request carries HTTP Basic authorisation from the settings; several
/// exchanges may run at once, and each completion runs once, on the main thread, in a later frame.
class WexelPromo : public WexelSingleton<WexelPromo> {
public:
    using PromotionAsset = WexelPromoTypes::PromotionAsset;
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    using PromotionCompletion = std::function<void(bool, std::optional<GetPromotionResponse>)>;

    enum class PromoServers { Local = 0, Dev = 1, Production = 2 };

    struct AppDescription {
        std::string name;
        std::string androidBundleId;
        std::string iosUrlScheme;
    };

    AXLE_FIELDS(m_enableDebugPrints, m_disableCache)

    /// The player id sent with every request; the advertising id with fallback until someone sets it.
    static const std::string& UserId();
    static void SetUserId(std::string userId);
    bool EnableDebugPrints() const { return m_enableDebugPrints; }
    bool CanUseCache() const { return !m_disableCache; }

    void GetPromotion(PromotionAsset kind, bool viewedAtOnce, PromotionCompletion completion);
    void GetStaticImagePromotion(bool viewedAtOnce, PromotionCompletion completion);
    void GetVideoPromotion(bool viewedAtOnce, PromotionCompletion completion);
    void GetVideoOrImagePromotion(bool viewedAtOnce, PromotionCompletion completion);
    void PromotionViewed(const std::string& promotionId, std::function<void(bool)> completion);
    void PromotionClicked(const std::string& promotionId, std::function<void(bool)> completion);
    void PromotionViewedAndClicked(const std::string& promotionId, std::function<void(bool)> completion);
    /// One id an app: its Android identifier here.
    void GetAppIds(std::function<void(std::vector<std::string>)> completion);
    /// Fetches a promotion's picture or video; the completion hears the reply. The server's credentials go only to
    /// the server's own address, never to another host that a promotion names.
    static Net::Transfer DownloadAsset(const std::string& url, std::function<void(const Net::Reply&)> completion);

    static std::string FormatEndpointUrl(const std::string& endpoint);
    /// "?" and the pairs joined with "&", as they stand; empty for no pairs.
    static std::string FormatQueryParametersString(const Parameters& parameters);
    /// The header with " Basic " and the Base64 of the user and password.
    static std::pair<std::string, std::string> BasicAuthHeader();
    /// Percent-encodes everything but unreserved characters, for a value that comes from the server.
    static std::string PercentEncode(std::string_view text);
    /// The address with every byte that may not stand in a URI percent-encoded (a blank, a letter beyond ASCII);
    /// what the address already escaped and its delimiters stay as they are.
    static std::string EscapeUri(std::string_view address);

    /// "<color=cyan>[WexelPromo | component]</color> message" while debug prints are on.
    void WPLog(std::string_view component, std::string_view message) const;

private:
    void PromotionInteraction(const std::string& endpoint, const std::string& promotionId,
                              std::function<void(bool)> completion);

    bool m_enableDebugPrints = true;
    bool m_disableCache = false;
};

} // namespace Axle
