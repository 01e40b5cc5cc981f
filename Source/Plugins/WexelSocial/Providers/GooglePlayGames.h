#pragma once

#include "Platform/GameServices/GameServices.h"
#include "Plugins/WexelSocial/SocialTypes.h"

namespace Axle {

/// The game-services settings: the game's achievement and board names mapped to the service's ids, and the scopes
/// asked for with the server code.
class GooglePlayGamesSocialConfiguration : public SocialProviderConfiguration {
public:
    enum class GPGSAuthScope { EMAIL = 0, PROFILE = 1, OPEN_ID = 2 };

    struct GPGSAchievementConfigStructure {
        AXLE_FIELDS(name, id, isIncremental, totalSteps)
        std::string name;
        std::string id;
        bool isIncremental = false;
        int totalSteps = 0;
    };
    struct GPGSLeaderboardConfigStructure {
        AXLE_FIELDS(name, id, format)
        std::string name;
        std::string id;
        ScoreFormat format = ScoreFormat::Numeric0Decimals;
    };

    AXLE_FIELDS(Achievements, Leaderboards, AuthScopes)

    GooglePlayGamesSocialConfiguration() { ProviderName = "GooglePlayGames"; }

    std::vector<GPGSAchievementConfigStructure> Achievements;
    std::vector<GPGSLeaderboardConfigStructure> Leaderboards;
    std::vector<GPGSAuthScope> AuthScopes;
};

namespace SocialHelper {
/// The scopes of the settings in the game services' terms, in order, duplicates kept; any other value is skipped
/// with a warning.
std::vector<GameServices::Scope>
GetGPGSAuthScope(const std::vector<GooglePlayGamesSocialConfiguration::GPGSAuthScope>& scopes);
} // namespace SocialHelper

class GooglePlayGamesSocialProvider : public SocialProvider {
public:
    static constexpr std::string_view Name = "GooglePlayGames";
    /// Looks up the settings for this device as it is made.
    GooglePlayGamesSocialProvider();
    std::string GetProviderName() const override { return std::string(Name); }
};

/// Signs in silently at every start, then interactively when asked; a sign-in ends with a server code.
class GooglePlayGamesSocialStrategy : public ISocialStrategy {
public:
    static constexpr std::string_view k_authenticatedKey = "AuthenticatedGPGS";

    std::string ProviderName() const override { return std::string(GooglePlayGamesSocialProvider::Name); }
    void Initialize() override;
    void Login() override;
    bool IsLoggedIn() override;
    void Logout() override;
    void OnAuthenticate(bool success);

    std::vector<GooglePlayGamesSocialConfiguration::GPGSAuthScope> GrantedScopes;
};

class GooglePlayGamesAchievementStrategy : public IAchievementStrategy {
public:
    std::string ProviderName() const override { return std::string(GooglePlayGamesSocialProvider::Name); }
    void Initialize() override;
    void ReportProgress(const std::string& achievementName, float progress, SocialCallback callback) override;
    void ShowNativeAchievementUI(SocialCallback callback) override;
};

class GooglePlayGamesLeaderboardStrategy : public ILeaderboardStrategy {
public:
    using ILeaderboardStrategy::LoadScores;
    std::string ProviderName() const override { return std::string(GooglePlayGamesSocialProvider::Name); }
    void Initialize() override;
    void ReportScore(const std::string& leaderboardName, std::int64_t value, SocialCallback callback) override;
    void LoadScores(const std::string& leaderboardName, WexelLeaderboardStart start, int rowCount,
                    WexelLeaderboardCollection collection, WexelLeaderboardTimeScope timeScope,
                    ScoresCallback callback) override;
    /// The name is the service's board id; empty shows every board.
    void ShowNativeLeaderboardUI(const std::string& leaderboardName, WexelLeaderboardTimeScope timeScope,
                                 SocialCallback callback) override;
};

} // namespace Axle
