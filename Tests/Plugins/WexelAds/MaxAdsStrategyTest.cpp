/*
 * Tests the mediation strategy through the WexelAds facade that owns it, from loading and showing
 * to rewards, banners and privacy flags. Facade() spawns the facade, gives it the strategy and
 * steps until the service is ready. Results come back through events that belong to WexelAds and
 * not to one facade, so a test can listen before the facade exists and catch its first load. The
 * settings ads.load and the Mediation calls play the part of the advert network.
 */
#include "Plugins/WexelAds/Strategies/MaxAdsStrategy.h"

#include "Engine/Base/Names.h"
#include "Engine/Base/Settings.h"
#include "Engine/Scene/Time.h"
#include "Platform/Mediation/AdvertSheet.h"
#include "Platform/Mediation/Mediation.h"
#include "Plugins/WexelAds/BannerObject.h"
#include "Plugins/WexelAds/WexelAds.h"
#include "Tests/Support/WorldTest.h"

#include <cmath>

namespace Axle {

namespace {

using AdType = WexelAds::AdType;

class MaxAdsStrategyTest : public WorldTest {
protected:
    /// A facade over the mediation provider with the given units, once the service has said it is ready.
    WexelAds& Facade(const std::string& units = R"([{"UnitId": "r", "AdType": "k_rewardedVideo"},
                                                    {"UnitId": "b", "AdType": "k_banner"}])") {
        // The zone order is relied on below: m_adZones[1] is the banner zone.
        WexelAds& ads = *Spawn(R"({"WexelAds": {"adUnits": )" + units + R"(, "adZones": [
            {"name": "Reward", "adType": "k_rewardedVideo", "placementName": "Reward"},
            {"name": "Banner", "adType": "k_banner", "placementName": "Banner", "bannerPosition": "BottomCenter"}]}})")
                             ->Find<WexelAds>();
        auto provider = std::make_unique<MaxAdsStrategy>();
        // Ownership passes to the facade in the next call, so the plain pointer is taken before
        // the move. It is good only as long as the facade keeps the strategy.
        strategy = provider.get();
        ads.InitializeWith(std::move(provider), false);
        Step(2);
        return ads;
    }

    MaxAdsStrategy* strategy = nullptr;
};

