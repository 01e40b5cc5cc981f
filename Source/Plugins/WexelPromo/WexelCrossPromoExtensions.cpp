// The SDK's own copy of the promotion request cache, which the promotion wrappers use.
#include "Engine/Base/Console.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Application.h"
#include "Plugins/WexelPromo/PromotionRequestCache.h"
#include "Plugins/WexelPromo/WexelPromo.h"

namespace Axle::WexelCrossPromoExtension {

// Built on first use with Kind::Sdk, which selects the SDK's logging and the storing of an answer
// before its announcement.
RequestDispatchCache& WexelCrossPromoExtensions::Cache() {
    static WorldLocal<RequestDispatchCache> cache{RequestDispatchCache::Kind::Sdk};
    return *cache;
}

void WexelCrossPromoExtensions::InitCrossPromo(WexelPromo& /*promo*/) {
    const std::filesystem::path path = Application::DataFolder() / std::string(k_dispatchCacheFilename);
    if (!Cache().HasRequestDispatchCacheOnDisk(path)) {
        return;
    }
    try {
        Cache().ReplaceRequestDispatchCacheWithThatFromDisk(path);
    } catch (const std::exception& error) {
        // Only a lost optimisation: the requests are made afresh.
        Console::Log(std::string("Promotion request cache not restored: ") + error.what());
        // Ensures nothing from before or from a partial read remains, so the invalidation below
        // finds no entries.
        Cache().Entries().clear();
    }
    // A Dispatched request read from the file has no callback waiting in this process, and
    // ReturnedSuccess was saved before its picture was in. HasConsumableResponse is left as it is,
    // so such a request can be used without asking again.
    Cache().InvalidatePromotionRequests({PromotionRequestState::Dispatched, PromotionRequestState::ReturnedFailure,
                                         PromotionRequestState::ReturnedSuccess, PromotionRequestState::Consumed});
}

// The cached request may be Invalidated, so the caller checks its state and dispatches again if
// needed. A new request enters the cache only when dispatched; two calls before that give two
// separate objects.
std::shared_ptr<PromotionRequest> WexelCrossPromoExtensions::GetOrCreatePromotionRequest(WexelPromo& promo,
                                                                                         PromotionContext context,
                                                                                         const std::string& tag) {
    if (promo.CanUseCache() && Cache().HasDispatchedPromotionRequest(context, tag)) {
        return Cache().GetDispatchedPromotionRequest(context, tag);
    }
    return std::make_shared<PromotionRequest>(context, tag);
}

void WexelCrossPromoExtensions::DispatchPromotionRequest(WexelPromo& promo,
                                                         const std::shared_ptr<PromotionRequest>& request,
                                                         std::chrono::seconds validity) {
    Cache().DispatchPromotionRequest(promo, request, validity);
}

// The request stays cached as Consumed, and its observers are told only if it was not Consumed
// already.
void WexelCrossPromoExtensions::MarkPromotionRequestConsumed(WexelPromo& /*promo*/, PromotionRequest& request) {
    request.SetState(PromotionRequestState::Consumed);
}

void WexelCrossPromoExtensions::WriteRequestDispatchCacheToDisk(WexelPromo& /*promo*/) {
    // The path must stay the same as the one InitCrossPromo reads.
    Cache().WriteRequestDispatchCacheToDisk(Application::DataFolder() / std::string(k_dispatchCacheFilename));
}

} // namespace Axle::WexelCrossPromoExtension
