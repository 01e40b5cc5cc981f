/*
 * Works out the running platform and fills each descriptor with a strategy factory and the
 * settings that fit.
 */
#include "Plugins/WexelSupport/SupportProvider.h"

#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelSupport/Providers/Default/DefaultSupportStrategy.h"
#include "Plugins/WexelSupport/Providers/Helpshift/HelpshiftSupportStrategy.h"

namespace Axle {

SupportProvider::Platform SupportProvider::GetPlatformType() {
    // The editor is tested first, so it wins if a device test would also succeed.
    if (WexelCore::IsDeviceEditor()) {
        return Platform::Editor;
    }
    if (WexelCore::IsDeviceIOS()) {
        return Platform::iOS;
    }
    return WexelCore::IsDeviceAndroid() ? Platform::Android : Platform::Any;
}

HelpShiftSupportProvider::HelpShiftSupportProvider() {
    Provider = [] { return std::make_unique<HelpshiftSupportStrategy>(); };
    // Loading must happen in this constructor, not the base's, because it calls the virtual
    // GetProviderName.
    Configuration = TryLoadSettingsForConfiguration<HelpShiftSupportConfiguration>();
}

DefaultSupportProvider::DefaultSupportProvider() {
    Provider = [] { return std::make_unique<DefaultSupportStrategy>(); };
    Configuration = TryLoadSettingsForConfiguration<DefaultSupportConfiguration>();
}

} // namespace Axle
