/*
 * Ties each analytics service to its registry name, its strategy and its settings record. Name
 * serves code that has the type but no object, while GetProviderName returns the same text through
 * the base class, so the two can't drift apart. The constructor does the record lookup, so
 * Configuration() gives its final answer, a record or null, as soon as the descriptor exists.
 */
#pragma once

#include "Plugins/WexelAnalytics/AnalyticsProvider.h"
#include "Plugins/WexelAnalytics/AnalyticsProviderNames.h"

namespace Axle {

/// The descriptors of the services, each named as masks name it and finding its settings record when made.
class AmplitudeAnalyticsProvider : public AnalyticsProvider {
public:
    // A view of a constant with static storage, so it stays valid for the whole program;
    // GetProviderName copies it into a string of its own.
    static constexpr std::string_view Name = AnalyticsProviderNames::k_amplitude;
    AmplitudeAnalyticsProvider();
    std::string GetProviderName() const override { return std::string(Name); }
};

class AppsflyerAnalyticsProvider : public AnalyticsProvider {
public:
    static constexpr std::string_view Name = AnalyticsProviderNames::k_appsflyer;
    AppsflyerAnalyticsProvider();
    std::string GetProviderName() const override { return std::string(Name); }
};

/// Takes a record of any type named for it.
class FirebaseAnalyticsProvider : public AnalyticsProvider {
public:
    static constexpr std::string_view Name = AnalyticsProviderNames::k_firebase;
    FirebaseAnalyticsProvider();
    std::string GetProviderName() const override { return std::string(Name); }
};

class FirebaseCrashlyticsProvider : public AnalyticsProvider {
public:
    static constexpr std::string_view Name = AnalyticsProviderNames::k_crashlytics;
    FirebaseCrashlyticsProvider();
    std::string GetProviderName() const override { return std::string(Name); }
};

class EditorAnalyticsProvider : public AnalyticsProvider {
public:
    static constexpr std::string_view Name = AnalyticsProviderNames::k_editor;
    EditorAnalyticsProvider();
    std::string GetProviderName() const override { return std::string(Name); }
};

/// Needs no settings record.
class WexelSupportAnalyticsProvider : public AnalyticsProvider {
public:
    static constexpr std::string_view Name = AnalyticsProviderNames::k_support;
    WexelSupportAnalyticsProvider();
    std::string GetProviderName() const override { return std::string(Name); }
};

} // namespace Axle
