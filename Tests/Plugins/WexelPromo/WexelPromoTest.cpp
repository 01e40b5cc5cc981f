/*
 * Runs the promotion client over real HTTP against a loopback server that passes each request on
 * to the in-process promotion handlers and sends their reply back. The server's logger notes what
 * arrived on a server thread, and the tests collect it with TakeSeen. Client answers come through
 * callbacks while StepUntil steps the world, so a test first waits for its answer and then looks
 * at the wire. The last tests cover fetching a picture and the functions that build and escape
 * addresses.
 */
#include "Plugins/WexelPromo/WexelPromo.h"

#include "Engine/Base/Base64.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Json.h"
#include "Engine/Base/Settings.h"
#include "Engine/Render/Image.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelPromo/PromotionRequestCache.h"
#include "Plugins/WexelPromo/WexelPromoExtensions.h"
#include "Tests/Engine/Net/LoopbackServer.h"
#include "Tests/Support/WorldTest.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace Axle {
namespace {

/// The promotion client against the promotion server's handlers on a real loopback port, recording what arrives.
class WexelPromoTest : public WorldTest {
protected:
    // The server is started before its address goes into the settings, and the settings and user
    // id are in place before the client is fetched.
    WexelPromoTest() {
        // The logger runs on a server thread, so the list is filled under the mutex. It keeps the
        // raw target, in which percent escapes are still visible.
        m_server->set_logger([this](const httplib::Request& request, const httplib::Response&) {
            const std::lock_guard lock(m_mutex);
            m_seen.push_back(
                {request.method + " " + request.target, request.get_header_value("Authorization"), request.body});
        });
        // Routed handlers, not a pre-routing one, so that a POST's body has been read when it is answered.
        const auto forward = [](const httplib::Request& in, httplib::Response& out) {
            Net::Request request;
            request.method = in.method == "POST" ? Net::Method::Post : Net::Method::Get;
            // The target carries the query along with the path, and the headers are copied below,
            // so the handlers can check the credentials as they were sent.
            request.url = "local://promo" + in.target;
            for (const auto& [key, value] : in.headers) {
                request.headers.push_back({key, value});
            }
            request.body.assign(in.body.begin(), in.body.end());
            const Net::Reply reply = Net::AnswerLocally(request);
            out.status = reply.status;
            out.set_content(std::string(reply.Text()), std::string(reply.HeaderValue("Content-Type")));
        };
        m_server->Get(".*", forward);
        m_server->Post(".*", forward);
        m_server.Start();
        Settings::Set("promo.url", m_server.Url(""));
        Settings::Set("promo.password", "localPromoServerPass2026");
        WexelPromo::SetUserId("player-1");
        promo = WexelSingleton<WexelPromo>::Get();
    }

    struct Seen {
        std::string line;
        std::string authorisation;
        std::string body;
    };

    /// The exchanges the server logged. It logs each after its reply has gone out, so this waits a little for the
    /// expected number.
    std::vector<Seen> TakeSeen(std::size_t expected) {
        // After two seconds TakeSeen returns whatever has arrived, perhaps nothing, so callers
        // must check the result themselves.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (;;) {
            {
                // The lock ends with this inner block, before the sleep; held any longer, it would
                // keep the logger from adding the entry being waited for.
                const std::lock_guard lock(m_mutex);
                if (m_seen.size() >= expected || std::chrono::steady_clock::now() > deadline) {
                    // Swapping in an empty list means a later call sees just the requests logged
                    // since this one.
                    return std::exchange(m_seen, {});
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    LoopbackServer m_server;
    std::mutex m_mutex;
    std::vector<Seen> m_seen;
    Ref<WexelPromo> promo;
};

TEST_F(WexelPromoTest, AQuerySendsTheExactBodyAndAuthorisationAndDecodesThePromotion) {
    std::optional<GetPromotionResponse> answer;
    bool success = false;
    promo->GetStaticImagePromotion(false, [&](bool ok, std::optional<GetPromotionResponse> response) {
        success = ok;
        answer = std::move(response);
    });
    // The callback sets success before answer, so once answer has a value both are settled.
    ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(success);
    EXPECT_EQ(answer->promotion.promoBehaviour(), WexelPromoTypes::PromotionAsset::StaticImage);
    EXPECT_EQ(answer->promotion.promoType(), WexelPromoTypes::PromotionType::Game);
    EXPECT_FALSE(answer->promotion.id.empty());
    EXPECT_EQ(answer->promotion.GetStoreUrl(), answer->promotion.androidStoreUrl);

    const std::vector<Seen> seen = TakeSeen(1);
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].line, "POST /promotion/v1/getPromotions");
    // The wire drops the blank before the scheme.
    EXPECT_EQ(seen[0].authorisation, "Basic " + Base64::Encode(AsBytes(std::string("user:localPromoServerPass2026"))));
    // The body is compared as text, so the order of the fields counts as well as their values.
    EXPECT_EQ(seen[0].body, R"({"sourceTitle":")" + WexelCore::GetBundleIdentifier() +
                                R"(","userId":"player-1","incrementImpressions":false,"promotionType":"StaticImage",)"
                                R"("platform":"Android","allowFallbackPromotion":false})");
}

