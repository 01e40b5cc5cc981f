#pragma once

#include "Plugins/WexelSocial/SocialTypes.h"

namespace Axle {

/// The settings of the editor's stand-alone mock of the game services.
class DefaultSocialConfiguration : public SocialProviderConfiguration {
public:
    struct DefaultAchievementConfigStructure {
        AXLE_FIELDS(name, id)
        std::string name;
        std::string id;
    };
    struct DefaultLeaderboardConfigStructure {
        AXLE_FIELDS(name, id, format)
        std::string name;
        std::string id;
        ScoreFormat format = ScoreFormat::Numeric0Decimals;
    };

    AXLE_FIELDS(Font, Achievements, Leaderboards, AuthScopes, avatarTexture)

    DefaultSocialConfiguration() { ProviderName = "Default"; }

    /// The font of the mock's text popups.
    std::string Font;
    std::vector<DefaultAchievementConfigStructure> Achievements;
    std::vector<DefaultLeaderboardConfigStructure> Leaderboards;
    std::vector<std::string> AuthScopes{"openid", "profile", "email"};
    /// A picture for the mock user.
    std::string avatarTexture;
};

class DefaultSocialProvider : public SocialProvider {
public:
    static constexpr std::string_view Name = "Default";
    DefaultSocialProvider();
    std::string GetProviderName() const override { return std::string(Name); }
};

/// Signs in the mock user "Default User" at once.
class DefaultSocialStrategy : public ISocialStrategy {
public:
    std::string ProviderName() const override { return std::string(DefaultSocialProvider::Name); }
    void Initialize() override;
    void Login() override;
    bool IsLoggedIn() override;
    /// Only logs: the facade forgets the user.
    void Logout() override;
};

/// Keeps the mock's achievements in memory and lists them in a text popup.
class DefaultAchievementStrategy : public IAchievementStrategy {
public:
    std::string ProviderName() const override { return std::string(DefaultSocialProvider::Name); }
    /// Registers nothing without the mock's settings.
    void Initialize() override;
    void ReportProgress(const std::string& achievementName, float progress, SocialCallback callback) override;
    void ShowNativeAchievementUI(SocialCallback callback) override;
};

/// Keeps the mock's boards in memory, each seeded with ten scores, and lists them in a text popup.
class DefaultLeaderboardStrategy : public ILeaderboardStrategy {
public:
    using ILeaderboardStrategy::LoadScores;
    std::string ProviderName() const override { return std::string(DefaultSocialProvider::Name); }
    /// Registers nothing without the mock's settings.
    void Initialize() override;
    void ReportScore(const std::string& leaderboardName, std::int64_t value, SocialCallback callback) override;
    /// Answers the board's scores held in memory; an unknown board answers an empty list.
    void LoadScores(const std::string& leaderboardName, WexelLeaderboardStart start, int rowCount,
                    WexelLeaderboardCollection collection, WexelLeaderboardTimeScope timeScope,
                    ScoresCallback callback) override;
    void ShowNativeLeaderboardUI(const std::string& leaderboardName, WexelLeaderboardTimeScope timeScope,
                                 SocialCallback callback) override;
};

} // namespace Axle
