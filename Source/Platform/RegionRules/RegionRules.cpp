/*
 * Builds the address of the rules request and answers that request in-process through a registered
 * route. RulesAddress joins the environment's base address, the shared path and the app
 * identifier; Answer checks for the same path constant, so the two cannot drift apart. The reply
 * and region settings are read on each request, so a change takes effect with the next one.
 */
#include "Platform/RegionRules/RegionRules.h"

#include "Engine/Base/Json.h"
#include "Engine/Base/Settings.h"
#include "Engine/Net/Routes.h"
#include "Engine/Scene/Time.h"
#include "Platform/ServiceLog.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <array>

namespace Axle::RegionRules {

namespace {

/// The kinds of region the service knows, by what they ask of the player.
enum class RegionKind { SelfDeclared, NoRules, Ccpa, AppStoreSignals, AdultVerified, TeenMinimum };
/// What the service sends back: the record, or one of the ways a reply goes wrong.
enum class ReplyKind { Record, Error, Html, Garbage };

const Setting k_url{"region.url", std::string(), "Address of the region rules server; empty answers in-process"};
const Setting k_devUrl{"region.devUrl", std::string(),
                       "Address of the development region rules server; empty answers in-process"};
const Setting k_testUrl{"region.testUrl", std::string(),
                        "Address of the test region rules server; empty answers in-process"};
const Setting k_kind{"region.kind", RegionKind::SelfDeclared,
                     "The region that the rules service answers for: SelfDeclared, NoRules, Ccpa, AppStoreSignals, "
                     "AdultVerified or TeenMinimum"};
const Setting k_reply{"region.reply", ReplyKind::Record,
                      "How the rules service replies: Record, Error (a 500), Html (a sign-in page) or Garbage"};

constexpr std::string_view k_path = k_rulesPath;

// The table below fills these by position, so reordering the fields changes the meaning of every
// row.
struct RegionRecord {
    bool cmp;
    bool ccpa;
    int ageGateType;
    int minAgeGroup;
};

/// One row per kind of region, in the order of RegionKind.
constexpr std::array<RegionRecord, 6> k_regions{{
    {true, false, 1, 0},
    {false, false, 0, 0},
    {false, true, 1, 0},
    {true, false, 2, 0},
    {true, false, 3, 2},
    {true, false, 1, 1},
}};

// The clock is cut to whole seconds because the seconds format would otherwise print a fraction.
// The Z is literal text and converts nothing.
std::string ServerTime() {
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(Time::WallClock());
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}Z", now);
}

Net::Reply Answer(const Net::Request& request) {
    const std::string target = request.Target();
    ServiceLog::Append("region", "rules", {{"target", Value(target)}});
    // The path alone, with no app identifier after it, is refused as well. Any further text passes
    // and is not checked against a list of apps.
    if (!target.starts_with(k_path) || target.size() == k_path.size()) {
        return Net::Reply::WithStatus(404, "no such endpoint");
    }
    // The failures return before a region is looked up. Html and Garbage do not show in an error
    // status: the first is a 200 of another content type, the second is JSON cut off inside a
    // literal, so the caller has to find out from the content.
    switch (k_reply()) {
    case ReplyKind::Error: return Net::Reply::WithStatus(500, "internal error");
    case ReplyKind::Html:
        return Net::Reply::WithStatus(200, "<html><body>Sign in to the network</body></html>", "text/html");
    case ReplyKind::Garbage: return Net::Reply::WithJson("{\"IsCMPRequired\": tru");
    case ReplyKind::Record: break;
    }
    // The enum value is the row index: AdultVerified is 4 and picks the fifth row, which sends
    // ageGateType 3 and minAgeToPlayGroup 2. A new kind needs its row at the same position.
    const RegionRecord& region = k_regions[static_cast<std::size_t>(k_kind())];
    return Net::Reply::WithJson(Json::Write(Value(ValueMap{
        {"serverId", Value("local")},
        {"requestId", Value(fmt::format("local-{}", ServerTime()))},
        {"serverTime", Value(ServerTime())},
        {"IsCMPRequired", Value(region.cmp)},
        {"IsInCCPARegion", Value(region.ccpa)},
        {"ageGateType", Value(region.ageGateType)},
        {"minAgeToPlayGroup", Value(region.minAgeGroup)},
        {"adultVerificationRequiredGroup", Value(-1)},
    })));
}

// The name has to match the one that Address passes to ServiceAddress.
const Net::Route k_route{"region", &Answer};

} // namespace

std::string Address(Environment environment) {
    switch (environment) {
    case Environment::Development: return Net::ServiceAddress("region", k_devUrl());
    case Environment::Test: return Net::ServiceAddress("region", k_testUrl());
    case Environment::Production: break;
    }
    return Net::ServiceAddress("region", k_url());
}

std::string RulesAddress(const std::string& appIdentifier, Environment environment) {
    std::string base = Address(environment);
    // The path starts with its own slash, so a base ending in one or more of them loses them all:
    // "base//" leads to "base/api/cmp/" and so on, with no doubled slash.
    while (base.ends_with('/')) {
        base.pop_back();
    }
    return base + std::string(k_path) + appIdentifier;
}

} // namespace Axle::RegionRules
