#pragma once

#include <string_view>

/// The descriptors' names: the hub's registry keys and the words of a provider mask. A service's own short name
/// ("Amplitude", "Firebase") never appears in a mask.
namespace Axle::AnalyticsProviderNames {

inline constexpr std::string_view k_amplitude = "AmplitudeAnalytics";
inline constexpr std::string_view k_appsflyer = "AppsflyerAnalytics";
inline constexpr std::string_view k_firebase = "FirebaseAnalytics";
/// Spelled as the services' records and masks have always spelled it.
inline constexpr std::string_view k_crashlytics = "FirebaseCrashyltics";
inline constexpr std::string_view k_editor = "EditorAnalyticsProvider";
inline constexpr std::string_view k_support = "WexelSupportAnalytics";
inline constexpr std::string_view k_dataPlatform = "SelvrumDataPlatformAnalytics";

} // namespace Axle::AnalyticsProviderNames
