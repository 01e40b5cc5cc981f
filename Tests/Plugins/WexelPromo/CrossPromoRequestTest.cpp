/*
 * Follows a promotion request from its creation through two completions, into the SDK's cache, and
 * out to disk and back, and checks separately when the stat tracker reports to attribution. The
 * SDK's cache is shared by all wrappers and outlives a single test. The fixture therefore empties
 * it before and after each one, since a leftover entry would turn a new request into a cached one.
 */
#include "Plugins/WexelPromo/CrossPromoRequest.h"

#include "Plugins/WexelPromo/WexelPromo.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

using WexelCrossPromoExtension::PromotionContext;
using WexelCrossPromoExtension::PromotionRequestState;
namespace Sdk = WexelCrossPromoExtension::WexelCrossPromoExtensions;

/// The SDK's own promotion wrappers against the in-process promotion server.
class CrossPromoRequestTest : public WorldTest {
protected:
    CrossPromoRequestTest() {
        Sdk::Cache().Entries().clear();
        // The user id is in place before Get makes the service.
        WexelPromo::SetUserId("player-1");
        promo = WexelSingleton<WexelPromo>::Get();
    }
    ~CrossPromoRequestTest() override { Sdk::Cache().Entries().clear(); }

    Ref<WexelPromo> promo;
};

TEST_F(CrossPromoRequestTest, ANewRequestAsksAndCompletesOnceForTheAnswerAndOnceForThePicture) {
    std::vector<bool> completions;
    CrossPromoRequest request(PromotionContext::Boot, "", [&](bool valid) { completions.push_back(valid); });
    EXPECT_FALSE(request.HasCampaign());
    ASSERT_TRUE(StepUntil([&] { return completions.size() == 2; }));
    EXPECT_EQ(completions, (std::vector{true, true}));
    ASSERT_TRUE(request.HasCampaign());
    EXPECT_FALSE(request.Campaign()->Name().empty());
    // One line for each completion, the answer and then the picture.
    EXPECT_EQ(Logged("Has valid campaign: True"), 2);

    // A second wrapper over the cached request has its campaign before it is made, and asks nothing.
    int again = 0;
    // A valid completion adds 1 and an invalid one adds 100, so a total of 1 means exactly one
    // valid call. Two valid calls would give 2, and one of each 101.
    CrossPromoRequest cached(PromotionContext::Boot, "", [&](bool valid) { again += valid ? 1 : 100; });
    EXPECT_TRUE(cached.HasCampaign());
    // There is no Step since the constructor, so a cached request completes while its wrapper is
    // being made.
    EXPECT_EQ(again, 1);
    EXPECT_EQ(Logged("New request or expired cache request. Refreshing!"), 1);

    // The SDK's copy keeps its completion mark in the file, and a request still to be shown is kept as it is.
    Sdk::WriteRequestDispatchCacheToDisk(*promo);
    // With the copy in memory gone, InitCrossPromo has to bring the request back from the file
    // just written.
    Sdk::Cache().Entries().clear();
    Sdk::InitCrossPromo(*promo);
    ASSERT_TRUE(Sdk::Cache().HasDispatchedPromotionRequest(PromotionContext::Boot, ""));
    const auto restored = Sdk::Cache().GetDispatchedPromotionRequest(PromotionContext::Boot, "");
    EXPECT_TRUE(restored->RequestComplete());
    EXPECT_EQ(restored->State(), PromotionRequestState::HasConsumableResponse);
}

TEST_F(CrossPromoRequestTest, AttributionGetsClicksOfANamedAppAndImpressionsOnlyWhenTheServerAsks) {
    GetPromotionResponse response;
    response.promotion.name = "Rally Cup";
    response.promotion.appId = "id.axle.rally";
    CrossPromoStatTracker quiet(response);
    EXPECT_EQ(quiet.GetAppIDForAttribution(), "id.axle.rally") << "only an iPhone id loses its leading letters";
    // The response does not ask for attribution tracking yet, which holds back the impression but
    // not the click.
    quiet.TrackImpression();
    quiet.TrackClick();
    EXPECT_EQ(Logged("Impression sent."), 0);
    EXPECT_EQ(Logged("Click sent."), 1);

    response.useAppsFlyerAttributionTracking = true;
    // Each change of the response gets a new tracker, so the checks do not depend on whether a
    // tracker copies what it is given.
    CrossPromoStatTracker tracked(response);
    tracked.TrackImpression();
    EXPECT_EQ(Logged("Attribution tracking is enabled."), 1);
    EXPECT_EQ(Logged("Impression sent."), 1);

    response.promotion.appId.clear();
    CrossPromoStatTracker nameless(response);
    nameless.TrackImpression();
    nameless.TrackClick();
    // The counts run on through the test. Both are still 1 from the trackers before, so without an
    // app id neither an impression nor a click was sent.
    EXPECT_EQ(Logged("Impression sent."), 1);
    EXPECT_EQ(Logged("Click sent."), 1);
}

} // namespace
} // namespace Axle
