#include "Plugins/WexelAds/WexelAds.h"

#include "Engine/Base/Settings.h"
#include "Plugins/WexelAds/IAdProviderStrategy.h"
#include "Plugins/WexelAds/MockAd.h"
#include "Plugins/WexelCore/Privacy/PrivacyConsent.h"
#include "Tests/Support/WorldTest.h"

#include <fmt/format.h>

namespace Axle {

namespace {

using AdType = WexelAds::AdType;
using Result = WexelAds::ShowAdResult;

/// A provider that records every call in order and answers from its fields.
class RecordingProvider final : public IAdProviderStrategy {
public:
    /// The log is shared: the facade shuts its provider down when the world ends, after the test's members.
    explicit RecordingProvider(std::shared_ptr<std::vector<std::string>> calls) : m_calls(std::move(calls)) {}

    bool available = true;
    bool showing = false;
    Result answer = Result::Success;

    bool IsShowingAd() const override { return showing; }
    void SetShowingAd(bool value) override { showing = value; }
    void Initialize(const WexelAds::Configuration& /*configuration*/) override {}
    void Shutdown() override { Record("Shutdown"); }
    Result ShowAd(const std::string& placement, AdType type) override {
        Record(fmt::format("ShowAd {} {}", placement, static_cast<int>(type)));
        showing = answer == Result::Success;
        return answer;
    }
    Result ShowAd(AdType type) override {
        Record(fmt::format("ShowAd {}", static_cast<int>(type)));
        return answer;
    }
    bool IsAdTypeAvailable(AdType /*type*/) const override { return available; }
    bool IsAdZoneAvailable(const std::string& /*placement*/) const override { return available; }
    void CacheAd(AdType type) override { Record(fmt::format("CacheAd {}", static_cast<int>(type))); }
    void SetGDPRConsent(WexelAds::GDPRConsent consent) override {
        Record(fmt::format("GDPR {}", static_cast<int>(consent)));
    }
    WexelAds::GDPRConsent GetGDPRConsent() const override { return WexelAds::GDPRConsent::Unknown; }
    void SetDoNotSellData(bool flag) override { Record(fmt::format("DoNotSell {}", flag)); }
    void SetAgeRestricted(bool flag) override { Record(fmt::format("AgeRestricted {}", flag)); }
    void OptOutOfPersonalizedAds(bool flag) override { Record(fmt::format("OptOut {}", flag)); }
    void SetUserId(const std::string& id) override { Record("UserId " + id); }
    bool HideAd(AdType /*type*/) override { return true; }
    void CreateBannerAd(const AdZone& /*zone*/, bool /*isAdaptive*/) override {}
    void CreateCustomBannerAd(const AdZone& /*zone*/, bool /*isAdaptive*/, float /*x*/, float /*y*/) override {}
    void DestroyBannerAd() override {}
    void OnApplicationPause(bool /*paused*/) override {}

private:
    void Record(std::string call) const { m_calls->push_back(std::move(call)); }
    std::shared_ptr<std::vector<std::string>> m_calls;
};

class WexelAdsTest : public WorldTest {
protected:
    /// A facade with a rewarded zone "Reward" (index 0) and an interstitial zone "Break" (index 1), or none.
    WexelAds& Facade(bool withZones = true) {
        const std::string zones = withZones ? R"([
            {"name": "Reward", "adType": "k_rewardedVideo", "placementName": "Reward"},
            {"name": "Break", "adType": "k_interstitial", "placementName": "Break"}])"
                                            : "[]";
        WexelAds& ads = *Spawn(R"({"WexelAds": {"adZones": )" + zones + "}}")->Find<WexelAds>();
        auto owned = std::make_unique<RecordingProvider>(log);
        provider = owned.get();
        ads.InitializeWith(std::move(owned), false);
        calls.clear();
        return ads;
    }

    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::vector<std::string>& calls = *log;
    RecordingProvider* provider = nullptr;
};

