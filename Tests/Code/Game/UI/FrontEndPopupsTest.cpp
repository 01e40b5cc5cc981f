/*
 * Checks the gift, sign-in, add-friend and promotion popups, along with two time rules that need
 * no scene. The fixture prepares a wallet and a screen manager with two screens pushed; a test
 * then opens a popup by name, lets time pass with Advance and calls the popup's handlers directly.
 * Results are read from the wallet, from objects found by path under the popup, from the manager's
 * popup count, or from the journal of requests.
 */
#include "Code/Game/Core/Currency.h"
#include "Code/Game/Player/GiftList.h"
#include "Code/Game/Player/GiftManager.h"
#include "Code/Game/UI/Screens/UIGiftPopup.h"
#include "Code/Game/UI/Screens/UISocialPopups.h"
#include "Code/Game/UI/Screens/UIXPromoPopup.h"
#include "Engine/Base/Files.h"
#include "Engine/Render/Image.h"
#include "Engine/Scene/Resources.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelAds/WexelAds.h"
#include "Plugins/WexelPromo/WexelPromoExtensions.h"
#include "Plugins/WexelSocial/WexelSocial.h"
#include "Tests/Code/Game/UI/ScreenFixture.h"
#include "Tests/Plugins/WexelStore/LocalStoreDouble.h"
#include "Tests/Support/ServiceJournal.h"

namespace Axle {
namespace {

TEST(GiftTimerTest, SecondsRoundUpAndCarryIntoMinutesAndHours) {
    // Rounding has to come before the split into units: 59.5 becomes 60 and so 01:00, not 00:60,
    // and 3599.5 becomes 3600, which brings in the hours field. 61.2 gives 62, so a fraction goes
    // up even below a half. Zero and negative times give an empty text.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{59.5, "01:00"}, {61.2, "01:02"}, {3599.5, "01:00:00"}, {3725.0, "01:02:05"}, {0.0, ""}, {-3.0, ""}};
    for (const auto& each : cases) {
        EXPECT_EQ(UIGiftPopup::TimerText(each.seconds), each.text) << each.seconds;
    }
}

TEST(XPromoImpressionTest, APromotionWithoutAMinimumCountsAfterFiveSeconds) {
    // Zero and negative minimums both fall back to 5000 ms. The fallback is not a lower bound: a
    // minimum of 1 stays at 1000 ms.
    const struct {
        std::int32_t minimum;
        std::int64_t milliseconds;
    } cases[] = {{0, 5000}, {-2, 5000}, {1, 1000}, {3, 3000}};
    for (const auto& each : cases) {
        Promotion promotion;
        promotion.minimumImpressionSeconds = each.minimum;
        EXPECT_EQ(UIXPromoPopup::ImpressionMilliseconds(promotion), each.milliseconds) << each.minimum;
    }
}

class FrontEndPopupTest : public ScreenTest {
protected:
    void SetUp() override {
        m_wallet =
            Spawn(R"({"Currency": {"Currencies": [{"sName": "Premium"}, {"sName": "Free"}]}})")->Find<Currency>();
        m_manager = StartManager({{"ParentScreen", ""}, {"HomeScreen", ""}});
        m_manager->PushScreen("ParentScreen");
        m_manager->PushScreen("HomeScreen");
    }

    /// The gift at that place of the shipped list, collected.
    Ref<GiftManager> CollectGift(int index) {
        // Must run before OpenGift, which passes the popup a title but no gift; what the popup
        // shows comes from the gift awarded here.
        const Ref<GiftManager> gifts = Make<GiftManager>();
        gifts->SetGiftData(Resources::Load<GiftList>("Player/Gifts"));
        gifts->StartGiftFromIndex(index);
        gifts->AwardGift(false);
        return gifts;
    }

    Ref<UIGiftPopup> OpenGift() {
        const Ref<UIGiftPopup> popup =
            m_manager->OpenPopupWith("GiftPopup", std::make_shared<GiftPopupData>("GIFT_TITLE", "")).As<UIGiftPopup>();
        Advance(0.5);
        return popup;
    }

    // The path must lead to an object that has a Text, as neither lookup is checked.
    std::string TextAt(const Ref<PopupBase>& popup, std::string_view path) {
        return popup->Owner().FindChild(path)->Find<UI::Text>()->GetText();
    }

