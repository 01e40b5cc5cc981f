#include "Code/Game/SocialStartup.h"

#include "Code/Game/Game.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelSocial/Providers/AppleGameCenter.h"
#include "Plugins/WexelSocial/Providers/DefaultSocial.h"
#include "Plugins/WexelSocial/Providers/GooglePlayGames.h"
#include "Plugins/WexelSocial/WexelSocial.h"

namespace Axle {

namespace {

/// Inside the editor the stand-alone mock; on a device the game services for sign-in, and both services'
/// achievement and board strategies, whose Game Center side reaches the game services through the device's social
/// interface.
WexelSocialConfiguration Configuration() {
    SocialConfigurationBuilder builder;
    if (DeviceProfile::IsEditor()) {
        builder.WithSocialProvider(std::make_shared<DefaultSocialProvider>())
            .WithAchievementStrategy({std::make_shared<DefaultAchievementStrategy>()})
            .WithLeaderboardStrategy({std::make_shared<DefaultLeaderboardStrategy>()});
    } else {
        builder
            .WithSocialProvider(
                ISocialConfigurationBuilder::Providers{std::make_shared<GooglePlayGamesSocialProvider>()})
            .WithAchievementStrategy({std::make_shared<GooglePlayGamesAchievementStrategy>(),
                                      std::make_shared<AppleGameCenterAchievementStrategy>()})
            .WithLeaderboardStrategy({std::make_shared<AppleGameCenterLeaderboardStrategy>(),
                                      std::make_shared<GooglePlayGamesLeaderboardStrategy>()});
    }
    return builder.WithVerboseLogging(WexelCore::IsDevelopmentBuild()).Build();
}

} // namespace

void StartSocialServices(Game& game) {
    const Ref<WexelSocial> social = WexelSingleton<WexelSocial>::Create();
    if (!social) {
        return;
    }
    social->NetworkLoginFailure.Add(&game, &Game::OnSocialLogInFail);
    social->Init(Configuration());
}

} // namespace Axle