TEST_F(WexelPromoTest, ReportsEncodeTheServersIdAndCountImpressions) {
    std::vector<bool> answers;
    // Sent as it stands, this id would end at the ampersand and add a second promoId parameter.
    // Escaped as %26 and %3D it stays one value.
    promo->PromotionViewed("axle-rally-cup&promoId=other", [&](bool ok) { answers.push_back(ok); });
    promo->PromotionClicked("a b", [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }));
    EXPECT_THAT(answers, testing::ElementsAre(true, true));
    std::vector<std::string> lines;
    for (const Seen& seen : TakeSeen(2)) {
        lines.push_back(seen.line);
    }
    // Both requests are under way at once, so the server may log them in either order.
    EXPECT_THAT(lines, testing::UnorderedElementsAre(
                           "GET /promotion/v1/promoImpression?userId=player-1&promoId=axle-rally-cup%26promoId%3Dother",
                           "GET /promotion/v1/promoClicked?userId=player-1&promoId=a%20b"));
}

TEST_F(WexelPromoTest, TheServerRefusesWrongCredentialsAndADownServerStillCompletesOnce) {
    // These two requests go straight to the handlers with no socket between, first without a
    // header and then with a wrong password.
    Net::Request unsigned_;
    unsigned_.url = "local://promo/promotion/v1/appIds";
    EXPECT_EQ(Net::AnswerLocally(unsigned_).status, 401);
    unsigned_.headers.push_back({"Authorization", "Basic " + Base64::Encode(AsBytes(std::string("user:guess")))});
    EXPECT_EQ(Net::AnswerLocally(unsigned_).status, 401);

    std::vector<std::string> apps;
    promo->GetAppIds([&](std::vector<std::string> ids) { apps = std::move(ids); });
    ASSERT_TRUE(StepUntil([&] { return !apps.empty(); }));
    EXPECT_THAT(apps, testing::ElementsAre("com.axlebreak.axle-hill-climb", "com.axlebreak.axle-rally-cup"));

    // From here on the address in the settings has no listener, so both calls below must fail at
    // the connection and still call back.
    m_server.Stop();
    int calls = 0;
    // Starts true, and only the PromotionViewed callback can make it false, so the check below
    // also proves that this callback ran.
    bool reported = true;
    std::optional<GetPromotionResponse> answer;
    promo->PromotionViewed("axle-rally-cup", [&](bool ok) {
        reported = ok;
        ++calls;
    });
    promo->GetStaticImagePromotion(false, [&](bool ok, std::optional<GetPromotionResponse> response) {
        reported = reported || ok;
        answer = std::move(response);
        ++calls;
    });
    ASSERT_TRUE(StepUntil([&] { return calls == 2; }));
    EXPECT_FALSE(reported);
    EXPECT_FALSE(answer);
    EXPECT_GE(Logged("Request failed! Error: "), 2);
}