    // Declared first, so it is built before the references below and destroyed after them.
    LocalStoreDouble m_store;
    Ref<Currency> m_wallet;
    Ref<ScreenManager> m_manager;
};

TEST_F(FrontEndPopupTest, AGiftWithoutGoldShowsNoGold) {
    // Holds the premise of the test: if the first gift of the shipped list ever carries gold, the
    // test stops here instead of failing on the tiles. A gift without a premium amount is read as
    // a default CurrencyAmount.
    ASSERT_FALSE(CollectGift(0)->LastAwardedGift()->GetPremiumCurrency().value_or(CurrencyAmount()).Quantity() > 0);
    const Ref<UIGiftPopup> popup = OpenGift();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->Owner().FindChild("Frame/Panel/Prizes/Gold")->IsActive()) << "no tile says \"0\"";
    EXPECT_TRUE(popup->Owner().FindChild("Frame/Panel/Prizes/Coins")->IsActive());
    EXPECT_EQ(TextAt(popup, "Frame/Panel/Prizes/Coins/Amount"), "250");
}

TEST_F(FrontEndPopupTest, AGiftDoublesOnlyForItsOwnAdvertAndOnlyOnce) {
    CollectGift(2);
    const Ref<UIGiftPopup> popup = OpenGift();
    // Takes away the gold already paid when the gift was collected, so that any later balance
    // comes from the doubling alone.
    m_wallet->SetBalance("Premium", 0);
    // No advert can play here, so the popup stops listening and the sound is never taken away.
    popup->OnDoubleButtonPressed();
    EXPECT_FALSE(popup->IsListeningForAdvert());
    WexelAds::IncentivePerformed()("GiftDoubler", 0);
    EXPECT_EQ(m_wallet->GetBalance("Premium"), 0);

    // Hooks the handler up by hand, since the button press has just left the popup unhooked. The
    // first reward, although not the popup's own, makes the handler remove itself, so the
    // GiftDoubler reward after it reaches nobody and pays nothing.
    WexelAds::IncentivePerformed().Add(popup.Get(), &UIGiftPopup::OnAdWatched);
    WexelAds::IncentivePerformed()("SomethingElse", 0);
    EXPECT_EQ(m_wallet->GetBalance("Premium"), 0) << "another reward only unhooks the popup";
    WexelAds::IncentivePerformed()("GiftDoubler", 0);
    EXPECT_EQ(m_wallet->GetBalance("Premium"), 0) << "the popup was unhooked by the first reward";
    // Calls the handler without the event. The gift's single gold is paid a second time, taking
    // the balance from 0 to 1, and the tile shows the doubled amount, 2.
    popup->OnAdWatched("GiftDoubler", 0);
    EXPECT_EQ(m_wallet->GetBalance("Premium"), 1);
    EXPECT_EQ(TextAt(popup, "Frame/Panel/Prizes/Gold/Amount"), "2");
    EXPECT_TRUE(popup->Owner().FindChild("Frame/Panel/Prizes/Gold")->IsActive());
}

TEST_F(FrontEndPopupTest, SigningInTwiceFromTheSignInPopupLeadsOnOnce) {
    const Ref<UIFacebookLoginPopup> popup = m_manager->OpenPopup("FacebookMessagePopup").As<UIFacebookLoginPopup>();
    Advance(0.5);
    ASSERT_TRUE(popup);
    // Two presses before any answer must not leave two listeners, or the one success below would
    // lead on twice.
    popup->OnFacebookLoginPressed();
    popup->OnFacebookLoginPressed();
    EXPECT_TRUE(popup->Owner().FindChild("Frame/Panel/Spinner")->IsActiveSelf());
    WexelSingleton<WexelSocial>::Get()->NetworkLoginSuccess("GooglePlayGames");
    Advance(0.5);
    // A count of one covers two things: the sign-in popup has closed, and a single friend popup
    // has taken its place.
    EXPECT_EQ(m_manager->NumPopupsOpen(), 1);
    EXPECT_TRUE(m_manager->TopPopup().As<UIAddFriendPopup>()) << "the friend codes follow a sign-in";
    WexelSingleton<WexelSocial>::Get()->NetworkLoginSuccess("GooglePlayGames");
    EXPECT_EQ(m_manager->NumPopupsOpen(), 1) << "the closed popup no longer listens";
}

TEST_F(FrontEndPopupTest, TheSignInPopupOffersTheRewardThatTheGamePays) {
    // The amount is chosen by the test, so "+75" shows that the label is filled from the Game
    // object and not fixed in the layout.
    Spawn(R"({"Game": {"fbLoginIncentive": 75}})");
    const Ref<PopupBase> popup = m_manager->OpenPopup("FacebookMessagePopup");
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextAt(popup, "Frame/Panel/Reward/Amount"), "+75");
}

TEST_F(FrontEndPopupTest, APromotionWithNothingToShowStillOffersItsButtonAndCanBeLeft) {
    // Has an id and a button but neither a behaviour nor a picture address.
    GetPromotionResponse response;
    response.promotion.id = "promo-1";
    response.promotion.displayButton = true;
    response.promotion.buttonText = "Play";
    Ref<UIXPromoPopup> popup;
    ASSERT_NO_THROW(popup =
                        m_manager->OpenPopup("XPromoPopup", UIXPromoPopup::Parameter(response)).As<UIXPromoPopup>());
    ASSERT_TRUE(popup);
    // Longer than the five seconds that count without a minimum, so an impression still pending
    // afterwards shows that elapsed time alone does not complete it.
    Advance(6.0);
    EXPECT_TRUE(popup->Owner().FindChild("Frame/Panel/Buttons/Play")->IsActiveSelf());
    EXPECT_TRUE(popup->IsImpressionPending()) << "nothing was shown, so nothing was seen";
    EXPECT_TRUE(popup->OnBackButton());
    Advance(0.5);
    EXPECT_FALSE(m_manager->IsPopupShowing());
}

