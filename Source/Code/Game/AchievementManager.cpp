/*
 * Counts finished stages and beaten ghosts in the player preferences and reports an achievement
 * when a count reaches a fixed step. The fuel and truck achievements keep no count and are
 * reported whenever their condition holds.
 */
#include "Code/Game/AchievementManager.h"

#include "Code/Game/Game.h"
#include "Code/Game/Truck/Dealer.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Plugins/WexelSocial/WexelSocial.h"

namespace Axle {

AXLE_REGISTER(AchievementManager, Component);

std::int32_t AchievementManager::Count(std::string_view key) {
    const std::string name(key);
    const std::int32_t before = WexelPlayerPrefs::GetInt(name, 0, true);
    WexelPlayerPrefs::SetInt(name, before + 1, true);
    // Returns the count before this call, so case 0 in the callers is the first event and case 9
    // the tenth.
    return before;
}

void AchievementManager::Report(std::string_view name) {
    // Without a social instance the report is dropped, though the count has already moved on.
    if (WexelSingleton<WexelSocial>::Exists()) {
        WexelSingleton<WexelSocial>::Get()->ReportProgress(std::string(name), 100.0f);
    }
}

void AchievementManager::LevelComplete() {
    switch (Count(k_levelsCompleteKey)) {
    case 0: Report("Crennock"); break;
    case 4: Report("Zavoreru"); break;
    case 9: Report("Winning"); break;
    default: break;
    }
}

void AchievementManager::WexelGhostBeaten() {
    switch (Count(k_wexelGhostsBeatenKey)) {
    case 9: Report("Ghosthunter"); break;
    case 19: Report("Ghostbuster"); break;
    default: break;
    }
}

void AchievementManager::RefuelWhenEmpty() {
    Report("Gotgas");
}

void AchievementManager::TruckPurchased() {
    const Ref<Dealer> dealer = Game::Dealer();
    if (!dealer) {
        return;
    }
    bool apc = false;
    bool tank = false;
    for (const DealerItem& item : dealer->Items()) {
        apc |= item.Name() == "APC" && item.IsUnlocked();
        tank |= item.Name() == "Tank" && item.IsUnlocked();
    }
    // Both trucks must be unlocked, in whichever order they were bought.
    if (apc && tank) {
        Report("Army");
    }
}

} // namespace Axle
