/*
 * Runs the delay between paying for a level and receiving it. Two times describe it:
 * m_timeOfUpgrade, the saved start, and m_upgradeTime, the end of a countdown held only in memory.
 * ActivateWaitTimer derives the end from the start, and UpdateWaitTimer then checks it until it
 * passes.
 */
#include "Code/Game/Truck/Upgrades/UpgradeComponent.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

#include <chrono>

namespace Axle {

DateTime UpgradeComponent::UtcNow() {
    const auto sinceEpoch = Time::WallClock().time_since_epoch();
    return DateTime::FromUnixSeconds(std::chrono::duration<double>(sinceEpoch).count());
}

float UpgradeComponent::GetWaitTimeForLevel(int level) const {
    const UpgradeLibrary* library = RequireLibrary();
    if (!library || level > MaxLevel()) {
        return -1.0f;
    }
    return library->GetWaitTime(m_truckType, m_upgradePart, level);
}

float UpgradeComponent::GetCurrentWaitTime() const {
    if (!m_timeOfUpgrade) {
        return 0.0f;
    }
    const double elapsed = (UtcNow() - *m_timeOfUpgrade).TotalSeconds();
    // A 600 second wait begun 450 seconds ago has 150 left; after 700 seconds, or with a wait time
    // of -1, the result is 0.
    return std::max(static_cast<float>(static_cast<double>(NextWaitTime()) - elapsed), 0.0f);
}

bool UpgradeComponent::IsBelowHalfSkipTime() const {
    // Strictly below half: of 600 seconds, 299 qualifies and 300 does not. Without a wait time
    // both sides are 0 and the answer is false.
    return std::max(GetCurrentWaitTime(), 0.0f) < std::max(NextWaitTime(), 0.0f) * 0.5f;
}

void UpgradeComponent::RemoveWaitTime() {
    m_timeOfUpgrade.reset();
    if (!m_profileKey.empty()) {
        WexelPlayerPrefs::DeleteKey(TimeKey(), true);
    }
}

void UpgradeComponent::UpdateUpgradeTime(double seconds) {
    if (m_profileKey.empty()) {
        return;
    }
    if (seconds == 0.0) {
        m_timeOfUpgrade = UtcNow();
    } else if (m_timeOfUpgrade) {
        // An earlier start means less time left: 600 seconds begun 100 ago leave 500, and moving
        // the start by 200 leaves 300.
        m_timeOfUpgrade = *m_timeOfUpgrade - TimeSpan::FromSeconds(seconds);
    }
    WexelPlayerPrefs::SetString(TimeKey(), m_timeOfUpgrade ? m_timeOfUpgrade->Text() : std::string(k_NoTimeOfUpgrade),
                                true);
}

void UpgradeComponent::ActivateWaitTimer() {
    m_updateUpgradeTimer = true;
    m_upgradeTime = UtcNow() + TimeSpan::FromSeconds(GetCurrentWaitTime());
    m_remainingSeconds = 0;
}

void UpgradeComponent::DeactivateWaitTimer() {
    m_updateUpgradeTimer = false;
    m_remainingSeconds = 0;
}

void UpgradeComponent::ReduceWaitTimerDuration(double seconds) {
    // The countdown's end and the saved start move together, so a later ActivateWaitTimer computes
    // the same end.
    m_upgradeTime = m_upgradeTime - TimeSpan::FromSeconds(seconds);
    UpdateUpgradeTime(seconds);
}

bool UpgradeComponent::IsWaitTimerExpired() const {
    return UtcNow() > m_upgradeTime;
}

// Clears the wait when it ends but does not award the level; that is left to the caller.
bool UpgradeComponent::UpdateWaitTimer() {
    if (!m_updateUpgradeTimer) {
        return IsWaitTimerExpired();
    }
    if (IsWaitTimerExpired()) {
        DeactivateWaitTimer();
        RemoveWaitTime();
        return true;
    }
    // Rounded up, so 0.2 seconds still shows as 1.
    m_remainingSeconds = static_cast<int>(std::ceil((m_upgradeTime - UtcNow()).TotalSeconds()));
    return false;
}

} // namespace Axle
