#include "Code/Game/PromotionRequests.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Names.h"
#include "Engine/Base/WorldLocal.h"
#include "Plugins/WexelPromo/WexelPromo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

namespace Axle::WexelPromoExtensions {

namespace {

std::function<LocalTime()>& Clock() {
    static std::function<LocalTime()> clock = [] { return std::chrono::system_clock::now(); };
    return clock;
}

LocalTime Now() {
    return Clock()();
}

/// The downloads under way, by asset address, and the requests waiting on each.
std::map<std::string, std::vector<std::weak_ptr<PromotionRequest>>>& ActiveAssetRequests() {
    static WorldLocal<std::map<std::string, std::vector<std::weak_ptr<PromotionRequest>>>> requests;
    return *requests;
}

enum class PromotionAssetType { Unknown = 0, Image = 1, Video = 2 };

/// Whether the text ends, in any case, with a picture file's extension.
bool IsImageURL(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::ranges::any_of(std::array{".jpg", ".gif", ".png", ".tga", ".bmp"},
                               [&](std::string_view ending) { return lower.ends_with(ending); });
}

/// The declared kind, else the address's: nothing for no address, a picture for an image address, else a video.
PromotionAssetType ComputeAssetType(const Promotion& promotion) {
    switch (promotion.promoBehaviour()) {
    case WexelPromoTypes::PromotionAsset::StaticImage: return PromotionAssetType::Image;
    case WexelPromoTypes::PromotionAsset::Video: return PromotionAssetType::Video;
    default: break;
    }
    if (promotion.assetUrl.empty()) {
        return PromotionAssetType::Unknown;
    }
    return IsImageURL(promotion.assetUrl) ? PromotionAssetType::Image : PromotionAssetType::Video;
}

/// The entry of that name, after marking it Invalidated when it has run out.
CachedPromotionRequest* LookUp(const std::string& name) {
    const auto found = RequestDispatchCache().find(name);
    if (found == RequestDispatchCache().end()) {
        return nullptr;
    }
    if (Now() > found->second.ExpirationDate) {
        found->second.Request->SetState(PromotionRequestState::Invalidated);
    }
    return &found->second;
}

void StartAssetRequest(WexelPromo& promo, const std::shared_ptr<PromotionRequest>& request,
                       const Promotion& promotion) {
    const std::string& url = promotion.assetUrl;
    auto& active = ActiveAssetRequests();
    if (const auto running = active.find(url); running != active.end()) {
        running->second.push_back(request);
        Console::Log(
            std::string("<color=cyan>[WexelPromo | DispatchPromotionRequest]</color>  Appending to existing request ") +
            url);
        return;
    }
    active[url].push_back(request);
    const PromotionAssetType kind = ComputeAssetType(promotion);
    if (kind != PromotionAssetType::Image) {
        // Only pictures are fetched; the address stays registered so later answers naming it wait with it.
        if (kind == PromotionAssetType::Unknown) {
            Console::Log(
                std::string(
                    "<color=cyan>[WexelPromo | RequestDispatchCache]</color>  Unknown promotion asset type for ") +
                url);
        }
        return;
    }
    StartPromotionImageRequest(promo, url, [url](bool ok) {
        auto responders = std::move(ActiveAssetRequests()[url]);
        ActiveAssetRequests().erase(url);
        for (const auto& weak : responders) {
            if (const auto responder = weak.lock()) {
                responder->SetState(ok ? PromotionRequestState::HasConsumableResponse
                                       : PromotionRequestState::ReturnedFailure);
            }
        }
    });
}

} // namespace

// ---- requests and their observers ---------------------------------------------------------------------------

PromotionRequestStateObserverDisposable::PromotionRequestStateObserverDisposable(
    std::shared_ptr<PromotionRequest> request, int listenerId)
    : m_request(request), m_listenerId(listenerId) {}

PromotionRequestStateObserverDisposable::PromotionRequestStateObserverDisposable(
    PromotionRequestStateObserverDisposable&& other) noexcept
    : m_request(std::move(other.m_request)), m_listenerId(std::exchange(other.m_listenerId, 0)) {}

PromotionRequestStateObserverDisposable&
PromotionRequestStateObserverDisposable::operator=(PromotionRequestStateObserverDisposable&& other) noexcept {
    if (this != &other) {
        Dispose();
        m_request = std::move(other.m_request);
        m_listenerId = std::exchange(other.m_listenerId, 0);
    }
    return *this;
}

PromotionRequestStateObserverDisposable::~PromotionRequestStateObserverDisposable() {
    Dispose();
}

void PromotionRequestStateObserverDisposable::Dispose() {
    if (const auto request = m_request.lock(); request && m_listenerId != 0) {
        request->RemoveStateObserver(m_listenerId);
    }
    m_request.reset();
    m_listenerId = 0;
}

void PromotionRequest::SetState(PromotionRequestState state) {
    if (state == m_backingState) {
        return;
    }
    m_backingState = state;
    // A listener may add or remove listeners, or change the state again: tell the ones present now, with this
    // state, skipping any removed meanwhile.
    const auto listeners = m_listeners;
    for (const auto& [id, listener] : listeners) {
        const bool present = std::ranges::any_of(m_listeners, [id](const auto& entry) { return entry.first == id; });
        if (present && listener) {
            listener(state);
        }
    }
}

PromotionRequestStateObserverDisposable PromotionRequest::ObserveState(StateListener listener) {
    const int id = m_nextListenerId++;
    m_listeners.emplace_back(id, listener);
    if (listener) {
        listener(m_backingState);
    }
    return {shared_from_this(), id};
}

void PromotionRequest::RemoveStateObserver(int listenerId) {
    std::erase_if(m_listeners, [listenerId](const auto& entry) { return entry.first == listenerId; });
}

// ---- the cache ------------------------------------------------------------------------------------------------

std::string PromotionRequestNameBuilder::BuildPromotionRequestName(PromotionContext context, const std::string& tag) {
    return std::string(EnumName(context)) + "|" + tag;
}

std::string PromotionRequestNameBuilder::BuildPromotionRequestName(const PromotionRequest& request) {
    return BuildPromotionRequestName(request.Context(), request.Tag());
}

DispatchCache& RequestDispatchCache() {
    // The World is the process: a new one starts with an empty cache.
    static WorldLocal<DispatchCache> cache;
    return *cache;
}

void SetLocalClock(std::function<LocalTime()> clock) {
    Clock() = clock ? std::move(clock) : [] { return std::chrono::system_clock::now(); };
}

std::shared_ptr<PromotionRequest> CreatePromotionRequest(WexelPromo&, PromotionContext context,
                                                         const std::string& tag) {
    return std::make_shared<PromotionRequest>(context, tag);
}

bool HasDispatchedPromotionRequest(WexelPromo&, PromotionContext context, const std::string& tag) {
    return LookUp(PromotionRequestNameBuilder::BuildPromotionRequestName(context, tag)) != nullptr;
}

std::shared_ptr<PromotionRequest> GetDispatchedPromotionRequest(WexelPromo&, PromotionContext context,
                                                                const std::string& tag) {
    CachedPromotionRequest* entry = LookUp(PromotionRequestNameBuilder::BuildPromotionRequestName(context, tag));
    if (!entry) {
        throw std::out_of_range("");
    }
    return entry->Request;
}

void CachePromotionRequest(WexelPromo&, const std::shared_ptr<PromotionRequest>& request,
                           std::chrono::seconds duration) {
    const std::string name = PromotionRequestNameBuilder::BuildPromotionRequestName(*request);
    if (!RequestDispatchCache().emplace(name, CachedPromotionRequest{request, Now() + duration}).second) {
        throw std::logic_error("a promotion request named " + name + " is cached already");
    }
}

void RemovePromotionRequestFromCache(WexelPromo&, const PromotionRequest& request) {
    RequestDispatchCache().erase(PromotionRequestNameBuilder::BuildPromotionRequestName(request));
}

void DispatchPromotionRequest(WexelPromo& promo, const std::shared_ptr<PromotionRequest>& request,
                              std::chrono::seconds validity) {
    const std::string name = PromotionRequestNameBuilder::BuildPromotionRequestName(*request);
    if (LookUp(name)) {
        RequestDispatchCache().erase(name);
    }
    request->SetState(PromotionRequestState::Dispatched);
    request->SetResponseObject(std::nullopt);
    CachePromotionRequest(promo, request, validity);

    std::weak_ptr<PromotionRequest> weak = request;
    auto onAnswer = [weak](bool ok, std::optional<GetPromotionResponse> response) {
        const auto request = weak.lock();
        if (!request) {
            return;
        }
        if (!ok) {
            request->SetState(PromotionRequestState::ReturnedFailure);
            request->SetResponseObject(std::nullopt);
            return;
        }
        request->SetState(PromotionRequestState::ReturnedSuccess);
        request->SetResponseObject(response);
        if (!response || response->promotion.id.empty()) {
            Console::Log(
                std::string("<color=cyan>[WexelPromo | RequestDispatchCache]</color>  No promotion for request"));
            return;
        }
        if (WexelPromo* client = WexelSingleton<WexelPromo>::Get().Get()) {
            StartAssetRequest(*client, request, response->promotion);
        }
    };
    switch (request->Context()) {
    case PromotionContext::Button: promo.GetVideoOrImagePromotion(false, std::move(onAnswer)); return;
    case PromotionContext::Boot: promo.GetStaticImagePromotion(false, std::move(onAnswer)); return;
    case PromotionContext::Invalid: break;
    }
    throw std::logic_error("no promotion is fetched for the context " + std::string(EnumName(request->Context())));
}

void MarkPromotionRequestConsumed(WexelPromo&, PromotionRequest& request) {
    request.SetState(PromotionRequestState::Consumed);
}

void InvalidatePromotionRequests(WexelPromo&, const std::vector<PromotionRequestState>& states) {
    // Take the matching requests first: an observer may dispatch, which edits the cache.
    std::vector<std::shared_ptr<PromotionRequest>> matching;
    for (const auto& [name, entry] : RequestDispatchCache()) {
        if (std::ranges::find(states, entry.Request->State()) != states.end()) {
            matching.push_back(entry.Request);
        }
    }
    for (const auto& request : matching) {
        request->SetState(PromotionRequestState::Invalidated);
    }
}

} // namespace Axle::WexelPromoExtensions
