#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Scene/Routine.h"
#include "Plugins/WexelCore/Components/CCPAConsent.h"
#include "Plugins/WexelCore/WexelSingleton.h"
#include "Plugins/WexelSocial/SocialTypes.h"

#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace Axle {

struct Image;

/// The SDK's one entry to the platform game services. By provider name it keeps a sign-in, an achievement and a
/// leaderboard strategy, each provider's settings, the users and credentials sign-in produced, and the achievement
/// and board records the strategies registered. Every entry is added only when its key is free, so the first value
/// stays until it is removed; credentials live only in memory here. WexelSocial.cpp holds set-up and the fan-out,
/// WexelSocialRecords.cpp the registries, WexelSocialPosting.cpp the sharing that this platform does not offer.
/// Main thread only.
class WexelSocial : public WexelSingleton<WexelSocial> {
public:
    /// The provider's name.
    Event<const std::string&> NetworkLoginSuccess;
    Event<const std::string&> NetworkLoginFailure;
    /// Never raised.
    Event<const std::string&> NetworkLogout;
    /// The channel's name: Share.
    Event<const std::string&> PostSuccess;
    Event<const std::string&> PostFailure;

    /// Who a request goes to; only the inert SendRequest takes one.
    enum class EAudienceFilter { k_eAll = 0, k_eAppUsers = 1, k_eAppNonUsers = 2 };
    static constexpr std::string_view Share = "Share";
    static constexpr std::string_view k_sScreenShotFilename = "PostScreenshot.png";
    /// Bytes: the size limit of a shared screenshot.
    static constexpr int k_nTwitterMaxPostImageFileSize = 2097152;

    void Init(WexelSocialConfiguration configuration);
    void AddAndInitializeProvider(const SocialProvider& provider);

    /// An empty list names every registered provider, in registration order.
    void Login(const std::vector<std::string>& providerNames = {});
    bool IsLoggedIn(const std::string& providerName);
    void Logout(const std::vector<std::string>& providerNames = {});

    void SetLoggedInUser(const std::string& providerName, const WexelUser& user);
    const WexelUser* GetLoggedInUser(const std::string& providerName) const;
    std::vector<WexelUser> GetLoggedInUsers() const;
    void RemoveLoggedInUser(const std::string& providerName);
    void SetUser(const std::string& providerName, const WexelUser& user);
    const WexelUser* GetUser(const std::string& providerName, const std::string& userId) const;
    /// Nothing when the provider has no known users.
    std::optional<std::vector<WexelUser>> GetUsers(const std::string& providerName) const;
    void SetAuthCode(const std::string& providerName, const std::string& code);
    std::optional<std::string> GetAuthCode(const std::string& providerName) const;
    void RemoveAuthCode(const std::string& providerName);
    void SetAccessToken(const std::string& providerName, const std::string& token);
    std::optional<std::string> GetAccessToken(const std::string& providerName) const;
    void RemoveAccessToken(const std::string& providerName);

    void SetStrategy(const std::string& providerName, std::shared_ptr<ISocialStrategy> strategy);
    void SetAchievementStrategy(const std::string& providerName, std::shared_ptr<IAchievementStrategy> strategy);
    void SetLeaderboardStrategy(const std::string& providerName, std::shared_ptr<ILeaderboardStrategy> strategy);
    ISocialStrategy* GetStrategy(const std::string& providerName) const;
    IAchievementStrategy* GetAchievementStrategy(const std::string& providerName) const;
    ILeaderboardStrategy* GetLeaderboardStrategy(const std::string& providerName) const;
    /// The registered strategy when it is a T, else null.
    template <class T>
    T* GetStrategy(const std::string& providerName) const {
        return dynamic_cast<T*>(GetStrategy(providerName));
    }
    template <class T>
    T* GetAchievementStrategy(const std::string& providerName) const {
        return dynamic_cast<T*>(GetAchievementStrategy(providerName));
    }
    template <class T>
    T* GetLeaderboardStrategy(const std::string& providerName) const {
        return dynamic_cast<T*>(GetLeaderboardStrategy(providerName));
    }
    /// The registered strategies in registration order.
    std::vector<ISocialStrategy*> GetStrategies() const;
    std::vector<IAchievementStrategy*> GetAchievementStrategies() const;
    std::vector<ILeaderboardStrategy*> GetLeaderboardStrategies() const;
    void SetProviderConfiguration(const std::string& providerName,
                                  std::shared_ptr<SocialProviderConfiguration> configuration);
    /// The registered settings when they are a T, else null.
    template <class T>
    const T* GetProviderConfiguration(const std::string& providerName) const {
        const auto found = m_providerConfigurations.find(providerName);
        return found == m_providerConfigurations.end() ? nullptr : dynamic_cast<const T*>(found->second.get());
    }

