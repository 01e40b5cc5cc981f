#pragma once

#include "Plugins/WexelPromo/PromotionRequestCache.h"
#include "Plugins/WexelPromo/WexelPromoExtensions.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Axle {

class WexelPromo;

/// The game's promotion request cache: the boot and button requests, kept process-wide on the main thread. It is
/// the SDK's cache machinery with the game's own entries, log lines and file records.
namespace WexelPromoExtensions {

using WexelCrossPromoExtension::CachedPromotionRequest;
using WexelCrossPromoExtension::DispatchCache;
using WexelCrossPromoExtension::LocalTime;
using WexelCrossPromoExtension::PromotionContext;
using WexelCrossPromoExtension::PromotionRequest;
using WexelCrossPromoExtension::PromotionRequestState;
using WexelCrossPromoExtension::PromotionRequestStateObserverDisposable;
using WexelCrossPromoExtension::SetLocalClock;
using WexelCrossPromoExtension::StateListener;
namespace PromotionRequestNameBuilder = WexelCrossPromoExtension::PromotionRequestNameBuilder;

/// A new request in Idle, not cached.
std::shared_ptr<PromotionRequest> CreatePromotionRequest(WexelPromo& promo, PromotionContext context,
                                                         const std::string& tag);
/// Whether the name is cached; an entry past its expiry is set to Invalidated first.
bool HasDispatchedPromotionRequest(WexelPromo& promo, PromotionContext context, const std::string& tag);
/// The cached request, after the same expiry test; throws std::out_of_range when there is none.
std::shared_ptr<PromotionRequest> GetDispatchedPromotionRequest(WexelPromo& promo, PromotionContext context,
                                                                const std::string& tag);
/// Throws std::logic_error when the request's name is cached already.
void CachePromotionRequest(WexelPromo& promo, const std::shared_ptr<PromotionRequest>& request,
                           std::chrono::seconds duration);
void RemovePromotionRequestFromCache(WexelPromo& promo, const PromotionRequest& request);
/// Caches the request as Dispatched and asks the server; Invalid contexts throw after caching.
void DispatchPromotionRequest(WexelPromo& promo, const std::shared_ptr<PromotionRequest>& request,
                              std::chrono::seconds validity);
void MarkPromotionRequestConsumed(WexelPromo& promo, PromotionRequest& request);
/// Every cached request in one of the states becomes Invalidated.
void InvalidatePromotionRequests(WexelPromo& promo, const std::vector<PromotionRequestState>& states);

bool HasRequestDispatchCacheOnDisk(WexelPromo& promo, const std::filesystem::path& path);
/// Replaces the cache with the file's; a damaged or truncated file leaves it empty. Throws std::runtime_error
/// "file does not exist" for a missing file or a root of another kind.
void ReplaceRequestDispatchCacheWithThatFromDisk(WexelPromo& promo, const std::filesystem::path& path);
/// Writes the whole cache through a temporary file; throws on failure with the cache unchanged.
void WriteRequestDispatchCacheToDisk(WexelPromo& promo, const std::filesystem::path& path);

/// Fetches the picture at the address into the data folder, through a temporary file, unless it is there already.
void StartPromotionImageRequest(WexelPromo& promo, const std::string& url, std::function<void(bool)> done);

/// The process-wide cache's entries, for the screens that read it and for tests.
DispatchCache& RequestDispatchCache();

} // namespace WexelPromoExtensions

} // namespace Axle