TEST_F(WexelAdsTest, IndexRequestsWithoutZonesAnswerFalseAndDoNothing) {
    WexelAds& ads = Facade(false);
    for (const int index : {WexelAds::k_nDefaultAdZone, WexelAds::k_nCurrentAdZone, 0, 3}) {
        EXPECT_FALSE(ads.ShowAd(index)) << index;
        EXPECT_FALSE(ads.IsAdCached(index)) << index;
        ads.CacheAd(index);
    }
    EXPECT_THAT(calls, testing::IsEmpty());
}

TEST_F(WexelAdsTest, DefaultIndexesShowTheFirstZone) {
    WexelAds& ads = Facade();
    EXPECT_TRUE(ads.ShowAd(WexelAds::k_nDefaultAdZone));
    EXPECT_TRUE(ads.ShowAd(WexelAds::k_nCurrentAdZone));
    EXPECT_TRUE(ads.ShowAd(1));
    EXPECT_THAT(calls, testing::ElementsAre("ShowAd Reward 1", "ShowAd Reward 1", "ShowAd Break 2"));
}

TEST_F(WexelAdsTest, AZoneOfAnotherTypeIsRefusedWithAnError) {
    WexelAds& ads = Facade();
    std::vector<std::pair<Result, std::string>> errors;
    WexelAds::ErrorOccured().Add([&](Result result, const WexelAds::ErrorDescription& error) {
        errors.emplace_back(result, error.Description);
    });
    EXPECT_FALSE(ads.ShowInterstitial(std::string("Reward")));
    EXPECT_THAT(calls, testing::IsEmpty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].first, Result::ZoneNotCorrect);
    EXPECT_THAT(errors[0].second, testing::HasSubstr("placement (Reward) and type (k_interstitial)"));
}

TEST_F(WexelAdsTest, AProviderRefusalIsPassedOnAsTheErrorCode) {
    WexelAds& ads = Facade();
    provider->answer = Result::NoCachedAd;
    int code = 0;
    WexelAds::ErrorOccured().Add([&](Result, const WexelAds::ErrorDescription& error) { code = error.ErrorCode; });
    EXPECT_FALSE(ads.ShowRewardedVideo(std::string("Reward")));
    EXPECT_EQ(code, 10002);
}

TEST_F(WexelAdsTest, ABannerWithoutPlacementGoesStraightToTheProvider) {
    WexelAds& ads = Facade();
    EXPECT_TRUE(ads.ShowBanner());
    EXPECT_THAT(calls, testing::ElementsAre("ShowAd 3"));
}

