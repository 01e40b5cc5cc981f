/*
 * Registers the support settings types, with both provider configurations placed under the shared
 * base, itself an Asset.
 */
#include "Plugins/WexelSupport/Configurations/SupportProviderConfiguration.h"

#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(SupportProviderConfiguration, Asset);
AXLE_REGISTER(DefaultSupportConfiguration, SupportProviderConfiguration);
AXLE_REGISTER(HelpShiftSupportConfiguration, SupportProviderConfiguration);

} // namespace Axle
