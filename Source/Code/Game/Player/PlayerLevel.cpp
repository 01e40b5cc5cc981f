/*
 * Turns XP from purchases into player levels and keeps both values in the preferences. Each
 * purchase is added to the current XP and goes through SetXP, which calls SetLevel once per full
 * step and then stores what is left.
 */
#include "Code/Game/Player/PlayerLevel.h"

#include "Code/Game/GameEventCode.h"
#include "Code/Game/Truck/TruckServices.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

#include <algorithm>
#include <limits>

namespace Axle {

AXLE_REGISTER(PlayerLevel, Component);

void PlayerLevel::OnCreate() {
    TruckServices::PurchaseXPEarned().Add(this, &PlayerLevel::OnPurchaseXPEarned);
}

void PlayerLevel::OnPurchaseXPEarned(int xp) {
    // Added in 64 bits because the 32-bit sum could overflow: 2147483000 + 1000 is clamped to
    // 2147483647 instead of wrapping.
    const std::int64_t sum = std::int64_t{m_XP} + xp;
    SetXP(static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max())));
}

void PlayerLevel::SetLevel(std::int32_t level) {
    if (level == m_level || level < m_defaultLevel) {
        return;
    }
    m_level = level;
    WexelPlayerPrefs::SetInt(std::string(kPlayerLevelKeyFormat), m_level, true);
    EventRouter::Global().RouteEvent(GameEventCode::PlayerLevel_LevelChanged, m_level);
}

void PlayerLevel::SetXP(std::int32_t xp) {
    if (xp == m_XP) {
        return;
    }
    m_XP = xp;
    // A step of 0 or less would never end the loop; such a table raises no level.
    while (m_defaultNextLevelXP > 0 && xp >= m_defaultNextLevelXP) {
        // With a step of 1000, 2300 XP becomes 1300 and then 300: two level events, then one XP
        // event with 300. The rest is stored before SetLevel routes, so a listener reading XP() no
        // longer sees the step just spent.
        m_XP = xp - m_defaultNextLevelXP;
        // At the largest level the same value is passed, which SetLevel ignores, so the addition
        // cannot overflow.
        SetLevel(m_level == std::numeric_limits<std::int32_t>::max() ? m_level : m_level + 1);
        xp = m_XP;
    }
    WexelPlayerPrefs::SetInt(std::string(kPlayerXPKeyFormat), xp, true);
    EventRouter::Global().RouteEvent(GameEventCode::PlayerLevel_XPChanged, m_XP);
}

void PlayerLevel::LoadFromPrefs() {
    m_level = WexelPlayerPrefs::GetInt(std::string(kPlayerLevelKeyFormat), m_defaultLevel, true);
    m_XP = WexelPlayerPrefs::GetInt(std::string(kPlayerXPKeyFormat), m_defaultXP, true);
}

void PlayerLevel::ClearFromPrefs() {
    SetLevel(m_defaultLevel);
    SetXP(m_defaultXP);
}

} // namespace Axle
