/*
 * Offers the promotion request cache as free functions that take a WexelPromo. All of them that
 * need the cache reach the same one through Cache(), so two WexelPromo objects share their
 * entries. Only dispatching uses the promo argument; elsewhere it is unnamed and has no effect.
 */
#include "Code/Game/PromotionRequests.h"

#include "Engine/Base/WorldLocal.h"

namespace Axle::WexelPromoExtensions {

namespace {

// Built on the first call, so it does not depend on the order in which static objects are
// initialised. Callers go through this function each time and do not keep the reference, because
// the cache belongs to the current World.
WexelCrossPromoExtension::RequestDispatchCache& Cache() {
    // The World is the process: a new one starts with an empty cache.
    static WorldLocal<WexelCrossPromoExtension::RequestDispatchCache> cache{
        WexelCrossPromoExtension::RequestDispatchCache::Kind::App};
    return *cache;
}

} // namespace

// Hands out the live entries and not a copy, so a change made through the reference changes the
// cache itself.
DispatchCache& RequestDispatchCache() {
    return Cache().Entries();
}

// Makes a new request on each call, even for a context and tag already in use, and does not enter
// it in the cache; caching and dispatching are separate calls.
std::shared_ptr<PromotionRequest> CreatePromotionRequest(WexelPromo&, PromotionContext context,
                                                         const std::string& tag) {
    return std::make_shared<PromotionRequest>(context, tag);
}

bool HasDispatchedPromotionRequest(WexelPromo&, PromotionContext context, const std::string& tag) {
    return Cache().HasDispatchedPromotionRequest(context, tag);
}

std::shared_ptr<PromotionRequest> GetDispatchedPromotionRequest(WexelPromo&, PromotionContext context,
                                                                const std::string& tag) {
    return Cache().GetDispatchedPromotionRequest(context, tag);
}

void CachePromotionRequest(WexelPromo&, const std::shared_ptr<PromotionRequest>& request,
                           std::chrono::seconds duration) {
    Cache().CachePromotionRequest(request, duration);
}

void RemovePromotionRequestFromCache(WexelPromo&, const PromotionRequest& request) {
    Cache().RemovePromotionRequestFromCache(request);
}

void DispatchPromotionRequest(WexelPromo& promo, const std::shared_ptr<PromotionRequest>& request,
                              std::chrono::seconds validity) {
    Cache().DispatchPromotionRequest(promo, request, validity);
}

// Changes the state of the request alone. The cache is not told, and taking an entry out is left
// to RemovePromotionRequestFromCache.
void MarkPromotionRequestConsumed(WexelPromo&, PromotionRequest& request) {
    request.SetState(PromotionRequestState::Consumed);
}

void InvalidatePromotionRequests(WexelPromo&, const std::vector<PromotionRequestState>& states) {
    Cache().InvalidatePromotionRequests(states);
}

bool HasRequestDispatchCacheOnDisk(WexelPromo&, const std::filesystem::path& path) {
    return Cache().HasRequestDispatchCacheOnDisk(path);
}

// The path is passed on unchanged here and in the two functions around it, so the caller must give
// all three the same one to check, load and save the same file.
void ReplaceRequestDispatchCacheWithThatFromDisk(WexelPromo&, const std::filesystem::path& path) {
    Cache().ReplaceRequestDispatchCacheWithThatFromDisk(path);
}

void WriteRequestDispatchCacheToDisk(WexelPromo&, const std::filesystem::path& path) {
    Cache().WriteRequestDispatchCacheToDisk(path);
}

void StartPromotionImageRequest(WexelPromo&, const std::string& url, std::function<void(bool)> done) {
    // The callback was taken by value, so it can be moved on without another copy.
    Cache().StartImageRequest(url, std::move(done));
}

} // namespace Axle::WexelPromoExtensions
