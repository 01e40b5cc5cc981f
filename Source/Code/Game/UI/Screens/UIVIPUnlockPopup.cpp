/*
 * Fills the ghost-unlock popup from a leaderboard entry, counts the season down and hands the
 * player's choice to the VIP manager. The incoming data sets the balance, the cost and both
 * purchase buttons. The timer then runs on content refresh and on each update callback, and with
 * no time left it disables both buttons and closes the popup. An unlock raises the input blocker
 * before the manager is called, and one of the two callbacks lowers it again while the other
 * closes the popup.
 */
#include "Code/Game/UI/Screens/UIVIPUnlockPopup.h"

#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Code/Game/UI/Elements/MenuCommon.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/VIPManager.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/format.h>

#include <cmath>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
// The timer looks up these same four keys through the header's constants, so a changed key has to
// change in both places.
const ShownTexts k_shownTexts({"TIME_SECOND", "TIME_MINUTE", "TIME_HOUR", "TIME_DAY"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(UIVIPUnlockPopup, DataPopupBase);

namespace {

void SetText(const Ref<UI::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

} // namespace

std::string UIVIPUnlockPopup::FormatSeasonTime(double remainingSeconds, const std::string& day, const std::string& hour,
                                               const std::string& minute, const std::string& second) {
    long long days = 0;
    long long hours = 0;
    long long minutes = 0;
    long long seconds = 0;
    if (remainingSeconds > 0.0) {
        const auto whole = static_cast<long long>(std::floor(remainingSeconds));
        days = whole / 86400;
        hours = whole / 3600 % 24;
        minutes = whole / 60 % 60;
        // The fraction is still in this value, so rounding up can reach 60, which the units above,
        // taken from the floored time, have not counted. The carry below puts that right.
        seconds = static_cast<long long>(std::ceil(std::fmod(remainingSeconds, 60.0)));
        if (seconds == 60) {
            seconds = 0;
            if (++minutes == 60) {
                minutes = 0;
                if (++hours == 24) {
                    hours = 0;
                    ++days;
                }
            }
        }
    }
    if (days >= 1) {
        return fmt::format("{:02}{} {:02}{} {:02}{} {:02}{}", days, day, hours, hour, minutes, minute, seconds, second);
    }
    if (hours >= 1) {
        return fmt::format("{:02}{} {:02}{} {:02}{}", hours, hour, minutes, minute, seconds, second);
    }
    return fmt::format("{:02}{} {:02}{}", minutes, minute, seconds, second);
}

void UIVIPUnlockPopup::OnPopupDataRecieved(VIPUnlockPopupData& data) {
    const Ref<Currency> wallet = Game::Currency();
    const Ref<VIPManager> vip = Game::VIPManager();
    SetText(m_currencyText,
            std::to_string(wallet ? std::max(0, wallet->GetBalance(std::string(Menus::k_premium))) : 0));
    SetText(m_rankText, std::to_string(data.m_entry.m_rank));
    SetText(m_usernameText, data.m_entry.m_name);
    // Without a VIP manager the popup shows no free unlocks and a cost of 0, and the free button
    // stays off.
    const int remaining = vip ? vip->PurchasesRemaining() : 0;
    SetText(m_purchaseCountText, std::to_string(remaining) + " / " + std::to_string(VIPManager::k_dailyFreePurchases));
    SetText(m_purchaseCost, Menus::PriceText(Menus::k_premium, vip ? vip->PurchaseGhostCost() : 0));
    EnableFreePurchaseButton(remaining > 0);
    EnablePremiumPurchaseButton(true);
    // Profile pictures of the social network are not shown here: the row keeps the default avatar.
    ShowLoadingInputBlocker(false);
}

void UIVIPUnlockPopup::OnRefreshContent(const std::any& parameter) {
    // The base refresh goes first, so the timer has the last word on the two purchase buttons when
    // the season is over.
    PopupWithData<VIPUnlockPopupData>::OnRefreshContent(parameter);
    UpdateTimerText();
}

void UIVIPUnlockPopup::UpdateCallback() {
    UpdateTimerText();
}

void UIVIPUnlockPopup::UpdateTimerText() {
    const Ref<VIPManager> vip = Game::VIPManager();
    double remaining = 0.0;
    if (vip && vip->HasTimeRemaining() && vip->Timer()) {
        remaining = (*vip->Timer() - Menus::UtcNow()).TotalSeconds();
    } else {
        // Only the top popup closes itself. Under another popup it stays open with both buttons
        // off, and a later update tries again. The remaining time is still 0 here, so the text
        // below shows zeros.
        EnableFreePurchaseButton(false);
        EnablePremiumPurchaseButton(false);
        const Ref<ScreenManager> manager = ScreenManager::Instance();
        if (manager && manager->TopPopup().Get() == this) {
            ClosePopup();
        }
    }
    SetText(m_timerText, FormatSeasonTime(remaining, WexelCore::Localise(k_shortDaysLocalisationKey),
                                          WexelCore::Localise(k_shortHoursLocalisationKey),
                                          WexelCore::Localise(k_shortMinutesLocalisationKey),
                                          WexelCore::Localise(k_shortSecondsLocalisationKey)));
}

void UIVIPUnlockPopup::OnUnlockOpponent(bool isFree) {
    const Ref<VIPManager> vip = Game::VIPManager();
    if (!vip || !Data()) {
        return;
    }
    // Raised before the call, so that a callback which runs at once still finds the blocker up and
    // can lower it.
    ShowLoadingInputBlocker(true);
    const Ref<UIVIPUnlockPopup> self(this);
    vip->UnlockOpponent(
        Data()->m_entry.m_userId, isFree,
        [self] {
            if (self) {
                self->ShowLoadingInputBlocker(false);
            }
        },
        [self] {
            if (self) {
                self->ClosePopup();
            }
        });
}

void UIVIPUnlockPopup::OnCancelButtonClicked() {
    ClosePopup();
}

bool UIVIPUnlockPopup::OnBackButton() {
    OnCancelButtonClicked();
    return true;
}

void UIVIPUnlockPopup::EnableFreePurchaseButton(bool enable) {
    Menus::SetInteractable(m_freePurchaseButton, enable);
}

void UIVIPUnlockPopup::EnablePremiumPurchaseButton(bool enable) {
    Menus::SetInteractable(m_premiumPurchaseButton, enable);
}

void UIVIPUnlockPopup::ShowLoadingInputBlocker(bool show) {
    Menus::SetActive(m_loadingInputBlocker, show);
}

} // namespace Axle
