#pragma once

#include "Engine/Scene/Resources.h"

#include <string>

namespace Axle {

/// The settings of one support provider, authored as an asset; the descriptor picks the one for this platform.
class SupportProviderConfiguration : public Asset {
public:
    enum class PlatformType { Android = 0, Any = 1, Editor = 2, iOS = 3 };
    enum class BuildType { Any = 0, Development = 1, Release = 2 };
    enum class ScreenOrientation { Default = -1, Landscape = 0, Portrait = 1 };

    AXLE_FIELDS(Platform, BuildConfiguration, ProviderOrientation, VerboseLogging, ProviderName,
                AllowRemoteNotifications)
    PlatformType Platform = PlatformType::Android;
    BuildType BuildConfiguration = BuildType::Any;
    ScreenOrientation ProviderOrientation = ScreenOrientation::Default;
    /// The service's own logging.
    bool VerboseLogging = false;
    /// The descriptor that the asset belongs to.
    std::string ProviderName;
    /// The service's in-app notifications.
    bool AllowRemoteNotifications = false;
};

class DefaultSupportConfiguration : public SupportProviderConfiguration {
public:
    DefaultSupportConfiguration() { ProviderName = "DefaultSupport"; }
};

class HelpShiftSupportConfiguration : public SupportProviderConfiguration {
public:
    AXLE_FIELDS(HelpShiftAppId, HelpShiftDomain, EnableCOPPAMode, m_notificationIcon, m_largeNotificationIcon)
    std::string HelpShiftAppId;
    std::string HelpShiftDomain;
    /// Hides contact and keeps the player's data private, for children.
    bool EnableCOPPAMode = false;
    /// Resource names; empty for none.
    std::string m_notificationIcon;
    std::string m_largeNotificationIcon;

    HelpShiftSupportConfiguration() {
        ProviderName = "HelpshiftSupport";
        AllowRemoteNotifications = true;
    }
};

} // namespace Axle
