#pragma once

#include "Engine/Scene/Routine.h"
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

/// The promotion request cache: at most one request per place a promotion can appear, how long its answer stays
/// good, who watches its state, the pictures it fetches, and the file it survives restarts in. An app keeps one
/// cache; the SDK keeps its own copy for the promotion wrappers, which differs only where RequestDispatchCache::Kind
/// says. Main thread only.
namespace WexelCrossPromoExtension {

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
    /// Set once any answer arrived; only the SDK's copy keeps it.
    bool RequestComplete() const { return m_requestComplete; }
    void SetRequestComplete(bool complete) { m_requestComplete = complete; }

    /// Adds the listener and calls it at once with the current state.
    [[nodiscard]] PromotionRequestStateObserverDisposable ObserveState(StateListener listener);
    void RemoveStateObserver(int listenerId);

private:
    PromotionContext m_context;
    std::string m_tag;
    std::optional<GetPromotionResponse> m_responseObject;
    PromotionRequestState m_backingState = PromotionRequestState::Idle;
    bool m_requestComplete = false;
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
/// The context's member name, "|" and the tag: "Boot|" for a boot request without a tag.
std::string BuildPromotionRequestName(PromotionContext context, const std::string& tag);
std::string BuildPromotionRequestName(const PromotionRequest& request);
} // namespace PromotionRequestNameBuilder

/// One download, shared by every request that waits for the same address, in the order they joined.
struct AssetRequest {
    std::vector<std::weak_ptr<PromotionRequest>> RequestResponders;

    /// Every responder still alive becomes HasConsumableResponse, or ReturnedFailure, in order.
    void NotifyRequestRespondersOfCompletion(bool success);
    /// The SDK's video download: nothing plays videos here, so it waits one frame and tells nobody.
    static Routine StartVideoRequest(std::string url);
};

namespace WexelPromoExtensions_Private {
/// What one cache holds: its entries by request name, and the downloads under way by asset address.
struct Containers {
    DispatchCache dispatchCache;
    std::map<std::string, AssetRequest> activeAssetRequests;
};
} // namespace WexelPromoExtensions_Private

/// The clock expiry is measured on, for every cache; the system clock unless a test sets one.
void SetLocalClock(std::function<LocalTime()> clock);
LocalTime LocalNow();

/// One cache with its downloads under way. The app's and the SDK's copies are two of these.
class RequestDispatchCache {
public:
    /// The app's copy logs to the console with a coloured prefix and names its classes in the file after the app's
    /// namespace; the SDK's copy logs through the promotion client, marks each request complete when an answer
    /// arrives, stores the answer before announcing it, and adds that mark to the file.
    enum class Kind { App, Sdk };

    explicit RequestDispatchCache(Kind kind) : m_kind(kind) {}

    Kind CacheKind() const { return m_kind; }
    DispatchCache& Entries() { return m_containers.dispatchCache; }

    bool HasDispatchedPromotionRequest(PromotionContext context, const std::string& tag);
    /// Throws std::out_of_range when nothing of that name is cached.
    std::shared_ptr<PromotionRequest> GetDispatchedPromotionRequest(PromotionContext context, const std::string& tag);
    /// Throws std::logic_error when the request's name is cached already.
    void CachePromotionRequest(const std::shared_ptr<PromotionRequest>& request, std::chrono::seconds duration);
    void RemovePromotionRequestFromCache(const PromotionRequest& request);
    /// Caches the request as Dispatched and asks the server; Invalid contexts throw after caching.
    void DispatchPromotionRequest(WexelPromo& promo, const std::shared_ptr<PromotionRequest>& request,
                                  std::chrono::seconds validity);
    void InvalidatePromotionRequests(const std::vector<PromotionRequestState>& states);

    bool HasRequestDispatchCacheOnDisk(const std::filesystem::path& path);
    /// Replaces the cache with the file's; a damaged or truncated file leaves it empty. Throws std::runtime_error
    /// "file does not exist" for a missing file or a root of another kind.
    void ReplaceRequestDispatchCacheWithThatFromDisk(const std::filesystem::path& path);
    /// Writes the whole cache through a temporary file; throws on failure with the cache unchanged.
    void WriteRequestDispatchCacheToDisk(const std::filesystem::path& path);

    /// Fetches the picture at the address into the data folder, through a temporary file, unless it is there
    /// already; `done` hears whether the file is there. Addresses without a path (see GetFullPathForUrl) fail.
    void StartImageRequest(const std::string& url, std::function<void(bool)> done);

private:
    CachedPromotionRequest* LookUp(const std::string& name);
    void OnAnswer(const std::shared_ptr<PromotionRequest>& request, bool ok,
                  std::optional<GetPromotionResponse> response);
    void StartAssetRequest(const std::shared_ptr<PromotionRequest>& request, const Promotion& promotion);
    /// A line with its coloured component prefix, as the app's copy writes it.
    void Log(const std::string& line) const;
    void LogError(const std::string& line) const;

    Kind m_kind;
    WexelPromoExtensions_Private::Containers m_containers;
};

/// The SDK's own copy of the cache, for apps that prefer one object a promotion (CrossPromoRequest). The app's
/// copy is its own.
namespace WexelCrossPromoExtensions {

/// The SDK's cache; process-wide.
RequestDispatchCache& Cache();
/// Reads the cache file from the data folder when there is one and invalidates what must be asked again. A file
/// that cannot be read is logged and leaves the cache empty.
void InitCrossPromo(WexelPromo& promo);
/// The cached request when the client may use the cache and one is cached, else a new one.
std::shared_ptr<PromotionRequest> GetOrCreatePromotionRequest(WexelPromo& promo, PromotionContext context,
                                                              const std::string& tag);
void DispatchPromotionRequest(WexelPromo& promo, const std::shared_ptr<PromotionRequest>& request,
                              std::chrono::seconds validity);
void MarkPromotionRequestConsumed(WexelPromo& promo, PromotionRequest& request);
void WriteRequestDispatchCacheToDisk(WexelPromo& promo);

} // namespace WexelCrossPromoExtensions

/// The file both caches are kept in, in the data folder.
inline constexpr std::string_view k_dispatchCacheFilename = "607OXV8IAY47";

} // namespace WexelCrossPromoExtension

} // namespace Axle
