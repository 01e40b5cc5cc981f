#include "Plugins/WexelCore/Components/AppTrackingAuthorization.h"

#include "Engine/Scene/Register.h"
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
    std::function<void(ATTrackingManagerAuthorizationStatus)> /*onComplete*/) {}

} // namespace Axle
