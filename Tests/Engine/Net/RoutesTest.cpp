#include "Engine/Net/Routes.h"

#include "Engine/Net/HttpClient.h"
#include "Tests/Engine/Net/LoopbackServer.h"

#include <gtest/gtest.h>

namespace Axle::Net {
namespace {

Reply Echo(const Request& request) {
    return Reply::WithJson(fmt::format(R"({{"target":"{}","body":"{}","auth":"{}"}})", request.Target(),
                                       AsText(request.body), request.HeaderValue("authorization")));
}

TEST(Routes, AnAddressInTheSettingsWinsOverTheInProcessRoute) {
    EXPECT_EQ(ServiceAddress("region", ""), "local://region");
    EXPECT_EQ(ServiceAddress("region", "https://rules.example"), "https://rules.example");
    EXPECT_EQ(RouteName("local://region/api/x?y=1"), "region");
    EXPECT_EQ(RouteName("local://promo?x"), "promo");
    EXPECT_EQ(RouteName("https://region/api"), "");
}

TEST(Routes, InProcessRequestsAreAnsweredAtTheNextPollWithoutASocket) {
    const Route route("echo", &Echo);
    HttpClient client;
    std::vector<std::string> replies;
    const auto keep = [&](const Reply& reply) {
        replies.emplace_back(fmt::format("{} {}", reply.status, reply.Text()));
    };
    client.Send({.method = Method::Post, .url = "local://echo/api/v1?x=1", .body = Bytes{'h', 'i'}}, keep);
    client.Send({.url = "local://nobody/here"}, keep);
    EXPECT_FALSE(client.IsWaitingForNetwork());
    EXPECT_TRUE(replies.empty()) << "answered before the next frame";
    client.Poll();
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0], R"(200 {"target":"/api/v1?x=1","body":"hi","auth":""})");
    EXPECT_EQ(replies[1].substr(0, 3), "404");
}

TEST(Routes, AThrowingHandlerAnswers500AndARouteEndsWithItsOwner) {
    HttpClient client;
    std::optional<int> status;
    {
        const Route route("broken", [](const Request&) -> Reply { throw std::runtime_error("damaged"); });
        client.Send({.url = "local://broken/"}, [&](const Reply& reply) { status = reply.status; });
        client.Poll();
        EXPECT_EQ(status, 500);
    }
    client.Send({.url = "local://broken/"}, [&](const Reply& reply) { status = reply.status; });
    client.Poll();
    EXPECT_EQ(status, 404);
}

TEST(Routes, TheSameHandlerServesOnLoopback) {
    const Route route("echo", &Echo);
    LoopbackServer server;
    server.ServeRoute("echo");
    server.Start();
    HttpClient client;
    std::vector<std::string> bodies;
    const auto keep = [&](const Reply& reply) { bodies.emplace_back(reply.Text()); };
    const std::vector<Header> headers = {{"Authorization", "Bearer t"}};
    client.Send({.url = "local://echo/a?b=c", .headers = headers}, keep);
    client.Send({.url = server.Url("/a?b=c"), .headers = headers}, keep);
    for (int i = 0; i < 5000 && bodies.size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        client.Poll();
    }
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], bodies[1]);
    EXPECT_EQ(bodies[0], R"({"target":"/a?b=c","body":"","auth":"Bearer t"})");
}

} // namespace
} // namespace Axle::Net
