#include "Plugins/WexelConsent/ConsentFlow/ConsentFlow.h"

#include "Code/Game/AdsManager.h"
#include "Code/Game/Game.h"
#include "Code/Game/UI/PopupBase.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Engine/Base/Console.h"
#include "Engine/Base/Settings.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Preferences.h"
#include "Engine/Scene/SceneObject.h"
#include "Platform/ConsentPlatform/ConsentPlatform.h"
#include "Plugins/WexelAds/WexelAds.h"
#include "Plugins/WexelConsent/Age/AgeGateAdultVerified.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentManager.h"
#include "Plugins/WexelConsent/Region/RegionStrategies.h"
#include "Plugins/WexelCore/Privacy/PrivacyConsent.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {

namespace {

class ConsentFlowTest : public WorldTest {
protected:
    // The game switches the console off as it starts; the tests read its lines.
    ConsentFlowTest() { Console::ForceEnabled(true); }
    ~ConsentFlowTest() override {
        Console::ForceEnabled(false);
        Console::SetEnabled(true);
    }

    /// Starts as a launch does, with the start-up scene.
    ConsentFlow& Launch() {
        World::LoadSceneNow("Consent/Startup");
        Step(3);
        return *FindByType<ConsentFlow>();
    }

    AgeGateAdultVerified& Gate() { return *FindByType<ConsentFlow>()->m_ageGateObject->Find<AgeGateAdultVerified>(); }
    bool GateShows() { return FindByType<ConsentFlow>()->m_ageGateObject->IsActive(); }
    bool GameRuns() { return static_cast<bool>(FindByType<Game>()); }
    static bool TopPopupIs(std::string_view name) {
        const Ref<PopupBase> popup = ScreenManager::Instance() ? ScreenManager::Instance()->TopPopup() : nullptr;
        return popup && popup->Name() == name;
    }

