#pragma once

#include "Engine/Scene/Component.h"

#include <functional>

namespace Axle {

/// The platform's app-tracking permission. Only an iPhone of 14.5 or later asks for it. This build has no prompt to
/// show: where one would be asked for, the answer comes on the next frame as a refusal, so that nothing tracks a
/// player who was never asked.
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
    /// Where no permission is required the completion is never called; elsewhere it hears a refusal next frame.
    static void RequestAppTrackingAuthorization(std::function<void(ATTrackingManagerAuthorizationStatus)> onComplete);
};

} // namespace Axle
