#pragma once

#include <string>
#include <string_view>

/// The backend's region rules service: GET "/api/cmp/cmp_restrictions_v2/" followed by the app identifier answers one
/// JSON record for the caller's region. By default it answers in-process as a region with the self-declared age gate
/// and the consent dialog; "region.kind" selects another kind of region, "region.reply" a failure, and "region.url"
/// a real server (a test's loopback one).
namespace Axle::RegionRules {

/// The backend's three environments; each has its own address setting.
enum class Environment { Development, Test, Production };

/// The service's base address: "region.url" (production), "region.devUrl" or "region.testUrl", or the in-process
/// route when that is empty.
std::string Address(Environment environment = Environment::Production);
/// The path of the rules, to which the app identifier is appended.
inline constexpr std::string_view k_rulesPath = "/api/cmp/cmp_restrictions_v2/";
/// The full address of the rules of this app.
std::string RulesAddress(const std::string& appIdentifier, Environment environment = Environment::Production);

} // namespace Axle::RegionRules