TEST_F(WexelAdsTest, ConsentEntriesOfAdvertNetworksBecomeProviderSettings) {
    using Type = PrivacyConsent::ConsentTypes;
    struct Case {
        std::string name;
        Type type;
        bool enable;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"AppLovin", Type::GDPR, false, {"GDPR 3"}},
        {"Mintegral", Type::COPPA, true, {"AgeRestricted true"}},
        {"ironSource", Type::CCPA, true, {"DoNotSell true"}},
        {"GoogleAds", Type::NoTracking, true, {"GDPR 4", "OptOut true"}},
        {"Fyber", Type::FullPrivacy, true, {"AgeRestricted true", "OptOut true", "DoNotSell true", "GDPR 4"}},
        {"Analytics", Type::FullPrivacy, true, {}},
        {"applovin", Type::GDPR, true, {}},
    };
    WexelAds& ads = Facade();
    for (const Case& c : cases) {
        calls.clear();
        ads.OnProcessConsent(c.name, c.type, c.enable);
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

TEST_F(WexelAdsTest, EntriesRecordedBeforeInitialiseAreReplayedAndLaterOnesFollowed) {
    PrivacyConsent::SetConsentStateFor("AppLovin", PrivacyConsent::ConsentTypes::CCPA, true);
    WexelAds& ads = *Spawn(R"({"WexelAds": {}})")->Find<WexelAds>();
    ads.InitializeWith(std::make_unique<RecordingProvider>(log), false);
    EXPECT_THAT(calls, testing::Contains("DoNotSell true"));
    calls.clear();
    PrivacyConsent::SetConsentStateFor("AppLovin", PrivacyConsent::ConsentTypes::COPPA, true);
    EXPECT_THAT(calls, testing::ElementsAre("AgeRestricted true"));
    EXPECT_TRUE(WexelAds::HasInitialized());
}

TEST_F(WexelAdsTest, TheWaitingShowShowsAtOnceWhenTheZoneIsReady) {
    WexelAds& ads = Facade();
    std::vector<std::string> events;
    ads.ShowAd(
        "Reward", 5.0f, [&] { events.emplace_back("displayed"); }, [&] { events.emplace_back("complete"); },
        [&] { events.emplace_back("error"); });
    EXPECT_THAT(events, testing::ElementsAre("displayed"));
    provider->showing = false;
    Step(2);
    EXPECT_THAT(events, testing::ElementsAre("displayed", "complete"));
    EXPECT_EQ(Logged("Waiting for Ad to load"), 0);
}

TEST_F(WexelAdsTest, TheWaitingShowGivesUpAfterItsTimeOut) {
    WexelAds& ads = Facade();
    provider->available = false;
    int errors = 0;
    ads.ShowAd("Reward", 1.0f, {}, {}, [&] { ++errors; });
    Advance(0.9);
    EXPECT_EQ(errors, 0);
    Advance(0.2);
    EXPECT_EQ(errors, 1);
    EXPECT_GT(Logged("Waiting for Ad to load. Time remaining: "), 0);
    EXPECT_THAT(calls, testing::IsEmpty());
}

TEST_F(WexelAdsTest, InitialiseChoosesTheProviderForTheDeviceAndThePlayer) {
    WexelAds& restricted = *Spawn(R"({"WexelAds": {"adZones": [
        {"name": "Reward", "adType": "k_rewardedVideo", "placementName": "Reward"}]}})")
                                ->Find<WexelAds>();
    restricted.Initialize(false, true);
    int code = 0;
    WexelAds::ErrorOccured().Add([&](Result, const WexelAds::ErrorDescription& error) { code = error.ErrorCode; });
    EXPECT_FALSE(restricted.ShowRewardedVideo(std::string("Reward")));
    EXPECT_EQ(code, 10002);
    EXPECT_FALSE(restricted.IsRewardedVideoAvailable());
}

TEST_F(WexelAdsTest, TheEditorShowsTheMockAdvertAndRewardsAtOnce) {
    Settings::Set("device.platform", "Editor");
    WexelAds& ads = *Spawn(R"({"WexelAds": {"adZones": [
        {"name": "Reward", "adType": "k_rewardedVideo", "placementName": "Reward", "rewardCurrency": "Gems"}]}})")
                         ->Find<WexelAds>();
    ads.Initialize(false, false);
    std::vector<std::string> events;
    WexelAds::IncentivePerformed().Add(
        [&](const std::string& reward, int amount) { events.push_back(reward + " " + std::to_string(amount)); });
    WexelAds::AdClosed().Add([&] { events.emplace_back("closed"); });
    EXPECT_TRUE(ads.ShowRewardedVideo(std::string("Reward")));
    EXPECT_THAT(events, testing::ElementsAre("Gems 100", "closed"));
    // An interstitial closes with its own event; a placement without a zone shows "None" and pays nothing.
    WexelAds::InterstitialClosed().Add([&] { events.emplace_back("interstitial closed"); });
    events.clear();
    EXPECT_TRUE(ads.ShowInterstitial(std::nullopt));
    EXPECT_THAT(events, testing::ElementsAre("closed", "interstitial closed"));
    events.clear();
    ads.Provider()->ShowAd("Missing", WexelAds::AdType::k_rewardedVideo);
    EXPECT_THAT(events, testing::ElementsAre("closed"));
    EXPECT_EQ(Logged("WexelAds[Editor] - No ad zones set up for the type or placement."), 2);
    const Ref<MockAd> mock = FindByType<MockAd>();
    ASSERT_TRUE(mock);
    mock->Hide();
    EXPECT_FALSE(FindByType<MockAd>());
}

} // namespace

} // namespace Axle
