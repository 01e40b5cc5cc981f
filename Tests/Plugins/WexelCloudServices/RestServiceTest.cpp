#include "Plugins/WexelCloudServices/RestService.h"

#include "Engine/Base/Json.h"
#include "Plugins/WexelCloudServices/WexelCloudServices.h"
#include "Tests/Engine/Net/LoopbackServer.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

/// A service whose production server is the test's loopback server.
class RatesService : public WexelCloudServices<RatesService> {
public:
    std::string base;
    std::string GetProductionServerBaseAddress() const override { return base; }
};

class RestServiceTest : public WorldTest {
protected:
    RestServiceTest() {
        Settings::Set("cloud.credentials", "user:secret");
        m_server->Get("/rates", [this](const httplib::Request& in, httplib::Response& out) {
            m_seen = in;
            out.set_content(R"({"rate": 3, "currency": ")" + in.get_param_value("currency") + R"("})",
                            "application/json");
        });
        m_server->Post("/results", [this](const httplib::Request& in, httplib::Response& out) {
            m_seen = in;
            out.set_content(in.body.empty() ? "" : R"({"stored": true})", "application/json");
        });
        m_server.Start();
        m_service = Make<RatesService>();
        m_service->base = m_server.Url("");
    }

    LoopbackServer m_server;
    httplib::Request m_seen;
    Ref<RatesService> m_service;
};

TEST_F(RestServiceTest, AGetCarriesEncodedParametersAndBasicAuthAndGivesTheParsedAnswer) {
    std::optional<Value> answer;
    m_service->GetRequest(QueryTable{{"currency", "Desert Coins&more"}, {"empty", std::nullopt}}, "rates",
                          [&](const Value& result) { answer = result; });
    ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
    EXPECT_EQ((*answer)["rate"].AsInt(), 3);
    EXPECT_EQ((*answer)["currency"].AsText(), "Desert Coins&more");
    EXPECT_TRUE(m_seen.has_param("empty"));
    EXPECT_EQ(m_seen.get_header_value("Authorization"), "Basic dXNlcjpzZWNyZXQ=") << "the blank goes on the wire";
    EXPECT_EQ(m_service->FormatAuthHeader()[0].value, " Basic dXNlcjpzZWNyZXQ=");
    EXPECT_EQ(m_seen.get_header_value("Content-Type"), "application/json");
}

TEST_F(RestServiceTest, APostSendsThePayloadAsJsonAndAnEmptyOneWithoutContentType) {
    std::optional<std::pair<bool, Value>> answer;
    m_service->Post(Value(ValueMap{{"time", Value(12.5)}}), "results",
                    [&](bool success, const Value& result) { answer.emplace(success, result); });
    ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->first);
    EXPECT_TRUE(answer->second["stored"].AsBool());
    EXPECT_EQ(Json::Parse(m_seen.body)["time"].AsDouble(), 12.5);

    answer.reset();
    m_service->Post(std::nullopt, "results",
                    [&](bool success, const Value& result) { answer.emplace(success, result); });
    ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->first);
    EXPECT_TRUE(answer->second.IsNull()) << "an empty answer gives the empty value";
    EXPECT_TRUE(m_seen.body.empty());
    EXPECT_FALSE(m_seen.has_header("Content-Type") && m_seen.get_header_value("Content-Type") == "application/json");
}

TEST_F(RestServiceTest, AFailedTransferReportsFailureAndTheErrorToTheConsole) {
    m_server.Stop();
    std::optional<bool> success;
    m_service->Post(Value(1), "results", [&](bool ok, const Value&) { success = ok; });
    ASSERT_TRUE(StepUntil([&] { return success.has_value(); }, 60.0));
    EXPECT_FALSE(*success);
    EXPECT_EQ(Logged("Request failed! Error: "), 1);
}

TEST_F(RestServiceTest, AddressesQueriesAndContentTypesFollowTheirRules) {
    m_service->base.clear();
    EXPECT_EQ(m_service->GetEndpointServerUrl("rates"), "/rates");
    EXPECT_EQ(RestService::FormatQueryParametersString(QueryTable{}), "");
    EXPECT_EQ(RestService::FormatQueryParametersString(std::nullopt), "");
    EXPECT_EQ(RestService::FormatQueryParametersString(QueryTable{{"a", "1"}, {"b", "x y"}}), "?a=1&b=x%20y");
    EXPECT_TRUE(RestService::IsNullOrEmpty(std::nullopt, "application/json"));
    EXPECT_TRUE(RestService::IsNullOrEmpty(HeaderTable{{"Accept", "application/json"}}, "application/json"));
    EXPECT_FALSE(RestService::IsNullOrEmpty(HeaderTable{{"Accept", "text/plain"}}, "application/json"));
}

} // namespace
} // namespace Axle
