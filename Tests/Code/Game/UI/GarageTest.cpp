/*
 * Drives the garage screen through buying, claiming and prestiging trucks, then checks cards,
 * balances, popups and sounds. A test opens the screen with OpenGarage, brings a truck to the
 * centre where it matters, because the buy and prestige handlers act on the selected item, and
 * then calls a handler or feeds pointer events. Balances are set with the fixture's Give,
 * sometimes between two steps, to make a payment succeed or fail. The derived fixtures add a
 * setting that has to be in place before the game starts, and a lookup of the prestige confirm
 * button.
 */
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/UI/Elements/UIUpgradeComponent.h"
#include "Code/Game/UI/Elements/UIVehiclePanel.h"
#include "Code/Game/UI/Screens/UINotEnoughPopup.h"
#include "Code/Game/UI/Screens/UIVehicleSelectScreen.h"
#include "Engine/Base/Settings.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Tests/Code/Game/UI/MenusFixture.h"

#include <gmock/gmock.h>

namespace Axle {
namespace {

class GarageTest : public MenusTest {
protected:
    // Steps thirty frames after the switch before reading the top screen. The result is a null Ref
    // when no screen is on top or the top one has no UIVehicleSelectScreen.
    Ref<UIVehicleSelectScreen> OpenGarage() {
        manager->SwitchTo("VehicleSelectScreen");
        Step(30);
        const Ref<ScreenBase> top = manager->TopScreen();
        return top ? top->Owner().Find<UIVehicleSelectScreen>() : Ref<UIVehicleSelectScreen>();
    }

    /// Centres the truck's card at its first level.
    static void Centre(UIVehicleSelectScreen& garage, const std::string& truck) {
        // OnTruckSelected takes a position among the shown cards, so the search runs over
        // ActivePanels and not Panels. A hidden card takes up no position, which is why the number
        // in a card's name need not match the index passed here.
        const auto& shown = garage.ActivePanels();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i]->TruckType() == truck) {
                garage.OnTruckSelected(static_cast<int>(i));
                return;
            }
        }
        // ADD_FAILURE marks the test as failed but lets it run on with the old selection.
        ADD_FAILURE() << "no card for " << truck;
    }

    /// The names of the cards of the Micro and the Hauler, the two trucks these tests play with; the other trucks
    /// of the content show their own cards beside them.
    static std::vector<std::string> CardsOf(const std::vector<Ref<UIVehiclePanel>>& panels) {
        std::vector<std::string> names;
        // The order of the panels is kept, so ElementsAre on the result checks the order of the
        // cards as well as their names.
        for (const Ref<UIVehiclePanel>& panel : panels) {
            if (panel->TruckType() == "Micro" || panel->TruckType() == "Hauler") {
                names.push_back(panel->Owner().Name());
            }
        }
        return names;
    }
    static std::vector<std::string> ShownCards(const UIVehicleSelectScreen& garage) {
        return CardsOf(garage.ActivePanels());
    }
};

TEST_F(GarageTest, EachTruckHasACardPerPrestigeLevelAndOnlyReachedLevelsShow) {
    UpgradeLibrary::SetPrestigeLevel("Micro", 1);
    const Ref<UIVehicleSelectScreen> garage = OpenGarage();
    ASSERT_TRUE(garage);
    // The Micro's list holds levels 0 to 3 and the Hauler's 0 to 2: one card each, no repeats.
    EXPECT_THAT(CardsOf(garage->Panels()), testing::ElementsAre("0_Micro1", "1_Micro2", "2_Micro3", "3_Micro4",
                                                                "4_Hauler1", "5_Hauler2", "6_Hauler3"));
    // Levels count from 0 but card names from 1: with level 1 saved, the Micro shows level 0
    // (0_Micro1) and level 1 (1_Micro2). The Hauler is still at level 0 and shows one card.
    EXPECT_THAT(ShownCards(*garage), testing::ElementsAre("0_Micro1", "1_Micro2", "4_Hauler1"));
    // CardsOf drops the other trucks, so this loop covers them: each one is at level 0 and may
    // show only its first card.
    for (const Ref<UIVehiclePanel>& panel : garage->ActivePanels()) {
        if (panel->TruckType() != "Micro") {
            EXPECT_TRUE(panel->Owner().Name().ends_with("1")) << panel->Owner().Name() << " shows an unreached level";
        }
    }
    EXPECT_EQ(garage->SelectedItem()->Name(), ThePlayer().GetTruck()->TruckType()) << "the loaded truck is centred";
}

