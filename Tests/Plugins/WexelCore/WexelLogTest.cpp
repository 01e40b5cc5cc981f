/*
 * Tests the log hub, which passes each line on to its registered providers while every provider
 * filters by its own threshold. A recording provider stands in for a real one and keeps what got
 * through, so the tests can compare exact lines. The hub is a shared singleton that is fetched
 * again for each call and may already hold a console provider. The tests cover registration, how
 * the Recommended threshold is resolved, additional data, shutdown, and what happens to lines once
 * the hub is gone.
 */
#include "Plugins/WexelCore/WexelLog/WexelLog.h"

#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelLog/Strategies/EngineLogsStrategy.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

/// Counts what it is told.
class RecordingProvider : public LoggingProviderBase {
public:
    void Initialise() override { ++initialised; }
    void Shutdown() override { ++shutdowns; }
    void SetAdditionalData(std::string platform, std::string appVersion, std::string dataVersion, std::string userId,
                           std::string serverEnvironment) override {
        // The order here is the order in which the tests expect the five values: platform, app
        // version, data version, user id, server environment.
        additional = {platform, appVersion, dataVersion, userId, serverEnvironment};
    }
    void Log(std::string_view section, std::string_view message, const Object*) override {
        // The provider does the filtering itself, with the threshold the hub has given it; the
        // hub's call alone does not mean that a line is kept.
        if (PassesInfo(m_localLoggingThreshold)) {
            lines.push_back(std::string(section) + std::string(message));
        }
    }
    // Warnings and exceptions are ignored, so lines holds only information and error entries.
    void LogWarning(std::string_view, std::string_view, const Object*) override {}
    void LogError(std::string_view section, std::string_view message, const Object*) override {
        if (PassesError(m_localLoggingThreshold)) {
            lines.push_back(std::string(section) + std::string(message));
        }
    }
    void LogException(const std::exception&) override {}
    void LogException(std::string_view, const std::exception&) override {}

    int initialised = 0;
    int shutdowns = 0;
    std::vector<std::string> additional;
    std::vector<std::string> lines;
};

// Behaves the same but is a class of its own, which is what the hub looks at when it refuses
// duplicates.
class OtherProvider : public RecordingProvider {};

class WexelLogTest : public WorldTest {
protected:
    WexelLog& Hub() { return *WexelSingleton<WexelLog>::Get(); }
};

TEST_F(WexelLogTest, TheCoreLeavesTheConsoleAtInfoAndLaterRecommendedProvidersAtErrors) {
    WexelCore::Get();
    ASSERT_EQ(Hub().Providers().size(), 1u);
    EXPECT_EQ(Hub().Providers()[0].first, "EngineLogsStrategy");
    EXPECT_EQ(Hub().Providers()[0].second->GetLoggingThreshold(), LoggingThreshold::Info);

    auto provider = std::make_shared<RecordingProvider>();
    Hub().EnableProvider(provider, LoggingThreshold::Recommended);
    // Recommended is replaced by the hub's global threshold when the provider is enabled, which is
    // ErrorException once the core has started. The provider keeps that resolved value, so raising
    // the global threshold afterwards does not reach it.
    EXPECT_EQ(provider->GetLoggingThreshold(), LoggingThreshold::ErrorException);
    Hub().SetGlobalLoggingThreshold(LoggingThreshold::Info);
    EXPECT_EQ(provider->GetLoggingThreshold(), LoggingThreshold::ErrorException);

    WexelCore::Log("info");
    WexelCore::LogError("bad");
    // The information line is filtered out, and the error arrives with its section "LogError: " in
    // front.
    EXPECT_EQ(provider->lines, (std::vector<std::string>{"LogError: bad"}));
}

