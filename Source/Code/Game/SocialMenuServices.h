#pragma once

#include "Code/Game/GameMenuAnalytics.h"

namespace Axle {

/// The menus' services answered by the game services: sign-in, the achievements sheet, best times on the stage's
/// board and the first-completion achievement. The game's own menu services derive from it.
class SocialMenuServices : public MenuAnalyticsServices {
public:
    bool IsSocialLoggedIn(const std::string& provider) const override;
    void SocialLogin(const std::string& provider) override;
    void ShowAchievements(const std::string& provider) override;
    void ReportScore(const std::string& leaderboard, std::int64_t score) override;
    void LevelCompleteAchievement() override;
};

} // namespace Axle
