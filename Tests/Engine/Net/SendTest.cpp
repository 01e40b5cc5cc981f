#include "Engine/Net/Routes.h"
#include "Engine/Scene/Time.h"
#include "Tests/Engine/Net/LoopbackServer.h"
#include "Tests/Support/WorldTest.h"

namespace Axle::Net {
namespace {

class SendTest : public WorldTest {};

TEST_F(SendTest, RepliesReachTheirHandlersInALaterFrameOnTheMainThread) {
    const Route route("rules", [](const Request&) { return Reply::WithJson(R"({"gdpr":true})"); });
    std::optional<std::string> answered;
    const Transfer transfer =
        Send({.url = "local://rules/api/cmp/app"}, [&](const Reply& reply) { answered = std::string(reply.Text()); });
    EXPECT_FALSE(answered);
    Step();
    EXPECT_EQ(answered, R"({"gdpr":true})");
    EXPECT_TRUE(transfer.IsDone());
}

TEST_F(SendTest, TheFixedClockWaitsForTheNetwork) {
    LoopbackServer server;
    server->Get("/slow", [](const httplib::Request&, httplib::Response& out) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        out.set_content("ok", "text/plain");
    });
    server.Start();
    const double sent = Time::RealNow();
    bool answered = false;
    Send({.url = server.Url("/slow")}, [&](const Reply& reply) { answered = reply.IsSuccess(); });
    EXPECT_TRUE(World::Get().IsWaitingForOutside());
    Step();
    EXPECT_TRUE(answered) << "one frame of game time, however long the reply took";
    EXPECT_NEAR(Time::RealNow() - sent, k_frame, 1e-3);
}

} // namespace
} // namespace Axle::Net
