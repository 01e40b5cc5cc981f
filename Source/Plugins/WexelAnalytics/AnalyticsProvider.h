#pragma once

#include "Plugins/WexelAnalytics/AnalyticsProviderConfiguration.h"
#include "Plugins/WexelAnalytics/IAnalyticsProvider.h"

#include <functional>
#include <memory>
#include <string>

namespace Axle {

/// Names one analytics service: how to make its strategy and which settings record it found for this platform and
/// build when it was made. Its name is the hub's registry key and the word used in provider masks.
class AnalyticsProvider {
public:
    using Factory = std::function<std::unique_ptr<IAnalyticsProvider>()>;

    virtual ~AnalyticsProvider() = default;

    /// Makes a new strategy.
    const Factory& Provider() const { return m_provider; }
    /// The record found, or null.
    const std::shared_ptr<AnalyticsProviderConfiguration>& Configuration() const { return m_configuration; }
    virtual std::string GetProviderName() const = 0;

    static AnalyticsProviderConfiguration::PlatformType GetPlatformType();
    /// Shipped programs are release builds, so records marked for development never match.
    static AnalyticsProviderConfiguration::BuildType GetBuildType() {
        return AnalyticsProviderConfiguration::BuildType::Release;
    }

protected:
    /// The strategy's class name goes into the line logged when no record matches.
    template <class Strategy>
    void SetProvider(std::string strategyName) {
        m_provider = [] { return std::make_unique<Strategy>(); };
        m_strategyName = std::move(strategyName);
    }
    void SetConfiguration(std::shared_ptr<AnalyticsProviderConfiguration> configuration) {
        m_configuration = std::move(configuration);
    }

    /// The first record of type T in "WexelAnalytics" named for this descriptor, for this platform and build, else
    /// this platform and any build, any platform and this build, any of both; null, logged, when none matches.
    template <std::derived_from<AnalyticsProviderConfiguration> T>
    std::shared_ptr<T> TryLoadSettingsForConfiguration() const {
        return std::dynamic_pointer_cast<T>(PickConfiguration(Detail::Upcast(Resources::LoadAll<T>(k_folder))));
    }

private:
    static constexpr std::string_view k_folder = "WexelAnalytics";

    std::shared_ptr<AnalyticsProviderConfiguration>
    PickConfiguration(const std::vector<std::shared_ptr<AnalyticsProviderConfiguration>>& records) const;

    Factory m_provider;
    std::string m_strategyName;
    std::shared_ptr<AnalyticsProviderConfiguration> m_configuration;

    struct Detail {
        template <class T>
        static std::vector<std::shared_ptr<AnalyticsProviderConfiguration>>
        Upcast(const std::vector<std::shared_ptr<T>>& records) {
            return {records.begin(), records.end()};
        }
    };
};

} // namespace Axle
