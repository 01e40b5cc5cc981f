/*
 * Presents the gift that GiftManager last awarded and lets the player double it with an advert.
 * The popup keeps no copy of the gift: the amounts, the doubling and the analytics each fetch it
 * again through LastGift, so they follow the manager's state. A refresh shows the plain amounts,
 * and a matching advert reward awards the gift again and redraws them times two. The advert
 * listener is added just before the advert is requested and removed on a reward, on a failed
 * request, and when the popup leaves or is destroyed. Continue and the back button share one path,
 * which reports, closes and then runs the opener's action.
 */
#include "Code/Game/UI/Screens/UIGiftPopup.h"

#include "Code/Game/AdsManager.h"
#include "Code/Game/AnalyticsCollector.h"
#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Code/Game/GameSettings.h"
#include "Code/Game/Player/GiftItem.h"
#include "Code/Game/Player/GiftManager.h"
#include "Code/Game/UI/Elements/MenuCommon.h"
#include "Code/Game/UI/Screens/UIMenuActions.h"
#include "Code/Game/UI/UITextures.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Base/DateTime.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelAds/WexelAds.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentManager.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/format.h>

#include <cmath>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"GIFT_READY", "BUTTON_CONTINUE", "BUTTON_REMIND", "GIFT_NOTIFICATION_TITLE",
                               "GIFT_NOTIFICATION_BODY"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(UIGiftPopup, DataPopupBase);

namespace {

Ref<GiftManager> Gifts() {
    return FindByType<GiftManager>();
}

// Null when there is no manager or nothing has been awarded yet. The pointer is not owned, so
// callers fetch it for each use instead of storing it.
const GiftItem* LastGift() {
    const Ref<GiftManager> gifts = Gifts();
    return gifts && gifts->LastAwardedGift() ? &*gifts->LastAwardedGift() : nullptr;
}

/// The premium of the gift as it was given, before the wallet's cap; 0 for a gift without premium.
std::int32_t PremiumShown(const GiftItem& gift) {
    const std::optional<CurrencyAmount>& premium = gift.GetPremiumCurrency();
    if (!premium) {
        return 0;
    }
    // A negative original quantity means that none was recorded, and the current quantity stands
    // in for it.
    return premium->m_originalQuantity >= 0 ? premium->m_originalQuantity : premium->Quantity();
}

void Show(const Ref<UI::Button>& button, bool show) {
    if (button) {
        button->Owner().SetActive(show);
    }
}

void Tint(const Ref<UI::Graphic>& graphic, Colour colour) {
    if (graphic) {
        graphic->SetColour(colour);
    }
}

// Keeps the fraction of a second, which TimerText needs to round up.
DateTime UtcNow() {
    const auto sinceEpoch = Time::WallClock().time_since_epoch();
    return DateTime::FromUnixSeconds(std::chrono::duration<double>(sinceEpoch).count());
}

} // namespace

// Hours and minutes come from the time rounded down and seconds from the time rounded up, so a
// carry may be needed. For 59.2 the parts are 0 minutes and 60 seconds, which become "01:00"; for
// 3599.5 they are 59 and 60, and the carry runs through to "01:00:00".
std::string UIGiftPopup::TimerText(double secondsLeft) {
    if (secondsLeft <= 0.0) {
        return {};
    }
    const auto whole = static_cast<std::int64_t>(std::floor(secondsLeft));
    int hours = static_cast<int>(whole / 3600);
    int minutes = static_cast<int>(whole / 60 % 60);
    int seconds = static_cast<int>(std::ceil(std::fmod(secondsLeft, 60.0)));
    if (seconds == 60) {
        seconds = 0;
        if (++minutes == 60) {
            minutes = 0;
            ++hours;
        }
    }
    return hours == 0 ? fmt::format("{0:02}:{1:02}", minutes, seconds)
                      : fmt::format("{0:02}:{1:02}:{2:02}", hours, minutes, seconds);
}

