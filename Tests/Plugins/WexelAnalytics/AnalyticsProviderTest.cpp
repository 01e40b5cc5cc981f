#include "Engine/Base/Settings.h"
#include "Engine/Scene/World.h"
#include "Plugins/WexelAnalytics/AnalyticsSession.h"
#include "Plugins/WexelAnalytics/AnalyticsUtils.h"
#include "Plugins/WexelAnalytics/WexelAnalyticsConfiguration.h"
#include "Tests/Plugins/WexelAnalytics/AnalyticsTestProvider.h"
#include "Tests/Support/WorldTest.h"

#include <fmt/core.h>

namespace Axle {
namespace {

class AnalyticsProviderTest : public WorldTest {
protected:
    /// A settings record for the test descriptor; the key tells which one was picked.
    static void Record(const std::string& file, std::string_view platform, std::string_view build,
                       std::string_view providerName = TestAnalyticsProvider::Name) {
        Resources::Provide(fmt::format("WexelAnalytics/{}.asset.json", file),
                           fmt::format(R"({{"type": "AmplitudeAnalyticsConfiguration", "Platform": "{}",
                                           "BuildConfiguration": "{}", "ProviderName": "{}", "ApiKey": "{}"}})",
                                       platform, build, providerName, file));
    }
    static std::string Picked() {
        const auto found = TestAnalyticsProvider().Configuration();
        return found ? static_cast<const AmplitudeAnalyticsConfiguration&>(*found).ApiKey : "none";
    }
};

TEST_F(AnalyticsProviderTest, TheRecordForThisPlatformBeatsTheOneForAny) {
    Record("AnalyticsTestAny", "Any", "Any");
    Record("AnalyticsTestAndroid", "Android", "Release");
    Record("AnalyticsTestDevelopment", "Android", "Development");
    Record("AnalyticsTestOther", "Android", "Release", "SomeoneElse");
    EXPECT_EQ(Picked(), "AnalyticsTestAndroid");
    Settings::Set("device.platform", "Editor");
    EXPECT_EQ(Picked(), "AnalyticsTestAny");
}

TEST_F(AnalyticsProviderTest, RecordsForDevelopmentOrAnotherProviderAreNeverChosen) {
    Record("AnalyticsTestDevelopment", "Any", "Development");
    Record("AnalyticsTestOther", "Any", "Any", "SomeoneElse");
    EXPECT_EQ(Picked(), "none");
    EXPECT_EQ(Logged("No matching configuration not found for TestAnalyticsStrategy"), 1);
}

TEST_F(AnalyticsProviderTest, EveryShippedRecordIsFoundForItsProvider) {
    const auto records = Resources::LoadAll<AnalyticsProviderConfiguration>("WexelAnalytics");
    std::vector<std::string> names;
    for (const auto& record : records) {
        EXPECT_EQ(record->Platform, AnalyticsProviderConfiguration::PlatformType::Any);
        EXPECT_EQ(record->BuildConfiguration, AnalyticsProviderConfiguration::BuildType::Any);
        names.push_back(record->ProviderName);
    }
    std::ranges::sort(names);
    EXPECT_EQ(names,
              (std::vector<std::string>{"AmplitudeAnalytics", "AppsflyerAnalytics", "EditorAnalyticsProvider",
                                        "FirebaseAnalytics", "FirebaseCrashyltics", "SelvrumDataPlatformAnalytics"}));
}

TEST_F(AnalyticsProviderTest, TheBuilderReplacesModulesWhenGivenAList) {
    AnalyticsConfigurationBuilder builder;
    const auto first = std::make_shared<TestAnalyticsProvider>();
    const auto second = std::make_shared<TestAnalyticsProvider>();
    const WexelAnalyticsConfiguration& built =
        builder.WithAnalyticsProvider(first).WithAnalyticsProviders({second}).LogStoreAnalytics(false).Build();
    ASSERT_EQ(built.Modules.size(), 1u);
    EXPECT_EQ(built.Modules[0], second);
    EXPECT_FALSE(built.TryLogStoreAnalytics);
    EXPECT_TRUE(built.AutoInitializeAttribution && built.TryLogAdRevenue && built.TryLogDeepLink);
    EXPECT_EQ(&builder.Build(), &built);
}

TEST_F(AnalyticsProviderTest, EventTimeIsWholeMillisecondsOfTheWallClock) {
    Settings::Set("clock.utc", "1970-01-01T00:00:01Z");
    RestartAfterKill();
    World::Get().RunFrame(0.9995);
    EXPECT_EQ(AnalyticsUtils::EventTs(), 1999);
}

TEST_F(AnalyticsProviderTest, DeviceTextsTakeTheirDocumentedShapes) {
    EXPECT_EQ(AnalyticsUtils::OSVersion("Android OS 13 / API-33 (TQ3A)"), "Android 13");
    EXPECT_EQ(AnalyticsUtils::OSVersion("Android OS 8.1.0 / API-27"), "Android 8.1");
    EXPECT_EQ(AnalyticsUtils::OSVersion("iOS 17.2"), "iOS 17.2");
    EXPECT_EQ(AnalyticsUtils::ATTIndication(), "0");
    const std::string session = AnalyticsSession().SessionID();
    EXPECT_EQ(session.size(), 36u);
    EXPECT_NE(session, AnalyticsSession().SessionID());
}

TEST_F(AnalyticsProviderTest, StampsGoOnlyIntoPayloadsWithoutASession) {
    TextDictionary text{{"a", "1"}};
    AnalyticsUtils::InsertSessionAndEventIDIntoPayload("s", 4, text);
    AnalyticsUtils::InsertSessionAndEventIDIntoPayload("t", 5, text);
    EXPECT_EQ(text, (TextDictionary{{"a", "1"}, {"session_id", "s"}, {"event_order", "4"}}));
    ValueMap typed;
    AnalyticsUtils::InsertSessionAndEventIDIntoPayload("s", 4, typed);
    EXPECT_EQ(typed, (ValueMap{{"session_id", Value("s")}, {"event_order", Value(std::int32_t{4})}}));
}

} // namespace
} // namespace Axle