TEST_F(WexelLogTest, ASecondProviderOfAClassIsRefusedUnheard) {
    auto first = std::make_shared<RecordingProvider>();
    auto second = std::make_shared<RecordingProvider>();
    Hub().EnableProvider(first, LoggingThreshold::Info, "key");
    Hub().EnableProvider(second, LoggingThreshold::None);
    Hub().EnableProvider(std::make_shared<OtherProvider>(), LoggingThreshold::Info);
    EXPECT_EQ(first->initialised, 1);
    EXPECT_EQ(second->initialised, 0);
    // The first provider and the one of the other class make two; the third was there before the
    // test added anything. The refused one is neither counted nor initialised.
    EXPECT_EQ(Hub().Providers().size(), 3u);

    Hub().Log("S: ", "to all");
    // A line addressed to a provider that was refused reaches nobody, and it does not fall back to
    // the registered one of the same class.
    Hub().Log("S: ", "to one", second.get());
    EXPECT_EQ(first->lines, (std::vector<std::string>{"S: to all"}));
}

TEST_F(WexelLogTest, ThresholdUpdatesResolveRecommendedOneAtATimeOnly) {
    auto provider = std::make_shared<RecordingProvider>();
    Hub().EnableProvider(provider, LoggingThreshold::Info);
    Hub().SetGlobalLoggingThreshold(LoggingThreshold::Warning);
    // Updating a single provider resolves Recommended to the current global threshold, here
    // Warning.
    Hub().UpdateProviderLoggingThreshold(provider.get(), LoggingThreshold::Recommended);
    EXPECT_EQ(provider->GetLoggingThreshold(), LoggingThreshold::Warning);

    // The update of all providers stores Recommended as it is, without resolving it. A provider
    // left with that value still lets errors through but drops information lines, as the recorded
    // lines show.
    Hub().UpdateAllProviderLoggingThresholds(LoggingThreshold::Recommended);
    EXPECT_EQ(provider->GetLoggingThreshold(), LoggingThreshold::Recommended);
    Hub().Log("S: ", "info");
    Hub().LogError("S: ", "error");
    EXPECT_EQ(provider->lines, (std::vector<std::string>{"S: error"}));
}

TEST_F(WexelLogTest, AdditionalDataReachesEveryProviderAsStored) {
    auto provider = std::make_shared<RecordingProvider>();
    Hub().EnableProvider(provider, LoggingThreshold::Info);
    Hub().SetAdditionalData();
    // Values that were never set are delivered as empty strings, so a provider gets five entries
    // either way.
    EXPECT_EQ(provider->additional, (std::vector<std::string>(5, "")));
    Hub().SetPlatform("Android");
    Hub().SetUserId("u1");
    Hub().SetAdditionalData();
    EXPECT_EQ(provider->additional, (std::vector<std::string>{"Android", "", "", "u1", ""}));
}

TEST_F(WexelLogTest, ProvidersShutDownOnceAndLinesAfterTheHubAreDropped) {
    auto provider = std::make_shared<RecordingProvider>();
    Hub().EnableProvider(provider, LoggingThreshold::Info);
    Hub().ShutdownProviders();
    // The repeated call must not reach the provider again, since it may already have released what
    // it held.
    Hub().ShutdownProviders();
    EXPECT_EQ(provider->shutdowns, 1);

    WexelSingleton<WexelLog>::Destroy();
    Step();
    // Logging after the hub is destroyed drops the line quietly. The last check shows that the
    // call did not bring a new hub into being.
    WexelCore::Log("after the hub");
    EXPECT_EQ(Logged("after the hub"), 0);
    EXPECT_FALSE(WexelSingleton<WexelLog>::Exists());
}

TEST_F(WexelLogTest, SectionsKeepTheirColours) {
    // These hashes are pinned to exact values, so a change to the hash function shows up here even
    // if the colours below happen to stay the same.
    EXPECT_EQ(TextHash(""), 371857150);
    EXPECT_EQ(TextHash("Log: "), 1722797822);
    const EngineLogsStrategy console;
    // Without a section there is no coloured prefix at all; with one, the section is put in
    // brackets inside its colour and the message follows uncoloured.
    EXPECT_EQ(console.FormatLog("", "bare"), "bare");
    EXPECT_EQ(console.FormatLog("LogError: ", "m"), "<color=#ff0000>[LogError: ]</color> m");
    EXPECT_EQ(console.FormatLog("Log: ", "m"), "<color=#ff8800>[Log: ]</color> m");
}

} // namespace
} // namespace Axle
