/*
 * Runs the concrete analytics strategies against journalled services and checks what each one
 * sends: names, limits, mirrored log lines, purchases, attribution data and breadcrumbs. Most
 * tests start the shared hub with one provider descriptor, fetch the strategy by its provider
 * name, call it directly and then read the service's journal. Settings steer how the services
 * behave, so they have to be written before the hub starts. The support test needs no hub, but
 * initialises the support singleton first.
 */
#include "Engine/Base/Console.h"
#include "Engine/Base/Settings.h"
#include "Plugins/WexelAnalytics/AnalyticsProviderDescriptors.h"
#include "Plugins/WexelAnalytics/Providers/AmplitudeAnalyticsStrategy.h"
#include "Plugins/WexelAnalytics/Providers/AppsflyerAnalyticsStrategy.h"
#include "Plugins/WexelAnalytics/Providers/FirebaseAnalyticsStrategy.h"
#include "Plugins/WexelAnalytics/Providers/WexelSupportStrategy.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelSupport/SupportProvider.h"
#include "Plugins/WexelSupport/WexelSupport.h"
#include "Tests/Support/ServiceJournal.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class ProviderStrategiesTest : public WorldTest {
protected:
    /// Starts a hub with the given descriptors and lets the services' start-up answer.
    WexelAnalytics& Hub(AnalyticsProviders descriptors) {
        WexelAnalytics& hub = *WexelSingleton<WexelAnalytics>::Get();
        AnalyticsConfigurationBuilder builder;
        hub.Init(builder.WithAnalyticsProviders(std::move(descriptors)).Build());
        Step(3);
        return hub;
    }
    // Returns a reference into the call, so a test keeps the journal vector in a local for as long
    // as it uses the result.
    static const ValueMap& Parameters(const ValueMap& call) { return call.Find("parameters")->AsMap(); }
};

TEST_F(ProviderStrategiesTest, AppAnalyticsKeepsItsNameRulesAndParameterLimit) {
    Hub({std::make_shared<FirebaseAnalyticsProvider>()});
    auto& strategy = *WexelAnalytics::GetProvider<FirebaseAnalyticsStrategy>("FirebaseAnalytics");
    TextDictionary thirty;
    // Thirty entries of 120 characters break both limits at once: 25 parameters for an event and
    // 100 characters for a text value. The dot in each key also tests the name rule, which turns
    // Key.0 into Key0.
    for (int i = 0; i < 30; ++i) {
        thirty["Key." + std::to_string(i)] = std::string(120, 'v');
    }
    strategy.Log("Race.Finished", thirty);
    // A name of 50 characters is cut to 40. The empty value is kept here and sent as the text
    // Null, whereas a user property without a value is left out and logged.
    strategy.Log(std::string(50, 'e'), ValueMap{{"Count", Value(7)}, {"Flag", Value(true)}, {"None", Value()}});
    strategy.LogUserProperties(ValueMap{{"Total Days Active!", Value("12")}, {"Missing", Value()}});

    const std::vector<ValueMap> events = ServiceJournal("appanalytics", "logEvent");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ((*events[0].Find("event")).AsText(), "RaceFinished");
    const ValueMap& first = Parameters(events[0]);
    EXPECT_EQ(first.size(), 25u);
    // Key0 being first shows that the limit keeps the start of the dictionary and drops entries
    // from its end.
    EXPECT_EQ(first.begin()->first, "Key0");
    EXPECT_EQ(first.begin()->second.AsText().size(), 100u);
    EXPECT_EQ((*events[1].Find("event")).AsText(), std::string(40, 'e'));
    const ValueMap& typed = Parameters(events[1]);
    // Integers keep their type on the way to the service, while the flag is turned into text.
    EXPECT_TRUE(typed.Find("Count")->IsInteger());
    EXPECT_EQ(typed.Find("Flag")->AsText(), "True");
    EXPECT_EQ(typed.Find("None")->AsText(), "Null");

    const std::vector<ValueMap> properties = ServiceJournal("appanalytics", "setUserProperties");
    ASSERT_EQ(properties.size(), 1u);
    const ValueMap& set = properties[0].Find("properties")->AsMap();
    // Two properties went in, but Missing had no value, so only the other one is sent, without its
    // spaces and exclamation mark.
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set.begin()->first, "TotalDaysActive");
    EXPECT_EQ(Logged("Value of parameter with key Missing was null"), 1);
}

TEST_F(ProviderStrategiesTest, CrashReportsMirrorLinesAndEventsOnceStarted) {
    Hub({std::make_shared<FirebaseCrashlyticsProvider>()});
    auto& strategy = *WexelAnalytics::GetProvider<FirebaseCrashlyticsStrategy>("FirebaseCrashyltics");
    ASSERT_TRUE(strategy.IsReady());
    // This line is never handed to the strategy by the test; it must reach the crash service
    // through the console alone.
    Console::Warning("the wheel came off");
    // An entry at exception level becomes a non-fatal report, here with no custom keys. The
    // warning above must not become one, which is why exactly one report is expected.
    strategy.OnLogEvent(Console::Level::Exception, "Test Exception");
    // An event logged without parameters is mirrored with the word null in their place.
    strategy.Log("Empty");
    strategy.Log("Race", TextDictionary{{"Time", "12"}, {"Cause", "Fell"}});

    std::vector<std::string> lines;
    for (const ValueMap& call : ServiceJournal("crashreports", "log")) {
        lines.push_back(call.Find("message")->AsText());
    }
    // The lines are searched rather than compared as a whole, because other console output may be
    // mirrored as well.
    EXPECT_THAT(lines, testing::Contains("Warning: the wheel came off"));
    EXPECT_THAT(lines, testing::Contains("Analytics Event Push: Empty -> null"));
    EXPECT_THAT(lines, testing::Contains("Analytics Event: Race -> Time: 12, Cause: Fell"));
    const std::vector<ValueMap> nonFatal = ServiceJournal("crashreports", "nonFatal");
    ASSERT_EQ(nonFatal.size(), 1u);
    EXPECT_EQ(nonFatal[0].Find("message")->AsText(), "Test Exception");
    EXPECT_EQ(nonFatal[0].Find("customKeys")->AsMap().size(), 0u);
}

