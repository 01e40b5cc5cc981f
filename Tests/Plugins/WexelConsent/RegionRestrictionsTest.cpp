/*
 * Tests how the region's consent rules are fetched, kept and judged. A strategy wraps a network
 * handler for one address. Fetch runs its routine until the callback delivers a model, while
 * StoreRulesFrom plants a record of a chosen age in the preferences that the strategy reads. The
 * replies come from the local region service or from a loopback server that misbehaves on request.
 * The remaining tests parse server times and JSON records directly.
 */
#include "Engine/Base/Settings.h"
#include "Engine/Scene/Preferences.h"
#include "Engine/Scene/Time.h"
#include "Platform/RegionRules/RegionRules.h"
#include "Plugins/WexelConsent/Region/RegionStrategies.h"
#include "Plugins/WexelConsent/Region/WexelCmpEndpointCollection.h"
#include "Tests/Engine/Net/LoopbackServer.h"
#include "Tests/Support/WorldTest.h"

#include <fmt/chrono.h>

namespace Axle {

namespace {

using namespace std::chrono_literals;

class RegionRestrictionsTest : public WorldTest {
protected:
    /// Runs the strategy's fetch as the consent flow does, on a component's routine, to its end.
    CMPRestrictionsModel Fetch(RegionRestrictedStrategy& strategy) {
        // The optional tells "no answer yet" from an answer that holds default rules. If none
        // comes within the limit, the expectation fails and the default model is returned, so the
        // caller can go on to its own checks.
        std::optional<CMPRestrictionsModel> answer;
        Make<Host>()->StartRoutine(strategy.FetchRestrictions([&](const CMPRestrictionsModel& m) { answer = m; }));
        EXPECT_TRUE(StepUntil([&] { return answer.has_value(); }, 30.0));
        return answer.value_or(CMPRestrictionsModel());
    }

    /// Keeps rules in the preferences that the server sent this long ago.
    static void StoreRulesFrom(std::chrono::hours age) {
        CMPRestrictionsModel model;
        model.IsCMPRequired = true;
        model.AgeGateType = AgeGateType::AdultVerified;
        model.ServerTime = Time::WallClock() - age;
        Preferences::SetString(RegionRestrictedStrategyPersistentStorage::k_serialisedCMPRestrictionModelKey,
                               model.ToJson());
    }

    // Counts the log lines of the whole test so far, so a test with several fetches has to compare
    // the count before and after each one.
    int Requests() const { return Logged("Starting Wexel CMP request"); }

