#pragma once

#include "Engine/Scene/Routine.h"
#include "Plugins/WexelPromo/CrossPromoStatTracker.h"
#include "Plugins/WexelPromo/PromotionRequestCache.h"
#include "Plugins/WexelPromo/WexelPromoExtensions.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Axle {

/// One answer of the SDK's promotion cache, with its reports: for apps that prefer one object a promotion.
class CrossPromoCampaign {
public:
    using Completion = std::function<void(bool)>;

    CrossPromoCampaign(const GetPromotionResponse& response,
                       std::shared_ptr<WexelCrossPromoExtension::PromotionRequest> request);

    const std::string& Id() const { return m_promotion.id; }
    const std::string& Name() const { return m_promotion.name; }
    const std::string& CreativeUrl() const { return m_promotion.assetUrl; }
    WexelPromoTypes::PromotionAsset CreativeType() const { return m_promotion.promoBehaviour(); }
    WexelPromoTypes::PromotionType ContentType() const { return m_promotion.promoType(); }
    std::string TargetUrl() const { return m_promotion.GetStoreUrl(); }
    bool ShouldPopupHaveButton() const { return m_promotion.displayButton; }
    const std::string& PopupButtonText() const { return m_promotion.buttonText; }
    std::int32_t VideoPlaybackTimeUntilImpression() const { return m_promotion.minimumImpressionSeconds; }
    std::int32_t ImpressionLimit() const { return m_promotion.maxImpressions; }
    bool HasUserSeenBefore() const { return m_promoResponse.hasSeenBefore; }
    std::int32_t NumberOfUserImpressions() const { return m_promoResponse.impressions; }
    const Promotion& RawPromotion() const { return m_promotion; }

    /// Reports the impression; once the report is in, the request is marked consumed and the completion hears
    /// whether it succeeded.
    void Impression(Completion completion = {});
    void Clicked(Completion completion = {});
    void ImpressionAndClick(Completion completion = {});
    void OpenTargetUrl() const;

private:
    GetPromotionResponse m_promoResponse;
    Promotion m_promotion;
    std::shared_ptr<WexelCrossPromoExtension::PromotionRequest> m_promoRequest;
    std::shared_ptr<CrossPromoStatTracker> m_statTracker;
};

/// A request of the SDK's promotion cache that keeps itself fresh: it asks again whenever its answer is new or
/// stale, and holds a campaign while it has an answer. It watches its request for the request's lifetime.
class CrossPromoRequest {
public:
    using Completion = std::function<void(bool)>;

    CrossPromoRequest(WexelCrossPromoExtension::PromotionContext context, const std::string& tag,
                      Completion completion = {});

    bool HasCampaign() const { return m_campaign.has_value(); }
    const std::optional<CrossPromoCampaign>& Campaign() const { return m_campaign; }
    /// Ends on the first frame in which an answer has arrived.
    Routine IsRequestComplete();
    void OnStateChanged(WexelCrossPromoExtension::PromotionRequestState state);

private:
    std::shared_ptr<WexelCrossPromoExtension::PromotionRequest> m_promoRequest;
    Completion m_promotionRequestComplete;
    std::optional<CrossPromoCampaign> m_campaign;
    WexelCrossPromoExtension::PromotionRequestStateObserverDisposable m_observer;
};

} // namespace Axle
