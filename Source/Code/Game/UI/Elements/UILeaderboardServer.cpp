// The leaderboard panel against the server: the list with the built-in ghosts merged in, and the player's best
// settled both ways.
#include "Code/Game/Level/StageServices.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/ReplayDescription.h"
#include "Code/Game/ReplayManager.h"
#include "Code/Game/UI/Elements/UILeaderboard.h"
#include "Code/Game/UI/GhostUpload.h"
#include "Code/Game/Utilities/ResponseHelper.h"
#include "Plugins/WexelBackend/WexelBackend.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

namespace {

// Both sign-in and a live connection are needed. The panel's refresh and the later upload each ask
// anew, since either can change between them.
bool BackendReady() {
    if (!WexelCore::IsInternetAvailable() || !WexelBackend::Exists()) {
        return false;
    }
    const Ref<WexelBackend> backend = WexelBackend::Get();
    return backend->IsLoggedIn() && backend->IsConnected();
}

// A missing value or one of another kind becomes an empty map, so callers can look up keys without
// testing the reply's shape.
ValueMap MapOf(const Value* value) {
    return value && value->IsMap() ? value->AsMap() : ValueMap();
}

} // namespace

// An inactive panel returns in silence. Otherwise each path that sends no request reports through
// LeaderboardDone at once with gotLeaderboard false, and a failed request does the same from its
// callback.
void UILeaderboard::RefreshEntries() {
    if (!IsRunning() || !Owner().IsActive()) {
        return;
    }
    if (m_notLoggedInPanel) {
        m_notLoggedInPanel->SetActive(false);
    }
    const Ref<Player> player = FindByType<Player>();
    if (!m_stage || (player && player->IsFriendsOnlyLeaderboard())) {
        LeaderboardDone(false, 0, false, true);
        return;
    }
    if (!BackendReady()) {
        LeaderboardDone(false, 0, false, true);
        return;
    }
    ValueMap request;
    request["track"] = Value(m_stage->m_name);
    request["scopeSize"] = Value(m_isEndOfRun ? k_endOfRunScopeSize : k_stageScopeSize);
    // The reply can arrive after the panel is gone, so both callbacks test this handle before they
    // use it.
    const Ref<UILeaderboard> self(*this);
    WexelBackend::Get()->Execute(
        "GetLeaderboard", request,
        [self](const std::optional<ValueMap>& reply) {
            if (self) {
                self->OnExecuteSuccess(reply.value_or(ValueMap()));
            }
        },
        [self](std::int32_t, const std::string&) {
            if (self) {
                self->LeaderboardDone(false, 0, false, true);
            }
        });
}

// The panel may have been hidden or have lost its stage or board while the request ran, so the
// checks are made again before the merge.
void UILeaderboard::OnExecuteSuccess(const ValueMap& reply) {
    if (!IsRunning() || !Owner().IsActive() || !m_stage || !m_leaderboard) {
        return;
    }
    MergeServerList(MapOf(reply.Find("leaderboardData")));
}

