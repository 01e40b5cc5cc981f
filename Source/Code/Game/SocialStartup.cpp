#include "Code/Game/SocialStartup.h"

#include "Code/Game/Game.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelSocial/Providers/GooglePlayGames.h"
#include "Plugins/WexelSocial/WexelSocial.h"

namespace Axle {

void StartSocialServices(Game& game) {
    const Ref<WexelSocial> social = WexelSingleton<WexelSocial>::Create();
    if (!social) {
        return;
    }
    social->NetworkLoginSuccess.Add(&game, &Game::OnSocialLoginSuccess);
    social->NetworkLoginFailure.Add(&game, &Game::OnSocialLoginFail);
    social->Init(SocialConfigurationBuilder()
                     .WithSocialProvider(std::make_shared<GooglePlayGamesSocialProvider>())
                     .WithAchievementStrategy({std::make_shared<GooglePlayGamesAchievementStrategy>()})
                     .WithLeaderboardStrategy({std::make_shared<GooglePlayGamesLeaderboardStrategy>()})
                     .WithVerboseLogging(WexelCore::IsDevelopmentBuild())
                     .Build());
}

} // namespace Axle
