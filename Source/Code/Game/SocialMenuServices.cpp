/*
 * Passes the menus' requests on to the WexelSocial singleton, and the level completion to the
 * game's achievement manager. When the service concerned is absent a request does nothing and the
 * sign-in question answers false, so menus may call at any time.
 */
#include "Code/Game/SocialMenuServices.h"

#include "Code/Game/AchievementManager.h"
#include "Code/Game/Game.h"
#include "Plugins/WexelSocial/WexelSocial.h"

namespace Axle {

namespace {

// Looked up on every call instead of being kept, so no pointer outlives the singleton between
// calls.
WexelSocial* Social() {
    return WexelSingleton<WexelSocial>::Exists() ? WexelSingleton<WexelSocial>::Get().Get() : nullptr;
}

} // namespace

bool SocialMenuServices::IsSocialLoggedIn(const std::string& provider) const {
    WexelSocial* social = Social();
    return social && social->IsLoggedIn(provider);
}

void SocialMenuServices::SocialLogin(const std::string& provider) {
    if (WexelSocial* social = Social()) {
        social->Login({provider});
    }
}

void SocialMenuServices::ShowAchievements(const std::string& provider) {
    if (WexelSocial* social = Social()) {
        social->ShowNativeAchievementUI(provider);
    }
}

void SocialMenuServices::ReportScore(const std::string& leaderboard, std::int64_t score) {
    if (WexelSocial* social = Social()) {
        social->ReportScore(leaderboard, score);
    }
}

void SocialMenuServices::LevelCompleteAchievement() {
    if (const Ref<AchievementManager> achievements = Game::AchievementManager()) {
        achievements->LevelComplete();
    }
}

} // namespace Axle
