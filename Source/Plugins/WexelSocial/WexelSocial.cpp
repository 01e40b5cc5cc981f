/*
 * Starts the configured strategies and passes sign-in, progress, score and native-screen requests
 * on to them. Init registers what it has started, and later requests find their strategy by
 * provider name in those registries. For sign-in, sign-out and reports an empty list addresses the
 * whole registry; in a named list an unknown provider costs a warning and the rest still run.
 * Logout also drops the user and credentials kept for the provider, and OnUpdate gives the
 * platform layer its turn.
 */
#include "Plugins/WexelSocial/WexelSocial.h"

#include "Engine/Scene/Register.h"
#include "Platform/GameServices/GameServices.h"
#include "Plugins/WexelCore/Components/CCPAConsent.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/format.h>

#include <exception>

namespace Axle {

AXLE_REGISTER(WexelSocial, Component);

void WexelSocial::OnCreate() {
    SetInstance();
}

void WexelSocial::OnUpdate() {
    GameServices::Update();
}

void WexelSocial::Log(const std::string& message) {
    WexelCore::Log("WexelSocial: " + message);
}

void WexelSocial::LogWarning(const std::string& message) {
    WexelCore::LogWarning("WexelSocial: " + message);
}

void WexelSocial::Init(WexelSocialConfiguration configuration) {
    m_configuration = std::move(configuration);
    // Sign-in strategies first: the others look up their provider's strategy and settings as they start.
    for (const std::shared_ptr<SocialProvider>& provider : m_configuration.Modules) {
        if (provider) {
            AddAndInitializeProvider(*provider);
        }
    }
    for (const std::shared_ptr<IAchievementStrategy>& strategy : m_configuration.AchievementModules) {
        if (strategy) {
            // Registered only after starting, so a strategy cannot count on being found by name
            // while its own Initialize runs.
            strategy->Initialize();
            SetAchievementStrategy(strategy->ProviderName(), strategy);
        }
    }
    for (const std::shared_ptr<ILeaderboardStrategy>& strategy : m_configuration.LeaderboardModules) {
        if (strategy) {
            strategy->Initialize();
            SetLeaderboardStrategy(strategy->ProviderName(), strategy);
        }
    }
    // Consent changes nothing the social layer does; the component is kept so that it follows the registry.
    m_ccpaConsentHandler = Owner().Find<CCPAConsent>();
    if (!m_ccpaConsentHandler) {
        m_ccpaConsentHandler = Owner().Add<CCPAConsent>();
    }
    m_ccpaConsentHandler->CCPAConsentUpdated.Add(this, &WexelSocial::OnCCPADecision);
}

void WexelSocial::AddAndInitializeProvider(const SocialProvider& provider) {
    // One provider's failure costs only that provider: a standard exception ends here as a logged
    // error, and Init goes on with the next.
    try {
        // An empty factory is treated like one that returns nothing, since calling an empty
        // std::function would throw.
        std::unique_ptr<ISocialStrategy> made = provider.Provider ? provider.Provider() : nullptr;
        if (!made) {
            WexelCore::LogWarning("WexelSocial: AddAndInitializeProvider create social strategy " +
                                  provider.GetProviderName() + " failed.");
            return;
        }
        std::shared_ptr<ISocialStrategy> strategy = std::move(made);
        // The strategy's own name is the key from here on; the provider's name serves the failure
        // messages, which may be needed before a strategy exists.
        const std::string name = strategy->ProviderName();
        if (!provider.Configuration) {
            WexelCore::LogWarning("WexelSocial: AddAndInitializeProvider No configuration for provider " + name);
        }
        // Comes before Initialize so that the strategy can read its settings as it starts.
        // SetStrategy comes after, so a strategy that throws while starting is not registered and
        // Login does not reach it.
        SetProviderConfiguration(name, provider.Configuration);
        strategy->Initialize();
        SetStrategy(name, strategy);
    } catch (const std::exception& error) {
        WexelCore::LogError("AddAndInitializeProvider[" + provider.GetProviderName() +
                            "] Error adding social provider " + error.what());
    }
}

void WexelSocial::Login(const std::vector<std::string>& providerNames) {
    if (providerNames.empty()) {
        // Walks the live vector, so a strategy's Login must not register another strategy: growth
        // would invalidate the loop's iterators.
        for (const auto& [name, strategy] : m_strategies) {
            Log(strategy->ProviderName() + " Login");
            strategy->Login();
        }
        return;
    }
    for (const std::string& name : providerNames) {
        if (ISocialStrategy* strategy = GetStrategy(name)) {
            Log(strategy->ProviderName() + " Login");
            strategy->Login();
        } else {
            LogWarning("Login: No strategy found for provider " + name);
        }
    }
}

bool WexelSocial::IsLoggedIn(const std::string& providerName) {
    if (ISocialStrategy* strategy = GetStrategy(providerName)) {
        return strategy->IsLoggedIn();
    }
    // An unknown provider answers the same as a signed-out one; only the warning tells them apart.
    LogWarning("[WexelSocial] - Login: No strategy found for provider " + providerName);
    return false;
}

void WexelSocial::Logout(const std::vector<std::string>& providerNames) {
    // The sign-in state is three separate entries, dropped together so that no code or token
    // outlives its user.
    const auto forget = [this](const std::string& name) {
        RemoveLoggedInUser(name);
        RemoveAuthCode(name);
        RemoveAccessToken(name);
    };
    if (providerNames.empty()) {
        for (const auto& [name, strategy] : m_strategies) {
            Log(strategy->ProviderName() + " Logout");
            // Goes before forget, so the facade has not yet dropped the user and credentials while
            // the strategy signs out.
            strategy->Logout();
            forget(strategy->ProviderName());
        }
        return;
    }
    for (const std::string& name : providerNames) {
        if (ISocialStrategy* strategy = GetStrategy(name)) {
            strategy->Logout();
            forget(name);
        } else {
            LogWarning("Logout: No strategy found for provider " + name);
        }
    }
}

// The callback is copied to each strategy and not moved, since the next turn of the loop needs it
// again. This method does not call it itself, so a name without a strategy brings a warning and no
// callback.
void WexelSocial::ReportProgress(const std::string& achievementName, float progress, SocialCallback callback,
                                 const std::vector<std::string>& providers) {
    if (providers.empty()) {
        for (const auto& [name, strategy] : m_achievementStrategies) {
            Log(fmt::format("{0} ReportProgress: {1} - {2}", strategy->ProviderName(), achievementName, progress));
            strategy->ReportProgress(achievementName, progress, callback);
        }
        return;
    }
    for (const std::string& name : providers) {
        Log(fmt::format("{0} ReportProgress: {1} - {2}", name, achievementName, progress));
        if (IAchievementStrategy* strategy = GetAchievementStrategy(name)) {
            strategy->ReportProgress(achievementName, progress, callback);
        } else {
            LogWarning("ReportProgress: No strategy found for provider " + name);
        }
    }
}

void WexelSocial::ReportScore(const std::string& leaderboardName, std::int64_t score, SocialCallback callback,
                              const std::vector<std::string>& providers) {
    if (providers.empty()) {
        for (const auto& [name, strategy] : m_leaderboardStrategies) {
            Log(fmt::format("{0} ReportScore: {1} - {2}", strategy->ProviderName(), leaderboardName, score));
            strategy->ReportScore(leaderboardName, score, callback);
        }
        return;
    }
    // The list is used as it stands, so a name given twice reports the score twice.
    for (const std::string& name : providers) {
        if (ILeaderboardStrategy* strategy = GetLeaderboardStrategy(name)) {
            strategy->ReportScore(leaderboardName, score, callback);
        } else {
            LogWarning("ReportScore: No strategy found for provider " + name);
        }
    }
}

// Moves the callback, as just one strategy gets it. An unknown provider is passed over with
// neither a warning nor a callback, so a caller that needs an answer has to check
// GetAchievementStrategy first.
void WexelSocial::ShowNativeAchievementUI(const std::string& providerName, SocialCallback callback) {
    if (IAchievementStrategy* strategy = GetAchievementStrategy(providerName)) {
        strategy->ShowNativeAchievementUI(std::move(callback));
    }
}

// The board name and time scope go through unchanged, an empty name included; an unknown provider
// is passed over silently here too.
void WexelSocial::ShowNativeLeaderboardUI(const std::string& providerName, const std::string& leaderboardName,
                                          WexelLeaderboardTimeScope timeScope, SocialCallback callback) {
    if (ILeaderboardStrategy* strategy = GetLeaderboardStrategy(providerName)) {
        strategy->ShowNativeLeaderboardUI(leaderboardName, timeScope, std::move(callback));
    }
}

} // namespace Axle
