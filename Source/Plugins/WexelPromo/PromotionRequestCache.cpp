/*
 * Keeps promotion requests under a name made of context and tag, asks the client for an answer,
 * then fetches the picture that answer names. DispatchPromotionRequest caches the request and
 * hands the client a callback; OnAnswer stores the response and passes a promotion with an id to
 * StartAssetRequest, which lets requests for one address share a download. Progress shows only as
 * state changes on the request, and SetState calls the observers synchronously, so an observer can
 * re-enter the cache in the middle of a step. Expiry is noticed on lookup, not by a timer, and
 * marks an entry without removing it.
 */
#include "Plugins/WexelPromo/PromotionRequestCache.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Names.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelPromo/WexelPromo.h"
#include "Plugins/WexelPromo/WexelPromoExtensions.h"

#include <algorithm>
#include <stdexcept>

namespace Axle::WexelCrossPromoExtension {

namespace {

// Returns a reference so that SetLocalClock can assign through it. The emptiness check runs on
// every call, so setting an empty function brings the default clock back at the next use.
std::function<LocalTime()>& Clock() {
    static WorldLocal<std::function<LocalTime()>> clock{};
    if (!*clock) {
        // The game's own clock, so that a fixed clock holds for the cache's expiry dates too.
        *clock = [] { return Time::WallClock(); };
    }
    return *clock;
}

} // namespace

void SetLocalClock(std::function<LocalTime()> clock) {
    Clock() = std::move(clock);
}

LocalTime LocalNow() {
    return Clock()();
}

// ---- requests and their observers ---------------------------------------------------------------------------

PromotionRequestStateObserverDisposable::PromotionRequestStateObserverDisposable(
    std::shared_ptr<PromotionRequest> request, int listenerId)
    : m_request(request), m_listenerId(listenerId) {}

// Taking the id and leaving 0 behind makes the moved-from object's Dispose a no-op, so the
// listener is removed once, by the new owner.
PromotionRequestStateObserverDisposable::PromotionRequestStateObserverDisposable(
    PromotionRequestStateObserverDisposable&& other) noexcept
    : m_request(std::move(other.m_request)), m_listenerId(std::exchange(other.m_listenerId, 0)) {}

PromotionRequestStateObserverDisposable&
PromotionRequestStateObserverDisposable::operator=(PromotionRequestStateObserverDisposable&& other) noexcept {
    // Without this check a self-move would dispose the object's own listener. Otherwise the
    // listener held so far is removed before the new one is taken over.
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

// The weak pointer means an observer never keeps its request alive; if the request is gone, its
// listeners went with it. Ids start at 1, so 0 stands for no listener, and clearing both fields
// makes a second call harmless.
void PromotionRequestStateObserverDisposable::Dispose() {
    if (const auto request = m_request.lock(); request && m_listenerId != 0) {
        request->RemoveStateObserver(m_listenerId);
    }
    m_request.reset();
    m_listenerId = 0;
}

// Setting the state a request already has tells nobody, so repeated invalidation is silent.
void PromotionRequest::SetState(PromotionRequestState state) {
    if (state == m_backingState) {
        return;
    }
    // Stored before the listeners run, so State() read inside one already gives the new value.
    m_backingState = state;
    // A listener may add or remove listeners, or change the state again: tell the ones present now, with this
    // state, skipping any removed meanwhile.
    const auto listeners = m_listeners;
    // If the first listener answers ReturnedSuccess by setting Consumed, the nested call tells
    // everyone Consumed first, and the later listeners then still get ReturnedSuccess from this
    // loop. A listener that needs the latest state reads State().
    for (const auto& [id, listener] : listeners) {
        const bool present = std::ranges::any_of(m_listeners, [id](const auto& entry) { return entry.first == id; });
        if (present && listener) {
            listener(state);
        }
    }
}

// The request must already be owned by a shared_ptr, or shared_from_this throws. The first call to
// the listener happens before the caller holds the returned object, so the listener cannot dispose
// itself through it then. The parameter is called rather than the stored copy, which stays valid
// even if the listener changes the list.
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

namespace {

constexpr std::string_view k_prefixStart = "<color=cyan>[WexelPromo | ";
constexpr std::string_view k_prefixEnd = "]</color>  ";

/// The component and the message of a line written with the coloured prefix.
std::pair<std::string, std::string> SplitPrefixed(std::string_view line) {
    const std::size_t end = line.find(k_prefixEnd);
    if (!line.starts_with(k_prefixStart) || end == std::string_view::npos) {
        return {"RequestDispatchCache", std::string(line)};
    }
    return {std::string(line.substr(k_prefixStart.size(), end - k_prefixStart.size())),
            std::string(line.substr(end + k_prefixEnd.size()))};
}

} // namespace

void RequestDispatchCache::Log(const std::string& line) const {
    const auto [component, message] = SplitPrefixed(line);
    if (m_kind == Kind::Sdk) {
        // The SDK's copy says the same through the client, without the colour.
        if (const Ref<WexelPromo> promo = WexelSingleton<WexelPromo>::Get()) {
            promo->WPLog(component, message);
        }
        return;
    }
    // Downloads report through the core's log, the cache itself to the console.
    if (component == "AssetRequest") {
        WexelCore::Log(line);
    } else {
        Console::Log(line);
    }
}

void RequestDispatchCache::LogError(const std::string& line) const {
    WexelCore::LogError(line);
}

// Returns null only when the name is absent; an expired entry is still returned, with its request
// now Invalidated and its observers told. The comparison is strict: an entry expiring at 13:00:00
// is still good at exactly that time.
CachedPromotionRequest* RequestDispatchCache::LookUp(const std::string& name) {
    const auto found = m_containers.dispatchCache.find(name);
    if (found == m_containers.dispatchCache.end()) {
        return nullptr;
    }
    if (LocalNow() > found->second.ExpirationDate) {
        found->second.Request->SetState(PromotionRequestState::Invalidated);
    }
    return &found->second;
}

// True for expired and invalidated entries as well, so callers check the request's State() before
// using it. The lookup itself can invalidate the request.
bool RequestDispatchCache::HasDispatchedPromotionRequest(PromotionContext context, const std::string& tag) {
    return LookUp(PromotionRequestNameBuilder::BuildPromotionRequestName(context, tag)) != nullptr;
}

std::shared_ptr<PromotionRequest> RequestDispatchCache::GetDispatchedPromotionRequest(PromotionContext context,
                                                                                      const std::string& tag) {
    CachedPromotionRequest* entry = LookUp(PromotionRequestNameBuilder::BuildPromotionRequestName(context, tag));
    if (!entry) {
        throw std::out_of_range("");
    }
    return entry->Request;
}

void RequestDispatchCache::CachePromotionRequest(const std::shared_ptr<PromotionRequest>& request,
                                                 std::chrono::seconds duration) {
    const std::string name = PromotionRequestNameBuilder::BuildPromotionRequestName(*request);
    // emplace leaves an existing entry untouched and reports false, so a cached request is never
    // silently replaced. The expiry is fixed here: cached at 12:00 with 3600 seconds, it runs out
    // at 13:00.
    if (!m_containers.dispatchCache.emplace(name, CachedPromotionRequest{request, LocalNow() + duration}).second) {
        throw std::logic_error("a promotion request named " + name + " is cached already");
    }
}

// Erases by name, so a different request object with the same context and tag is removed too. The
// request's state is left alone and an absent name does nothing.
void RequestDispatchCache::RemovePromotionRequestFromCache(const PromotionRequest& request) {
    m_containers.dispatchCache.erase(PromotionRequestNameBuilder::BuildPromotionRequestName(request));
}

void RequestDispatchCache::DispatchPromotionRequest(WexelPromo& promo, const std::shared_ptr<PromotionRequest>& request,
                                                    std::chrono::seconds validity) {
    const std::string name = PromotionRequestNameBuilder::BuildPromotionRequestName(*request);
    // The name has to be free or CachePromotionRequest would throw. The entry removed may hold
    // this same request, dispatched again; the caller's pointer keeps it alive, and its observers
    // stay attached.
    if (LookUp(name)) {
        m_containers.dispatchCache.erase(name);
    }
    request->SetState(PromotionRequestState::Dispatched);
    request->SetResponseObject(std::nullopt);
    CachePromotionRequest(request, validity);

    // The cache lives as long as the process; the request may be dropped before its answer comes.
    std::weak_ptr<PromotionRequest> weak = request;
    auto onAnswer = [this, weak](bool ok, std::optional<GetPromotionResponse> response) {
        if (const auto request = weak.lock()) {
            OnAnswer(request, ok, std::move(response));
        }
    };
    switch (request->Context()) {
    case PromotionContext::Button: promo.GetVideoOrImagePromotion(false, std::move(onAnswer)); return;
    case PromotionContext::Boot: promo.GetStaticImagePromotion(false, std::move(onAnswer)); return;
    case PromotionContext::Invalid: break;
    }
    throw std::logic_error("no promotion is fetched for the context " + std::string(EnumName(request->Context())));
}

// Without a promotion id the request stays at ReturnedSuccess and no download starts;
// HasConsumableResponse is set only after a picture has arrived.
void RequestDispatchCache::OnAnswer(const std::shared_ptr<PromotionRequest>& request, bool ok,
                                    std::optional<GetPromotionResponse> response) {
    if (m_kind == Kind::Sdk) {
        request->SetRequestComplete(true);
    }
    if (!ok) {
        request->SetState(PromotionRequestState::ReturnedFailure);
        request->SetResponseObject(std::nullopt);
        return;
    }
    // The SDK's observers read the answer when they hear of it; the app's read it only once the picture is in.
    if (m_kind == Kind::Sdk) {
        request->SetResponseObject(response);
        request->SetState(PromotionRequestState::ReturnedSuccess);
    } else {
        request->SetState(PromotionRequestState::ReturnedSuccess);
        request->SetResponseObject(response);
    }
    if (!response || response->promotion.id.empty()) {
        Log("<color=cyan>[WexelPromo | RequestDispatchCache]</color>  No promotion for request");
        return;
    }
    StartAssetRequest(request, response->promotion);
}

void RequestDispatchCache::StartAssetRequest(const std::shared_ptr<PromotionRequest>& request,
                                             const Promotion& promotion) {
    const std::string& url = promotion.assetUrl;
    // The map entry marks a download as under way: with two requests naming one address, the
    // second only joins the list and both are told by the first one's completion.
    if (const auto running = m_containers.activeAssetRequests.find(url);
        running != m_containers.activeAssetRequests.end()) {
        running->second.RequestResponders.push_back(request);
        Log(std::string("<color=cyan>[WexelPromo | DispatchPromotionRequest]</color>  Appending to existing request ") +
            url);
        return;
    }
    // Registered before the download starts, because the completion callback looks the address up
    // to find its responders.
    m_containers.activeAssetRequests[url].RequestResponders.push_back(request);
    const WexelPromoExtensions::AssetType kind = WexelPromoExtensions::PromotionExtensions::ComputeAssetType(promotion);
    if (kind != WexelPromoExtensions::AssetType::Image) {
        // Only pictures are fetched; the address stays registered so later answers naming it wait with it.
        if (kind == WexelPromoExtensions::AssetType::Video && m_kind == Kind::Sdk) {
            if (const Ref<WexelPromo> promo = WexelSingleton<WexelPromo>::Get()) {
                promo->StartRoutine(AssetRequest::StartVideoRequest(url));
            }
        }
        if (kind == WexelPromoExtensions::AssetType::Unknown) {
            Log(std::string(
                    "<color=cyan>[WexelPromo | RequestDispatchCache]</color>  Unknown promotion asset type for ") +
                url);
        }
        return;
    }
    // The address is captured by value, since url refers into a response that lives only as long
    // as the OnAnswer call.
    StartImageRequest(url, [this, url](bool ok) {
        // The address is free again before anyone hears: a responder may ask for it anew.
        AssetRequest finished = std::move(m_containers.activeAssetRequests[url]);
        m_containers.activeAssetRequests.erase(url);
        finished.NotifyRequestRespondersOfCompletion(ok);
    });
}

Routine AssetRequest::StartVideoRequest(std::string /*url*/) {
    co_await NextFrame();
}

// Requests dropped while the download ran are skipped; the lock keeps each remaining one alive
// while its observers run.
void AssetRequest::NotifyRequestRespondersOfCompletion(bool success) {
    for (const auto& weak : RequestResponders) {
        if (const auto responder = weak.lock()) {
            responder->SetState(success ? PromotionRequestState::HasConsumableResponse
                                        : PromotionRequestState::ReturnedFailure);
        }
    }
}

// Chosen by state alone, without looking at expiry dates. The shared pointers keep a request alive
// even if an earlier observer removes its entry, and each one collected is invalidated even if its
// state has changed since.
void RequestDispatchCache::InvalidatePromotionRequests(const std::vector<PromotionRequestState>& states) {
    // Take the matching requests first: an observer may dispatch, which edits the cache.
    std::vector<std::shared_ptr<PromotionRequest>> matching;
    for (const auto& [name, entry] : m_containers.dispatchCache) {
        if (std::ranges::find(states, entry.Request->State()) != states.end()) {
            matching.push_back(entry.Request);
        }
    }
    for (const auto& request : matching) {
        request->SetState(PromotionRequestState::Invalidated);
    }
}

} // namespace Axle::WexelCrossPromoExtension
