/*
 * Checks the popups that offer something for an advert, a purchase or gold, and the top bar with
 * its tabs, balances and gift countdown. Popups open through the manager with a data object, in
 * some cases one whose callbacks let the test count or list what happened. Advert and store
 * results are raised by hand, so a test decides when they arrive and can see whether a popup still
 * listens. The bar is driven by routed events, the gift timer and wallet changes, and read back
 * through its buttons and texts.
 */
#include "Code/Game/GameSettings.h"
#include "Code/Game/Player/GiftManager.h"
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/UI/Elements/UITopBar.h"
#include "Code/Game/UI/Screens/UINotEnoughPopup.h"
#include "Code/Game/UI/Screens/UIUpgradePopup.h"
#include "Code/Game/UI/Screens/UIUpsellPopup.h"
#include "Code/Game/UI/TopBarTab.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelAds/WexelAds.h"
#include "Plugins/WexelStore/WexelStoreAccess.h"
#include "Tests/Code/Game/UI/MenusFixture.h"

#include <gmock/gmock.h>

#include <set>

namespace Axle {
namespace {

using OfferPopupsTest = MenusTest;

TEST_F(OfferPopupsTest, AnAdvertPaysTheUpgradeOnceAndAClosedPopupHearsNoLaterReward) {
    Truck truck("Micro");
    int paid = 0;
    // Opens a new popup for the engine upgrade and leaves it waiting for an advert. All popups
    // opened here share the one counter, so a reward that reaches the wrong popup shows up in
    // paid.
    const auto open = [&] {
        auto data = std::make_shared<UpgradePopupData>(
            "~Engine", "~Faster", truck.UpgradeComponents().at(static_cast<std::size_t>(UpgradePart::Engine)),
            "UPGRADES_SPEED_TITLE", true, [] {}, [&] { ++paid; });
        const Ref<UIUpgradePopup> popup = manager->OpenPopupWith("UpgradePopup", data).As<UIUpgradePopup>();
        Step(20);
        popup->OnWatchAdvertClicked();
        return popup;
    };

    const Ref<UIUpgradePopup> watched = open();
    ASSERT_TRUE(watched->IsWaitingForAdvert());
    WexelAds::RaiseIncentivePerformed("Upgrade", 1);
    // The first reward ends the wait, so the same reward raised again finds nobody waiting and
    // must not pay.
    WexelAds::RaiseIncentivePerformed("Upgrade", 1);
    EXPECT_EQ(paid, 1);

    const Ref<UIUpgradePopup> cancelled = open();
    cancelled->OnCancelButtonClicked();
    // The popup gets a few frames to close before the late reward arrives.
    Step(5);
    WexelAds::RaiseIncentivePerformed("Upgrade", 1);
    EXPECT_EQ(paid, 1) << "the closed popup stopped listening";

    const Ref<UIUpgradePopup> other = open();
    WexelAds::RaiseIncentivePerformed("RainbowReward", 5);
    EXPECT_FALSE(other->IsWaitingForAdvert()) << "another zone's reward ends the wait without an upgrade";
    EXPECT_EQ(paid, 1);
}

TEST_F(OfferPopupsTest, TheSoundComesBackWhenTheAdvertClosesOrFails) {
    GameSettings& settings = *Game::Settings();
    Menus::MuteForAdvert();
    EXPECT_TRUE(settings.IsSoundMuted());
    WexelAds::RaiseAdClosed();
    EXPECT_FALSE(settings.IsSoundMuted());

    // The error has to end the mute just as closing does; otherwise a failed advert would leave
    // the game silent.
    Menus::MuteForAdvert();
    WexelAds::RaiseErrorOccured(WexelAds::ShowAdResult{}, WexelAds::ErrorDescription{});
    EXPECT_FALSE(settings.IsSoundMuted());
    // This mute is set on its own, not through MuteForAdvert. With no advert's mute left to undo,
    // the next closed advert must leave it alone.
    settings.MuteAllSounds(true);
    WexelAds::RaiseAdClosed();
    EXPECT_TRUE(settings.IsSoundMuted()) << "an advert unmutes once";
}

TEST_F(OfferPopupsTest, AnUpsellWhosePurchaseCannotStartStaysUsable) {
    Products::Product product;
    product.wexelStoreProduct.m_sProductIdentifier = "special_offer_hauler";
    product.wexelStoreProduct.m_sGameItem = "Hauler";
    product.bundlePremium = 100;
    // The store that the game made is replaced by one that can refuse.
    WexelStoreAccess::Attach(&store);
    store.acceptPurchases = false;
    const Ref<UIUpsellPopup> upsell =
        manager->OpenPopupWith("UpsellPopup", std::make_shared<UpsellPopupData>(product)).As<UIUpsellPopup>();
    ASSERT_TRUE(upsell);
    Step(20);
    upsell->OnPurchaseClicked();
    // A refused purchase is known before OnPurchaseClicked returns, so no step is needed. Loading
    // and listening both have to be undone, or the offer could not be tried again.
    EXPECT_FALSE(upsell->IsLoading());
    EXPECT_FALSE(upsell->IsListeningToStore());

    store.acceptPurchases = true;
    upsell->OnPurchaseClicked();
    // The store records the refused attempt too, so the second click brings the count to two.
    EXPECT_EQ(store.started.size(), 2u);
    EXPECT_TRUE(upsell->IsLoading());
    EXPECT_TRUE(upsell->IsListeningToStore());
    // The cancellation reaches the popup as a store event, which works because the accepted
    // purchase left it listening.
    store.events.PurchaseIsCancelled();
    EXPECT_FALSE(upsell->IsLoading()) << "a cancelled sale leaves the offer open";
    EXPECT_EQ(manager->TopPopup(), Ref<PopupBase>(upsell.Get()));
}

TEST_F(OfferPopupsTest, TheShortfallPopupRunsItsActionAfterClosingAndBackCancels) {
    std::vector<std::string> heard;
    const auto open = [&] {
        auto data = std::make_shared<NotEnoughPopupData>(
            "~You need", "", 30, 30, "Micro", [&] { heard.push_back("confirm"); }, [&] { heard.push_back("cancel"); });
        const Ref<UINotEnoughPopup> popup = manager->OpenPopupWith("NotenoughPopup", data).As<UINotEnoughPopup>();
        Step(20);
        return popup;
    };
    open()->OnConfirmButtonClicked();
    // No step follows the click, so the popup has to stop showing within the call itself.
    EXPECT_FALSE(manager->IsPopupShowing());
    // True means that the popup used the back press, and it has to run the cancel callback, not
    // the confirm one.
    EXPECT_TRUE(open()->OnBackButton());
    EXPECT_THAT(heard, testing::ElementsAre("confirm", "cancel"));
}

TEST(TopBarCountdown, SecondsAreRoundedUpBeforeTheyAreSplit) {
    // 3599.4 rounds up to 3600 and gives 01:00:00; split first, it would be 59 minutes and 59.4
    // seconds, whose seconds then round up to 60. In the same way 180.2 becomes 181 and reads
    // 03:01. The hours appear from one hour on.
    const struct {
        double seconds;
        const char* shown;
    } cases[] = {{3599.4, "01:00:00"}, {180.2, "03:01"}, {59.5, "01:00"}, {3661.0, "01:01:01"}, {0.2, "00:01"}};
    for (const auto& each : cases) {
        EXPECT_EQ(UITopBar::FormatGiftCountdown(each.seconds), each.shown) << each.seconds;
    }
}

class TopBarTest : public MenusTest {
protected:
    static bool Shown(const Ref<UI::Button>& button) { return button && button->Owner().IsActive(); }
    // False for a missing or hidden button as well as for a disabled one, so a test that means
    // disabled has to check Shown too.
    static bool Usable(const Ref<UI::Button>& button) { return Shown(button) && button->IsInteractable(); }
    static void Route(UIEventCode code, TopBarTab tab) { EventRouter::Global().RouteEvent(code, tab); }
};

TEST_F(TopBarTest, EachTabShowsAndDisablesItsOwnButtons) {
    const Ref<UITopBar> bar = UITopBar::Instance();
    ASSERT_TRUE(bar);
    Step(20);
    Route(UIEventCode::TopBar_ShowTabButtons, TopBarTab::Vehicle);
    EXPECT_TRUE(Shown(bar->VehicleButton()));
    // The button of the current tab stays in view but cannot be pressed, while the other tabs can.
    EXPECT_FALSE(Usable(bar->VehicleButton()));
    EXPECT_TRUE(Usable(bar->SceneButton()));
    EXPECT_TRUE(bar->AllowEnableGiftButton());

    Route(UIEventCode::TopBar_ShowTabButtons, TopBarTab::Race);
    EXPECT_TRUE(Usable(bar->VehicleButton()));
    EXPECT_FALSE(bar->AllowEnableGiftButton()) << "no gift away from the garage and the stages";

    // With this event None hides the tab buttons, while TopBar_EnableTabButton with None makes
    // them unusable.
    Route(UIEventCode::TopBar_ShowTabButtons, TopBarTab::None);
    EXPECT_FALSE(Shown(bar->VehicleButton()));
    EXPECT_FALSE(Shown(bar->SceneButton()));
}

TEST_F(TopBarTest, HoldingThePlayerDisablesTheTabsAndGivingThemBackRestoresTheDimmedMenus) {
    const Ref<UITopBar> bar = UITopBar::Instance();
    Step(20);
    Route(UIEventCode::TopBar_ShowTabButtons, TopBarTab::Vehicle);
    const Ref<UI::CanvasGroup> parent = manager->GetScreenCollection()->FindScreen("ParentScreen")->GetCanvasGroup();
    ASSERT_TRUE(parent);
    // Stands for menus that something else has dimmed. Disabling the tabs must leave the alpha
    // alone, and enabling them again has to bring it back to 1.
    parent->SetAlpha(0.5f);
    Route(UIEventCode::TopBar_EnableTabButton, TopBarTab::None);
    EXPECT_FALSE(Usable(bar->SceneButton()));
    EXPECT_FLOAT_EQ(parent->Alpha(), 0.5f);
    Route(UIEventCode::TopBar_EnableTabButton, TopBarTab::Vehicle);
    EXPECT_TRUE(Usable(bar->SceneButton()));
    EXPECT_FALSE(Usable(bar->VehicleButton()));
    EXPECT_FLOAT_EQ(parent->Alpha(), 1.0f);
}

TEST_F(TopBarTest, ARunningGiftCountdownLaysTheBarOutOnlyWhenItsTextChanges) {
    const Ref<UITopBar> bar = UITopBar::Instance();
    const Ref<GiftManager> gifts = ThePlayer().Owner().Add<GiftManager>();
    gifts->SetGiftTimer(Menus::UtcNow() + TimeSpan::FromSeconds(3600.0));
    Step(20);
    const Ref<UI::Text> timer = bar->Owner().FindChild("Right/Gift/Timer")->Find<UI::Text>();
    const Ref<UI::Canvas> canvas = timer->Owner().FindInParents<UI::Canvas>();
    ASSERT_TRUE(canvas);
    // Layouts from setting up the bar are already in this count, so only those of the ten frames
    // below are compared.
    const int before = canvas->LayoutCount();
    std::set<std::string> shown;
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        shown.insert(timer->GetText());
    }
    // If the text stays the same through all ten frames, the set holds one entry and one layout is
    // allowed; each further text allows one more.
    EXPECT_LE(canvas->LayoutCount() - before, static_cast<int>(shown.size()))
        << "the bar is laid out again for each new countdown text, and for nothing else";
    // The pattern has no end anchor, so it fits both 59:59 and 01:00:00.
    EXPECT_THAT(shown, testing::Each(testing::ContainsRegex("^[0-9][0-9]:[0-9][0-9]")))
        << "the countdown, never the ready text between";
}

TEST_F(TopBarTest, TheBalancesFollowTheWalletAndTheTruckInView) {
    const Ref<UITopBar> bar = UITopBar::Instance();
    Step(20);
    const Ref<Dealer> dealer = Game::Dealer();
    // The event carries the dealer's item, and the bar switches to that truck's coins.
    EventRouter::Global().RouteEvent(UIEventCode::SwitchVehicleUiSkin, dealer->GetItem("Hauler"));
    EXPECT_EQ(bar->CurrentCashType(), "HaulerCoins");
    Give("HaulerCoins", 420);
    Give("Premium", 75);
    const auto text = [&](const char* path) { return bar->Owner().FindChild(path)->Find<UI::Text>()->GetText(); };
    // The text is read without a step after Give, so the bar has to follow the wallet as the
    // balance changes.
    EXPECT_EQ(text("Currencies/Coins/Amount"), "420");
    // Only the end is compared, which leaves room for something in front of the amount.
    EXPECT_THAT(text("Currencies/Gold/Amount"), testing::EndsWith("75"));
    Give("MicroCoins", 9);
    EXPECT_EQ(text("Currencies/Coins/Amount"), "420") << "another truck's coins are not shown";
}

} // namespace
} // namespace Axle
