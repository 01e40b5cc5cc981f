/*
 * Brings the two promotion requests back from disk at launch, marks the restored answers stale,
 * and hangs an observer on each request that sends it to the server when its state calls for it.
 * Start must keep its order: the user id is set before the client is created, and the cache is
 * restored before Observe, because GetOrCreate looks in that cache first. After that, state
 * changes drive everything: the observer dispatches on Idle or Invalidated and otherwise only
 * logs. Save writes the cache back and does nothing without a client.
 */
#include "Code/Game/PromotionStartup.h"

#include "Code/Game/PromotionRequests.h"
#include "Engine/Base/Console.h"
#include "Engine/Base/Names.h"
#include "Engine/Base/WorldLocal.h"
#include "Plugins/WexelPromo/WexelPromo.h"

namespace Axle::PromotionStartup {

namespace {

using namespace WexelPromoExtensions;
using namespace std::chrono_literals;

/// One of the game's requests: where it shows, how long an answer stays good, and how its log lines read.
struct GameRequest {
    PromotionContext context;
    std::chrono::seconds validity;
    // The state's name is appended directly to this text, so it has to end in a space.
    std::string_view changed;
    std::string_view dispatching;
    std::string_view idle;
};

// The boot answer stays good for 12 * 24 h, which is 1,036,800 seconds, and the button answer for
// 3,600.
constexpr std::array k_requests = {
    GameRequest{PromotionContext::Boot, std::chrono::duration_cast<std::chrono::seconds>(12 * 24h),
                "<color=orange>xpromo</color> bootRequest state changed to ",
                "<color=orange>xpromo</color> bootRequest: dispatching",
                "<color=orange>xpromo</color> bootRequest: doing nothing"},
    GameRequest{PromotionContext::Button, 1h, "<color=orange>xpromo</color> buttonRequest state changed to ",
                "<color=orange>xpromo</color> buttonRequest: dispatching",
                "<color=orange>xpromo</color> buttonRequest: doing nothing"},
};

/// The observers live as long as the process: the requests are fetched again whenever they go stale.
std::vector<PromotionRequestStateObserverDisposable>& Observers() {
    static WorldLocal<std::vector<PromotionRequestStateObserverDisposable>> observers;
    return *observers;
}

std::shared_ptr<PromotionRequest> GetOrCreate(WexelPromo& promo, PromotionContext context) {
    // The test comes first because the getter throws when the name is not cached.
    if (HasDispatchedPromotionRequest(promo, context, "")) {
        return GetDispatchedPromotionRequest(promo, context, "");
    }
    return CreatePromotionRequest(promo, context, "");
}

void RestoreCache(WexelPromo& promo, const std::filesystem::path& cacheFile) {
    if (!HasRequestDispatchCacheOnDisk(promo, cacheFile)) {
        return;
    }
    try {
        ReplaceRequestDispatchCacheWithThatFromDisk(promo, cacheFile);
    } catch (const std::exception& error) {
        // A cache that cannot be read is only a lost optimisation: start afresh.
        Console::Log(std::string("Promotion request cache not restored: ") + error.what());
        RequestDispatchCache().clear();
    }
    // A restored answer is never reused as it stands: a boot request saved as ReturnedSuccess two
    // days ago, well within its 12 days, still becomes Invalidated and so qualifies for a new
    // dispatch. After a failed restore the cache is empty and this changes nothing.
    InvalidatePromotionRequests(promo, {PromotionRequestState::Dispatched, PromotionRequestState::ReturnedFailure,
                                        PromotionRequestState::ReturnedSuccess, PromotionRequestState::Consumed});
}

void Observe(WexelPromo& promo, const GameRequest& game) {
    const std::shared_ptr<PromotionRequest> request = GetOrCreate(promo, game.context);
    // The callback holds the request weakly, so the observer does not keep it alive by itself;
    // once the request is gone, lock gives null and the callback only logs.
    std::weak_ptr<PromotionRequest> weak = request;
    Observers().push_back(request->ObserveState([game, weak](PromotionRequestState state) {
        Console::Log(std::string(game.changed) + std::string(EnumName(state)));
        const auto request = weak.lock();
        // Looked up at each state change, so the callback keeps no reference to the client that
        // was passed to Observe.
        WexelPromo* client = WexelSingleton<WexelPromo>::Get().Get();
        if (request && client &&
            (state == PromotionRequestState::Idle || state == PromotionRequestState::Invalidated)) {
            Console::Log(game.dispatching);
            // This moves the request to Dispatched, which is not one of the two states tested
            // above, so the change cannot set off another dispatch.
            DispatchPromotionRequest(*client, request, game.validity);
        } else {
            Console::Log(game.idle);
        }
    }));
}

} // namespace

void Start(const std::string& userId, const std::filesystem::path& cacheFile) {
    WexelPromo::SetUserId(userId);
    const Ref<WexelPromo> promo = WexelSingleton<WexelPromo>::Create();
    // Emptied before the restore, so a second Start does not add its observers to those of the
    // first.
    Observers().clear();
    RestoreCache(*promo, cacheFile);
    for (const GameRequest& game : k_requests) {
        Observe(*promo, game);
    }
}

void Save(const std::filesystem::path& cacheFile) {
    const Ref<WexelPromo> promo = WexelSingleton<WexelPromo>::Get();
    if (!promo) {
        return;
    }
    try {
        WriteRequestDispatchCacheToDisk(*promo, cacheFile);
    } catch (const std::exception& error) {
        Console::Log(std::string("Promotion request cache not written: ") + error.what());
    }
}

} // namespace Axle::PromotionStartup