TEST_F(WexelPromoTest, ANamedServerWithoutAPasswordInTheSettingsIsSentNothing) {
    // The address still names the loopback server; just the password is missing.
    Settings::Set("promo.password", "");
    int calls = 0;
    bool answered = false;
    promo->GetStaticImagePromotion(false, [&](bool ok, std::optional<GetPromotionResponse>) {
        // Joined with "or", so a single success from either call would stay visible to the check.
        answered = answered || ok;
        ++calls;
    });
    promo->PromotionClicked("axle-rally-cup", [&](bool ok) {
        answered = answered || ok;
        ++calls;
    });
    ASSERT_TRUE(StepUntil([&] { return calls == 2; }));
    EXPECT_FALSE(answered);
    // Asking for one request makes TakeSeen wait its full two seconds before giving back an empty
    // list. Asking for none would return at once and prove nothing.
    EXPECT_TRUE(TakeSeen(1).empty()) << "nothing reached the server";
    EXPECT_EQ(Logged("the setting \"promo.password\" is empty"), 1) << "said once";
    // The refusal comes before a request is made, so it is not logged as a failed request.
    EXPECT_EQ(Logged("Request failed!"), 0);

    // With no address named, BasicAuthHeader must give credentials the in-process server accepts,
    // although the password setting is still empty.
    Settings::Set("promo.url", "");
    Net::Request unsigned_;
    unsigned_.url = "local://promo/promotion/v1/appIds";
    unsigned_.headers.push_back({"Authorization", std::string(WexelPromo::BasicAuthHeader().second)});
    EXPECT_EQ(Net::AnswerLocally(unsigned_).status, 200) << "the in-process server keeps its own password";
}

TEST_F(WexelPromoTest, APictureAddressWithABlankAndALetterBeyondAsciiIsFetchedEscapedAndStored) {
    LoopbackServer pictures;
    std::string asked;
    pictures->Get("/pics/.*", [&](const httplib::Request& in, httplib::Response& out) {
        // This handler runs on a server thread too, so it shares the fixture's mutex to guard the
        // variable the test reads at the end.
        const std::lock_guard lock(m_mutex);
        asked = in.path;
        const Bytes png = EncodePng(Image(2, 2));
        out.set_content(std::string(AsText(png)), "image/png");
    });
    pictures.Start();
    const std::string url = pictures.Url("/pics/my pic{\u00fc}.png");
    WexelCrossPromoExtension::RequestDispatchCache cache(WexelCrossPromoExtension::RequestDispatchCache::Kind::App);
    // The optional keeps "not answered yet" apart from "answered with false".
    std::optional<bool> done;
    cache.StartImageRequest(url, [&](bool ok) { done = ok; });
    ASSERT_TRUE(StepUntil([&] { return done.has_value(); }));
    EXPECT_TRUE(*done);
    // The stored file is looked up by the address as first written, not by its escaped form.
    EXPECT_TRUE(Files::Exists(WexelPromoExtensions::GetFullPathForUrl(url)));
    const std::lock_guard lock(m_mutex);
    // httplib hands over the path already decoded, so finding the original characters here shows
    // that the escapes decode back to the same name.
    EXPECT_EQ(asked, "/pics/my pic{\u00fc}.png");
}

TEST(WexelPromoQueryTest, TheQueryJoinsThePairsAsTheyStand) {
    // An empty list gives an empty string, without a lone question mark.
    EXPECT_EQ(WexelPromo::FormatQueryParametersString({}), "");
    // Values are not escaped here, so "a&b" passes through unchanged; a caller must encode values
    // before joining them.
    EXPECT_EQ(WexelPromo::FormatQueryParametersString({{"userId", "a&b"}, {"promoId", "p"}}), "?userId=a&b&promoId=p");
    // Letters, hyphen, underscore, dot and tilde stay. The slash becomes %2F, and the accented
    // letter becomes one escape for each of its two UTF-8 bytes.
    EXPECT_EQ(WexelPromo::PercentEncode("a-b_c.d~e/é"), "a-b_c.d~e%2F%C3%A9");
    // Unlike PercentEncode, this takes a whole address: the separators stay, and an escape already
    // there, such as %41, is not escaped again.
    EXPECT_EQ(WexelPromo::EscapeUri("https://h:80/my pic{ü}.png?a=b&c=%41"),
              "https://h:80/my%20pic%7B%C3%BC%7D.png?a=b&c=%41");
}

} // namespace
} // namespace Axle