TEST_F(FrontEndPopupTest, AClickWithinThePicturesViewingTimeIsOneClickAndImpression) {
    GetPromotionResponse response;
    response.promotion.id = "promo-1";
    response.promotion.displayButton = true;
    response.promotion.minimumImpressionSeconds = 3;
    response.promotion.promotionBehaviour = "StaticImage";
    response.promotion.assetUrl = "https://cards.example/promo/card.png";
    // Puts a small picture at the path that belongs to the address, so that the popup can find it
    // on disk. Write's result is true on failure, hence the ASSERT_FALSE.
    ASSERT_FALSE(
        Files::Write(WexelPromoExtensions::GetFullPathForUrl(response.promotion.assetUrl), EncodePng(Image(4, 2))));
    const Ref<UIXPromoPopup> popup =
        m_manager->OpenPopup("XPromoPopup", UIXPromoPopup::Parameter(response)).As<UIXPromoPopup>();
    ASSERT_TRUE(popup);
    // Half of the three-second minimum, so the click arrives while the impression is still owed
    // and one request has to report both.
    Advance(1.5);
    EXPECT_TRUE(popup->IsImpressionPending()) << "shown for less than its minimum";
    popup->OnOkClicked();
    Advance(0.5);
    std::vector<std::string> reports;
    // Matches the start of the path and not the whole of it, so a separate report under the same
    // prefix would raise the count and fail the test.
    for (const ValueMap& call : ServiceJournal("promo", "request")) {
        if (const std::string& path = call.Find("path")->AsText(); path.starts_with("/promotion/v1/promo")) {
            reports.push_back(path);
        }
    }
    ASSERT_EQ(reports.size(), 1U) << testing::PrintToString(reports);
    EXPECT_EQ(reports[0], "/promotion/v1/promoClickAndImpression");
}

TEST_F(FrontEndPopupTest, OnlyASuccessAddsAFriendAndANamelessOneGetsTheOtherText) {
    const ValueMap named{{"result", Value("success")},
                         {"friendInfo", Value(ValueMap{{"fbid", Value("42")}, {"displayName", Value("Ana")}})}};
    const ValueMap nameless{{"result", Value("success")}, {"friendInfo", Value(ValueMap{{"fbid", Value("7")}})}};
    const ValueMap refused{{"result", Value("notFound")}};
    // A null reply is treated like a refusal: nothing is added, the id is empty and the body is
    // the failure text.
    const struct {
        const ValueMap* reply;
        bool added;
        const char* friendId;
        bool mentionsName;
    } cases[] = {{&named, true, "42", true},
                 {&nameless, true, "7", false},
                 {&refused, false, "", false},
                 {nullptr, false, "", false}};
    for (const auto& each : cases) {
        // Both outputs start out wrong on purpose. If ReplyBody left either one untouched, "stale"
        // or the inverted flag would remain and the row would fail; a refusal therefore has to
        // clear the id as well.
        std::string friendId = "stale";
        bool added = !each.added;
        const std::string body = UIAddFriendPopup::ReplyBody(each.reply, friendId, added);
        EXPECT_EQ(added, each.added);
        EXPECT_EQ(friendId, each.friendId);
        EXPECT_EQ(body.find("Ana") != std::string::npos, each.mentionsName) << body;
        EXPECT_EQ(body == "FRIEND_ADDED_FAILED", !each.added) << body;
    }
}

TEST_F(FrontEndPopupTest, AFriendCodeIsUpperCaseAndAddableAtEightLetters) {
    const Ref<UIAddFriendPopup> popup = m_manager->OpenPopup("AddFriendPopup").As<UIAddFriendPopup>();
    Advance(0.5);
    ASSERT_TRUE(popup);
    const Ref<UI::InputField> input = popup->Owner().FindChild("Frame/Panel/Friend/Input")->Find<UI::InputField>();
    const Ref<UI::Button> add = popup->Owner().FindChild("Frame/Panel/Buttons/Add")->Find<UI::Button>();
    for (const auto& [typed, addable] : {std::pair{"abc", false}, std::pair{"abcdefgh", true}}) {
        // The handler is called by hand after the text is set, so the test does not depend on the
        // field announcing its change.
        input->SetText(typed);
        popup->OnFriendCodeChanged();
        EXPECT_EQ(add->IsInteractable(), addable) << typed;
    }
    // The field holds the last text typed, which the handler has written back in capitals.
    EXPECT_EQ(input->GetText(), "ABCDEFGH");
    EXPECT_EQ(TextAt(popup, "Frame/Panel/Own/Code"), "—") << "no own code yet";
}

} // namespace
} // namespace Axle