TEST_F(GarageTest, BuyingATruckUnlocksItOnlyWhenThePaymentWentThrough) {
    const Ref<UIVehicleSelectScreen> garage = OpenGarage();
    Centre(*garage, "Hauler");
    ASSERT_EQ(garage->SelectedItem()->Name(), "Hauler");

    // The balance moved after the question: the spend fails and the truck stays locked, on screen too.
    Give("Premium", 0);
    // PurchaseItem is called directly because OnBuyButtonClicked, with too little gold, opens the
    // shortfall popup and never reaches the failing spend.
    garage->PurchaseItem();
    EXPECT_FALSE(garage->SelectedItem()->IsUnlocked());
    EXPECT_TRUE(garage->Owner().FindChild("Bars/Locked")->IsActiveSelf());
    EXPECT_FALSE(garage->Owner().FindChild("Bars/Unlocked")->IsActiveSelf());
    EXPECT_TRUE(sounds.empty());

    // The Hauler costs 250, so 300 covers it and leaves the 50 checked below.
    Give("Premium", 300);
    garage->OnBuyButtonClicked();
    EXPECT_TRUE(garage->SelectedItem()->IsUnlocked());
    EXPECT_EQ(Wallet().GetBalance("Premium"), 50);
    EXPECT_TRUE(garage->Owner().FindChild("Bars/Unlocked")->IsActiveSelf());
    EXPECT_THAT(sounds, testing::ElementsAre(Menus::Sound::PurchaseSuccess));
}

TEST_F(GarageTest, AShortfallOfGoldLeadsToTheShopWithTheMissingAmount) {
    const Ref<UIVehicleSelectScreen> garage = OpenGarage();
    Centre(*garage, "Hauler");
    Give("Premium", 40);
    garage->OnBuyButtonClicked();
    Step(2);
    const Ref<UINotEnoughPopup> popup = TopPopup<UINotEnoughPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Owner().Name(), "NotenoughPopupPremium");
    // The missing amount is 250 - 40 = 210. For this gold price both currency fields carry the
    // same number.
    EXPECT_EQ(popup->Data()->m_normalCurrency, 210);
    EXPECT_EQ(popup->Data()->m_premiumCurrency, 210);
    EXPECT_EQ(popup->Data()->m_confirmationButtonText, "BUTTON_GOTO_STORE");
    EXPECT_FALSE(garage->SelectedItem()->IsUnlocked());
}

TEST_F(GarageTest, ATapOnACardCentresItAndAClickOnTheCentredCardBuysItsTruck) {
    const Ref<UIVehicleSelectScreen> garage = OpenGarage();
    ASSERT_EQ(garage->SelectedItem()->Name(), "Micro");
    Ref<UIVehiclePanel> hauler;
    for (const Ref<UIVehiclePanel>& panel : garage->ActivePanels()) {
        if (panel->TruckType() == "Hauler") {
            hauler = panel;
        }
    }
    ASSERT_TRUE(hauler);
    // Too little gold makes an attempt to buy visible as a popup without changing the truck. Its
    // absence after the first click and its presence after the second tell centring from buying.
    Give("Premium", 40);
    const auto click = [this, hauler] {
        // The centre is worked out again at each click, because the first click moves the card; a
        // point stored beforehand would no longer lie on it.
        FeedInput(InputEvents::PointerMove{hauler->Owner().Find<UI::RectTransform>()->ScreenRect().Centre()});
        FeedInput(InputEvents::PointerChange{PointerButton::Left, true});
        FeedInput(InputEvents::PointerChange{PointerButton::Left, false});
        Step(60);
    };
    click();
    EXPECT_EQ(garage->SelectedItem()->Name(), "Hauler") << "the carousel still takes taps on the other cards";
    EXPECT_FALSE(TopPopup<UINotEnoughPopup>()) << "a tap that centres a card buys nothing";
    click();
    const Ref<UINotEnoughPopup> popup = TopPopup<UINotEnoughPopup>();
    ASSERT_TRUE(popup) << "a locked truck's card asks for the price";
    EXPECT_EQ(popup->Data()->m_premiumCurrency, 210);
}

