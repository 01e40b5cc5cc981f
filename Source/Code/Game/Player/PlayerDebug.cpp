/*
 * Draws the player's debug panel sections and takes them down with the player. OnFirstFrame
 * registers five sections under the names in k_sections, and OnDestroy unregisters those same
 * names, so the array is what ties the two together. The drawing functions read each value afresh
 * when they run and hand a change straight to its owner, so the panel holds no state of its own.
 * Two sections draw through a Player reference; the other three are plain functions that need
 * none.
 */
#include "Code/Game/Game.h"
#include "Code/Game/Level/StageServiceSeams.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/ReplayManager.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/UI/Screens/UIEndOfRunScreen.h"
#include "Code/Game/UI/Screens/UIStandardPopups.h"
#include "Code/Game/UI/Screens/UITutorialPopup.h"
#include "Code/Game/UI/Screens/UIUpgradeReminderPopup.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Gui/Gui.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Plugins/WexelSocial/WexelSocial.h"

#include <array>
#include <cmath>

namespace Axle {

namespace {

// All five sections share this value, so it cannot order them among themselves.
constexpr int k_debugPriority = 90;
/// The sections in the order they are registered.
constexpr std::array<std::string_view, 5> k_sections{"Player", "Upgrades", "BetaPopup", "Tutorial", "Social"};
/// The provider name of Sign in with Apple.
constexpr std::string_view k_appleSignInProvider = "AppleSignIn";

/// A checkbox that writes the flag back only when it was changed.
void Toggle(std::string_view label, bool value, const std::function<void(bool)>& set) {
    // The checkbox edits this function's own copy of value, so set receives the new state while
    // the caller's variable stays untouched.
    if (Gui::Checkbox(label, value)) {
        set(value);
    }
}

void DrawBetaPopupSection() {
    Toggle("Is Shown: ", UIBetaPopup::IsShown(), &UIBetaPopup::SetIsShown);
}

void DrawTutorialSection() {
    // The index picks the tutorial: 0 is gas and 1 is brake.
    Toggle("Gas Tutorial Shown: ", UITutorialPopup::IsShown(0), [](bool on) { UITutorialPopup::SetShown(0, on); });
    Toggle("Brake Tutorial Shown: ", UITutorialPopup::IsShown(1), [](bool on) { UITutorialPopup::SetShown(1, on); });
    // Read through Player but written straight to the preferences, as 1 for shown and 0 for not.
    Toggle("Facebook Tutorial Shown: ", Player::HasSeenFirstRunTutorial(),
           [](bool on) { WexelPlayerPrefs::SetInt("FacebookTutorialShown", on ? 1 : 0, true); });
}

void DrawSocialSection() {
    Toggle("Friend Codes Enabled: ", Game::FriendCodesEnabled(), &Game::SetFriendCodesEnabled);
    if (Gui::Button("Apple Sign-in")) {
        WexelSingleton<WexelSocial>::Get()->Login({std::string(k_appleSignInProvider)});
    }
}

} // namespace

void Player::OnFirstFrame() {
    if (!DebugPanel::Exists()) {
        return;
    }
    const Ref<Player> self(this);
    // The sections at positions 0 and 1 test self on each draw, so they show nothing once the
    // player is gone.
    DebugPanel::RegisterSection(std::string(k_sections[0]), k_debugPriority, [self] {
        if (self) {
            self->DrawPlayerSection();
        }
    });
    DebugPanel::RegisterSection(std::string(k_sections[1]), k_debugPriority, [self] {
        if (self) {
            self->DrawUpgradesSection();
        }
    });
    DebugPanel::RegisterSection(std::string(k_sections[2]), k_debugPriority, &DrawBetaPopupSection);
    DebugPanel::RegisterSection(std::string(k_sections[3]), k_debugPriority, &DrawTutorialSection);
    DebugPanel::RegisterSection(std::string(k_sections[4]), k_debugPriority, &DrawSocialSection);
}

void Player::OnDestroy() {
    StageServiceSeams::RemovePlayer(*this);
    // The panel may be absent here, just as in OnFirstFrame, which then registered nothing.
    if (DebugPanel::Exists()) {
        for (const std::string_view section : k_sections) {
            DebugPanel::UnregisterSection(section);
        }
    }
}

void Player::DrawPlayerSection() {
    Toggle("First Time User ", IsFirstTimeUser(), [this](bool on) { SetIsFirstTimeUser(on); });
    // This flag and the next are plain members: the change takes effect in memory and nothing here
    // saves it.
    Toggle("Unlimited Fuel", m_unlimitedFuel, [this](bool on) { m_unlimitedFuel = on; });
    Toggle("Friends only leaderboard", m_friendsLeaderboard, [this](bool on) { m_friendsLeaderboard = on; });
    Toggle("Rate App Shown", UIEndOfRunScreen::RateAppProcessViewed(), &UIEndOfRunScreen::SetRateAppProcessViewed);
    Toggle("Upgrade Reminder Shown", UIUpgradeReminderPopup::UpgradeReminderShown(),
           &UIUpgradeReminderPopup::SetUpgradeReminderShown);
    Toggle("Invite Reminder Shown", HasSeenInviteFriendsReminder(),
           [this](bool on) { SetHasSeenInviteFriendsReminder(on); });
    if (Gui::Button("Clear local ghosts")) {
        // Without a replay service the button is still drawn, but pressing it does nothing.
        if (const Ref<ReplayManager> replays = Game::Service(&Game::ReplayManager)) {
            replays->ClearReplays();
        }
    }
    Toggle("VIP Leaderboard Access", HasVIPLeaderboardAccess(), [this](bool on) { SetHasVIPLeaderboardAccess(on); });
}

void Player::DrawUpgradesSection() {
    // Without a truck only the cooldown button below is drawn.
    if (m_truck) {
        for (const std::shared_ptr<UpgradeComponent>& part : m_truck->UpgradeComponents()) {
            int level = part->Level();
            // The slider works on a float copy, so the whole level has to be recovered from it by
            // rounding.
            float slider = static_cast<float>(level);
            Gui::Slider(part->UpgradePartAsString(), slider, 1.0f, static_cast<float>(part->MaxLevel()));
            Gui::SameLine();
            Gui::Text(std::to_string(level));
            // Halves go to the even neighbour, as the slider's own rounding does.
            const int chosen = static_cast<int>(std::nearbyint(slider));
            // At level 3 a slider at 3.4 rounds to 3 and writes nothing, while 3.6 rounds to 4 and
            // sets that level. Without this test the level would be set again on every draw.
            if (chosen != level) {
                part->SetLevel(chosen, true);
                part->RemoveWaitTime();
            }
        }
    }
    if (Gui::Button("End watch to upgrade cooldown now")) {
        // This deletes the stored end time, after which W2UpgradeCooldownTime answers nullopt.
        StopW2UpgradeCooldownNow();
    }
}

} // namespace Axle
