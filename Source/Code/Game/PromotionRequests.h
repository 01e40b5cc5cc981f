#pragma once

#include "Plugins/WexelPromo/Promotion.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Axle {

class WexelPromo;

/// The game's promotion request cache: at most one request per place a promotion can appear, how long its answer
/// stays good, and who watches its state. The cache is process-wide and lives on the main thread.
namespace WexelPromoExtensions {

enum class PromotionContext { Invalid = 0, Boot = 1, Button = 2 };

enum class PromotionRequestState {
    Idle = 0,
    Dispatched = 1,
    ReturnedSuccess = 2,
    HasConsumableResponse = 3,
    Consumed = 4,
    ReturnedFailure = 5,
    Invalidated = 6,
};

using LocalTime = std::chrono::system_clock::time_point;
using StateListener = std::function<void(PromotionRequestState)>;

class PromotionRequest;

/// Removes its listener from its request when disposed or destroyed, once.
class PromotionRequestStateObserverDisposable {
public:
    PromotionRequestStateObserverDisposable() = default;
    PromotionRequestStateObserverDisposable(std::shared_ptr<PromotionRequest> request, int listenerId);
    PromotionRequestStateObserverDisposable(PromotionRequestStateObserverDisposable&& other) noexcept;
    PromotionRequestStateObserverDisposable& operator=(PromotionRequestStateObserverDisposable&& other) noexcept;
    ~PromotionRequestStateObserverDisposable();
    void Dispose();

private:
    std::weak_ptr<PromotionRequest> m_request;
    int m_listenerId = 0;
};

/// One promotion request; shared by the cache and whoever shows its promotion.
class PromotionRequest : public std::enable_shared_from_this<PromotionRequest> {
public:
    PromotionRequest(PromotionContext context, std::string tag) : m_context(context), m_tag(std::move(tag)) {}

    PromotionContext Context() const { return m_context; }
    const std::string& Tag() const { return m_tag; }
    PromotionRequestState State() const { return m_backingState; }
    /// Stores the state and, when it changed, tells every listener in the order they were added.
    void SetState(PromotionRequestState state);
    const std::optional<GetPromotionResponse>& ResponseObject() const { return m_responseObject; }
    void SetResponseObject(std::optional<GetPromotionResponse> response) { m_responseObject = std::move(response); }

    /// Adds the listener and calls it at once with the current state.
    [[nodiscard]] PromotionRequestStateObserverDisposable ObserveState(StateListener listener);
    void RemoveStateObserver(int listenerId);

private:
    PromotionContext m_context;
    std::string m_tag;
    std::optional<GetPromotionResponse> m_responseObject;
    PromotionRequestState m_backingState = PromotionRequestState::Idle;
    std::vector<std::pair<int, StateListener>> m_listeners;
    int m_nextListenerId = 1;
};

struct CachedPromotionRequest {
    std::shared_ptr<PromotionRequest> Request;
    LocalTime ExpirationDate;
};

/// Request name to entry, in name order.
using DispatchCache = std::map<std::string, CachedPromotionRequest>;

namespace PromotionRequestNameBuilder {
/// The context's member name, "|" and the tag: "Boot|" for the game's boot request.
std::string BuildPromotionRequestName(PromotionContext context, const std::string& tag);
std::string BuildPromotionRequestName(const PromotionRequest& request);
} // namespace PromotionRequestNameBuilder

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
/// Addresses that are not http(s), or whose remainder is absolute or holds a ".." segment or a NUL, fail.
void StartPromotionImageRequest(WexelPromo& promo, const std::string& url, std::function<void(bool)> done);
/// The file "asset" in a folder named for the address under the data folder; empty for an address that is refused.
std::filesystem::path GetFullPathForUrl(const std::string& url);

/// The process-wide cache, for the screens that read it and for tests.
DispatchCache& RequestDispatchCache();
/// The clock expiry is measured on; the system clock unless a test sets one.
void SetLocalClock(std::function<LocalTime()> clock);

} // namespace WexelPromoExtensions

} // namespace Axle