TEST_F(MaxAdsStrategyTest, FailingLoadsBackOffAndReportOneError) {
    // The setting and the listeners must be in place before Facade(), because the first load
    // already fails during its frames.
    Settings::Set("ads.load", "Fail");
    std::vector<double> failures;
    int errors = 0;
    WexelAds::AdAvailabilityChanged().Add([&](AdType type, bool available) {
        if (type == AdType::k_rewardedVideo && !available) {
            failures.push_back(Time::RealNow());
        }
    });
    WexelAds::ErrorOccured().Add([&](WexelAds::ShowAdResult, const WexelAds::ErrorDescription&) { ++errors; });
    Facade();
    // The seven waits add up to 190 seconds, and one more leaves room for frame steps. With the
    // first failure at the start that makes eight; a ninth would need another 64 seconds.
    Advance(2.0 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
    ASSERT_EQ(failures.size(), 8u);
    const std::vector<double> waits{2, 4, 8, 16, 32, 64, 64};
    for (std::size_t i = 0; i < waits.size(); ++i) {
        // Each gap between failures is compared with its wait: they double from 2 to 64 and then
        // stay at 64. The tolerance covers the length of a frame.
        EXPECT_NEAR(failures[i + 1] - failures[i], waits[i], 0.1) << i;
    }
    // Eight failures in a row raise a single error, so the game is not told again at each retry.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(strategy->RewardedVideoRetryAttempt(), 8);
}

TEST_F(MaxAdsStrategyTest, EachRewardedLoadIsAnnouncedOnce) {
    int announced = 0;
    WexelAds::AdAvailabilityChanged().Add(
        [&](AdType type, bool available) { announced += type == AdType::k_rewardedVideo && available ? 1 : 0; });
    WexelAds& ads = Facade();
    Step(2);
    // The extra frames before this would show a second announcement of the same load.
    EXPECT_EQ(announced, 1);
    ASSERT_TRUE(ads.ShowRewardedVideo(std::string("Reward")));
    // Long enough for the advert to run to its end and for the next one to load.
    Advance(6.0);
    EXPECT_EQ(announced, 2) << "loaded again after the show";
}

TEST_F(MaxAdsStrategyTest, AWatchedRewardedAdvertPaysBeforeItClosesAndASkippedOneDoesNot) {
    std::vector<std::string> events;
    WexelAds::IncentivePerformed().Add(
        [&](const std::string& reward, int amount) { events.push_back(reward + " " + std::to_string(amount)); });
    WexelAds::AdClosed().Add([&] { events.emplace_back("closed"); });
    WexelAds& ads = Facade();
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    ASSERT_TRUE(ads.ShowRewardedVideo(std::string("Reward")));
    EXPECT_TRUE(WexelAds::IsShowingAd());
    Advance(6.0);
    // The order is part of the check: the reward must arrive before the close, so a game that
    // resumes on closing has already paid.
    EXPECT_THAT(events, testing::ElementsAre("Reward 10", "closed"));
    EXPECT_FALSE(WexelAds::IsShowingAd());

    events.clear();
    Step(2);
    ASSERT_TRUE(ads.ShowRewardedVideo(std::string("Reward")));
    // No frame is stepped after the skip, so the close is reported within the call, and without a
    // reward.
    Mediation::Skip();
    EXPECT_THAT(events, testing::ElementsAre("closed"));
}

TEST_F(MaxAdsStrategyTest, TheAdvertsSheetClosesOnlyOnceTheAdvertHasRun) {
    int rewards = 0;
    WexelAds::IncentivePerformed().Add([&](const std::string&, int) { ++rewards; });
    WexelAds& ads = Facade();
    ASSERT_TRUE(ads.ShowRewardedVideo(std::string("Reward")));
    Step(1);
    const Ref<AdvertSheet> sheet = FindByType<AdvertSheet>();
    ASSERT_TRUE(sheet);
    // Too early: the advert has barely begun, so this call must leave it showing.
    sheet->Close();
    EXPECT_TRUE(WexelAds::IsShowingAd());
    // After 3.1 more seconds the advert has run, and the same call now closes it and pays once.
    Advance(3.1);
    sheet->Close();
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(WexelAds::IsShowingAd());
    // The advert has ended at this point, but its sheet leaves the scene with the next frame.
    Step(1);
    EXPECT_FALSE(FindByType<AdvertSheet>());
}

TEST_F(MaxAdsStrategyTest, ShowingAnAdvertThatIsNotLoadedFailsToDisplay) {
    Settings::Set("ads.load", "Never");
    int errors = 0;
    WexelAds::ErrorOccured().Add([&](WexelAds::ShowAdResult result, const WexelAds::ErrorDescription&) {
        errors += result == WexelAds::ShowAdResult::AdProviderError;
    });
    WexelAds& ads = Facade();
    // True means only that the show was passed on. That nothing was loaded comes back later as an
    // error event.
    EXPECT_TRUE(ads.ShowRewardedVideo(std::string("Reward")));
    Step(2);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(WexelAds::IsShowingAd());
}

TEST_F(MaxAdsStrategyTest, ANewBannerShowsAfterTheOldOneWasDestroyed) {
    WexelAds& ads = Facade();
    ASSERT_TRUE(ads.ShowBanner());
    // There may be no banner at all, so its presence is tested before its visibility.
    ASSERT_TRUE(Mediation::CurrentBanner() && Mediation::CurrentBanner()->visible);
    ads.DestroyBanner();
    // With false the banner is created hidden and waits for ShowBanner.
    ads.CreateBanner(ads.m_adZones[1], false);
    EXPECT_FALSE(Mediation::CurrentBanner()->visible);
    ASSERT_TRUE(ads.ShowBanner());
    EXPECT_TRUE(Mediation::CurrentBanner()->visible);
    ASSERT_TRUE(Mediation::CurrentBanner()->background) << "every banner gets its background";
    const Colour background = *Mediation::CurrentBanner()->background;
    // Opaque black, compared as a list so that a failure prints all four channels.
    EXPECT_EQ(std::vector<float>({background.r, background.g, background.b, background.a}),
              std::vector<float>({0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(MaxAdsStrategyTest, EachStandardPositionShowsTheBannerInItsOwnPlace) {
    WexelAds& ads = Facade();
    // The far edges are x 320 and y 310, and the centred values are half of them: 160 and 155.
    const struct {
        const char* position;
        float x;
        float y;
    } cases[] = {{"TopLeft", 0, 0},      {"TopCenter", 160, 0},      {"TopRight", 320, 0},
                 {"Centered", 160, 155}, {"CenterLeft", 0, 155},     {"CenterRight", 320, 155},
                 {"BottomLeft", 0, 310}, {"BottomCenter", 160, 310}, {"BottomRight", 320, 310}};
    for (const auto& each : cases) {
        // A copy, so that the facade's own zone keeps its position while the cases change it.
        WexelAds::AdZone zone = ads.m_adZones[1];
        zone.m_bannerPosition = *ParseEnum<WexelAds::BannerPosition>(each.position);
        ads.CreateBanner(zone, false);
        const Mediation::Banner banner = *Mediation::CurrentBanner();
        EXPECT_EQ(std::make_pair(banner.x, banner.y), std::make_pair(each.x, each.y)) << each.position;
    }
}

TEST_F(MaxAdsStrategyTest, AScreensBannerElementFollowsItsScreenAndItsPopups) {
    // No facade has been spawned yet, so opening the screen can only log the problem, and the
    // element must not believe that it has shown a banner.
    BannerObject& orphan = *Spawn(R"({"BannerObject": {"placementName": "Banner"}})")->Find<BannerObject>();
    orphan.OnScreenOpened();
    EXPECT_EQ(Logged("BannerObject :: Wexel Ads does not exist, unable to create banner"), 1);
    EXPECT_FALSE(orphan.IsShowBannerCalled());
    orphan.Owner().Destroy();
    Step(1);

    Facade();
    BannerObject& element = *Spawn(R"({"BannerObject": {"placementName": "Banner"}})")->Find<BannerObject>();
    // A popup closing before the screen was ever opened must not bring up a banner.
    element.ShowForPopup();
    EXPECT_FALSE(Mediation::CurrentBanner() && Mediation::CurrentBanner()->visible);
    element.OnScreenOpened();
    ASSERT_TRUE(element.Zone());
    EXPECT_EQ(element.Zone()->Name(), "Banner");
    ASSERT_TRUE(Mediation::CurrentBanner() && Mediation::CurrentBanner()->visible);
    element.HideForPopup();
    EXPECT_FALSE(Mediation::CurrentBanner()->visible);
    // Hiding for a popup keeps the flag, which tells ShowForPopup that there is a banner to bring
    // back.
    EXPECT_TRUE(element.IsShowBannerCalled());
    element.ShowForPopup();
    EXPECT_TRUE(Mediation::CurrentBanner()->visible);
    element.OnScreenClosed();
    // Closing the screen removes the banner, where a popup only hides it.
    EXPECT_FALSE(Mediation::CurrentBanner());
    EXPECT_FALSE(element.IsShowBannerCalled());
}

TEST_F(MaxAdsStrategyTest, PrivacyFlagsReachTheService) {
    WexelAds& ads = Facade();
    ads.OptOutOfPersonalizedAds(true);
    ads.SetGDPRConsent(WexelAds::GDPRConsent::Given);
    EXPECT_EQ(ads.GetGDPRConsent(), WexelAds::GDPRConsent::Given);
    // This flag is set on the strategy itself and not through the facade. Taking it back must
    // empty the options again.
    strategy->SetDoNotSellData(true);
    EXPECT_THAT(Mediation::DataProcessingOptions(), testing::ElementsAre("LDU"));
    strategy->SetDoNotSellData(false);
    EXPECT_THAT(Mediation::DataProcessingOptions(), testing::IsEmpty());
}

TEST_F(MaxAdsStrategyTest, ATypeWithoutAUnitIsUnknown) {
    // The units leave out interstitials, so the facade has nothing to ask the service for.
    WexelAds& ads = Facade(R"([{"UnitId": "r", "AdType": "k_rewardedVideo"}])");
    int code = 0;
    WexelAds::ErrorOccured().Add(
        [&](WexelAds::ShowAdResult, const WexelAds::ErrorDescription& error) { code = error.ErrorCode; });
    // Unlike an advert that is not loaded, a missing unit is refused at once: the call returns
    // false and the error has already been raised when it returns.
    EXPECT_FALSE(ads.ShowInterstitial(std::nullopt));
    EXPECT_EQ(code, 10007);
    EXPECT_FALSE(ads.IsInterstitialAvailable());
}

} // namespace

} // namespace Axle
