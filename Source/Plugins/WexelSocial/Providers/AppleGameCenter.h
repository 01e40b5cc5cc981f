#pragma once

#include "Plugins/WexelSocial/SocialTypes.h"

namespace Axle {

/// The Game Center settings: the game's achievement and board names mapped to the service's ids.
class AppleGameCenterSocialConfiguration : public SocialProviderConfiguration {
public:
    struct AppleGameCenterAchievementConfigStructure {
        AXLE_FIELDS(name, id)
        std::string name;
        std::string id;
    };
    struct AppleGameCenterLeaderboardConfigStructure {
        AXLE_FIELDS(name, id, format)
        std::string name;
        std::string id;
        ScoreFormat format = ScoreFormat::Numeric0Decimals;
    };

    AXLE_FIELDS(AppStoreID, Achievements, Leaderboards)

    AppleGameCenterSocialConfiguration() { ProviderName = "AppleGameCenter"; }

    std::string AppStoreID;
    std::vector<AppleGameCenterAchievementConfigStructure> Achievements;
    /// Carried for the service's set-up; the board strategy registers none of them.
    std::vector<AppleGameCenterLeaderboardConfigStructure> Leaderboards;
};

class AppleGameCenterSocialProvider : public SocialProvider {
public:
    static constexpr std::string_view Name = "AppleGameCenter";
    AppleGameCenterSocialProvider();
    std::string GetProviderName() const override { return std::string(Name); }
};

/// Signs in through the device's own social interface, which the game services stand behind here.
class AppleGameCenterSocialStrategy : public ISocialStrategy {
public:
    std::string ProviderName() const override { return std::string(AppleGameCenterSocialProvider::Name); }
    void Initialize() override;
    void Login() override;
    /// Always false: the achievement and board strategies ask the social interface themselves.
    bool IsLoggedIn() override;
    void Logout() override {}
    void OnAuthenticate(bool success, const std::string& error);
};

/// Carries achievements through the device's social interface. Registered on every device, so the game services
/// also hear each achievement under the game's own name when no Game Center settings name its id.
class AppleGameCenterAchievementStrategy : public IAchievementStrategy {
public:
    std::string ProviderName() const override { return std::string(AppleGameCenterSocialProvider::Name); }
    void Initialize() override;
    void ReportProgress(const std::string& achievementName, float progress, SocialCallback callback) override;
    void ShowNativeAchievementUI(SocialCallback callback) override;
};

/// Registers no boards, so every report and load takes the path of a board not found.
class AppleGameCenterLeaderboardStrategy : public ILeaderboardStrategy {
public:
    using ILeaderboardStrategy::LoadScores;
    std::string ProviderName() const override { return std::string(AppleGameCenterSocialProvider::Name); }
    void Initialize() override {}
    void ReportScore(const std::string& leaderboardName, std::int64_t value, SocialCallback callback) override;
    /// A load that cannot start answers an empty list, as the game services' strategy does.
    void LoadScores(const std::string& leaderboardName, WexelLeaderboardStart start, int rowCount,
                    WexelLeaderboardCollection collection, WexelLeaderboardTimeScope timeScope,
                    ScoresCallback callback) override;
    /// Shows nothing.
    void ShowNativeLeaderboardUI(const std::string&, WexelLeaderboardTimeScope, SocialCallback) override {}
};

} // namespace Axle
