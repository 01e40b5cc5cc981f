/*
 * Checks when adverts may show and what a watched one pays, driving the game's advert rules
 * against the simulated advert service of the test fixture. Settings that change the service or
 * the device are written before Ads() starts the game; player state such as sessions, purchases
 * and age group is changed afterwards. Results are read from the Premium balance, the answers of
 * the calls and the log.
 */
#include "Code/Game/AdsManager.h"

#include "Code/Game/AnalyticsCollector.h"
#include "Code/Game/UI/Screens/UITutorialPopup.h"
#include "Engine/Base/Settings.h"
#include "Plugins/WexelAds/WexelAds.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentManager.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Plugins/WexelCore/WexelSingleton.h"
#include "Tests/Code/Game/GameFixture.h"

namespace Axle {

namespace {

using Zone = AdsManager::ZoneType;

class AdsManagerTest : public GameTest {
protected:
    /// The started game's advert rules, with the service's adverts loaded.
    AdsManager& Ads() {
        // Shortens the adverts before the game starts, so that the tests' Advance(3.0) outlasts
        // one.
        Settings::Set("ads.length", "0.5");
        Started();
        Step(3);
        return *Game::AdsManager();
    }

    int Premium() { return Game::Currency()->GetBalance("Premium"); }

    // Both tutorial popups count as shown and the player is in the second session, which together
    // end the first-run state that holds back interstitials.
    static void MakeEstablishedPlayer() {
        UITutorialPopup::SetShown(0, true);
        UITutorialPopup::SetShown(1, true);
        WexelSingleton<AnalyticsCollector>::Get()->SetIntStat("NumSessions", 2, false);
    }