TEST_F(GarageTest, APriceShowsItsCurrencysIconAndATruckThePlayerHasShowsNone) {
    const Ref<UIVehicleSelectScreen> garage = OpenGarage();
    // One truck for each form of the label: a gold price with an image tag, a coin price with an
    // icon tag, and the owned text for a truck the player already has.
    const struct {
        const char* truck;
        std::string price;
    } cases[] = {{"Hauler", "<image=CoinGold> 250"},
                 {"Buggy", "<icon=coin> 1200"},
                 {"Micro", "<icon=check-circle> " + WexelCore::Localise("VEHICLES_OWNED")}};
    for (const auto& each : cases) {
        Centre(*garage, each.truck);
        EXPECT_EQ(garage->Owner().FindChild("Detail/Price/Amount")->Find<UI::Text>()->GetText(), each.price)
            << each.truck;
    }
}

/// The garage with cross-promotions on, so that the Open Classic, won through one, has its card while locked.
class GarageCrossPromotionTest : public GarageTest {
protected:
    void SetUp() override {
        // This comes before the base SetUp, which starts the game and loads the garage, so that
        // both find cross-promotions already switched on.
        Settings::Set("remote.XPromoEnabled", "true");
        GarageTest::SetUp();
    }
};

TEST_F(GarageCrossPromotionTest, ClaimingAWonTruckTakesNoCoins) {
    const Ref<UIVehicleSelectScreen> garage = OpenGarage();
    Centre(*garage, "OpenClassic");
    ASSERT_EQ(garage->SelectedItem()->Name(), "OpenClassic");
    ASSERT_FALSE(garage->SelectedItem()->IsUnlocked());
    // Enough coins for its price, and the promotion's event arrives while the card is shown.
    Give("BigRigCoins", 20000);
    // The event is read from the truck's own win criterion, so it matches whatever the content
    // asks for.
    Game::Get()->AddXPromoEvent(garage->SelectedItem()->m_winCriterion.XPromoEvent());
    garage->OnBuyButtonClicked();
    // The claim first waits five seconds for the connection; the clock runs fast through them.
    Time::SetScale(25.0f);
    // At scale 25 the five seconds pass in 0.2 seconds of unscaled time. No sound has been
    // recorded before, so the first one signals that the claim is through.
    const bool claimed = StepUntil([&] { return !sounds.empty(); }, 1.0);
    // The scale goes back before the assertion, because a failing ASSERT_TRUE leaves the test at
    // once and the fast clock would stay on.
    Time::SetScale(1.0f);
    ASSERT_TRUE(claimed);
    EXPECT_TRUE(garage->SelectedItem()->IsUnlocked());
    EXPECT_FALSE(garage->SelectedItem()->IsPurchased()) << "won, not bought";
    // The coins were there to be spent, so an unchanged balance shows that the claim did not go
    // through the purchase.
    EXPECT_EQ(Wallet().GetBalance("BigRigCoins"), 20000);
    EXPECT_TRUE(garage->Owner().FindChild("Bars/Unlocked")->IsActiveSelf());
    EXPECT_THAT(sounds, testing::ElementsAre(Menus::Sound::PurchaseSuccess));
}

class GaragePrestigeTest : public GarageTest {
protected:
    // The button is found even while it is hidden, so tests ask its object for IsActiveSelf
    // instead of checking the Ref for null.
    Ref<UI::Button> Confirm(const UIVehicleSelectScreen& garage) {
        return garage.Owner().FindChild("PrestigeView/Sheet/Buttons/Confirm")->Find<UI::Button>();
    }
};