    void SetInitializedSocialStrategies(const std::vector<std::string>& providers);
    void SetInitializedAchievementStrategies(const std::vector<std::string>& providers);
    void SetInitializedLeaderboardStrategies(const std::vector<std::string>& providers);
    bool IsProviderInitialized(const std::string& providerName) const;
    bool IsAchievementInitialized(const std::string& providerName) const;
    bool IsLeaderboardInitialized(const std::string& providerName) const;
    /// The live sets.
    const std::set<std::string>& GetInitializedSocialStrategies() const { return m_initializedSocialStrategies; }
    const std::set<std::string>& GetInitializedAchievementStrategies() const {
        return m_initializedAchievementStrategies;
    }
    const std::set<std::string>& GetInitializedLeaderboardStrategies() const {
        return m_initializedLeaderboardStrategies;
    }

    void SetAchievement(const std::string& providerName, const WexelAchievement& achievement);
    WexelAchievement* GetAchievementByID(const std::string& providerName, const std::string& id);
    WexelAchievement* GetAchievementByName(const std::string& providerName, const std::string& name);
    std::optional<std::vector<WexelAchievement>> GetAchievements(const std::string& providerName) const;
    void SetLeaderboard(const std::string& providerName, const WexelLeaderboard& leaderboard);
    WexelLeaderboard* GetLeaderboardByID(const std::string& providerName, const std::string& id);
    WexelLeaderboard* GetLeaderboardByName(const std::string& providerName, const std::string& name);
    std::optional<std::vector<WexelLeaderboard>> GetLeaderboards(const std::string& providerName) const;

    /// The callback goes to every strategy addressed, so it is heard once for each that answers.
    void ReportProgress(const std::string& achievementName, float progress, SocialCallback callback = {},
                        const std::vector<std::string>& providers = {});
    void ReportScore(const std::string& leaderboardName, std::int64_t score, SocialCallback callback = {},
                     const std::vector<std::string>& providers = {});
    void ShowNativeAchievementUI(const std::string& providerName, SocialCallback callback = {});
    void ShowNativeLeaderboardUI(const std::string& providerName, const std::string& leaderboardName = {},
                                 WexelLeaderboardTimeScope timeScope = WexelLeaderboardTimeScope::AllTime,
                                 SocialCallback callback = {});

    // Sharing: no channel is offered on this platform, so every post answers false.
    bool Post(const std::string& sStatus, const std::string& sPathToImage,
              const std::vector<std::string>& providers = {});
    bool PostImage(const std::string& sStatus, const Bytes& bytes, const std::vector<std::string>& providers = {});
    /// Writes the picture as "/PostScreenshot.png" in the data folder first.
    bool PostTexture(const std::string& sStatus, const Image& texture, const std::vector<std::string>& providers = {});
    /// Answers true at once; the screenshot is taken and posted later.
    bool PostScreenShot(const std::string& sStatus, const std::vector<std::string>& providers = {});
    bool SendRequest(const std::string& sMessage, const std::string& sTitle, EAudienceFilter eFilter,
                     const std::vector<std::string>& providers = {});
    /// Waits up to 5 s of real time for the share dialog to cover the app, then tells PostSuccess or PostFailure.
    Routine WaitForShareDialog();
    /// The share dialog shows while the app is paused.
    void OnAppPause_Posting(bool paused) { m_dialogVisible = !paused; }

    /// Heard from the consent registry; consent changes nothing the social layer does.
    void OnCCPADecision(CCPAConsent::CCPADecision /*decision*/) {}

    /// Writes under the section "WexelSocial".
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    template <class T>
    using Registry = std::vector<std::pair<std::string, std::shared_ptr<T>>>;
    /// Records by key within each provider.
    template <class T>
    using Table = std::map<std::string, std::map<std::string, T>>;

    template <class T>
    static T* Find(const Registry<T>& registry, const std::string& name);

    WexelSocialConfiguration m_configuration;
    Registry<ISocialStrategy> m_strategies;
    Registry<IAchievementStrategy> m_achievementStrategies;
    Registry<ILeaderboardStrategy> m_leaderboardStrategies;
    std::map<std::string, std::shared_ptr<SocialProviderConfiguration>> m_providerConfigurations;
    std::set<std::string> m_initializedSocialStrategies;
    std::set<std::string> m_initializedAchievementStrategies;
    std::set<std::string> m_initializedLeaderboardStrategies;
    std::map<std::string, WexelUser> m_loggedInUsers;
    Table<WexelUser> m_users;
    std::map<std::string, std::string> m_authCodes;
    std::map<std::string, std::string> m_accessTokens;
    Table<WexelAchievement> m_achievements;
    /// Names to ids within each provider; the records live in m_achievements.
    std::map<std::string, std::map<std::string, std::string>> m_achievementsMap;
    Table<WexelLeaderboard> m_leaderboards;
    std::map<std::string, std::map<std::string, std::string>> m_leaderboardsMap;
    Ref<CCPAConsent> m_ccpaConsentHandler;
    bool m_dialogVisible = false;
};

} // namespace Axle
