/*
 * Sends the elite board and unlock requests and waits for them in routines that look once per
 * frame. Ask returns a shared Pending that the backend's callbacks fill; the routine leaves its
 * loop when waiting turns false and then reads the result. The board's records become entries
 * through ReadRows, and an unlock's outcome goes to OnUnlockComplete.
 */
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Utilities/ResponseHelper.h"
#include "Code/Game/VIPManager.h"
#include "Plugins/WexelBackend/WexelBackend.h"

#include <memory>

namespace Axle {

namespace {

/// A request to the backend that the routine waits for. Without a logged-in backend it fails at once.
struct Pending {
    // The defaults already read as finished and failed, which is what Ask returns when it sends
    // nothing.
    bool waiting = false;
    bool success = false;
    std::optional<ValueMap> answer;
};

std::shared_ptr<Pending> Ask(std::string_view function, ValueMap payload) {
    auto pending = std::make_shared<Pending>();
    const Ref<WexelBackend> backend = WexelBackend::Get();
    if (!backend || !backend->IsLoggedIn()) {
        return pending;
    }
    // Set before Execute, so that a callback that runs inside that call is not overwritten and the
    // routine does not wait for ever.
    pending->waiting = true;
    backend->Execute(
        std::string(function), payload,
        [pending](const std::optional<ValueMap>& answer) {
            pending->answer = answer;
            // Success does not depend on the answer holding a value.
            pending->success = true;
            pending->waiting = false;
        },
        [pending](std::int32_t, const std::string&) { pending->waiting = false; });
    return pending;
}

} // namespace

void VIPManager::RefreshEliteLeaderboard(const StageInfo& stage, RefreshCallback onComplete) {
    StartRoutine(RefreshEliteLeaderboardRequest(stage.m_name, std::move(onComplete)));
}

Routine VIPManager::RefreshEliteLeaderboardRequest(std::string stageName, RefreshCallback onComplete) {
    // Cleared before the wait, so the former board is not shown as the new one meanwhile.
    m_mainEntries.clear();
    const std::shared_ptr<Pending> pending = Ask(k_eliteLeaderboardFunction, ValueMap{{"track", Value(stageName)}});
    while (pending->waiting) {
        co_await NextFrame();
    }
    std::vector<Entry> rows;
    std::vector<Entry> opponents;
    // A success without an answer leaves both lists empty, yet the callback still hears true.
    if (pending->success && pending->answer) {
        rows = ReadRows(*pending->answer, "entries");
        opponents = ReadRows(*pending->answer, "opponents");
        for (const Entry& row : rows) {
            // Keyed by user id: if an id comes twice, the map keeps the later row while the list
            // keeps both.
            m_mainEntries.insert_or_assign(row.m_userId, row);
        }
    }
    if (onComplete) {
        onComplete(pending->success, rows, opponents);
    }
    co_await NextFrame();
}

// The id is taken by value because the routine still needs it after the caller's string may be
// gone.
Routine VIPManager::UnlockOpponentRequest(std::string opponentId, bool isFree) {
    const std::shared_ptr<Pending> pending =
        Ask(k_unlockOpponentFunction, ValueMap{{"opponentId", Value(opponentId)}, {"isFree", Value(isFree)}});
    while (pending->waiting) {
        co_await NextFrame();
    }
    OnUnlockComplete(opponentId, isFree, pending->success);
    co_await NextFrame();
}

std::vector<VIPManager::Entry> VIPManager::ReadRows(const ValueMap& answer, std::string_view key) {
    std::vector<Entry> rows;
    for (const ValueMap& record : ResponseHelper(answer).GetList<ValueMap>(key)) {
        const ResponseHelper row(record);
        // A missing vehicleId is looked up as 0, and a truck that has no name becomes an empty
        // string.
        const std::optional<std::string> truck = StageServices::TruckName(row.GetInt("vehicleId", 0));
        const std::string fbid = row.GetString("fbid", {});
        // The arguments go by position, so their order must match the entry's constructor. An fbid
        // of "12" is stored as "FB:12", an empty one as "NONE".
        rows.emplace_back(row.GetInt("rank", 0), row.GetString("userName", {}), row.GetFloat("timeTaken", 0.0f),
                          row.GetInt("distanceCovered", 0), false, -1, row.GetBool("finished", false),
                          fbid.empty() ? std::string("NONE") : "FB:" + fbid, truck.value_or(std::string()), false,
                          row.GetInt("prestigeValue", 0), row.GetString("userId", {}), 0, false, true);
    }
    return rows;
}

} // namespace Axle
