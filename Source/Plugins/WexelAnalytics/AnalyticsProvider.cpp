/*
 * Gives each provider's configuration type its provider name and selects the record a provider
 * should run with. PickConfiguration matches records on that name, then on platform and build
 * type, going from the most specific combination to the most general.
 */
#include "Plugins/WexelAnalytics/AnalyticsProvider.h"

#include "Engine/Base/Console.h"
#include "Engine/Scene/Register.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelAnalytics/AnalyticsProviderNames.h"

#include <array>
#include <utility>

namespace Axle {

AXLE_REGISTER(AnalyticsProviderConfiguration, Asset);
AXLE_REGISTER(AmplitudeAnalyticsConfiguration, AnalyticsProviderConfiguration);
AXLE_REGISTER(AppsflyerAnalyticsConfiguration, AnalyticsProviderConfiguration);
AXLE_REGISTER(FirebaseAnalyticsConfiguration, AnalyticsProviderConfiguration);
AXLE_REGISTER(FirebaseCrashlyticsConfiguration, AnalyticsProviderConfiguration);
AXLE_REGISTER(EditorProviderConfiguration, AnalyticsProviderConfiguration);

// The name is assigned in the body because a constructor's initialiser list can't set a base class
// member. PickConfiguration skips records whose name differs from the provider's.
AmplitudeAnalyticsConfiguration::AmplitudeAnalyticsConfiguration() {
    ProviderName = AnalyticsProviderNames::k_amplitude;
}
AppsflyerAnalyticsConfiguration::AppsflyerAnalyticsConfiguration() {
    ProviderName = AnalyticsProviderNames::k_appsflyer;
}
FirebaseAnalyticsConfiguration::FirebaseAnalyticsConfiguration() {
    ProviderName = AnalyticsProviderNames::k_firebase;
}
FirebaseCrashlyticsConfiguration::FirebaseCrashlyticsConfiguration() {
    ProviderName = AnalyticsProviderNames::k_crashlytics;
}
EditorProviderConfiguration::EditorProviderConfiguration() {
    ProviderName = AnalyticsProviderNames::k_editor;
}

AnalyticsProviderConfiguration::PlatformType AnalyticsProvider::GetPlatformType() {
    using Platform = AnalyticsProviderConfiguration::PlatformType;
    switch (DeviceProfile::Platform()) {
    case DevicePlatform::Editor: return Platform::Editor;
    case DevicePlatform::IPhone: return Platform::iOS;
    case DevicePlatform::Android: return Platform::Android;
    }
    // Reached for a platform value outside the cases above; only records marked for any platform
    // can then match.
    return Platform::Any;
}

std::shared_ptr<AnalyticsProviderConfiguration> AnalyticsProvider::PickConfiguration(
    const std::vector<std::shared_ptr<AnalyticsProviderConfiguration>>& records) const {
    using Platform = AnalyticsProviderConfiguration::PlatformType;
    using Build = AnalyticsProviderConfiguration::BuildType;
    // Platform outranks build type: on Android, a record for Android and any build beats one for
    // any platform and the exact build.
    const std::array<std::pair<Platform, Build>, 4> tiers{{{GetPlatformType(), GetBuildType()},
                                                           {GetPlatformType(), Build::Any},
                                                           {Platform::Any, GetBuildType()},
                                                           {Platform::Any, Build::Any}}};
    const std::string name = GetProviderName();
    for (const auto& [platform, build] : tiers) {
        // Within a tier the first match in list order wins, so later duplicates are ignored.
        // Records are dereferenced unchecked and must not be null.
        for (const auto& record : records) {
            if (record->ProviderName == name && record->Platform == platform && record->BuildConfiguration == build) {
                return record;
            }
        }
    }
    Console::Log("No matching configuration not found for " + m_strategyName);
    // Null tells the caller that no tier matched, so the result needs testing before use.
    return nullptr;
}

} // namespace Axle