    static void SetAgeGroup(AgeGroup group) { WexelSingleton<ConsentManager>::Get()->SetAgeGroupRules(group); }
};

TEST_F(AdsManagerTest, ARewardPaysTheQuantityOfTheZoneItNames) {
    AdsManager& ads = Ads();
    for (auto& settings : ads.m_zoneSettings) {
        // Gives each zone type its own quantity, so the sum paid tells which zone was chosen: type
        // 0 pays 10 and type 1 pays 11.
        settings.rewardQuantity = 10 + static_cast<int>(settings.ZoneType);
    }
    const struct {
        // The spelling with a space pays 11, while the one without pays 10, the same as an unknown
        // name. The two last names pay no currency here.
        const char* reward;
        int paid;
    } cases[] = {{"Rainbow Reward", 11}, {"RainbowReward", 10}, {"anything", 10}, {"GiftDoubler", 0}, {"Upgrade", 0}};
    for (const auto& c : cases) {
        const int before = Premium();
        // The quantity reported by the service, 999, is ignored in favour of the zone's own
        // setting.
        ads.OnIncentivePerformed(c.reward, 999);
        EXPECT_EQ(Premium() - before, c.paid) << c.reward;
    }
}

TEST_F(AdsManagerTest, AWatchedRewardedAdvertPaysItsZoneOnce) {
    AdsManager& ads = Ads();
    const int before = Premium();
    ASSERT_TRUE(ads.ShowAdIfRequired(Zone::RainbowReward, true));
    Advance(3.0);
    EXPECT_EQ(Premium() - before, ads.GetZoneSettings(Zone::RainbowReward)->rewardQuantity);
    // A second stretch of time shows that the finished advert does not pay again.
    Advance(3.0);
    EXPECT_EQ(Premium() - before, ads.GetZoneSettings(Zone::RainbowReward)->rewardQuantity);
}

TEST_F(AdsManagerTest, InterstitialsAfterARaceWaitForAnEstablishedPlayerWhoHasNotPaid) {
    AdsManager& ads = Ads();
    EXPECT_FALSE(ads.ShowAdIfRequired(Zone::AfterRace, true)) << "first run after installation";
    MakeEstablishedPlayer();
    Step(2);
    EXPECT_TRUE(ads.ShowAdIfRequired(Zone::AfterRace, true));
    Advance(3.0);
    EXPECT_TRUE(ads.ShowAdIfRequired(Zone::AfterRace, true)) << "no request is skipped";
    Advance(3.0);
    // One recorded purchase stops interstitials for this player, until forcing overrides that just
    // below.
    WexelPlayerPrefs::SetInt(std::string(Currency::k_numProductsPurchased), 1, true);
    EXPECT_FALSE(ads.ShowAdIfRequired(Zone::AfterRace, true));
    ads.SetForceShowAds(true);
    EXPECT_TRUE(ads.ShowAdIfRequired(Zone::AfterRace, true));
}

TEST_F(AdsManagerTest, TheAnswerSaysWhetherTheAdvertReallyShowed) {
    // Must come before Ads(), which starts the game with this setting in place.
    Settings::Set("ads.load", "Never");
    AdsManager& ads = Ads();
    EXPECT_FALSE(ads.ShowAdIfRequired(Zone::RainbowReward, false));
    // The requested zone becomes the current one even though no advert showed.
    EXPECT_EQ(ads.CurrentAdZone(), ads.GetZoneSettings(Zone::RainbowReward)->Index);
    WexelAds::Get()->m_adZones.clear();
    EXPECT_FALSE(ads.ShowAdIfRequired(Zone::RainbowReward, true));
}

TEST_F(AdsManagerTest, AnAgeRestrictedPlayerGetsNoAdvertsButForcedInterstitials) {
    AdsManager& ads = Ads();
    MakeEstablishedPlayer();
    SetAgeGroup(AgeGroup::AgeGroup0);
    EXPECT_FALSE(ads.ShowAdIfRequired(Zone::RainbowReward, true));
    EXPECT_FALSE(ads.ShowAdIfRequired(Zone::AfterRace, true));
    ads.ShowBannerAd();
    EXPECT_FALSE(ads.IsBannerShowing());
    // Forcing brings back the interstitial for a restricted player but not the banner.
    ads.SetForceShowAds(true);
    ads.ShowBannerAd();
    EXPECT_FALSE(ads.IsBannerShowing());
    EXPECT_TRUE(ads.ShowAdIfRequired(Zone::AfterRace, true));
}

TEST_F(AdsManagerTest, TheBannerShowsOnceAndHides) {
    AdsManager& ads = Ads();
    ads.ShowBannerAd();
    EXPECT_TRUE(ads.IsBannerShowing());
    ads.HideBannerAd();
    EXPECT_FALSE(ads.IsBannerShowing());
}

TEST_F(AdsManagerTest, ATelevisionHasNoFacadeAndItsAdvertCallsDoNothing) {
    Settings::Set("device.tv", "true");
    AdsManager& ads = Ads();
    ads.ShowBannerAd();
    EXPECT_FALSE(ads.IsBannerShowing());
    EXPECT_FALSE(ads.ShowAdIfRequired(Zone::RainbowReward, true));
    EXPECT_FALSE(ads.IsAdCached(Zone::RainbowReward));
    EXPECT_FALSE(AdsManager::IsAdShowing());
    EXPECT_FALSE(WexelSingleton<WexelAds>::Exists());
    // Asking for the service on a television yields an empty reference rather than creating one.
    EXPECT_FALSE(WexelSingleton<WexelAds>::Get());
}

TEST_F(AdsManagerTest, SuppressionIsReadForTheRuleOfTheCurrentZone) {
    AdsManager& ads = Ads();
    WexelPlayerPrefs::SetInt("SuppressAdZone_GiftDoubler", 1, true);
    // Called for its effect of making GiftDoubler the current zone; the suppression answer then
    // comes from the preference carrying that zone's name.
    ads.ShowAdIfRequired(Zone::GiftDoubler, false);
    EXPECT_TRUE(ads.IsAdZoneSuppressed());
    ads.ShowAdIfRequired(Zone::Upgrade, false);
    EXPECT_FALSE(ads.IsAdZoneSuppressed());
    // Index 99 reads as suppressed although no preference was set for it here.
    ads.SetCurrentAdZone(99);
    EXPECT_TRUE(ads.IsAdZoneSuppressed());
}

TEST_F(AdsManagerTest, RemoteTuningTakesNameDotNumber) {
    AdsManager& ads = Ads();
    // The text splits at the dot into a name and a number. A part that is no number is logged and
    // leaves the value at 0; a text without a dot changes nothing and adds no second log line.
    ads.SetAttribute("MaxCurrency.40");
    ads.SetAttribute("UpgradeVideoSkipSeconds.x");
    ads.SetAttribute("UpgradeVideoSkipSeconds");
    EXPECT_EQ(ads.MaxRewardCurrency(), 40);
    EXPECT_EQ(ads.UpgradeVideoSkipSeconds(), 0);
    EXPECT_EQ(Logged("Error parsing int for UpgradeVideoSkipSeconds from x"), 1);
}

} // namespace

} // namespace Axle
