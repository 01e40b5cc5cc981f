#pragma once

#include "Plugins/WexelCore/WexelLog/Interface/ILoggingProvider.h"
#include "Plugins/WexelCore/WexelSingleton.h"

#include <memory>
#include <utility>
#include <vector>

namespace Axle {

/// The logging hub: every log line of the system ends here and goes to each registered provider, which filters it by
/// its own threshold. At most one provider of each class is kept, in the order of registration; the hub owns them
/// until it is destroyed.
class WexelLog : public WexelSingleton<WexelLog> {
public:
    AXLE_FIELDS(m_globalLoggingThreshold)

    using ProviderEntry = std::pair<std::string, std::shared_ptr<ILoggingProvider>>;

    /// Registers the console provider with the global threshold, once per hub.
    void InitialiseDefaultProvider();
    /// Keeps the provider unless one of its class is registered already, in which case nothing happens. Recommended
    /// becomes the global threshold of this moment.
    void EnableProvider(std::shared_ptr<ILoggingProvider> logProvider, LoggingThreshold loggingThreshold,
                        std::string_view apiKey = {});

    LoggingThreshold GetGlobalLoggingThreshold() const { return m_globalLoggingThreshold; }
    /// Changes no registered provider.
    void SetGlobalLoggingThreshold(LoggingThreshold globalLoggingThreshold) {
        m_globalLoggingThreshold = globalLoggingThreshold;
    }
    void UpdateProviderLoggingThreshold(ILoggingProvider* logProvider, LoggingThreshold loggingThreshold);
    /// Recommended is handed on as it stands here.
    void UpdateAllProviderLoggingThresholds(LoggingThreshold loggingThreshold);

    void SetPlatform(std::string platform) { m_platform = std::move(platform); }
    void SetAppVersion(std::string appVersion) { m_appVersion = std::move(appVersion); }
    void SetDataVersion(std::string dataVersion) { m_dataVersion = std::move(dataVersion); }
    void SetUserId(std::string userId) { m_userId = std::move(userId); }
    void SetServerEnvironment(std::string serverEnvironment) { m_serverEnvironment = std::move(serverEnvironment); }
    /// Hands the five stored values to every provider.
    void SetAdditionalData();

    /// Without a provider, to every registered one; with one, to it alone when its class is registered. A provider
    /// that throws ends the fan-out and the caller gets the failure.
    void Log(std::string_view section, std::string_view logMessage, ILoggingProvider* logProvider = nullptr,
             const Object* referenceObject = nullptr);
    void LogWarning(std::string_view section, std::string_view logMessage, ILoggingProvider* logProvider = nullptr,
                    const Object* referenceObject = nullptr);
    void LogError(std::string_view section, std::string_view logMessage, ILoggingProvider* logProvider = nullptr,
                  const Object* referenceObject = nullptr);
    void LogException(const std::exception& e, ILoggingProvider* logProvider = nullptr);

    /// The registered providers by class name, in the order of registration.
    const std::vector<ProviderEntry>& Providers() const { return m_providerStrategiesDict; }
    const std::string& Platform() const { return m_platform; }
    const std::string& AppVersion() const { return m_appVersion; }
    const std::string& DataVersion() const { return m_dataVersion; }
    const std::string& UserId() const { return m_userId; }
    const std::string& ServerEnvironment() const { return m_serverEnvironment; }
    bool IsDestroyed() const { return m_isDestroyed; }

    /// Shuts every provider down once and lets them go; the hub's destruction does this too.
    void ShutdownProviders();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    template <class Call>
    void FanOut(ILoggingProvider* logProvider, const Call& call);
    bool IsRegistered(const ILoggingProvider& logProvider) const;

    LoggingThreshold m_globalLoggingThreshold = LoggingThreshold::Info;
    std::string m_serverEnvironment;
    std::string m_platform;
    std::string m_appVersion;
    std::string m_dataVersion;
    std::string m_userId;
    bool m_hasInitialisedDefaultProvider = false;
    bool m_isDestroyed = false;
    std::vector<ProviderEntry> m_providerStrategiesDict;
};

} // namespace Axle
