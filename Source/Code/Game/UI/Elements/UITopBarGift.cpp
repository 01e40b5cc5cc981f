// The top bar's gift: the countdown to the next one, its button, and collecting it.
#include "Code/Game/Game.h"
#include "Code/Game/Player/GiftManager.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/UI/Elements/MenuCommon.h"
#include "Code/Game/UI/Elements/UITopBar.h"
#include "Code/Game/UI/PopupBase.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIConfirmationPopup.h"
#include "Code/Game/UI/Screens/UIGiftPopup.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/format.h>

#include <cmath>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"POPUP_SORRY", "POPUP_HANDSHAKE_FAILED", "GIFT_TITLE", "GIFT_BODY"});
} // namespace
} // namespace Axle

namespace Axle {

namespace {

// Empty when there is no player, so callers have to test the result; the manager is looked up on
// the player's owner at each call and not kept.
Ref<GiftManager> Gifts() {
    const Ref<Player> player = Game::Player();
    return player ? player->Owner().Find<GiftManager>() : Ref<GiftManager>();
}

} // namespace

// Hours and minutes come from the floored time but the seconds are rounded up, so a last partial
// second can reach 60 and must be carried. For 3599.5 the split gives 0 h, 59 min and ceil(59.5) =
// 60 s; the carry turns that into 01:00:00 instead of 59:60.
std::string UITopBar::FormatGiftCountdown(double remainingSeconds) {
    const auto whole = static_cast<long long>(std::floor(remainingSeconds));
    long long hours = whole / 3600;
    long long minutes = whole / 60 % 60;
    auto seconds = static_cast<long long>(std::ceil(std::fmod(remainingSeconds, 60.0)));
    if (seconds == 60) {
        seconds = 0;
        if (++minutes == 60) {
            minutes = 0;
            ++hours;
        }
    }
    return hours >= 1 ? fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds)
                      : fmt::format("{:02}:{:02}", minutes, seconds);
}

// A missing manager counts as ready, just like a timer that has run out.
bool UITopBar::IsGiftButtonReady() const {
    const Ref<GiftManager> gifts = Gifts();
    return !gifts || gifts->SecondsUntilNextGift() <= 0.0;
}

// UpdateGiftButton uses both widgets without testing them, so this check has to stay in front of
// it.
void UITopBar::UpdateCallback() {
    if (m_giftButton && m_giftButtonTimerText) {
        UpdateGiftButton();
    }
}

void UITopBar::UpdateGiftButton() {
    const Ref<GiftManager> gifts = Gifts();
    const std::optional<DateTime> timer = gifts ? gifts->GiftTimer() : std::nullopt;
    // Read before anything is changed: OnGiftAvailable is skipped once the button is interactable
    // and active, so the ready text is not written again on each update.
    const bool usable = m_giftButton->IsInteractable() && m_giftButton->Owner().IsActive();
    if (timer) {
        const double remaining = (*timer - Menus::UtcNow()).TotalSeconds();
        if (remaining > 0.0) {
            // The button is disabled as EnableGiftButton(false) would, but the ready text that it writes is not
            // put up between two countdowns: that would lay the bar out again every frame.
            m_giftButton->SetInteractable(false);
            m_giftButtonTimerText->SetText(FormatGiftCountdown(remaining));
        } else if (!m_allowEnableGiftButton) {
            EnableGiftButton(false);
        } else if (!usable) {
            OnGiftAvailable();
        }
        return;
    }
    // With no timer the gift is ready at once, but only if m_allowEnableGiftButton lets it show.
    if (!usable && m_allowEnableGiftButton) {
        OnGiftAvailable();
    }
}

void UITopBar::EnableGiftButton(bool enable) {
    if (!m_giftButton) {
        return;
    }
    // The ready text is written for a disabled button too; while a timer runs, the next
    // UpdateGiftButton replaces it with the countdown.
    if (m_giftButtonTimerText) {
        m_giftButtonTimerText->SetText(WexelCore::Localise(k_giftButtonReadyKey));
    }
    m_giftButton->SetInteractable(enable);
}

void UITopBar::OnGiftAvailable() {
    Menus::SetInteractable(m_giftButton, true);
    m_allowEnableGiftButton = true;
    EnableGiftButton(true);
}

void UITopBar::OnGiftClicked() {
    if (!ScreenCollection::CanPressButton()) {
        return;
    }
    // The gift is paid in the callback, after the clock check has answered. The bar may be gone by
    // then, hence the test of self. Without a game there is nothing to ask and the click counts as
    // valid.
    if (const Ref<Game> game = Game::Get()) {
        StartRoutine(game->ValidateClientTime([self = Ref<UITopBar>(this)](bool valid) {
            if (self) {
                self->OnGiftValidationComplete(valid);
            }
        }));
    } else {
        OnGiftValidationComplete(true);
    }
}

void UITopBar::OnGiftValidationComplete(bool valid) {
    const Ref<ScreenManager> manager = ScreenManager::Instance();
    if (!valid) {
        if (manager) {
            auto data = std::make_shared<ConfirmationPopupData>("POPUP_SORRY", "POPUP_HANDSHAKE_FAILED");
            data->SetOneButton(true);
            manager->OpenPopupWith("ConfirmationPopup", data);
        }
        return;
    }
    // Cleared before AwardGift, so that the flag is already down when the gift changes the
    // balances; GiftPopupClosed raises it again.
    m_allowCurrencyUpdate = false;
    AwardGift();
    Menus::PlaySound(Menus::Sound::CollectGift);
    const auto closed = [self = Ref<UITopBar>(this)] {
        if (self) {
            self->GiftPopupClosed();
        }
    };
    auto data = std::make_shared<GiftPopupData>("GIFT_TITLE", Menus::Verbatim("GIFT_BODY"), closed);
    data->m_focusMethod = FocusMethod::FirstItem;
    // Without the popup nothing would let the balances roll up again.
    if (!manager || !manager->OpenPopupWith("GiftPopup", data)) {
        GiftPopupClosed();
    }
}

// The button goes off before the payout, and the new timer then lets UpdateGiftButton keep it off
// with a countdown. Without a manager nothing is paid and no timer starts.
void UITopBar::AwardGift() {
    EnableGiftButton(false);
    if (const Ref<GiftManager> gifts = Gifts()) {
        gifts->AwardGift(false);
        gifts->StartNextGiftTimer();
    }
}

// The labels are refreshed while m_allowCurrencyUpdate is still false; the flag is raised only
// afterwards.
void UITopBar::GiftPopupClosed() {
    UpdateCurrencyLabels();
    m_allowCurrencyUpdate = true;
}

} // namespace Axle
