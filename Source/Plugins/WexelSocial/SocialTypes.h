/*
 * Defines the plain records, the three strategy interfaces and the set-up types through which game
 * services reach the WexelSocial facade. A SocialProvider carries a factory and settings; the
 * builder gathers providers and strategies into one WexelSocialConfiguration, and the facade's
 * Init takes that by value and walks its lists. Sign-in strategies are made by their factory
 * during Init, while achievement and leaderboard strategies arrive already built. The
 * configuration holds its entries by shared pointer, so a copy of it shares the same objects.
 */
#pragma once

#include "Engine/Scene/Resources.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Axle {

enum class WexelLeaderboardTimeScope { AllTime = 0, Daily = 1, Weekly = 2 };
enum class WexelLeaderboardStart { PlayerCentered = 0, TopScores = 1 };
enum class WexelLeaderboardCollection { Public = 0, Friends = 1 };
enum class ScoreFormat {
    Numeric0Decimals = 0,
    Numeric1Decimals = 1,
    Numeric2Decimals = 2,
    Numeric3Decimals = 3,
    Numeric4Decimals = 4,
    TimeSeconds = 5,
    TimeMilliSeconds = 6,
    TimeMinutes = 7,
    TimeHours = 8,
    Currency0Decimals = 9,
    Currency2Decimals = 10,
};

/// A user of one game service.
struct WexelUser {
    std::string id;
    std::string name;
    std::string avatarURL;
    std::string provider;
};

struct WexelAchievement {
    std::string provider;
    std::string id;
    std::string name;
    /// Percent; 100 is unlocked.
    float progress = 0.0f;
    bool isHidden = false;
    // A record that is never given a date holds the clock's epoch, not the current time.
    std::chrono::system_clock::time_point lastReportedDate;
};

struct WexelScore {
    std::string provider;
    std::string leaderboardID;
    std::int64_t value = 0;
    ScoreFormat format = ScoreFormat::Numeric0Decimals;
    std::string formattedValue;
    std::string userID;
    std::int64_t rank = 0;
    std::string metadata;
    std::chrono::system_clock::time_point date;
};

struct WexelLeaderboard {
    std::string provider;
    std::string id;
    std::string name;
    ScoreFormat scoreFormat = ScoreFormat::Numeric0Decimals;
    bool isFriendsOnly = false;
    int from = 0;
    int count = 0;
    // Text here, while requests take the WexelLeaderboardTimeScope enum, so the two cannot be
    // compared without a conversion.
    std::string timeScope;
    int maxRange = 0;
    std::vector<WexelScore> scores;
};

using SocialCallback = std::function<void(bool)>;
using ScoresCallback = std::function<void(const std::vector<WexelScore>&)>;

/// Signs the player in to one game service. Its provider name keys every registry of the facade.
class ISocialStrategy {
public:
    // Virtual because the factory hands over a unique_ptr to this interface, and the shared
    // pointer made from it deletes through the interface too.
    virtual ~ISocialStrategy() = default;
    virtual std::string ProviderName() const = 0;
    // Runs after the facade has been given the provider's settings but before the strategy is
    // registered, so code in here can read the settings but cannot count on finding itself through
    // GetStrategy.
    virtual void Initialize() = 0;
    virtual void Login() = 0;
    virtual bool IsLoggedIn() = 0;
    virtual void Logout() = 0;
};

/// Carries achievement progress to one game service.
class IAchievementStrategy {
public:
    virtual ~IAchievementStrategy() = default;
    virtual std::string ProviderName() const = 0;
    virtual void Initialize() = 0;
    // The facade's callback defaults to an empty function and is passed on untested, so an
    // implementation has to check it first: calling an empty std::function throws
    // std::bad_function_call.
    virtual void ReportProgress(const std::string& achievementName, float progress, SocialCallback callback) = 0;
    virtual void ShowNativeAchievementUI(SocialCallback callback) = 0;
};

/// Carries scores to one game service and opens its boards.
class ILeaderboardStrategy {
public:
    virtual ~ILeaderboardStrategy() = default;
    virtual std::string ProviderName() const = 0;
    virtual void Initialize() = 0;
    virtual void ReportScore(const std::string& leaderboardName, std::int64_t value, SocialCallback callback) = 0;
    virtual void LoadScores(const std::string& leaderboardName, WexelLeaderboardStart start, int rowCount,
                            WexelLeaderboardCollection collection, WexelLeaderboardTimeScope timeScope,
                            ScoresCallback callback) = 0;
    // Short form for 25 rows of the public all-time board around the player. It is not virtual,
    // and a derived class that overrides the long LoadScores hides it from name lookup; call it
    // through an ILeaderboardStrategy pointer, or bring it in with a using-declaration.
    void LoadScores(const std::string& leaderboardName, ScoresCallback callback) {
        LoadScores(leaderboardName, WexelLeaderboardStart::PlayerCentered, 25, WexelLeaderboardCollection::Public,
                   WexelLeaderboardTimeScope::AllTime, std::move(callback));
    }
    // The name can be empty, since that is the facade's default and what the debug panel sends, so
    // an implementation has to handle it.
    virtual void ShowNativeLeaderboardUI(const std::string& leaderboardName, WexelLeaderboardTimeScope timeScope,
                                         SocialCallback callback) = 0;
};