// Walks the server's rows in their order and slips ghosts in front of the rows they beat. `k`
// counts the ghosts placed so far and shifts later ranks: if two ghosts beat the row of server
// rank 3, they take 3 and 4 and the row becomes 5.
void UILeaderboard::MergeServerList(const ValueMap& data) {
    StageInfo& stage = *m_stage;
    const ResponseHelper root{data};
    const std::string playerId = root.GetString("playerId", {});
    const Value* entriesValue = data.Find("entries");
    const ValueList empty;
    const ValueList& entries = entriesValue && entriesValue->IsList() ? entriesValue->AsList() : empty;
    // An empty list leaves the board as it was, because Clear is called only in the other branch.
    if (entries.empty()) {
        LeaderboardDone(true, 0, true, true);
    } else {
        const std::int32_t length = stage.m_distance;
        const int ghostCount = static_cast<int>(stage.m_ghosts.size());
        // The walk goes from the last ghost to the first and tests one at a time, so `m_ghosts`
        // must be ordered weakest first, or a ghost lands at the wrong rank.
        int g = ghostCount - 1;
        int k = 0;
        // Stays -1 until the player's row is met. Rows and ghosts placed before that are ahead of
        // the player and earn no overtaking reward.
        int pi = -1;
        bool top = true;
        bool waiting = false;
        bool uploading = false;
        std::int32_t lastRank = 0;
        m_leaderboard->Clear();
        // One row is taken to be the player's own: 5 rows count as 4 friends.
        if (const Ref<Player> player = FindByType<Player>()) {
            player->SetNumFriends(static_cast<std::int32_t>(entries.size()) - 1);
        }
        // Captures by reference, so `pi` is read at the time of the call. A ghost counts as
        // overtaken if it now stands below the player but beats the previous best.
        const auto addGhost = [&](int index, std::int32_t rank) {
            const StageInfo::Ghost& ghost = stage.m_ghosts[static_cast<std::size_t>(index)];
            const bool overtaken = pi != -1 && ghost.BeatsScore(m_prevBestDistance, m_prevBestTime);
            m_leaderboard->AddEntry(Leaderboard::LeaderboardEntry::ForGhost(
                rank, ghost.m_distance, ghost.m_time, ghost.m_completedStage, ghost.m_truckType, index, overtaken));
        };
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const ResponseHelper row{entries[i].IsMap() ? std::optional(entries[i].AsMap()) : std::nullopt};
            const std::int32_t dist = row.GetInt("distanceCovered", 0);
            const float time = row.GetFloat("timeTaken", 0.0f);
            const std::string name = row.GetString("userName", {});
            const std::string id = row.GetString("userId", {});
            const std::int32_t vehicleId = row.GetInt("vehicleId", 0);
            const std::int32_t rank = row.GetInt("rank", 0);
            const std::string avatar = row.ContainsKey("fbid") ? "FB:" + row.GetString("fbid", {}) : "NONE";
            const std::int32_t prestige = row.GetInt("prestigeValue", 0);
            const bool isVip = row.GetBool("isVip", false);
            lastRank = rank;
            while (g >= 0 && stage.m_ghosts[static_cast<std::size_t>(g)].BeatsScore(dist, time)) {
                addGhost(g, rank + k);
                --g;
                ++k;
            }
            // An empty player id matches no row, so a row without an id is not mistaken for the
            // player.
            const bool isPlayer = !playerId.empty() && id == playerId;
            bool reward = false;
            if (isPlayer) {
                pi = k + static_cast<int>(i);
                // A position counted from 1, with ghosts included: the second server row (i = 1)
                // after two ghosts gives 4.
                stage.SetPlayerLBRank(k + static_cast<int>(i) + 1);
                top = i == 0;
                const std::int32_t localDistance = stage.BestDistance();
                const float localTime = stage.BestTime();
                // The server knows a better run, so the stage takes it over. A time counts only
                // for a full run: on a 1000 metre stage, 800 against a local 600 changes the
                // distance and leaves the times alone. An unknown truck skips just the vehicle
                // records.
                if (dist > localDistance || (dist >= length && time < localTime)) {
                    if (const std::optional<std::string> truck = StageServices::TruckName(vehicleId)) {
                        stage.SetBestVehicle(*truck);
                        stage.SetVehicleBestDistance(*truck, prestige, dist);
                        if (dist >= length) {
                            stage.SetVehicleBestTime(*truck, prestige, time);
                        }
                    }
                    // Raising the previous best here, before the lower rows are visited, keeps
                    // them from paying for a score the server already held.
                    m_prevBestDistance = dist;
                    stage.SetBestDistance(dist);
                    if (dist >= length) {
                        m_prevBestTime = time;
                        stage.SetBestTime(time);
                    }
                }
                const Ref<ReplayManager> replays = FindByType<ReplayManager>();
                ReplayDescription* best = replays ? replays->GetBestLocalReplay(stage.m_name) : nullptr;
                // Fetches the replay when none is stored, or when the server's run went further or
                // was as far and quicker. The results are then held back until the replay arrives
                // or the timer ends.
                if (replays && (!best || best->distanceCovered() < dist ||
                                (best->distanceCovered() == dist && best->timeTaken() > time))) {
                    const Ref<UILeaderboard> self(*this);
                    m_waitingForReplay = true;
                    replays->UpdateExternalReplay(playerId, stage.m_name, ReplayType::Best, [self](bool success) {
                        if (self) {
                            self->OnGetPlayerReplayComplete(success);
                        }
                    });
                    StartRoutine(WaitForReplay());
                    waiting = true;
                } else if (best && (dist < localDistance || (dist >= length && localTime < time))) {
                    // The local run is better and its replay is at hand. The comparison uses the
                    // values read before the stage was changed above. The replay is passed by
                    // value, so the routine keeps its own copy across its waits.
                    StartRoutine(UploadOfflineReplay(stage.m_name, *best));
                    uploading = true;
                    waiting = true;
                }
            } else if (pi != -1 && BeatsPreviousBest(dist, time)) {
                reward = true;
            }
            if (dist < 1) {
                continue;
            }
            const std::optional<std::string> truck = StageServices::TruckName(vehicleId);
            if (!truck) {
                WexelCore::LogWarning("[UILeaderboard] - Vehicle ID '" + std::to_string(vehicleId) +
                                      "' wasn't found, ignoring leaderboard entry with username '" + name + "'.");
                continue;
            }
            Leaderboard::LeaderboardEntry entry(rank + k, name, time, dist, isPlayer, -1, dist >= length, avatar,
                                                *truck, reward, prestige, {}, 0, false, isVip);
            // The server's row still holds the old score while the upload runs, so distance, time,
            // finish and truck come from the stage. Name, avatar and prestige stay the server's.
            if (isPlayer && uploading) {
                entry.m_distance = stage.BestDistance();
                entry.m_timeInSeconds = stage.BestTime();
                entry.m_isFinished = stage.IsCompleted();
                entry.m_item = stage.BestVehicle();
                m_leaderboard->UpdatePlayerEntry(entry, false);
            } else {
                m_leaderboard->AddEntry(entry);
            }
        }
        // Ghosts that beat no row follow at the end: with a last server rank of 5 and one ghost
        // already placed, the last row shows 6 and the next ghost gets 7.
        std::int32_t rank = lastRank + k + 1;
        for (; g >= 0; --g) {
            addGhost(g, rank++);
        }
        DisplayEntries();
        // With a download or upload under way the continue button is held back.
        LeaderboardDone(true, static_cast<int>(entries.size()) - 1, top, !waiting);
    }
    const ValueMap replaysMap = MapOf(data.Find("replays"));
    const std::string social = ResponseHelper(replaysMap).GetString("social", {});
    if (!social.empty()) {
        if (const Ref<ReplayManager> replays = FindByType<ReplayManager>()) {
            replays->UpdateExternalReplay(social, stage.m_name, ReplayType::Social, {});
        }
    }
}

