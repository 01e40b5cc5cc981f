#include "Engine/Base/Json.h"
#include "Engine/Base/Settings.h"
#include "Plugins/WexelAnalytics/DataPlatform/SDPEvents.h"
#include "Plugins/WexelAnalytics/DataPlatform/SelvrumDataPlatformStrategy.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Tests/Engine/Net/LoopbackServer.h"
#include "Tests/Support/ServiceJournal.h"
#include "Tests/Support/WorldTest.h"

#include <mutex>

namespace Axle {
namespace {

using Types = PrivacyConsent::ConsentTypes;

/// What the server saw of one request.
struct Received {
    std::string path;
    std::string authorization;
    std::string contentType;
    Value body;
    int status = 0;
};

class DataPlatformStrategyTest : public WorldTest {
protected:
    DataPlatformStrategyTest() {
        // The platform's own in-process handlers answer what reaches the real server, bodies included.
        const auto answer = [](const httplib::Request& in, httplib::Response& out) {
            Net::Request request;
            request.method = in.method == "POST" ? Net::Method::Post : Net::Method::Get;
            request.url = "local://dataplatform" + in.target;
            for (const auto& [key, value] : in.headers) {
                request.headers.push_back({key, value});
            }
            request.body.assign(in.body.begin(), in.body.end());
            const Net::Reply reply = Net::AnswerLocally(request);
            out.status = reply.status;
            out.set_content(std::string(reply.Text()), "application/json");
        };
        m_server->Post(R"(/.*)", answer);
        m_server->Get(R"(/.*)", answer);
        m_server->set_logger([this](const httplib::Request& in, const httplib::Response& out) {
            std::scoped_lock lock(m_lock);
            m_received.push_back({in.path, in.get_header_value("Authorization"), in.get_header_value("Content-Type"),
                                  Json::TryParse(in.body).value_or(Value()), out.status});
        });
        m_server.Start();
        Settings::Set("dataPlatform.url", m_server.Url(""));
    }

    std::vector<Received> Seen() {
        std::scoped_lock lock(m_lock);
        return m_received;
    }
    static SelvrumDataPlatformStrategy& Strategy() {
        return *WexelAnalytics::GetProvider<SelvrumDataPlatformStrategy>("SelvrumDataPlatformAnalytics");
    }
    WexelAnalytics& Hub() {
        WexelAnalytics& hub = *WexelSingleton<WexelAnalytics>::Get();
        AnalyticsConfigurationBuilder builder;
        hub.Init(builder.WithAnalyticsProvider(std::make_shared<SelvrumDataPlatformProvider>()).Build());
        hub.SetUserID("player-7");
        return hub;
    }
    static ValueMap Consent(SelvrumDataPlatformStrategy& strategy) {
        SDPDisconnectEvent record({});
        strategy.PopulateBaseEvent(record);
        return record.complex_attribute_12->ToValue().AsMap();
    }