/// The settings asset of one game service, from "WexelSocial/*.asset.json", picked by platform and build.
class SocialProviderConfiguration : public Asset {
public:
    enum class PlatformType { Editor = 0, Android = 1, Any = 2, iOS = 3 };
    // Any is 0 here but 2 in PlatformType, so the numbers of the two enums are not
    // interchangeable.
    enum class BuildType { Any = 0, Development = 1, Release = 2 };

    AXLE_FIELDS(Platform, BuildConfiguration, VerboseLogging, ProviderName)

    PlatformType Platform = PlatformType::Any;
    BuildType BuildConfiguration = BuildType::Any;
    bool VerboseLogging = false;
    std::string ProviderName;
};

/// An older single settings record of the social services. Nothing reads it; it is kept so that assets written
/// for it still load.
class SocialSettingsModel : public Asset {
public:
    AXLE_FIELDS(FacebookAppId, FacebookAppName, FacebookClientToken, FacebookBasicPermissions, FacebookPostPermissions,
                PlayGameServicesId, PlayGameClientServerId, PlayGameServicesAuthScopes, GPGSClassDirectoryKey,
                GPGSClassNameKey, GPGSAndroidResourceKey, GPGSWebClientIdKey)

    std::string FacebookAppId;
    std::string FacebookAppName;
    std::string FacebookClientToken;
    std::vector<std::string> FacebookBasicPermissions;
    std::vector<std::string> FacebookPostPermissions;
    std::string PlayGameServicesId;
    std::string PlayGameClientServerId;
    std::vector<std::string> PlayGameServicesAuthScopes;
    std::string GPGSClassDirectoryKey;
    std::string GPGSClassNameKey;
    // Starts as a well-formed but empty Android resource document rather than as empty text.
    std::string GPGSAndroidResourceKey = "<resources></resources>";
    std::string GPGSWebClientIdKey;
};

/// One sign-in provider as the facade is told of it: its name, how to make its strategy, and its settings.
class SocialProvider {
public:
    virtual ~SocialProvider() = default;
    // Used in the facade's messages and for the debug panel's buttons, whereas the facade
    // registers the strategy under ISocialStrategy::ProviderName. The two have to agree, or a
    // button asks for a provider that has no strategy.
    virtual std::string GetProviderName() const = 0;

    // May be null: the facade then logs a warning and still starts the strategy.
    std::shared_ptr<SocialProviderConfiguration> Configuration;
    /// Makes the provider's sign-in strategy; may yield nothing.
    std::function<std::unique_ptr<ISocialStrategy>()> Provider;
};

struct WexelSocialConfiguration {
    // Init takes these in order and skips null entries.
    std::vector<std::shared_ptr<SocialProvider>> Modules;
    std::vector<std::shared_ptr<IAchievementStrategy>> AchievementModules;
    std::vector<std::shared_ptr<ILeaderboardStrategy>> LeaderboardModules;
    bool VerboseLogging = false;
};

/// Builds the configuration handed to the facade's Init.
class ISocialConfigurationBuilder {
public:
    using Providers = std::vector<std::shared_ptr<SocialProvider>>;
    using AchievementStrategies = std::vector<std::shared_ptr<IAchievementStrategy>>;
    using LeaderboardStrategies = std::vector<std::shared_ptr<ILeaderboardStrategy>>;

    virtual ~ISocialConfigurationBuilder() = default;
    /// Appends one provider.
    virtual ISocialConfigurationBuilder& WithSocialProvider(std::shared_ptr<SocialProvider> provider) = 0;
    /// The list forms replace the whole list.
    virtual ISocialConfigurationBuilder& WithSocialProvider(Providers providers) = 0;
    virtual ISocialConfigurationBuilder& WithAchievementStrategy(AchievementStrategies modules) = 0;
    virtual ISocialConfigurationBuilder& WithLeaderboardStrategy(LeaderboardStrategies modules) = 0;
    virtual ISocialConfigurationBuilder& WithVerboseLogging(bool verbose) = 0;
    /// The configuration being built, not a copy.
    virtual WexelSocialConfiguration& Build() = 0;
};

class SocialConfigurationBuilder : public ISocialConfigurationBuilder {
public:
    SocialConfigurationBuilder& WithSocialProvider(std::shared_ptr<SocialProvider> provider) override {
        m_configuration.Modules.push_back(std::move(provider));
        return *this;
    }
    // Replaces what was collected so far, so order matters: appending A and then passing {B, C}
    // leaves B and C, while passing {B, C} and then appending A leaves B, C and A.
    SocialConfigurationBuilder& WithSocialProvider(Providers providers) override {
        m_configuration.Modules = std::move(providers);
        return *this;
    }
    SocialConfigurationBuilder& WithAchievementStrategy(AchievementStrategies modules) override {
        m_configuration.AchievementModules = std::move(modules);
        return *this;
    }
    SocialConfigurationBuilder& WithLeaderboardStrategy(LeaderboardStrategies modules) override {
        m_configuration.LeaderboardModules = std::move(modules);
        return *this;
    }
    SocialConfigurationBuilder& WithVerboseLogging(bool verbose) override {
        m_configuration.VerboseLogging = verbose;
        return *this;
    }
    // Refers to the builder's own member, so it is valid only while the builder lives, and later
    // With calls still change it. Init takes its argument by value, so passing this copies the
    // lists and the builder can go afterwards.
    WexelSocialConfiguration& Build() override { return m_configuration; }

private:
    WexelSocialConfiguration m_configuration;
};

} // namespace Axle