    class Host : public Component {};
};

/// A strategy over a request of this address.
RegionRestrictedStrategy Over(std::string url, std::chrono::milliseconds timeout = 20s) {
    return RegionRestrictedStrategy(std::make_shared<RegionRestrictedStrategyNetworkHandler>(std::move(url), timeout));
}

TEST_F(RegionRestrictionsTest, TheLocalServiceAnswersASelfDeclaredRegionWithTheDialog) {
    RegionRestrictedStrategy strategy = Over(WexelCmpEndpointCollection("com.example.game").ProdEnvironmentEndpoint);
    const CMPRestrictionsModel model = Fetch(strategy);
    EXPECT_TRUE(model.IsCMPRequired);
    EXPECT_EQ(model.AgeGateType, AgeGateType::SelfDeclared);
    EXPECT_TRUE(strategy.MustHaveCmp());
    EXPECT_TRUE(strategy.IsCMPCachedModelValid());
}

TEST_F(RegionRestrictionsTest, FreshRulesAreReusedAndStaleOnesFetchedAgain) {
    // With the service set to fail, an AdultVerified answer below can only come from the stored
    // record.
    Settings::Set("region.reply", "Error");
    // The two ages lie on either side of the limit: rules 27 days (648 hours) old need no request,
    // while rules 29 days (696 hours) old cause one.
    const struct {
        std::chrono::hours age;
        int requests;
    } cases[] = {{27 * 24h, 0}, {29 * 24h, 1}};
    for (const auto& c : cases) {
        StoreRulesFrom(c.age);
        RegionRestrictedStrategy strategy = Over(RegionRules::RulesAddress("app"));
        const int before = Requests();
        const CMPRestrictionsModel model = Fetch(strategy);
        EXPECT_EQ(Requests() - before, c.requests) << c.age.count();
        // A failed refresh still runs on the stale rules, which the direct queries no longer trust.
        EXPECT_EQ(model.AgeGateType, AgeGateType::AdultVerified);
        // Both cases return the same model from Fetch, but MustHaveCmp goes by the stored rules
        // only while they are fresh: true at 27 days, false at 29.
        EXPECT_EQ(strategy.MustHaveCmp(), c.requests == 0);
    }
}

TEST_F(RegionRestrictionsTest, BadRepliesFromARealServerLeaveTheDefaultRules) {
    LoopbackServer server;
    // The query parameter picks the fault. "error" has no branch of its own and falls through to
    // the status 500 at the end.
    server->Get(R"(/api/cmp/cmp_restrictions_v2/(.*))", [](const httplib::Request& request, httplib::Response& out) {
        const std::string kind = request.get_param_value("kind");
        if (kind == "html") {
            out.set_content("<html>Sign in</html>", "text/html");
        } else if (kind == "garbage") {
            out.set_content("{\"IsCMPRequired\": tr", "application/json");
        } else if (kind == "gate") {
            // This is well-formed JSON, but 7 is not a gate type the model accepts, so the whole
            // reply is refused, along with its valid IsCMPRequired.
            out.set_content(R"({"IsCMPRequired": true, "ageGateType": 7})", "application/json");
        } else if (kind == "hang") {
            // The sleep must outlast the 1000 ms timeout given to the strategy below, or the reply
            // would arrive in time.
            std::this_thread::sleep_for(1500ms);
            out.set_content("{}", "application/json");
        } else {
            out.status = 500;
        }
    });
    server.Start();
    for (const char* kind : {"html", "garbage", "gate", "error", "hang"}) {
        RegionRestrictedStrategy strategy =
            Over(server.Url(fmt::format("/api/cmp/cmp_restrictions_v2/app?kind={}", kind)), 1000ms);
        const CMPRestrictionsModel model = Fetch(strategy);
        EXPECT_FALSE(model.IsCMPRequired) << kind;
        EXPECT_EQ(model.AgeGateType, AgeGateType::None) << kind;
        EXPECT_FALSE(strategy.RestrictionsModel()) << kind;
    }
    EXPECT_EQ(Logged("Failed to fetch CMP restrictions. 0 - Request to Wexel CMP timed out after 1s."), 1);
    // The three are html, garbage and gate. With one timeout and one status 500, the five kinds
    // are all accounted for.
    EXPECT_EQ(Logged("Failed to fetch CMP restrictions. 0 - Wexel CMP info deserialization failed."), 3);
    EXPECT_EQ(Logged("Failed to fetch CMP restrictions. 500 - "), 1);
}

TEST_F(RegionRestrictionsTest, ServerTimesAreInstantsWhateverTheirZone) {
    // The offset is subtracted to reach UTC: 14:00 at +02:00 and 07:30 at -04:30 are both 12:00. A
    // time without a zone is read as UTC.
    const auto utc = ParseServerTime("2026-03-01T12:00:00Z");
    ASSERT_TRUE(utc);
    EXPECT_EQ(ParseServerTime("2026-03-01T14:00:00+02:00"), utc);
    EXPECT_EQ(ParseServerTime("2026-03-01T07:30:00.0000000-04:30"), utc);
    EXPECT_EQ(ParseServerTime("2026-03-01T12:00:00"), utc);
    // Years that the clock cannot hold, such as a damaged reply may carry, are no times either.
    for (const char* bad : {"", "yesterday", "2026-02-30T12:00:00Z", "2026-03-01T12:00:00Zjunk", "4053-12-29T10:00:00Z",
                            "1000-01-01T00:00:00Z"}) {
        // The list also holds a day that does not exist, 30 February, and a valid time with text
        // after it, so the whole string has to match.
        EXPECT_FALSE(ParseServerTime(bad)) << bad;
    }
}

TEST_F(RegionRestrictionsTest, ARecordWithoutAReadableTimeIsUsedButNeverTrusted) {
    const auto model = CMPRestrictionsModel::FromJson(
        R"({"IsCMPRequired": true, "ageGateType": 0, "IsAgeGateRequired": true, "serverTime": "soon"})");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->AgeGateType, AgeGateType::SelfDeclared);
    // An unreadable time becomes the earliest instant instead of failing the parse, so the other
    // fields survive but the record counts as out of date.
    EXPECT_EQ(model->ServerTime, CMPRestrictionsModel::Instant::min());
    Preferences::SetString(RegionRestrictedStrategyPersistentStorage::k_serialisedCMPRestrictionModelKey,
                           model->ToJson());
    RegionRestrictedStrategy strategy = Over(RegionRules::RulesAddress("app"));
    EXPECT_FALSE(strategy.IsCMPCachedModelValid());
    EXPECT_FALSE(strategy.MustHaveCmp());
}

TEST_F(RegionRestrictionsTest, AStoreDeclaredRegionIsKeptAsItsGateType) {
    // The gate type 0 that gave SelfDeclared in the test above becomes AppStoreSignals through the
    // region flag. It is written back as 2, so the type alone carries the meaning from then on.
    const auto model = CMPRestrictionsModel::FromJson(R"({"ageGateType": 0, "IsInAppStoreDeclaredAgeRegion": true})");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->AgeGateType, AgeGateType::AppStoreSignals);
    EXPECT_THAT(model->ToJson(), testing::HasSubstr("\"ageGateType\":2"));
}

} // namespace

} // namespace Axle