    LoopbackServer m_server;
    std::mutex m_lock;
    std::vector<Received> m_received;
};

TEST_F(DataPlatformStrategyTest, ALoopbackServerReceivesTheFourRecordKindsWithTheirHeadersAndJson) {
    WexelAnalytics& hub = Hub();
    using Progress = SDPProgressFinishedEvent;
    SDPRegistrationEvent registration("player-7", 1700000000000, {3, 1, 250, 10, "10.0.0.2"});
    SDPLoginEvent login("en", 1700000000000, "device-1", "Pixel 7", "Android 13", "18-25", true, {});
    Progress progress(Progress::SDPProgressType::Finish, Progress::SDPProgressCategoryID::LevelUpdate,
                      Progress::SDPProgressCategorySubtypeID::None, "", "", {});
    SDPDisconnectEvent disconnect({});
    hub.LogJsonObject("REGISTRATION", registration);
    hub.LogJsonObject("LOGIN", login);
    hub.LogJsonObject("PROGRESS_FINISH", progress);
    hub.LogJsonObject("DISCONNECT", disconnect);
    ASSERT_TRUE(StepUntil([&] { return Seen().size() == 4 && Strategy().Processor()->TotalRequestCount() == 0; }));

    std::vector<std::string> names;
    for (const Received& request : Seen()) {
        EXPECT_EQ(request.path, "/api_v2/validate");
        EXPECT_EQ(request.authorization, "Bearer local-data-platform-token");
        EXPECT_EQ(request.contentType, "application/json");
        EXPECT_EQ(request.status, 200);
        ASSERT_TRUE(request.body.IsList());
        ASSERT_EQ(request.body.AsList().size(), 1u);
        const ValueMap& event = request.body.AsList()[0].AsMap();
        names.push_back(event.Find("event_name")->AsText());
        EXPECT_EQ(event.Find("cluster_id")->AsText(), "650200");
        EXPECT_EQ(event.Find("player_id")->AsText(), "player-7");
        EXPECT_EQ(event.Find("session_id")->AsText(), hub.Session()->SessionID());
        EXPECT_EQ(event.Find("network_id")->AsInt(), 8);
        EXPECT_EQ(event.Find("complex_attribute_12")->AsMap().size(), 5u);
    }
    EXPECT_THAT(names, testing::UnorderedElementsAre("REGISTRATION", "LOGIN", "PROGRESS_FINISH", "DISCONNECT"));
    EXPECT_EQ(Logged("Event send failed"), 0);
    EXPECT_EQ(ServiceJournal("dataplatform", "validate").size(), 4u);
}

TEST_F(DataPlatformStrategyTest, OutsideValidationEventsGoToTheKeptPathAndTheDisconnectStartsAtOnce) {
    SelvrumDataPlatformConfiguration settings;
    settings.IsValidationMode = false;
    SelvrumDataPlatformStrategy strategy;
    strategy.Initialize(&settings);
    SDPDisconnectEvent disconnect({});
    strategy.LogObject("DISCONNECT", disconnect);
    EXPECT_EQ(strategy.Processor()->RunningRequestCount(), 1);
    SDPRegistrationEvent registration("p", 0, {});
    strategy.LogObject("REGISTRATION", registration);
    EXPECT_EQ(strategy.Processor()->QueuedRequestCount(), 1);
    ASSERT_TRUE(StepUntil([&] {
        strategy.Update();
        return strategy.Processor()->TotalRequestCount() == 0;
    }));
    for (const Received& request : Seen()) {
        EXPECT_EQ(request.path, "/api_v2/postEvents");
        EXPECT_EQ(request.status, 200);
    }
    // A record of the wrong kind for its name is refused before it is sent.
    strategy.LogObject("LOGIN", registration);
    EXPECT_EQ(Logged("Wrong datatype sent to SelvrumDataPlatformStrategy: dataObject was not SDPLoginEvent."), 1);
    EXPECT_EQ(strategy.Processor()->TotalRequestCount(), 0);
}

TEST_F(DataPlatformStrategyTest, TheConsentAttributeFollowsTheFirstMatchingRegulation) {
    SelvrumDataPlatformConfiguration settings;
    SelvrumDataPlatformStrategy strategy;
    strategy.Initialize(&settings);
    EXPECT_EQ(Json::Write(Value(Consent(strategy))),
              R"({"regulation":5,"ad_user_data":1,"ad_personalization":1,"app_Instance_id":"","is_age_restricted":1})");
    struct Case {
        std::vector<Types> regulations;
        bool personalised;
        bool adData;
        std::array<int, 4> expected; // regulation, ad user data, ad personalisation, age restricted
    };
    const Case k_cases[] = {
        {{Types::CCPA, Types::TCF}, false, false, {3, 1, 1, 0}},
        {{Types::TCF}, false, true, {4, 1, 2, 0}},
        {{Types::DMA}, true, false, {2, 2, 1, 0}},
        {{Types::AgeRestricted}, true, true, {5, 1, 1, 1}},
        {{Types::GDPR, Types::COPPA}, true, true, {5, 1, 1, 1}},
    };
    for (const Case& c : k_cases) {
        strategy.OnPrivacyDataUpdated({c.personalised, c.adData, &c.regulations, nullptr});
        const ValueMap consent = Consent(strategy);
        EXPECT_EQ((std::array<int, 4>{consent.Find("regulation")->AsInt(), consent.Find("ad_user_data")->AsInt(),
                                      consent.Find("ad_personalization")->AsInt(),
                                      consent.Find("is_age_restricted")->AsInt()}),
                  c.expected);
    }
}

TEST_F(DataPlatformStrategyTest, AMissingOrForeignSettingsRecordLeavesTheProviderOut) {
    SelvrumDataPlatformStrategy strategy;
    EXPECT_THROW(strategy.Initialize(nullptr), std::invalid_argument);
    EditorProviderConfiguration other;
    EXPECT_THROW(strategy.Initialize(&other), std::invalid_argument);
}

} // namespace
} // namespace Axle