TEST_F(ProviderStrategiesTest, ProductAnalyticsReportsEveryPurchaseButRevenueOnlyForSuccessfulOnes) {
    Hub({std::make_shared<AmplitudeAnalyticsProvider>()});
    auto& strategy = *WexelAnalytics::GetProvider<AmplitudeAnalyticsStrategy>("AmplitudeAnalytics");
    AnalyticsPurchaseData purchase;
    purchase.ProductID = "premium_1";
    purchase.ReferencePrice = 0.99;
    // Successful has not been set yet, so this attempt relies on its default being false: it gives
    // an event with Validated no and no revenue. The second attempt differs only in that flag and
    // gives both an event and the single revenue entry.
    strategy.LogPurchaseAttempt(purchase);
    purchase.Successful = true;
    strategy.LogPurchaseAttempt(purchase);

    const std::vector<ValueMap> events = ServiceJournal("productanalytics", "logEvent");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Find("properties")->AsMap().Find("Validated")->AsText(), "no");
    EXPECT_EQ(events[1].Find("properties")->AsMap().Find("Validated")->AsText(), "yes");
    EXPECT_EQ(ServiceJournal("productanalytics", "logRevenue").size(), 1u);
}

TEST_F(ProviderStrategiesTest, WithoutAnInstanceProductAnalyticsLogsOnceAndStaysSilent) {
    // Must come before the hub starts, since the strategy finds out during start-up that it has no
    // instance.
    Settings::Set("productAnalytics.instance", "false");
    Hub({std::make_shared<AmplitudeAnalyticsProvider>()});
    // The hub passes the id on to the strategy, which logs a message of its own instead of calling
    // the service.
    WexelSingleton<WexelAnalytics>::Get()->SetUserID("player");
    EXPECT_EQ(Logged("WexelAnalytics[Amplitude]: ERROR no Amplitude instance exists!"), 1);
    EXPECT_EQ(Logged("can't set the user ID, as amplitude has not been created."), 1);
    // Asked without a method name, the journal answers for the whole service, so this rules out
    // calls of every kind.
    EXPECT_TRUE(ServiceJournal("productanalytics").empty());
}

TEST_F(ProviderStrategiesTest, AttributionReplaysDataThatCameBeforeItWasAskedFor) {
    Settings::Set("attribution.appOpen", R"({"c":"summer"})");
    WexelAnalytics& hub = Hub({std::make_shared<AppsflyerAnalyticsProvider>()});
    hub.StartSession();
    Step(2);
    // Makes sure the conversion data is already there before the provider below exists; otherwise
    // the test would show a normal delivery and not a replay.
    ASSERT_TRUE(WexelAnalyticsAppsFlyerEventBridge::Instance()->ConversionReceived());

    AppsflyerAttributionProvider attribution;
    std::vector<std::pair<bool, std::string>> heard;
    // The handler is set before InitializeAttribution, and the data is expected to have reached it
    // exactly once by the time that call returns, with no further step.
    attribution.SetOnConversionDataReceived(
        [&](bool success, const ValueMap& data) { heard.emplace_back(success, data.Find("af_status")->AsText()); });
    attribution.InitializeAttribution(nullptr);
    EXPECT_EQ(heard, (std::vector<std::pair<bool, std::string>>{{true, "Organic"}}));
    // The app-open data comes from the setting written at the top, so it too predates this
    // provider.
    EXPECT_EQ(attribution.GetAttributionData().Find("c")->AsText(), "summer");
    // Another instance starts nothing a second time.
    AppsflyerAnalyticsStrategy second;
    second.Initialize(nullptr);
    // One init entry in total shows that the started state is shared between strategy instances
    // and not held by each.
    EXPECT_EQ(ServiceJournal("attribution", "init").size(), 1u);
}

TEST_F(ProviderStrategiesTest, SupportBreadcrumbsCarryNamesOnly) {
    // The strategy below leaves its breadcrumbs through this singleton, so a support provider has
    // to be in place first.
    WexelSupport::Get()->Initialize(
        SupportConfigurationBuilder().WithSupportProvider(std::make_shared<HelpShiftSupportProvider>()).Build());
    WexelSupportStrategy strategy;
    // Time and its value must not show up in the breadcrumb. The currency calls lose details in
    // the same way: 50 Premium given as Gift becomes CurrencyGiven.Premium50, and the spending
    // names Tank but not the type Car.
    strategy.Log("Race.Finished", TextDictionary{{"Time", "12"}});
    strategy.LogCurrencyGiven("Premium", 50, "Gift", 0.0f);
    strategy.LogCurrencySpent("Premium", 20, "Car", "Tank", 0.0f);
    std::vector<std::string> crumbs;
    for (const ValueMap& call : ServiceJournal("support", "leaveBreadcrumb")) {
        crumbs.push_back(call.Find("text")->AsText());
    }
    EXPECT_EQ(crumbs,
              (std::vector<std::string>{"Race.Finished", "CurrencyGiven.Premium50", "Spent 20 Premium on Tank"}));
}

} // namespace
} // namespace Axle