    /// Picks the band on the age screen as its button does, and runs the frames that follow.
    void Pick(void (BasicAgeGateStrategy::*button)()) {
        (Gate().*button)();
        Step(4);
    }
};

TEST_F(ConsentFlowTest, AFirstLaunchAsksTheAgeThenConsentAndTheSecondAsksNeither) {
    Launch();
    EXPECT_TRUE(GateShows());
    EXPECT_FALSE(GameRuns());
    Pick(&BasicAgeGateStrategy::AgeGroup3Selected);
    EXPECT_TRUE(ConsentPlatform::IsDialogShowing());
    EXPECT_FALSE(GameRuns());
    ConsentPlatform::AcceptAll();
    Step(4);
    EXPECT_TRUE(GameRuns());
    EXPECT_EQ(ConsentManager::CMPSeenCount(), 1);
    EXPECT_TRUE(PrivacyConsent::IsPrivacyRegulationActive(PrivacyConsent::ConsentTypes::TCF));
    // The terms follow; the adverts question does not, since the dialog has answered it.
    ASSERT_TRUE(StepUntil([] { return TopPopupIs("TermsOfServicePopup"); }));
    Step(3);
    FeedInput(InputEvents::KeyChange{Key::Enter, true});
    Step();
    FeedInput(InputEvents::KeyChange{Key::Enter, false});
    Step(10);
    EXPECT_FALSE(ScreenManager::Instance()->TopPopup());

    Restart();
    Launch();
    Step(4);
    EXPECT_FALSE(GateShows());
    EXPECT_FALSE(ConsentPlatform::IsDialogShowing());
    EXPECT_TRUE(GameRuns());
    EXPECT_EQ(Logged("Skip displaying Age Gate, age already set"), 1);
}

TEST_F(ConsentFlowTest, ASkippedLaunchAsksNothingAndRemembersNoAge) {
    struct Skipping {
        Skipping() {
            ConsentFlow::SetSkipRule([] { return true; });
        }
        ~Skipping() { ConsentFlow::SetSkipRule({}); }
        Skipping(const Skipping&) = delete;
        Skipping& operator=(const Skipping&) = delete;
    };
    {
        const Skipping skipping;
        Launch();
        Step(4);
        EXPECT_FALSE(GateShows());
        EXPECT_FALSE(ConsentPlatform::IsDialogShowing());
        EXPECT_TRUE(GameRuns());
        EXPECT_FALSE(ConsentManager::IsPlayerAgeRestricted()) << "the rules of 18 and over";
        Restart();
    }
    Launch();
    EXPECT_TRUE(GateShows()) << "a launch that asks finds no age stored";
    EXPECT_FALSE(GameRuns());
}

TEST_F(ConsentFlowTest, YoungerPlayersGetNoDialogAndChildrenNoAdverts) {
    const struct {
        void (BasicAgeGateStrategy::*button)();
        bool restricted;
    } cases[] = {{&BasicAgeGateStrategy::AgeGroup1Selected, false}, {&BasicAgeGateStrategy::AgeGroup0Selected, true}};
    for (const auto& c : cases) {
        Launch();
        Pick(c.button);
        EXPECT_FALSE(ConsentPlatform::IsDialogShowing());
        Step(4);
        ASSERT_TRUE(GameRuns());
        EXPECT_EQ(ConsentManager::IsPlayerAgeRestricted(), c.restricted);
        ASSERT_TRUE(StepUntil([this] { return Logged("$$ Requesting Ad Tracking") > 0; }));
        EXPECT_EQ(Logged("User underage for Targeted Ads Popup"), 1);
        const Ref<AdsManager> ads = Game::AdsManager();
        ASSERT_TRUE(ads);
        Step(3);
        EXPECT_EQ(ads->ShowAdIfRequired(AdsManager::ZoneType::RainbowReward, true), !c.restricted);
        ads->ShowBannerAd();
        EXPECT_EQ(ads->IsBannerShowing(), !c.restricted);
        Restart();
        Preferences::DeleteKey("PlayerAgeGroup");
        Preferences::DeleteKey(ConsentManager::k_hasSeenAgeGatePrefsKey);
    }
}

TEST_F(ConsentFlowTest, AWatchedRewardedAdvertInTheGameShowsTheRewardDialog) {
    Settings::Set("ads.length", "0.5");
    Launch();
    Pick(&BasicAgeGateStrategy::AgeGroup3Selected);
    ConsentPlatform::AcceptAll();
    ASSERT_TRUE(StepUntil([this] { return GameRuns() && Game::AdsManager(); }));
    // The first screens come once every screen has loaded, and the first launch's own questions with them.
    ASSERT_TRUE(StepUntil([] { return Game::Get() && Game::Get()->StartScreensPushed(); }, 30.0));
    Step(5);
    // The first launch's own questions come first; the reward is the advert's popup's only when they are answered.
    const Ref<ScreenManager> screens = Game::ScreenManager();
    // The menus may raise a question some frames after the last one closed: answer until none comes for a while.
    for (int quietFrames = 0; quietFrames < 30; Step(1)) {
        if (const Ref<PopupBase> open = screens->TopPopup()) {
            screens->ClosePopup(*open);
            quietFrames = 0;
        } else {
            ++quietFrames;
        }
    }
    const Ref<AdsManager> ads = Game::AdsManager();
    ASSERT_TRUE(ads->ShowAdIfRequired(AdsManager::ZoneType::RainbowReward, true));
    Advance(3.0);
    ASSERT_TRUE(screens->TopPopup());
    EXPECT_EQ(screens->TopPopup()->Owner().Name(), "ConfirmationPopup");
    EXPECT_EQ(Logged("[AdManager]Adding Coins: 5 after watching: RainbowReward"), 1);
}

TEST_F(ConsentFlowTest, APlayerBelowTheRegionsMinimumNeverReachesTheGame) {
    Settings::Set("region.kind", "TeenMinimum");
    Launch();
    Pick(&BasicAgeGateStrategy::AgeGroup0Selected);
    Step(10);
    EXPECT_TRUE(Gate().IsBlocked());
    EXPECT_TRUE(GateShows());
    EXPECT_FALSE(Gate().buttonPanel->IsActive());
    EXPECT_FALSE(GameRuns());
}

TEST_F(ConsentFlowTest, TheStoresAgeSignalsDecideWhereTheRegionTrustsThem) {
    const struct {
        const char* region;
        const char* answer;
        int lowerAge;
        bool blocked;
    } cases[] = {
        {"AdultVerified", "Verified", 18, false},   {"AdultVerified", "Verified", 13, true},
        {"AdultVerified", "Unsupported", 18, true}, {"AppStoreSignals", "Unsupported", 0, false},
        {"AppStoreSignals", "Failed", 0, false},
    };
    for (const auto& c : cases) {
        Settings::Set("region.kind", c.region);
        Settings::Set("agesignals.answer", c.answer);
        Settings::Set("agesignals.lowerAge", std::to_string(c.lowerAge));
        Launch();
        Step(6);
        const std::string label = std::string(c.region) + " " + c.answer + " " + std::to_string(c.lowerAge);
        EXPECT_EQ(Gate().IsBlocked(), c.blocked) << label;
        EXPECT_EQ(GameRuns() || ConsentPlatform::IsDialogShowing(), !c.blocked) << label;
        Restart();
        Preferences::DeleteKey("PlayerAgeGroup");
        Preferences::DeleteKey(ConsentManager::k_hasSeenAgeGatePrefsKey);
        Preferences::DeleteKey(RegionRestrictedStrategyPersistentStorage::k_serialisedCMPRestrictionModelKey);
    }
}

TEST_F(ConsentFlowTest, AHungConsentServiceDelaysTheGameByTenSeconds) {
    Settings::Set("consent.platform", "Never");
    Launch();
    Pick(&BasicAgeGateStrategy::AgeGroup3Selected);
    Advance(9.5);
    EXPECT_FALSE(GameRuns());
    Advance(1.0);
    Step(3);
    EXPECT_TRUE(GameRuns());
    EXPECT_TRUE(WexelSingleton<ConsentManager>::Get()->CMPFailedToInitialize());
    EXPECT_EQ(Logged("CMP flow timed out initializing."), 1);
}

TEST_F(ConsentFlowTest, OnlyADeviceThatAsksForTrackingPermissionGetsThePrompt) {
    for (const bool asks : {false, true}) {
        if (asks) {
            Settings::Set("device.platform", "IPhone");
            Settings::Set("device.os", "iPhone OS 17.2");
        }
        Launch();
        Pick(&BasicAgeGateStrategy::AgeGroup3Selected);
        ASSERT_TRUE(StepUntil([this] { return ConsentPlatform::IsDialogShowing() || GameRuns(); })) << asks;
        EXPECT_EQ(WexelSingleton<ConsentManager>::Get()->AppTrackingRequestedThisSession(), asks);
        ConsentPlatform::AcceptAll();
        ASSERT_TRUE(StepUntil([this] { return GameRuns(); })) << asks;
        Restart();
        Preferences::DeleteKey("PlayerAgeGroup");
        Preferences::DeleteKey(ConsentManager::k_hasSeenAgeGatePrefsKey);
    }
}

TEST_F(ConsentFlowTest, AFailingRegionServiceStillLetsTheGameStart) {
    for (const char* reply : {"Error", "Html", "Garbage"}) {
        Settings::Set("region.reply", reply);
        Launch();
        Step(4);
        EXPECT_FALSE(GateShows()) << reply;
        EXPECT_TRUE(GameRuns()) << reply;
        Restart();
    }
}

} // namespace

} // namespace Axle