TEST_F(GaragePrestigeTest, APrestigePaysWithCoinsAndCentresTheNewLevelsCard) {
    Complete("Micro");
    // Exactly the cost is given, so a correct payment has to end at a balance of 0.
    Give("MicroCoins", Library().GetPrestigeCost("Micro").Quantity());
    const Ref<UIVehicleSelectScreen> garage = OpenGarage();
    Centre(*garage, "Micro");
    // A click on the centred, completed truck opens the prestige as a preview. PrestigeInProgress
    // is true from here on, while the saved level changes only once the payment succeeds.
    garage->OnVehicleClicked();
    ASSERT_TRUE(Library().PrestigeInProgress());
    EXPECT_TRUE(Confirm(*garage)->Owner().IsActiveSelf());

    garage->OnPrestigeConfirm();
    Step(30);
    EXPECT_EQ(UpgradeLibrary::GetPrestigeLevel("Micro"), 1);
    EXPECT_EQ(Wallet().GetBalance("MicroCoins"), 0);
    EXPECT_FALSE(Library().PrestigeInProgress());
    EXPECT_THAT(ShownCards(*garage), testing::ElementsAre("0_Micro1", "1_Micro2", "4_Hauler1"));
    EXPECT_EQ(garage->SelectedPanel()->Owner().Name(), "1_Micro2");
    EXPECT_EQ(ThePlayer().GetTruck()->SelectedPrestigeLevel(), 1) << "the truck at the start line wears it at once";
    EXPECT_THAT(sounds, testing::ElementsAre(Menus::Sound::PrestigeSuccess));
}

TEST_F(GaragePrestigeTest, AFailedPrestigeClosesAsACancelWithoutTheFanfare) {
    Complete("Micro");
    const int cost = Library().GetPrestigeCost("Micro").Quantity();
    Give("MicroCoins", cost);
    const Ref<UIVehicleSelectScreen> garage = OpenGarage();
    Centre(*garage, "Micro");
    garage->OnVehicleClicked();
    // The coins go between the question and the answer: the prestige cannot be paid.
    Give("MicroCoins", 0);
    // Gold is emptied as well, because it can stand in for missing coins.
    Give("Premium", 0);
    // OnPrestigeConfirm would answer the missing coins with the shortfall popup.
    // OnPrestigeConfirmed is the step after it, which tries to pay.
    garage->OnPrestigeConfirmed();
    Step(30);
    EXPECT_EQ(UpgradeLibrary::GetPrestigeLevel("Micro"), 0);
    EXPECT_FALSE(Library().PrestigeInProgress()) << "the preview is undone";
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(garage->OnBackButton()) << "with no prestige open, the screen manager asks whether to quit";
}

TEST_F(GaragePrestigeTest, ShortCoinsAskForGoldOrTheShopAndTheTopLevelHasNothingToConfirm) {
    Complete("Micro");
    const int cost = Library().GetPrestigeCost("Micro").Quantity();
    // The truck is 100 coins short and there are exactly 100 gold, so using gold for the rest
    // brings the gold balance to 0.
    Give("MicroCoins", cost - 100);
    Give("Premium", 100);
    const Ref<UIVehicleSelectScreen> garage = OpenGarage();
    Centre(*garage, "Micro");
    garage->OnVehicleClicked();
    garage->OnPrestigeConfirm();
    Step(2);
    const Ref<UINotEnoughPopup> popup = TopPopup<UINotEnoughPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Data()->m_normalCurrency, 100);
    EXPECT_EQ(popup->Data()->m_truckType, "Micro");
    EXPECT_EQ(popup->Data()->m_confirmationButtonText, "BUTTON_USE");
    Step(20);
    popup->OnConfirmButtonClicked();
    Step(30);
    EXPECT_EQ(UpgradeLibrary::GetPrestigeLevel("Micro"), 1);
    EXPECT_EQ(Wallet().GetBalance("Premium"), 0);

    UpgradeLibrary::SetPrestigeLevel("Micro", 3);
    // The level was written straight to the library while the garage was open; this call lets the
    // screen take it up and show the newly reached cards.
    garage->OnPrefsUpdated();
    Centre(*garage, "Micro");
    const auto& shown = garage->ActivePanels();
    // Centre stops at the Micro's first card, which is level 0. With level 3 saved all four of its
    // cards show, so index 3 picks the card of level 3, the last in its list.
    garage->OnTruckSelected(3);
    ASSERT_EQ(shown[3]->PrestigeLevel(), 3);
    Step(20);
    garage->OnVehicleClicked();
    EXPECT_FALSE(Confirm(*garage)->Owner().IsActiveSelf()) << "no confirm button at the top level";
    // True means that the screen used the back press itself, here to leave the open prestige and
    // undo its preview.
    EXPECT_TRUE(garage->OnBackButton());
    EXPECT_FALSE(Library().PrestigeInProgress());
}

} // namespace
} // namespace Axle
