#include "Plugins/WexelCore/WexelLog/WexelLog.h"

#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelLog/Strategies/EngineLogsStrategy.h"

#include <algorithm>

namespace Axle {

AXLE_REGISTER(WexelLog, Component);

void WexelLog::OnCreate() {
    SetInstance();
    InitialiseDefaultProvider();
}

void WexelLog::OnDestroy() {
    ShutdownProviders();
}

void WexelLog::InitialiseDefaultProvider() {
    if (m_hasInitialisedDefaultProvider) {
        return;
    }
    m_hasInitialisedDefaultProvider = true;
    if (m_globalLoggingThreshold == LoggingThreshold::Recommended) {
        m_globalLoggingThreshold = LoggingThreshold::Info;
    }
    EnableProvider(std::make_shared<EngineLogsStrategy>(), m_globalLoggingThreshold);
}

void WexelLog::EnableProvider(std::shared_ptr<ILoggingProvider> logProvider, LoggingThreshold loggingThreshold,
                              std::string_view apiKey) {
    if (!logProvider || m_isDestroyed) {
        return;
    }
    std::string name = TypeName(logProvider->GetProviderType());
    if (std::ranges::any_of(m_providerStrategiesDict,
                            [&](const ProviderEntry& entry) { return entry.first == name; })) {
        return;
    }
    ILoggingProvider& provider = *logProvider;
    m_providerStrategiesDict.emplace_back(std::move(name), std::move(logProvider));
    if (loggingThreshold == LoggingThreshold::Recommended) {
        loggingThreshold = m_globalLoggingThreshold;
    }
    provider.SetLoggingThreshold(loggingThreshold);
    if (!apiKey.empty()) {
        provider.SetApiKey(std::string(apiKey));
    }
    provider.Initialise();
}

bool WexelLog::IsRegistered(const ILoggingProvider& logProvider) const {
    const std::string name = TypeName(logProvider.GetProviderType());
    return std::ranges::any_of(m_providerStrategiesDict,
                               [&](const ProviderEntry& entry) { return entry.first == name; });
}

void WexelLog::UpdateProviderLoggingThreshold(ILoggingProvider* logProvider, LoggingThreshold loggingThreshold) {
    if (!logProvider || !IsRegistered(*logProvider) || logProvider->GetLoggingThreshold() == loggingThreshold) {
        return;
    }
    if (loggingThreshold == LoggingThreshold::Recommended) {
        loggingThreshold = m_globalLoggingThreshold;
    }
    logProvider->SetLoggingThreshold(loggingThreshold);
}

void WexelLog::UpdateAllProviderLoggingThresholds(LoggingThreshold loggingThreshold) {
    for (const auto& [name, provider] : m_providerStrategiesDict) {
        if (provider->GetLoggingThreshold() != loggingThreshold) {
            provider->SetLoggingThreshold(loggingThreshold);
        }
    }
}

void WexelLog::SetAdditionalData() {
    for (const auto& [name, provider] : m_providerStrategiesDict) {
        provider->SetAdditionalData(m_platform, m_appVersion, m_dataVersion, m_userId, m_serverEnvironment);
    }
}

template <class Call>
void WexelLog::FanOut(ILoggingProvider* logProvider, const Call& call) {
    if (logProvider) {
        if (IsRegistered(*logProvider)) {
            call(*logProvider);
        }
        return;
    }
    // A copy, so that a provider which registers another while it writes cannot upset the walk.
    const std::vector<ProviderEntry> providers = m_providerStrategiesDict;
    for (const auto& [name, provider] : providers) {
        call(*provider);
    }
}

void WexelLog::Log(std::string_view section, std::string_view logMessage, ILoggingProvider* logProvider,
                   const Object* referenceObject) {
    FanOut(logProvider, [&](ILoggingProvider& provider) { provider.Log(section, logMessage, referenceObject); });
}

void WexelLog::LogWarning(std::string_view section, std::string_view logMessage, ILoggingProvider* logProvider,
                          const Object* referenceObject) {
    FanOut(logProvider, [&](ILoggingProvider& provider) { provider.LogWarning(section, logMessage, referenceObject); });
}

void WexelLog::LogError(std::string_view section, std::string_view logMessage, ILoggingProvider* logProvider,
                        const Object* referenceObject) {
    FanOut(logProvider, [&](ILoggingProvider& provider) { provider.LogError(section, logMessage, referenceObject); });
}

void WexelLog::LogException(const std::exception& e, ILoggingProvider* logProvider) {
    FanOut(logProvider, [&](ILoggingProvider& provider) { provider.LogException(e); });
}

void WexelLog::ShutdownProviders() {
    if (m_isDestroyed) {
        return;
    }
    m_isDestroyed = true;
    for (const auto& [name, provider] : m_providerStrategiesDict) {
        provider->Shutdown();
    }
    m_providerStrategiesDict.clear();
}

} // namespace Axle
