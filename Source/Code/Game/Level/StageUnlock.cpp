/*
 * Decides whether a stage is open, records how it was opened, pays for checkpoints and builds its
 * leaderboards. The purchase state ties the first parts together: IsLocked sets it when progress
 * or an owned truck opens the stage, Purchase sets it for a sale, and DebugLock puts it back.
 * Checkpoint progress is stored in the player prefs, with m_nextCheckpointIndex as the copy in
 * memory that GetNextCheckpointDistance reloads and CheckpointPassed advances and writes back.
 * Both leaderboards are made on first request and then kept.
 */
#include "Code/Game/Core/IWallet.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Level/StageServices.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Base/Console.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

#include <cmath>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"LEADERBOARD_YOU"});
} // namespace
} // namespace Axle

namespace Axle {
namespace {

constexpr std::string_view k_premium = "Premium";
constexpr std::string_view k_vipSuffix = "VIP";
/// The board is seeded with ghost 2 as rank 1 down to ghost 0 as rank 3.
constexpr int k_seededGhosts = 3;

void ReportUnlock(const std::string& stage, bool purchased) {
    if (StageServices::IGame* game = StageServices::Game()) {
        game->ReportStageUnlock(stage, purchased);
    }
}

} // namespace

// An empty list counts as not met, so a stage with a price and no criteria does not open by
// itself. Otherwise every criterion must hold.
bool StageInfo::AreCriteriaMet() const {
    if (m_unlockCriteria.empty()) {
        return false;
    }
    for (const UnlockCriterion& criterion : m_unlockCriteria) {
        if (!criterion.IsSatisfied()) {
            return false;
        }
    }
    return true;
}

// One owned truck from the list is enough. With an empty list the answer is false, which leaves
// only the criteria or a purchase.
bool StageInfo::IsRequiredTruckOwned() const {
    for (const std::string& truck : m_requiredVehicles) {
        if (StageServices::IsTruckUnlocked(truck)) {
            return true;
        }
    }
    return false;
}

// Asking can change state: a priced stage whose conditions have come true is recorded as unlocked
// and reported here. A stage that costs 0 or less is open without either step.
bool StageInfo::IsLocked() {
    if (m_cost <= 0 || PurchaseState() > k_notPurchased) {
        return false;
    }
    // Either route opens the stage. With one of two criteria met and a listed truck owned, the
    // first test fails but the second passes, so the stage opens.
    if (!AreCriteriaMet() && !IsRequiredTruckOwned()) {
        return true;
    }
    // Recorded at once, so the unlock is reported once, to whichever caller asks first.
    SetPurchaseState(k_unlocked);
    ReportUnlock(m_name, false);
    return false;
}

StageInfo::StagePurchaseResult StageInfo::CanPurchase() const {
    return StageServices::CanAfford(std::string(k_premium), m_cost) ? StagePurchaseResult::ReadyToProcess
                                                                    : StagePurchaseResult::NotEnoughCurrency;
}

// Records the sale only; no funds are checked or taken here. The cloud sync runs last, once the
// new state is set.
void StageInfo::Purchase() {
    SetPurchaseState(k_purchased);
    ReportUnlock(m_name, true);
    WexelPlayerPrefs::CloudSync();
}

// Resetting the purchase state alone would not hold: the next IsLocked would find the criteria
// still met or a truck still owned, and open the stage again. So the progress and the trucks are
// taken back first.
void StageInfo::DebugLock() {
    for (const UnlockCriterion& criterion : m_unlockCriteria) {
        criterion.DebugLock();
    }
    if (StageServices::IDealer* dealer = StageServices::Dealer()) {
        for (const std::string& truck : m_requiredVehicles) {
            dealer->SetTruckPurchased(truck, false);
        }
    }
    SetPurchaseState(k_notPurchased);
}

std::int32_t StageInfo::GetNextCheckpointDistance() {
    // A stage with nothing stored starts at checkpoint 0.
    m_nextCheckpointIndex = WexelPlayerPrefs::GetInt(Key(k_nextCheckpointString), 0, true);
    if (m_nextCheckpointIndex < 0 || m_nextCheckpointIndex >= static_cast<int>(m_checkpoints.size())) {
        return k_noCheckpoint;
    }
    return m_checkpoints[static_cast<std::size_t>(m_nextCheckpointIndex)].m_distance;
}

std::int32_t StageInfo::GetCheckpointReward(int index) const {
    if (index < 0 || index >= static_cast<int>(m_checkpoints.size())) {
        Console::Error("StageInfo::GetCheckpointReward - trying to get reward for non-existant checkpoint");
        return 0;
    }
    return m_checkpoints[static_cast<std::size_t>(index)].m_reward;
}

// Works on the index in memory and does not reread the prefs, so that index must be current when
// this is called.
void StageInfo::CheckpointPassed() {
    if (m_nextCheckpointIndex < 0 || m_nextCheckpointIndex >= static_cast<int>(m_checkpoints.size())) {
        Console::Error("StageInfo.CheckpointPassed called with no active checkpoint");
        return;
    }
    const std::int32_t reward = m_checkpoints[static_cast<std::size_t>(m_nextCheckpointIndex)].m_reward;
    if (IWallet* wallet = IWallet::Current()) {
        wallet->Credit(CurrencyAmount(std::string(k_premium), reward), false, false);
    }
    // After the last checkpoint the index equals the list size. With three checkpoints it becomes
    // 3, which the range checks here and in GetNextCheckpointDistance treat as none left.
    ++m_nextCheckpointIndex;
    WexelPlayerPrefs::SetInt(Key(k_nextCheckpointString), m_nextCheckpointIndex, true);
}

Leaderboard& StageInfo::GetLeaderboard() {
    return m_leaderboard ? *m_leaderboard : CreateLeaderboard();
}

Leaderboard& StageInfo::CreateLeaderboard() {
    m_leaderboard = std::make_unique<Leaderboard>(m_name);
    Leaderboard& board = *m_leaderboard;
    // A board that loads is used as it is; the ghosts and the player's best are added only when
    // there is nothing to load.
    if (board.Load()) {
        return board;
    }
    for (int rank = 1; rank <= k_seededGhosts; ++rank) {
        const int index = k_seededGhosts - rank;
        // A missing ghost costs only its own rank: with two ghosts, rank 1 (index 2) is logged and
        // skipped, and ranks 2 and 3 are still added.
        if (index >= static_cast<int>(m_ghosts.size())) {
            WexelCore::LogError("StageInfo: " + m_name + " has no built-in ghost " + std::to_string(index));
            continue;
        }
        const Ghost& ghost = m_ghosts[static_cast<std::size_t>(index)];
        board.AddEntry(Leaderboard::LeaderboardEntry::ForGhost(
            rank, ghost.m_distance, ghost.m_time, ghost.m_completedStage, ghost.m_truckType, index, false));
    }
    // A player without any distance on this stage gets no entry. The best time may be non-finite,
    // so the entry also carries the result of a finiteness test.
    if (BestDistance() > 0) {
        const StageServices::IPlayer* player = StageServices::Player();
        const float best = BestTime();
        board.UpdatePlayerEntry({0,
                                 WexelCore::Localise("LEADERBOARD_YOU"),
                                 best,
                                 BestDistance(),
                                 true,
                                 -1,
                                 std::isfinite(best),
                                 {},
                                 BestVehicle(),
                                 false,
                                 BestVehiclePresitge(),
                                 {},
                                 0,
                                 false,
                                 player && player->HasVIPLeaderboardAccess()},
                                false);
    }
    return board;
}

Leaderboard& StageInfo::GetVIPLeaderboard() {
    if (!m_vipLeaderboard) {
        m_vipLeaderboard = std::make_unique<Leaderboard>(m_name + std::string(k_vipSuffix));
    }
    return *m_vipLeaderboard;
}

} // namespace Axle