// Resets the buttons for each showing, since an earlier one may have hidden some. The reminder is
// offered unless notifications are known to be on, so missing settings still show it. Doubling
// needs a connection and a player who isn't age restricted.
void UIGiftPopup::OnWillTransitionIn() {
    DataPopupBase::OnWillTransitionIn();
    const Ref<GameSettings> settings = Game::Service(&Game::Settings);
    Show(m_remindButton, !(settings && settings->EnableNotifications()));
    Show(m_continueButton1, true);
    Show(m_continueButton2, false);
    Show(m_doubleButton, WexelCore::IsInternetAvailable() && !ConsentManager::IsPlayerAgeRestricted());
    m_remindSelected = false;
}

void UIGiftPopup::ShowPrize(const Ref<UI::Text>& amount, bool given) {
    // Each prize is a tile that holds its picture and its amount: a gift without that prize shows no tile for it
    // rather than a "0".
    if (const Ref<SceneObject> tile = amount ? amount->Owner().Parent() : Ref<SceneObject>()) {
        tile->SetActive(given);
    }
}

// Runs the data's text keys through localisation; both continue buttons get the same text, as
// ShowRemindButton swaps one for the other.
void UIGiftPopup::OnPopupDataRecieved(GiftPopupData& data) {
    for (const Ref<UI::Text>& text : {m_confirmText1, m_confirmText2}) {
        if (text) {
            text->SetText(WexelCore::Localise(data.m_confirmButtonText));
        }
    }
    if (m_remindText) {
        m_remindText->SetText(WexelCore::Localise(data.m_remindButtonText));
    }
}

void UIGiftPopup::OnRefreshContent(const std::any& parameter) {
    DataPopupBase::OnRefreshContent(parameter);
    ShowAmounts(1);
}

// Multiplies what is displayed and awards nothing. Without a gift it returns early, and the texts
// and tiles stay as they were.
void UIGiftPopup::ShowAmounts(int multiplier) {
    const GiftItem* gift = LastGift();
    if (!gift) {
        return;
    }
    if (const std::optional<CurrencyAmount> soft = gift->GetSoftCurrency()) {
        const Currency::Amount amount(*soft);
        // A truck without menu colours leaves the popup in its own.
        const Colour colour =
            amount.Color() == Colour(1.0f, 1.0f, 1.0f, 1.0f) ? Colour(1.0f, 0.541f, 0.122f, 1.0f) : amount.Color();
        if (m_normalCurrencyText) {
            m_normalCurrencyText->SetText(std::to_string(soft->Quantity() * multiplier));
            m_normalCurrencyText->SetColour(amount.Color());
        }
        if (m_softCurrencyIcon) {
            // The currency name is taken to be the truck's name followed by k_normal, so dropping
            // that many characters from the end leaves the truck. The name must therefore be at
            // least as long as k_normal.
            const std::string truck = soft->Name().substr(0, soft->Name().size() - Currency::k_normal.size());
            SetTextureIfFound(m_softCurrencyIcon, "Currency" + truck);
            m_softCurrencyIcon->SetColour(colour);
        }
        Tint(m_backgroundImage, colour);
        Tint(m_backgroundScrollImage, colour);
        Tint(m_confirmText1, colour);
        Tint(m_confirmText2, colour);
    }
    ShowPrize(m_normalCurrencyText, gift->GetSoftCurrency().has_value());
    if (m_premiumCurrencyText) {
        m_premiumCurrencyText->SetText(std::to_string(PremiumShown(*gift) * multiplier));
    }
    ShowPrize(m_premiumCurrencyText, PremiumShown(*gift) > 0);
}

// Works from the due time each frame and keeps no counter, so the display can't drift. With no
// gift timer the text is left alone.
void UIGiftPopup::UpdateCallback() {
    const Ref<GiftManager> gifts = Gifts();
    const std::optional<DateTime> due = gifts ? gifts->GiftTimer() : std::nullopt;
    if (!due || !m_timerText) {
        return;
    }
    const std::string text = TimerText((*due - UtcNow()).TotalSeconds());
    m_timerText->SetText(text.empty() ? WexelCore::Localise("GIFT_READY") : text);
}

