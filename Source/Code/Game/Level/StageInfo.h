#pragma once

#include "Code/Game/Level/Leaderboard.h"
#include "Code/Game/Level/UnlockCriterion.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Scene/Component.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Axle {

/// One race track: its design data, and every answer about the player's saved progress on it. Progress lives only in
/// the preferences, under the stage's name and a field, each written at once and marked for the cloud copy.
/// StageInfo.cpp holds progress, StageUnlock.cpp locking, checkpoints and the boards.
class StageInfo : public Component {
public:
    struct Checkpoint {
        AXLE_FIELDS(m_distance, m_reward)
        /// Metres from the start.
        std::int32_t m_distance = 0;
        /// Premium paid the first time it is passed.
        std::int32_t m_reward = 0;
    };

    /// A built-in ghost opponent.
    struct Ghost {
        AXLE_FIELDS(m_distance, m_time, m_truckType, m_resourceName, m_completedStage)
        std::int32_t m_distance = 0;
        float m_time = 0;
        std::string m_truckType;
        /// The raw-bytes resource holding its replay file.
        std::string m_resourceName;
        bool m_completedStage = false;

        bool BeatsScore(std::int32_t distance, float time) const {
            return distance < m_distance || (distance == m_distance && m_completedStage && m_time < time);
        }
    };

    enum class StagePurchaseResult { ReadyToProcess = 1, NotEnoughCurrency = -1 };

    static constexpr std::string_view k_bestDistanceString = "BestDistace";
    static constexpr std::string_view k_bestTimeString = "BestTime";
    static constexpr std::string_view k_nextCheckpointString = "NextCheckpoint";
    static constexpr std::string_view k_vehicleUsedForBestScore = "BestVehicle";
    static constexpr std::string_view k_prestigeUsedForBestScore = "BestVehiclePrestige";
    static constexpr std::string_view k_trackRuns = "TrackCompletions";
    static constexpr std::string_view k_showUnlockedKey = "ShowUnlocked";
    static constexpr std::string_view k_playerLBRank = "PlayerRank";
    static constexpr std::string_view k_isPurchasedKey = "IsPurchased";
    static constexpr int k_notPurchased = 0;
    static constexpr int k_purchased = 1;
    static constexpr int k_unlocked = 2;
    static constexpr int k_sxVehiclePresitgeLevel = 2;
    static constexpr float k_neverFinished = std::numeric_limits<float>::infinity();
    /// The best time that the developer tools' "completed" writes.
    static constexpr float k_debugCompletedTime = 120.0f;
    static constexpr std::int32_t k_noCheckpoint = 2147483647;

    AXLE_FIELDS(m_name, m_version, m_levelName, m_displayName, m_image, m_audioSnapshot, m_checkpoints, m_endCheckpoint,
                m_distance, m_minimumValidTime, m_ghosts, m_unlockCriteria, m_requiredVehicles, m_cost,
                m_leaderboardName, m_leaderboardNameAndroid)

    // Progress over all trucks.
    float BestTime() const;
    void SetBestTime(float seconds);
    std::int32_t BestDistance() const;
    void SetBestDistance(std::int32_t metres);
    std::string BestVehicle() const;
    void SetBestVehicle(const std::string& truckType);
    std::int32_t BestVehiclePresitge() const;
    void SetBestVehiclePresitge(std::int32_t level);
    std::int32_t Runs() const;
    void SetRuns(std::int32_t runs);
    bool IsCompleted() const;
    /// Developer tools: a best time of 120 s, or none.
    void SetIsCompleted(bool completed);

    // Progress per truck and prestige level.
    float GetVehicleBestTime(const std::string& truckType, int prestigeLevel) const;
    void SetVehicleBestTime(const std::string& truckType, int prestigeLevel, float seconds);
    std::int32_t GetVehicleBestDistance(const std::string& truckType, int prestigeLevel) const;
    void SetVehicleBestDistance(const std::string& truckType, int prestigeLevel, std::int32_t metres);
    std::int32_t GetVehicleRuns(const std::string& truckType, int prestigeLevel) const;
    void SetVehicleRuns(const std::string& truckType, int prestigeLevel, std::int32_t runs);
    /// Over the truck's prestige levels: the smallest time, the largest distance.
    float GetVehicleBestTime(const std::string& truckType) const;
    std::int32_t GetVehicleBestDistance(const std::string& truckType) const;
    bool IsCompletedInVehicle(const std::string& truckType, int prestigeLevel) const;
    bool IsCompletedInVehicle(const std::string& truckType) const;
    /// (Truck, prestige level) pairs with a finish, levels 0 to 2.
    int VehiclesCompletedCount() const;
    static std::string TruckTypeAndPrestige(const std::string& truckType, int prestigeLevel);
    static std::string PlayerTruckTypeAndPrestigeString();

