#pragma once

#include "Code/Game/Level/Leaderboard.h"
#include "Code/Game/Level/StageServices.h"
#include "Engine/Base/DateTime.h"
#include "Engine/Scene/Component.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Axle {

class StageInfo;

/// The elite opponents: the ghosts of top players on a stage's elite board. It holds the opponent chosen per stage,
/// the end of the elite season, the Premium price of an unlock, and buys a Premium pack when the player cannot pay.
/// The board, the unlock and the ghost come from the game server through the backend facade; without a logged-in
/// backend each of them reports failure at once. VIPManager.cpp holds the selections and the unlock,
/// VIPManagerStore.cpp the Premium pack purchase, VIPManagerServer.cpp the server requests.
class VIPManager : public Component, public StageServices::IStoreListener {
public:
    using Entry = Leaderboard::LeaderboardEntry;
    /// The caller's loading-finished action; may be empty.
    using LoadingAction = std::function<void()>;
    /// Success, the board's rows and the opponents' rows.
    using RefreshCallback = std::function<void(bool, const std::vector<Entry>&, const std::vector<Entry>&)>;

    static constexpr std::int32_t k_dailyFreePurchases = 3;
    static constexpr std::int32_t k_defaultPurchaseGhostUnlockCost = 500;
    static constexpr std::string_view k_premiumPackKey = "premium_pack_";
    static constexpr std::string_view k_connectionErrorTitleKey = "CONNECTION_ERROR_TITLE";
    static constexpr std::string_view k_connectionToServerFailedKey = "CONNECTION_TO_SERVER_FAILED";
    static constexpr std::string_view k_vipTimeKey = "EliteSeasonEnd";
    static constexpr std::string_view k_purchaseGhostCostFuseKey = "VIPPurchaseGhostCost";
    /// Backend functions of the elite board and of an unlock.
    static constexpr std::string_view k_eliteLeaderboardFunction = "GetEliteLeaderboard";
    static constexpr std::string_view k_unlockOpponentFunction = "UnlockEliteOpponent";

    /// Routed on the event router.
    enum class VIPUpdates { Loading = 0, LoadingComplete = 1, OpponentUnlocked = 2 };

    /// The parameter of Loading and LoadingComplete.
    struct LoadingData {
        LoadingData(bool success, bool showLoading, bool resetPosition)
            : m_success(success), m_showLoading(showLoading), m_resetPosition(resetPosition) {}
        bool m_success;
        bool m_showLoading;
        bool m_resetPosition;
    };

    /// Without a stage nothing happens; a row becomes the stage's opponent, nothing removes it.
    void SetSelectedEntry(const StageInfo* stage, std::optional<Entry> entry);
    /// A stage with a non-empty name has an opponent selected.
    bool HasEntry(const StageInfo& stage) const;
    const Entry* GetEntry(const StageInfo& stage) const;
    /// False for an empty user id, whatever the selected row holds.
    bool IsSelectedEntry(const StageInfo& stage, const std::string& userId) const;
    /// Forgets the opponent of every stage of the stage library.
    void ClearAllSelectedEntries();

    /// Unlocks the opponent, for Premium unless free. onLoadingComplete runs once when the unlock's loading is over;
    /// onClose when the unlock goes to the server. Either may be empty.
    void UnlockOpponent(const std::string& opponentId, bool isFree, LoadingAction onLoadingComplete,
                        LoadingAction onClose);
    /// Empties the board and asks the server for it; onComplete hears the outcome, false with empty lists on failure.
    void RefreshEliteLeaderboard(const StageInfo& stage, RefreshCallback onComplete);
    /// Fetches the opponent's ghost into the replay store's elite slot; false at once without a stage or a row.
    void DownloadEliteGhost(const StageInfo* stage, const Entry* entry, std::function<void(bool)> onComplete);
    /// Buys the first Premium pack that covers the unlock price.
    void OnPurchaseMostRelevantPremiumPack();
    void ApplyLatestABTestData();

    /// A season end is set and lies in the future.
    bool HasTimeRemaining() const;
    /// The end of the elite season, UTC; none until the heartbeat brings one.
    const std::optional<DateTime>& Timer() const { return m_timer; }
    void SetTimer(std::optional<DateTime> end) { m_timer = end; }
    std::int32_t PurchasesRemaining() const { return m_purchasesRemaining; }
    /// In "Premium".
    std::int32_t PurchaseGhostCost() const { return m_purchaseGhostCost; }
    const std::map<std::string, Entry>& MainEntries() const { return m_mainEntries; }
    void UpdateReplay(const std::string& /*track*/) {}
    void OnReplayUpdated(bool /*success*/) {}

    // The store's answers while a Premium pack is being bought.
    void OnStoreSetup() override;
    void OnStoreSetupFailed(const std::string& reason) override;
    void OnPurchaseStarted(const std::string& purchaseId) override;
    void OnPurchaseSucceeded(const std::string& purchaseId, bool isSale) override;
    void OnPurchaseFailed(const std::string& reason) override;
    void OnPurchaseCancelled() override;
    /// Every purchase ends here: the store is no longer heard and the loading finishes. The unlock is not resumed.
    void PurchaseComplete(bool success);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// Calls the loading action, when one is held, and forgets it.
    void FinishLoading();
    void OnUnlockComplete(const std::string& opponentId, bool isFree, bool success);
    void OpenStoreFailedPopup();
    void StopHearingStoreSetup();
    Routine UnlockOpponentRequest(std::string opponentId, bool isFree);
    Routine RefreshEliteLeaderboardRequest(std::string stageName, RefreshCallback onComplete);
    static std::vector<Entry> ReadRows(const ValueMap& answer, std::string_view key);

    std::optional<DateTime> m_timer;
    std::int32_t m_purchasesRemaining = k_dailyFreePurchases;
    std::map<std::string, Entry> m_mainEntries;
    std::map<std::string, Entry> m_opponentEntries;
    std::map<std::string, Entry> m_selectedEntries;
    LoadingAction m_unlockOpponentLoadingAction;
    std::int32_t m_purchaseGhostCost = k_defaultPurchaseGhostUnlockCost;
    /// The store this listens to while a pack is bought, so that only that one is told to stop.
    StageServices::IStore* m_heardStore = nullptr;
};

} // namespace Axle
