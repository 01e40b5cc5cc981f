#include "Plugins/WexelCore/Components/AppTrackingAuthorization.h"

#include "Engine/Scene/Register.h"
#include "Engine/Scene/World.h"
#include "Platform/Android/AndroidDevice.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(AppTrackingAuthorization, Component);

namespace {
/// The first system version whose players must be asked before they are tracked.
constexpr float k_fFirstPromptingVersion = 14.5f;
} // namespace

bool AppTrackingAuthorization::IsAppTrackingPermissionRequired() {
    return DeviceProfile::IsIPhone() &&
           WexelCore::ParseOSVersion(AndroidDevice::OperatingSystem()) >= k_fFirstPromptingVersion;
}

void AppTrackingAuthorization::RequestAppTrackingAuthorization(
    std::function<void(ATTrackingManagerAuthorizationStatus)> onComplete) {
    // Without an answer the consent flow would wait for ever on a device that asks.
    if (IsAppTrackingPermissionRequired() && onComplete) {
        World::Post([onComplete = std::move(onComplete)] {
            onComplete(ATTrackingManagerAuthorizationStatus::ATTrackingManagerAuthorizationStatusDenied);
        });
    }
}

} // namespace Axle
