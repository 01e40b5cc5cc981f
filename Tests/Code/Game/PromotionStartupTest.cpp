/*
 * Launches the whole game against a local HTTP server and checks what it sends, then checks that
 * it still starts when the server is down or the cache file is damaged. The server's logger puts
 * each exchange in a list that the tests read under a mutex. A test starts the game, steps it
 * until both cached requests hold a response, and then takes the list to compare it. The data
 * folder survives a restart, so a second launch begins from what the first one left on disk.
 */
#include "Code/Game/PromotionRequests.h"
#include "Engine/Base/Base64.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Settings.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelPromo/WexelPromo.h"
#include "Tests/Code/Game/GameFixture.h"
#include "Tests/Engine/Net/LoopbackServer.h"

#include <mutex>
#include <set>

namespace Axle {
namespace {

using namespace WexelPromoExtensions;
using State = PromotionRequestState;

/// The whole game against the promotion server on a real loopback port.
class PromotionStartupTest : public GameTest {
protected:
    PromotionStartupTest() {
        m_server->set_logger([this](const httplib::Request& request, const httplib::Response&) {
            // The logger runs on a server thread while the test steps the game on its own, so the
            // list is touched only under the lock.
            const std::lock_guard lock(m_mutex);
            m_seen.push_back(
                {request.method + " " + request.path, request.get_header_value("Authorization"), request.body});
        });
        m_server.ServeRoute("promo");
        m_server.Start();
        Settings::Set("promo.url", m_server.Url(""));
        Settings::Set("promo.password", "localPromoServerPass2026");
    }

    struct Seen {
        std::string line;
        std::string authorisation;
        std::string body;
    };

    std::vector<Seen> TakeSeen() {
        const std::lock_guard lock(m_mutex);
        // Leaves an empty list behind, so the next call returns only what arrived since this one.
        return std::exchange(m_seen, {});
    }

    bool BothReady() {
        const auto ready = [](std::string_view name) {
            const auto found = RequestDispatchCache().find(std::string(name));
            // A request that has not been created yet counts as not ready, so this can be polled
            // from the first frame.
            return found != RequestDispatchCache().end() &&
                   found->second.Request->State() == State::HasConsumableResponse;
        };
        return ready("Boot|") && ready("Button|");
    }

    std::string ExpectedBody(std::string_view kind) const {
        // The body is compared as text, so the order of the fields matters as well as their
        // values.
        return R"({"sourceTitle":")" + WexelCore::GetBundleIdentifier() + R"(","userId":")" + WexelPromo::UserId() +
               R"(","incrementImpressions":false,"promotionType":")" + std::string(kind) +
               R"(","platform":"Android","allowFallbackPromotion":false})";
    }

    Path CacheFile() const { return DataFolder() / "607OXV8IAY47"; }

    LoopbackServer m_server;
    std::mutex m_mutex;
    std::vector<Seen> m_seen;
};

TEST_F(PromotionStartupTest, AFirstLaunchAsksTwiceAndFetchesEachPictureOnceAndARelaunchSendsNothing) {
    Started();
    ASSERT_TRUE(StepUntil([&] { return BothReady(); }));
    std::set<std::string> addresses;
    for (const auto& [name, entry] : RequestDispatchCache()) {
        // Two promotions may name the same picture. The set then holds one address and three
        // exchanges are expected instead of four.
        addresses.insert(entry.Request->ResponseObject()->promotion.assetUrl);
    }
    // The server logs an exchange after answering it: wait for the two queries and one fetch a picture.
    ASSERT_TRUE(StepUntil([&] {
        const std::lock_guard lock(m_mutex);
        return m_seen.size() >= 2 + addresses.size();
    }));
    // The wait above ends as soon as enough exchanges are logged. These extra frames let a surplus
    // request show up before the exact count is checked.
    Step(5);
    const std::vector<Seen> seen = TakeSeen();
    EXPECT_EQ(seen.size(), 2 + addresses.size());
    std::vector<std::string> queries;
    std::vector<std::string> pictures;
    for (const Seen& one : seen) {
        if (one.line == "POST /promotion/v1/getPromotions") {
            EXPECT_EQ(one.authorisation,
                      "Basic " + Base64::Encode(AsBytes(std::string("user:localPromoServerPass2026"))));
            queries.push_back(one.body);
        } else {
            EXPECT_TRUE(one.line.starts_with("GET /promotion/v1/assets/")) << one.line;
            pictures.push_back(one.line);
        }
    }
    EXPECT_THAT(queries, testing::UnorderedElementsAre(ExpectedBody("StaticImage"), ExpectedBody("VideoOrImage")));
    // Sorting puts equal lines side by side, so finding no equal neighbours proves that no picture
    // was fetched twice.
    std::ranges::sort(pictures);
    EXPECT_EQ(std::ranges::adjacent_find(pictures), pictures.end());
    EXPECT_EQ(Logged("<color=orange>xpromo</color> bootRequest: dispatching"), 1);

    Restart();
    Started();
    Step(10);
    EXPECT_TRUE(BothReady());
    // The first launch's exchanges were already taken, so anything found here would come from the
    // relaunch.
    EXPECT_TRUE(TakeSeen().empty());
    EXPECT_EQ(Logged("<color=orange>xpromo</color> bootRequest: dispatching"), 1);
    EXPECT_EQ(Logged("<color=orange>xpromo</color> bootRequest state changed to HasConsumableResponse"), 2);
}

TEST_F(PromotionStartupTest, WithTheServerDownOrTheCacheCutInHalfTheGameStarts) {
    // Nothing listens on the discard port.
    Settings::Set("promo.url", "http://127.0.0.1:9");
    Started();
    ASSERT_TRUE(StepUntil([&] {
        // The size check comes first because at() throws when the key is absent.
        return RequestDispatchCache().size() == 2 &&
               RequestDispatchCache().at("Boot|").Request->State() == State::ReturnedFailure;
    }));

    Settings::Set("promo.url", m_server.Url(""));
    Restart();
    const Bytes whole = *Files::ReadBytes(CacheFile());
    // The file is damaged between Restart and Started, so the coming launch is the one that reads
    // it. Write returns something that tests false on success.
    ASSERT_FALSE(Files::Write(CacheFile(), ByteView(whole).first(whole.size() / 2)));
    Started();
    ASSERT_TRUE(StepUntil([&] { return BothReady(); }));

    Restart();
    ASSERT_FALSE(Files::Write(CacheFile(), std::string_view("not a cache at all")));
    Started();
    ASSERT_TRUE(StepUntil([&] { return BothReady(); }));
}

} // namespace
} // namespace Axle
