/*
 * Reads and writes the player's saved results for one stage: best times, distances, runs, rank,
 * unlock and purchase. Nothing is cached here; each getter asks WexelPlayerPrefs again, under a
 * key built from the stage, and for per-truck values also from the truck and its prestige level.
 * The overloads without a level combine the results of all levels the dealer knows. Completion is
 * not stored separately but read from the best time, so the two cannot disagree.
 */
#include "Code/Game/Level/StageInfo.h"

#include "Code/Game/Level/StageServices.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

#include <algorithm>
#include <cmath>

namespace Axle {

AXLE_REGISTER(StageInfo, Component);

namespace {

/// Every stage value travels with the cloud copy.
constexpr bool k_cloud = true;

// -1 when there is no dealer makes the loops from level 0 run zero times, so the callers return
// their "nothing yet" value.
int MaxPrestigeLevel(const std::string& truckType) {
    const StageServices::IDealer* dealer = StageServices::Dealer();
    return dealer ? dealer->MaxPrestigeLevel(truckType) : -1;
}

} // namespace

// Level 0 adds no number: "Truck" at level 0 stays "Truck", and at level 2 becomes "Truck2". Saved
// keys are built from this, so changing the format would lose track of stored results.
std::string StageInfo::TruckTypeAndPrestige(const std::string& truckType, int prestigeLevel) {
    return prestigeLevel == 0 ? truckType : truckType + std::to_string(prestigeLevel);
}

std::string StageInfo::PlayerTruckTypeAndPrestigeString() {
    return TruckTypeAndPrestige(StageServices::CurrentTruckType(), StageServices::CurrentPrestigeLevel());
}

// For stage "Hill", truck "Truck" and level 2 the key is "HillTruck2" followed by the field.
std::string StageInfo::TruckKey(const std::string& truckType, int prestigeLevel, std::string_view field) const {
    return m_name + TruckTypeAndPrestige(truckType, prestigeLevel) + std::string(field);
}

float StageInfo::BestTime() const {
    return WexelPlayerPrefs::GetFloat(Key(k_bestTimeString), k_neverFinished, k_cloud);
}
void StageInfo::SetBestTime(float seconds) {
    WexelPlayerPrefs::SetFloat(Key(k_bestTimeString), seconds, k_cloud);
}

std::int32_t StageInfo::BestDistance() const {
    return WexelPlayerPrefs::GetInt(Key(k_bestDistanceString), 0, k_cloud);
}
void StageInfo::SetBestDistance(std::int32_t metres) {
    WexelPlayerPrefs::SetInt(Key(k_bestDistanceString), metres, k_cloud);
}

// Until a vehicle has been saved, this gives the truck selected now, so the answer can change with
// the selection.
std::string StageInfo::BestVehicle() const {
    return WexelPlayerPrefs::GetString(Key(k_vehicleUsedForBestScore), StageServices::CurrentTruckType(), k_cloud);
}
void StageInfo::SetBestVehicle(const std::string& truckType) {
    WexelPlayerPrefs::SetString(Key(k_vehicleUsedForBestScore), truckType, k_cloud);
}

std::int32_t StageInfo::BestVehiclePresitge() const {
    return WexelPlayerPrefs::GetInt(Key(k_prestigeUsedForBestScore), StageServices::CurrentPrestigeLevel(), k_cloud);
}
void StageInfo::SetBestVehiclePresitge(std::int32_t level) {
    WexelPlayerPrefs::SetInt(Key(k_prestigeUsedForBestScore), level, k_cloud);
}

std::int32_t StageInfo::Runs() const {
    return WexelPlayerPrefs::GetInt(Key(k_trackRuns), 0, k_cloud);
}
void StageInfo::SetRuns(std::int32_t runs) {
    WexelPlayerPrefs::SetInt(Key(k_trackRuns), runs, k_cloud);
}

// A stage without a saved time reads as k_neverFinished, which must not be finite for this test to
// work.
bool StageInfo::IsCompleted() const {
    return std::isfinite(BestTime());
}
// Overwrites the stored best time in both cases: true puts k_debugCompletedTime in its place,
// false discards it.
void StageInfo::SetIsCompleted(bool completed) {
    SetBestTime(completed ? k_debugCompletedTime : k_neverFinished);
}

float StageInfo::GetVehicleBestTime(const std::string& truckType, int prestigeLevel) const {
    return WexelPlayerPrefs::GetFloat(TruckKey(truckType, prestigeLevel, k_bestTimeString), k_neverFinished, k_cloud);
}
void StageInfo::SetVehicleBestTime(const std::string& truckType, int prestigeLevel, float seconds) {
    WexelPlayerPrefs::SetFloat(TruckKey(truckType, prestigeLevel, k_bestTimeString), seconds, k_cloud);
}

std::int32_t StageInfo::GetVehicleBestDistance(const std::string& truckType, int prestigeLevel) const {
    return WexelPlayerPrefs::GetInt(TruckKey(truckType, prestigeLevel, k_bestDistanceString), 0, k_cloud);
}
void StageInfo::SetVehicleBestDistance(const std::string& truckType, int prestigeLevel, std::int32_t metres) {
    WexelPlayerPrefs::SetInt(TruckKey(truckType, prestigeLevel, k_bestDistanceString), metres, k_cloud);
}

std::int32_t StageInfo::GetVehicleRuns(const std::string& truckType, int prestigeLevel) const {
    return WexelPlayerPrefs::GetInt(TruckKey(truckType, prestigeLevel, k_trackRuns), 0, k_cloud);
}
void StageInfo::SetVehicleRuns(const std::string& truckType, int prestigeLevel, std::int32_t runs) {
    WexelPlayerPrefs::SetInt(TruckKey(truckType, prestigeLevel, k_trackRuns), runs, k_cloud);
}

// The smallest time over levels 0 up to and including the highest. With 70, never and 64 the
// result is 64; this relies on k_neverFinished being greater than any real time.
float StageInfo::GetVehicleBestTime(const std::string& truckType) const {
    float best = k_neverFinished;
    for (int level = 0; level <= MaxPrestigeLevel(truckType); ++level) {
        best = std::min(best, GetVehicleBestTime(truckType, level));
    }
    return best;
}

// The greatest distance over all levels, or 0 if none is saved or there is no dealer.
std::int32_t StageInfo::GetVehicleBestDistance(const std::string& truckType) const {
    std::int32_t best = 0;
    for (int level = 0; level <= MaxPrestigeLevel(truckType); ++level) {
        best = std::max(best, GetVehicleBestDistance(truckType, level));
    }
    return best;
}

bool StageInfo::IsCompletedInVehicle(const std::string& truckType, int prestigeLevel) const {
    return std::isfinite(GetVehicleBestTime(truckType, prestigeLevel));
}

bool StageInfo::IsCompletedInVehicle(const std::string& truckType) const {
    for (int level = 0; level <= MaxPrestigeLevel(truckType); ++level) {
        if (IsCompletedInVehicle(truckType, level)) {
            return true;
        }
    }
    return false;
}

// Counts pairs of truck and level, not trucks: one truck that finished at levels 0 and 1 adds 2.
// Levels above k_sxVehiclePresitgeLevel are left out even if the dealer offers them.
int StageInfo::VehiclesCompletedCount() const {
    const StageServices::IDealer* dealer = StageServices::Dealer();
    if (!dealer) {
        return 0;
    }
    int count = 0;
    for (const std::string& truck : dealer->TruckNames()) {
        const int highest = std::min(MaxPrestigeLevel(truck), k_sxVehiclePresitgeLevel);
        for (int level = 0; level <= highest; ++level) {
            count += IsCompletedInVehicle(truck, level) ? 1 : 0;
        }
    }
    return count;
}

// The truck and level are looked up at the moment of the call, so a read and a later write go to
// different keys if the selection changes in between.
float StageInfo::CurrentVehicleBestTime() const {
    return GetVehicleBestTime(StageServices::CurrentTruckType(), StageServices::CurrentPrestigeLevel());
}
void StageInfo::SetCurrentVehicleBestTime(float seconds) {
    SetVehicleBestTime(StageServices::CurrentTruckType(), StageServices::CurrentPrestigeLevel(), seconds);
}
std::int32_t StageInfo::CurrentVehicleBestDistance() const {
    return GetVehicleBestDistance(StageServices::CurrentTruckType(), StageServices::CurrentPrestigeLevel());
}
void StageInfo::SetCurrentVehicleBestDistance(std::int32_t metres) {
    SetVehicleBestDistance(StageServices::CurrentTruckType(), StageServices::CurrentPrestigeLevel(), metres);
}
std::int32_t StageInfo::CurrentVehicleRuns() const {
    return GetVehicleRuns(StageServices::CurrentTruckType(), StageServices::CurrentPrestigeLevel());
}
void StageInfo::SetCurrentVehicleRuns(std::int32_t runs) {
    SetVehicleRuns(StageServices::CurrentTruckType(), StageServices::CurrentPrestigeLevel(), runs);
}
bool StageInfo::IsCompletedCurrentVehicle() const {
    return std::isfinite(CurrentVehicleBestTime());
}

// The field comes before the stage name here, the reverse of TruckKey; swapping them would miss
// ranks already saved. 0 stands for no saved rank.
std::int32_t StageInfo::PlayerLBRank() const {
    return WexelPlayerPrefs::GetInt(std::string(k_playerLBRank) + m_name, 0, k_cloud);
}
void StageInfo::SetPlayerLBRank(std::int32_t rank) {
    WexelPlayerPrefs::SetInt(std::string(k_playerLBRank) + m_name, rank, k_cloud);
}

// A missing value reads as 0, so a newly unlocked stage is shown until SetShowUnlocked(false)
// stores 1. A locked stage is not shown, whatever is stored.
bool StageInfo::ShowUnlocked() {
    return !IsLocked() && WexelPlayerPrefs::GetInt(Key(k_showUnlockedKey), 0, k_cloud) == 0;
}
// Stored inverted: 1 once the player has seen the unlock.
void StageInfo::SetShowUnlocked(bool show) {
    WexelPlayerPrefs::SetInt(Key(k_showUnlockedKey), show ? 0 : 1, k_cloud);
}

int StageInfo::PurchaseState() const {
    return WexelPlayerPrefs::GetInt(Key(k_isPurchasedKey), k_notPurchased, k_cloud);
}
void StageInfo::SetPurchaseState(int state) {
    WexelPlayerPrefs::SetInt(Key(k_isPurchasedKey), state, k_cloud);
}
// Any state other than k_purchased counts as not purchased.
bool StageInfo::IsPurchased() const {
    return PurchaseState() == k_purchased;
}
// False writes k_notPurchased over whatever state was stored, so use SetPurchaseState to keep a
// different one.
void StageInfo::SetIsPurchased(bool purchased) {
    SetPurchaseState(purchased ? k_purchased : k_notPurchased);
}

std::string StageInfo::DisplayName() const {
    return WexelCore::Localise(m_displayName);
}
// The display name is itself a text key: "HILL" looks up its description under "HILL_DESC".
std::string StageInfo::DescriptionText() const {
    return WexelCore::Localise(m_displayName + "_DESC");
}

} // namespace Axle
