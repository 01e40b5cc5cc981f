/*
 * Registers the component that holds the store build switches as authored fields.
 */
#include "Plugins/WexelCore/PropertyAttributes/PropertyAttributes.h"

#include "Engine/Scene/Register.h"

namespace Axle::WexelPlatform::Settings {

AXLE_REGISTER(PlatformSettingsModelBehaviour, Component);

} // namespace Axle::WexelPlatform::Settings