    // The player's current truck at its selected prestige level.
    float CurrentVehicleBestTime() const;
    void SetCurrentVehicleBestTime(float seconds);
    std::int32_t CurrentVehicleBestDistance() const;
    void SetCurrentVehicleBestDistance(std::int32_t metres);
    std::int32_t CurrentVehicleRuns() const;
    void SetCurrentVehicleRuns(std::int32_t runs);
    bool IsCompletedCurrentVehicle() const;

    std::int32_t PlayerLBRank() const;
    void SetPlayerLBRank(std::int32_t rank);
    /// Unlocked and not yet marked as seen. Asks IsLocked, which may record the unlock.
    bool ShowUnlocked();
    void SetShowUnlocked(bool show);
    /// Bought; a stage unlocked by its rules answers false.
    bool IsPurchased() const;
    void SetIsPurchased(bool purchased);

    // Locking and buying (StageUnlock.cpp).
    /// The first question after the rules are met records and reports the unlock.
    bool IsLocked();
    StagePurchaseResult CanPurchase() const;
    /// Records the purchase; the caller has taken the price.
    void Purchase();
    void DebugLock();

    std::string DisplayName() const;
    std::string DescriptionText() const;
    const std::vector<UnlockCriterion>& UnlockCriteria() const { return m_unlockCriteria; }
    const std::vector<std::string>& VehicleList() const { return m_requiredVehicles; }
    bool ExpandDebug() const { return m_expandDebug; }
    void SetExpandDebug(bool expand) { m_expandDebug = expand; }

    // Checkpoints (StageUnlock.cpp).
    /// Metres to the next unpaid checkpoint; 2147483647 when none is left.
    std::int32_t GetNextCheckpointDistance();
    std::int32_t GetCheckpointReward(int index) const;
    void CheckpointPassed();

    // Boards (StageUnlock.cpp).
    Leaderboard& GetLeaderboard();
    Leaderboard& CreateLeaderboard();
    /// Null before the board is first used.
    Leaderboard* GetCurrentLeaderboard() const { return m_leaderboard.get(); }
    Leaderboard& GetVIPLeaderboard();

    std::string m_name;
    std::int32_t m_version = 0;
    std::string m_levelName;
    std::string m_displayName;
    std::string m_image;
    Audio::SnapshotRef m_audioSnapshot;
    std::vector<Checkpoint> m_checkpoints;
    std::int32_t m_endCheckpoint = 0;
    std::int32_t m_distance = 2000;
    float m_minimumValidTime = 20;
    std::vector<Ghost> m_ghosts;
    std::vector<UnlockCriterion> m_unlockCriteria;
    std::vector<std::string> m_requiredVehicles;
    std::int32_t m_cost = 3000;
    std::string m_leaderboardName;
    std::string m_leaderboardNameAndroid;

private:
    std::string Key(std::string_view field) const { return m_name + std::string(field); }
    std::string TruckKey(const std::string& truckType, int prestigeLevel, std::string_view field) const;
    int PurchaseState() const;
    void SetPurchaseState(int state);
    bool AreCriteriaMet() const;
    bool IsRequiredTruckOwned() const;

    std::int32_t m_nextCheckpointIndex = -1;
    std::unique_ptr<Leaderboard> m_leaderboard;
    std::unique_ptr<Leaderboard> m_vipLeaderboard;
    bool m_expandDebug = false;
};

/// Every stage, in display order; the first is the fallback.
class StageLibrary : public Component {
public:
    AXLE_FIELDS(m_stages)

    const std::vector<Ref<StageInfo>>& Stages() const { return m_stages; }
    /// The stage of exactly that name, else the first one; empty for an empty library.
    Ref<StageInfo> FindStageByName(std::string_view stageName) const;
    /// Stages showing the new-unlock marker, the first excepted, whose marker is cleared instead.
    std::int32_t GetUnlockedItems() const;
    std::int32_t GetUnlockItemsRight(int currentIndex) const;
    std::int32_t GetUnlockItemsLeft(int currentIndex) const;
    void ClearUnlockedItems() const;
    std::int32_t TotalNumRuns() const;
    std::int32_t TotalCompletedStages() const;
    std::int32_t TotalStageVehiclesComplete() const;

    std::vector<Ref<StageInfo>> m_stages;
};

} // namespace Axle