void UIGiftPopup::OnRemindClicked() {
    m_remindSelected = true;
    if (const Ref<GameSettings> settings = Game::Service(&Game::Settings)) {
        settings->SetEnableNotifications(true);
    }
    Show(m_remindButton, false);
}

// The button is hidden before anything else, so a second press can't ask for another advert.
void UIGiftPopup::OnDoubleButtonPressed() {
    Show(m_doubleButton, false);
    if (!MenuActions::RequireInternet()) {
        return;
    }
    // Listening starts before the advert is requested, so a reward that comes during the call is
    // heard too.
    WexelAds::IncentivePerformed().Add(this, &UIGiftPopup::OnAdWatched);
    m_listeningForAdvert = true;
    const Ref<AdsManager> ads = Game::Service(&Game::AdsManager);
    if (ads && ads->ShowAdIfRequired(AdsManager::ZoneType::GiftDoubler, true)) {
        Menus::MuteForAdvert();
    } else {
        // Nothing will play, so nothing will pay, and the sound was never taken away.
        StopListeningForAdvert();
    }
    EventRouter::Global().RouteEvent(k_selectConfirmButton);
}

// A reward with another name pays nothing but still ends the listening.
void UIGiftPopup::OnAdWatched(const std::string& reward, int /*quantity*/) {
    if (reward == k_doublerReward && LastGift()) {
        // LastGift was non-null, so the manager exists. The award comes before the redraw because
        // ShowAmounts reads the last gift again: a gift of 50 then shows as 100.
        Gifts()->AwardGift(true);
        ShowAmounts(2);
    }
    WexelAds::IncentivePerformed().Remove(this, &UIGiftPopup::OnAdWatched);
    m_listeningForAdvert = false;
}

void UIGiftPopup::StopListeningForAdvert() {
    WexelAds::IncentivePerformed().Remove(this, &UIGiftPopup::OnAdWatched);
    m_listeningForAdvert = false;
}

// Ends the listening here and again on destruction, because a popup may be destroyed without
// having finished its way out.
void UIGiftPopup::OnHasTransitionedOut() {
    DataPopupBase::OnHasTransitionedOut();
    StopListeningForAdvert();
}

void UIGiftPopup::OnDestroyCallback() {
    StopListeningForAdvert();
    DataPopupBase::OnDestroyCallback();
}

void UIGiftPopup::OnConfirmButtonClicked() {
    // The gift is reported before the popup closes, and reports are split by whether the reminder
    // was chosen in this showing. A gift without soft currency reports 0 and an empty truck name.
    if (const GiftItem* gift = LastGift(); gift && AnalyticsCollector::Exists()) {
        const std::optional<CurrencyAmount> soft = gift->GetSoftCurrency();
        const int softQuantity = soft ? soft->Quantity() : 0;
        const std::string truck =
            soft ? soft->Name().substr(0, soft->Name().size() - Currency::k_normal.size()) : std::string();
        const Ref<AnalyticsCollector> analytics = AnalyticsCollector::Get();
        if (m_remindSelected) {
            analytics->GiftCollectedWithRemind(softQuantity, truck, PremiumShown(*gift));
        } else {
            analytics->GiftCollected(softQuantity, truck, PremiumShown(*gift));
        }
    }
    m_remindSelected = false;
    // Copied out before closing, so the action doesn't depend on the popup's data afterwards. It
    // runs last, so it may open another screen or popup.
    const std::function<void()> action = Data() ? Data()->ConfirmAction : std::function<void()>();
    ClosePopup();
    if (action) {
        action();
    }
}

bool UIGiftPopup::OnBackButton() {
    OnConfirmButtonClicked();
    return true;
}

// The two continue buttons are alternatives: the second accompanies the reminder button and the
// first stands alone.
void UIGiftPopup::ShowRemindButton(bool show) {
    Show(m_remindButton, show);
    Show(m_continueButton1, !show);
    Show(m_continueButton2, show);
}

} // namespace Axle