// Nothing here cancels the timer when the download answers first, so OnGetPlayerReplayComplete
// must stand a second call.
Routine UILeaderboard::WaitForReplay() {
    // The replay store may never answer; the results do not wait for it longer than this.
    co_await RealSeconds(k_replayDownloadTimeout);
    OnGetPlayerReplayComplete(false);
}

// Reports the local best, then posts its ghost to whichever addresses the server returns. Without
// a stage or backend both addresses stay empty and the routine goes straight to its closing
// signal.
Routine UILeaderboard::UploadOfflineReplay(std::string stageName, ReplayDescription best) {
    const Ref<StageInfo> stage = m_stage;
    std::string uploadUrl;
    std::string eliteUploadUrl;
    if (stage && BackendReady()) {
        ValueMap payload;
        payload["track"] = Value(stageName);
        payload["distanceCovered"] = Value(stage->BestDistance());
        const float bestTime = stage->BestTime();
        // A best time that is not finite cannot be sent as a score, so the replay's own time takes
        // its place.
        payload["timeTaken"] = Value(std::isfinite(bestTime) ? bestTime : best.timeTaken());
        payload["vehicleId"] = Value(StageServices::TruckId(stage->BestVehicle()).value_or(0));
        payload["prestigeValue"] = Value(stage->BestVehiclePresitge());
        struct Answer {
            bool pending = true;
            std::string uploadUrl;
            std::string eliteUploadUrl;
        };
        // Shared: the answer may come after this routine was stopped.
        const auto answer = std::make_shared<Answer>();
        WexelBackend::Get()->Execute(
            "FinishRace", payload,
            [answer](const std::optional<ValueMap>& reply) {
                const ResponseHelper helper{reply};
                answer->uploadUrl = helper.GetString("uploadUrl", {});
                answer->eliteUploadUrl = helper.GetString("eliteUploadUrl", {});
                answer->pending = false;
            },
            [answer](std::int32_t, const std::string&) { answer->pending = false; });
        // Both callbacks must clear `pending`, or this loop never ends.
        while (answer->pending) {
            co_await NextFrame();
        }
        uploadUrl = answer->uploadUrl;
        eliteUploadUrl = answer->eliteUploadUrl;
    }
    // The stage's best may have changed during the wait. A finished stage is matched by time, an
    // unfinished one by distance: a 700 metre replay is not posted once the best is 900.
    const bool stillBest = stage && (stage->IsCompleted() ? best.timeTaken() == stage->BestTime()
                                                          : best.distanceCovered() == stage->BestDistance());
    if (!uploadUrl.empty() && stillBest) {
        co_await GhostUpload::Post(uploadUrl, best.ghostData(), "Unable to submit ghost: ");
    }
    if (!eliteUploadUrl.empty()) {
        co_await GhostUpload::Post(eliteUploadUrl, best.ghostData(), "Unable to submit elite ghost: ");
    }
    // Signalled whether or not anything was posted, since the results held back their continue
    // button for this routine.
    if (m_isEndOfRun && OnEndResultsLeaderboardDone) {
        OnEndResultsLeaderboardDone();
    }
}

} // namespace Axle
