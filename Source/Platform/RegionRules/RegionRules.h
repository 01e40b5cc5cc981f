#pragma once

#include <string>

/// The backend's region rules service: GET "/api/cmp/cmp_restrictions_v2/" followed by the app identifier answers one
/// JSON record for the caller's region. By default it answers in-process as a region with the self-declared age gate
/// and the consent dialog; "region.kind" selects another kind of region, "region.reply" a failure, and "region.url"
/// a real server (a test's loopback one).
namespace Axle::RegionRules {

/// The service's base address: "region.url", or the in-process route.
std::string Address();
/// The full address of the rules of this app.
std::string RulesAddress(const std::string& appIdentifier);

} // namespace Axle::RegionRules
