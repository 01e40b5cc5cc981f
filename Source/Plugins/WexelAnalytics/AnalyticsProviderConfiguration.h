#pragma once

#include "Engine/Scene/Resources.h"

#include <string>

namespace Axle {

/// The settings record of one analytics service, from "WexelAnalytics/*.asset.json", chosen by platform and build.
/// Keys and ids are authored in the records; the program holds none.
class AnalyticsProviderConfiguration : public Asset {
public:
    enum class PlatformType { Android = 0, Any = 1, Editor = 2, iOS = 3 };
    enum class BuildType { Any = 0, Development = 1, Release = 2 };

    AXLE_FIELDS(Platform, BuildConfiguration, EnableAgeRestrictions, VerboseLogging, ProviderName)

    PlatformType Platform = PlatformType::Any;
    BuildType BuildConfiguration = BuildType::Any;
    /// Carried for the records' sake; nothing reads it.
    bool EnableAgeRestrictions = false;
    /// Lets the service log what it does.
    bool VerboseLogging = false;
    /// The descriptor's name that the record belongs to.
    std::string ProviderName;
};

class AmplitudeAnalyticsConfiguration : public AnalyticsProviderConfiguration {
public:
    AXLE_FIELDS(ApiKey)
    AmplitudeAnalyticsConfiguration();
    std::string ApiKey;
};

class AppsflyerAnalyticsConfiguration : public AnalyticsProviderConfiguration {
public:
    AXLE_FIELDS(DevKey, ApplicationId)
    AppsflyerAnalyticsConfiguration();
    std::string DevKey;
    std::string ApplicationId;
};

class FirebaseAnalyticsConfiguration : public AnalyticsProviderConfiguration {
public:
    AXLE_FIELDS()
    FirebaseAnalyticsConfiguration();
};

class FirebaseCrashlyticsConfiguration : public AnalyticsProviderConfiguration {
public:
    AXLE_FIELDS(CaptureDebugLogs, CaptureWarningLogs, CaptureErrorLogs, CaptureAsserts, CaptureExceptions,
                CaptureAnalyticsEvents)
    FirebaseCrashlyticsConfiguration();
    bool CaptureDebugLogs = true;
    bool CaptureWarningLogs = true;
    bool CaptureErrorLogs = true;
    bool CaptureAsserts = true;
    bool CaptureExceptions = true;
    bool CaptureAnalyticsEvents = true;
};

class EditorProviderConfiguration : public AnalyticsProviderConfiguration {
public:
    AXLE_FIELDS(LogEventsToConsole)
    EditorProviderConfiguration();
    bool LogEventsToConsole = false;
};

} // namespace Axle
