/*
 * Builds one rules address per environment from the app identifier; the order must match the
 * delegated constructor, whose three parameters are all strings and would accept a swap silently.
 */
#include "Plugins/WexelConsent/Region/WexelCmpEndpointCollection.h"

#include "Platform/RegionRules/RegionRules.h"

namespace Axle {

WexelCmpEndpointCollection::WexelCmpEndpointCollection(const std::string& appIdentifier)
    : WexelCmpEndpointCollection(RegionRules::RulesAddress(appIdentifier, RegionRules::Environment::Development),
                                 RegionRules::RulesAddress(appIdentifier, RegionRules::Environment::Test),
                                 RegionRules::RulesAddress(appIdentifier, RegionRules::Environment::Production)) {}

} // namespace Axle
