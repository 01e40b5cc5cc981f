/*
 * Saves and reads back the player's age band through two interchangeable preference stores, and
 * gives each band its printable range. Both stores use the same key and the same number for an
 * empty slot, and differ in the preference system underneath. Reads go through one range check
 * before a number becomes a band.
 */
#include "Engine/Scene/Preferences.h"
#include "Plugins/WexelConsent/Age/IAgeGate.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

namespace Axle {

namespace {

constexpr std::string_view k_playerAgeGroupKey = "PlayerAgeGroup";

/// A stored number outside the four bands reads as none.
AgeGroup BandOf(int stored) {
    // Checked before the cast, so a damaged value such as 7 reads as None and not as a band that
    // does not exist.
    return stored >= 0 && stored <= 3 ? static_cast<AgeGroup>(stored) : AgeGroup::None;
}

} // namespace

bool AgeQuarnellStorageStrategy::HasAge() const {
    return Preferences::GetInt(k_playerAgeGroupKey, -1) != -1;
}

AgeGroup AgeQuarnellStorageStrategy::GetAgeGroup() const {
    return BandOf(Preferences::GetInt(k_playerAgeGroupKey, -1));
}

void AgeQuarnellStorageStrategy::SetAgeGroup(AgeGroup group) {
    Preferences::SetInt(k_playerAgeGroupKey, static_cast<int>(group));
}

void AgeQuarnellStorageStrategy::Reset() {
    // Overwrites with -1 instead of removing the key; HasAge then answers as if nothing had ever
    // been stored.
    Preferences::SetInt(k_playerAgeGroupKey, -1);
}

bool AgeLocalStorageStrategy::HasAge() const {
    return WexelPlayerPrefs::GetInt(std::string(k_playerAgeGroupKey), -1, false) != -1;
}

AgeGroup AgeLocalStorageStrategy::GetAgeGroup() const {
    return BandOf(WexelPlayerPrefs::GetInt(std::string(k_playerAgeGroupKey), -1, false));
}

void AgeLocalStorageStrategy::SetAgeGroup(AgeGroup group) {
    WexelPlayerPrefs::SetInt(std::string(k_playerAgeGroupKey), static_cast<int>(group), false);
}

void AgeLocalStorageStrategy::Reset() {
    WexelPlayerPrefs::SetInt(std::string(k_playerAgeGroupKey), -1, false);
}

} // namespace Axle

namespace Axle {

std::string AgeGroupUtil::AgeGroupNames(AgeGroup group) {
    switch (group) {
    case AgeGroup::AgeGroup0: return "0-12";
    case AgeGroup::AgeGroup1: return "13-15";
    case AgeGroup::AgeGroup2: return "16-17";
    case AgeGroup::AgeGroup3: return "18+";
    case AgeGroup::None: break;
    }
    // Reached for None and for any number without an enumerator.
    return "N/A";
}

} // namespace Axle
