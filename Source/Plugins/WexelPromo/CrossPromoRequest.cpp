/*
 * Ties a promotion request to the campaign built from its answer. The constructor takes or makes a
 * request, adopts an answer it already holds and then observes it; from there OnStateChanged
 * drives the rest: an answer fills the campaign and calls the completion, while an idle or
 * invalidated request is dispatched again. The campaign shares the request and reports along two
 * paths, the promotion's own calls and the stat tracker.
 */
#include "Plugins/WexelPromo/CrossPromoRequest.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Names.h"
#include "Plugins/WexelPromo/WexelPromo.h"

namespace Axle {

namespace {

using WexelCrossPromoExtension::PromotionRequestState;
namespace Sdk = WexelCrossPromoExtension::WexelCrossPromoExtensions;

constexpr std::string_view k_requestComponent = "CrossPromoRequest";

void RequestLog(std::string_view message) {
    if (const Ref<WexelPromo> promo = WexelSingleton<WexelPromo>::Get()) {
        promo->WPLog(k_requestComponent, message);
    }
}

} // namespace

CrossPromoCampaign::CrossPromoCampaign(const GetPromotionResponse& response,
                                       std::shared_ptr<WexelCrossPromoExtension::PromotionRequest> request)
    : m_promoResponse(response),
      m_promotion(response.promotion),
      m_promoRequest(std::move(request)),
      m_statTracker(std::make_shared<CrossPromoStatTracker>(response)) {}

void CrossPromoCampaign::Impression(Completion completion) {
    // Captured weakly, so a report in flight does not keep the request alive. If the request has
    // gone by then, the marking is skipped but the completion still runs.
    std::weak_ptr<WexelCrossPromoExtension::PromotionRequest> weak = m_promoRequest;
    m_promotion.Viewed([weak, completion = std::move(completion)](bool success) {
        const auto request = weak.lock();
        const Ref<WexelPromo> promo = WexelSingleton<WexelPromo>::Get();
        if (request && promo) {
            Sdk::MarkPromotionRequestConsumed(*promo, *request);
        }
        if (completion) {
            completion(success);
        }
    });
    m_statTracker->TrackImpression();
}

void CrossPromoCampaign::Clicked(Completion completion) {
    m_promotion.Clicked(std::move(completion));
    m_statTracker->TrackClick();
}

void CrossPromoCampaign::ImpressionAndClick(Completion completion) {
    m_promotion.ViewedAndClicked(std::move(completion));
    m_statTracker->TrackClick();
}

void CrossPromoCampaign::OpenTargetUrl() const {
    // The device's URL opener: here the page is named in the log, as nothing can be opened.
    Console::Log("CrossPromoCampaign: opening " + TargetUrl());
}

CrossPromoRequest::CrossPromoRequest(WexelCrossPromoExtension::PromotionContext context, const std::string& tag,
                                     Completion completion)
    : m_promotionRequestComplete(std::move(completion)) {
    if (const Ref<WexelPromo> promo = WexelSingleton<WexelPromo>::Get()) {
        m_promoRequest = Sdk::GetOrCreatePromotionRequest(*promo, context, tag);
    } else {
        // Without the plugin singleton a request of its own is made, since the lines below
        // dereference it unconditionally.
        m_promoRequest = std::make_shared<WexelCrossPromoExtension::PromotionRequest>(context, tag);
    }
    if (m_promoRequest->RequestComplete() && m_promoRequest->ResponseObject()) {
        m_campaign.emplace(*m_promoRequest->ResponseObject(), m_promoRequest);
    }
    // Observed last, when the campaign and completion are in place. The callback holds this
    // object's address, so the object must not move while the observation lasts.
    m_observer = m_promoRequest->ObserveState([this](PromotionRequestState state) { OnStateChanged(state); });
}

Routine CrossPromoRequest::IsRequestComplete() {
    // Polls once a frame; a request already complete ends the routine without a wait.
    while (!m_promoRequest->RequestComplete()) {
        RequestLog("Waiting for response...");
        co_await NextFrame();
    }
    RequestLog("Recieved response!");
}

void CrossPromoRequest::OnStateChanged(PromotionRequestState state) {
    RequestLog("State changed to " + std::string(EnumName(state)));
    switch (state) {
    case PromotionRequestState::ReturnedSuccess:
    case PromotionRequestState::HasConsumableResponse:
    case PromotionRequestState::ReturnedFailure: {
        // The response decides, not the state: ReturnedFailure with a response still yields a
        // campaign and true, while ReturnedSuccess without one yields false and leaves an earlier
        // campaign standing.
        const bool valid = m_promoRequest->ResponseObject().has_value();
        RequestLog(std::string("Has valid campaign: ") + (valid ? "True" : "False"));
        if (valid) {
            m_campaign.emplace(*m_promoRequest->ResponseObject(), m_promoRequest);
        }
        // Runs after the campaign is stored, so the callback can read it, and runs again on each
        // later answer.
        if (m_promotionRequestComplete) {
            m_promotionRequestComplete(valid);
        }
        return;
    }
    case PromotionRequestState::Idle:
    case PromotionRequestState::Invalidated:
        RequestLog("New request or expired cache request. Refreshing!");
        if (const Ref<WexelPromo> promo = WexelSingleton<WexelPromo>::Get()) {
            Sdk::DispatchPromotionRequest(*promo, m_promoRequest, std::chrono::hours(1));
        }
        return;
    case PromotionRequestState::Consumed:
        RequestLog((m_campaign ? m_campaign->Name() : std::string()) + " has been consumed.");
        return;
    case PromotionRequestState::Dispatched: RequestLog("Doing nothing."); return;
    }
}

} // namespace Axle
