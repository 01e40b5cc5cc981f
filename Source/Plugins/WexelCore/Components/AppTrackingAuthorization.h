#pragma once

#include "Engine/Scene/Component.h"

#include <functional>

namespace Axle {

/// The platform's app-tracking permission. Only an iPhone of 14.5 or later asks for it; this build answers as a
/// device that never asks.
class AppTrackingAuthorization : public Component {
public:
    enum class ATTrackingManagerAuthorizationStatus {
        ATTrackingManagerAuthorizationStatusNotDetermined = 0,
        ATTrackingManagerAuthorizationStatusRestricted = 1,
        ATTrackingManagerAuthorizationStatusDenied = 2,
        ATTrackingManagerAuthorizationStatusAuthorized = 3
    };

    static bool IsAppTrackingPermissionRequired();
    static ATTrackingManagerAuthorizationStatus AuthorizationStatus() {
        return ATTrackingManagerAuthorizationStatus::ATTrackingManagerAuthorizationStatusNotDetermined;
    }
    static bool HasAppTrackingDecisionBeenMade() { return false; }
    static bool HasAppTrackingAuthorizationBeenGiven() { return false; }
    static bool HasAppTrackingAuthorizationBeenDenied() { return false; }
    /// There is no prompt to show: the completion is never called.
    static void RequestAppTrackingAuthorization(std::function<void(ATTrackingManagerAuthorizationStatus)> onComplete);
};

} // namespace Axle
