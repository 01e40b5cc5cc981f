#include "Code/Game/Game.h"
#include "Code/Game/Level/StageServiceSeams.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/ReplayManager.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Gui/Gui.h"

#include <cmath>

namespace Axle {

namespace {

constexpr int k_debugPriority = 90;
constexpr std::string_view k_playerSection = "Player";
constexpr std::string_view k_upgradesSection = "Upgrades";

/// A checkbox that writes the flag back only when it was changed.
void Toggle(std::string_view label, bool value, const std::function<void(bool)>& set) {
    if (Gui::Checkbox(label, value)) {
        set(value);
    }
}

} // namespace

void Player::OnFirstFrame() {
    if (!DebugPanel::Exists()) {
        return;
    }
    const Ref<Player> self(this);
    DebugPanel::RegisterSection(std::string(k_playerSection), k_debugPriority, [self] {
        if (self) {
            self->DrawPlayerSection();
        }
    });
    DebugPanel::RegisterSection(std::string(k_upgradesSection), k_debugPriority, [self] {
        if (self) {
            self->DrawUpgradesSection();
        }
    });
}

void Player::OnDestroy() {
    StageServiceSeams::RemovePlayer(*this);
    if (DebugPanel::Exists()) {
        DebugPanel::UnregisterSection(k_playerSection);
        DebugPanel::UnregisterSection(k_upgradesSection);
    }
}

void Player::DrawPlayerSection() {
    Toggle("First Time User ", IsFirstTimeUser(), [this](bool on) { SetIsFirstTimeUser(on); });
    Toggle("Unlimited Fuel", m_unlimitedFuel, [this](bool on) { m_unlimitedFuel = on; });
    Toggle("Friends only leaderboard", m_friendsLeaderboard, [this](bool on) { m_friendsLeaderboard = on; });
    Toggle("Invite Reminder Shown", HasSeenInviteFriendsReminder(),
           [this](bool on) { SetHasSeenInviteFriendsReminder(on); });
    if (Gui::Button("Clear local ghosts")) {
        if (const Ref<ReplayManager> replays = Game::Service(&Game::ReplayManager)) {
            replays->ClearReplays();
        }
    }
    Toggle("VIP Leaderboard Access", HasVIPLeaderboardAccess(), [this](bool on) { SetHasVIPLeaderboardAccess(on); });
}

void Player::DrawUpgradesSection() {
    if (m_truck) {
        for (const std::unique_ptr<UpgradeComponent>& part : m_truck->UpgradeComponents()) {
            int level = part->Level();
            float slider = static_cast<float>(level);
            Gui::Slider(part->UpgradePartAsString(), slider, 1.0f, static_cast<float>(part->MaxLevel()));
            Gui::SameLine();
            Gui::Text(std::to_string(level));
            // Halves go to the even neighbour, as the slider's own rounding does.
            const int chosen = static_cast<int>(std::nearbyint(slider));
            if (chosen != level) {
                part->SetLevel(chosen, true);
                part->RemoveWaitTime();
            }
        }
    }
    if (Gui::Button("End watch to upgrade cooldown now")) {
        StopW2UpgradeCooldownNow();
    }
}

} // namespace Axle
