/*
 * Adds a debug section that changes the player's level and XP by hand, through the same setters as
 * the game, so changes are saved and routed as usual.
 */
#include "Code/Game/Player/PlayerLevel.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Gui/Gui.h"

#include <fmt/format.h>

#include <algorithm>

namespace Axle {

namespace {

constexpr std::string_view k_debugSection = "PlayerLevel";
constexpr int k_debugPriority = 90;

} // namespace

void PlayerLevel::OnFirstFrame() {
    DebugPanel::RegisterSection(std::string(k_debugSection), k_debugPriority, [self = Ref<PlayerLevel>(this)] {
        if (self) {
            self->DrawDebugSection();
        }
    });
}

void PlayerLevel::OnDestroy() {
    if (DebugPanel::Exists()) {
        DebugPanel::UnregisterSection(k_debugSection);
    }
}

void PlayerLevel::DrawDebugSection() {
    if (Gui::Button("Reset")) {
        ClearFromPrefs();
    }
    // The button is tested first so that it is drawn even at the starting level, where pressing it
    // does nothing.
    if (Gui::Button("-1") && m_level > m_defaultLevel) {
        SetLevel(m_level - 1);
        SetXP(0);
    }
    Gui::SameLine();
    Gui::Text(fmt::format("Level : {0}  (Next Level: {1}XP)", m_level, m_defaultNextLevelXP));
    Gui::SameLine();
    if (Gui::Button("+1")) {
        SetLevel(m_level + 1);
        SetXP(0);
    }
    // With the default rewards of 200 and 100 the step is 100.
    const std::int32_t step = std::min(m_defaultWinMatchXP, m_defaultLoseMatchXP);
    // Above the starting level XP may drop below zero here: 50 - 100 leaves -50 and the level
    // stays.
    if (Gui::Button(fmt::format("-{0}", step)) && m_level > m_defaultLevel) {
        SetXP(m_XP - step);
    }
    Gui::SameLine();
    Gui::Text(fmt::format("XP: {0}", m_XP));
    Gui::SameLine();
    if (Gui::Button(fmt::format("+{0}", step))) {
        SetXP(m_XP + step);
    }
}

} // namespace Axle
