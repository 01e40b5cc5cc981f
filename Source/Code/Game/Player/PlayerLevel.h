#pragma once

#include "Code/Game/Player/PlayerComponent.h"

#include <cstdint>
#include <string_view>

namespace Axle {

/// The player's level and the XP gathered towards the next one. Buying a truck part earns XP; each full step of
/// DefaultNextLevelXP raises the level by one. Both are saved, and each change is routed as
/// GameEventCode::PlayerLevel_LevelChanged or PlayerLevel_XPChanged with the new value.
class PlayerLevel : public PlayerComponent {
public:
    AXLE_FIELDS(m_defaultLevel, m_defaultXP, m_defaultWinMatchXP, m_defaultLoseMatchXP, m_defaultDrawMatchXP,
                m_defaultNextLevelXP)

    static constexpr std::string_view kPlayerLevelKeyFormat = "PlayerLevel";
    static constexpr std::string_view kPlayerXPKeyFormat = "PlayerXP";

    std::int32_t Level() const { return m_level; }
    /// Ignored below the starting level and when unchanged; otherwise saved and routed.
    void SetLevel(std::int32_t level);
    std::int32_t XP() const { return m_XP; }
    /// Raises the level once for each full step, then saves and routes the rest. Unchanged XP does nothing; XP may
    /// go negative, which lowers no level.
    void SetXP(std::int32_t xp);

    std::int32_t DefaultWinMatchXP() const { return m_defaultWinMatchXP; }
    std::int32_t DefaultLoseMatchXP() const { return m_defaultLoseMatchXP; }
    std::int32_t DefaultDrawMatchXP() const { return m_defaultDrawMatchXP; }
    std::int32_t DefaultNextLevelXP() const { return m_defaultNextLevelXP; }

    /// The saved values, without events or checks.
    void LoadFromPrefs() override;
    /// Back to the starting level and XP, through the setters.
    void ClearFromPrefs() override;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void DrawDebugSection();
    void OnPurchaseXPEarned(int xp);

    std::int32_t m_defaultLevel = 5;
    std::int32_t m_defaultXP = 0;
    std::int32_t m_defaultWinMatchXP = 200;
    std::int32_t m_defaultLoseMatchXP = 100;
    std::int32_t m_defaultDrawMatchXP = 150;
    std::int32_t m_defaultNextLevelXP = 1000;
    std::int32_t m_level = 0;
    std::int32_t m_XP = 0;
};

} // namespace Axle
