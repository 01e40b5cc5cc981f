/*
 * Plays the upgrade reminder in and out and keeps the vehicle screen's select button off
 * meanwhile. The transition in disables the button and its end triggers the intro; a close request
 * saves the flag and triggers the outro, and the outro's end does the real closing. The animator
 * reports those ends to a relay element, which hands them to the popup. Other code can ask through
 * a shared flag whether the reminder is up.
 */
#include "Code/Game/UI/Screens/UIUpgradeReminderPopup.h"

#include "Code/Game/UI/Elements/MenuCommon.h"
#include "Code/Game/UI/Screens/UIVehicleSelectScreen.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Animator.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

namespace Axle {

AXLE_REGISTER(UIUpgradeReminder, UIElement);
AXLE_REGISTER(UIUpgradeReminderPopup, PopupBase);

namespace {
// Set as the popup starts to come in, and cleared both after the outro and on destruction, so a
// popup destroyed midway does not leave it true.
WorldLocal<bool> g_isPopupShowing{false};

void RouteSelectButton(bool enable) {
    EventRouter::Global().RouteEvent(UIVehicleSelectScreen::VehicleScreenEvents::EnableSelectButton, enable);
}
} // namespace

void UIUpgradeReminder::OnIntroAnimationEnded() {
    if (m_parent) {
        m_parent->OnIntroAnimationEnded();
    }
}

void UIUpgradeReminder::OnOutroAnimationEnded() {
    if (m_parent) {
        m_parent->OnOutroAnimationEnded();
    }
}

bool UIUpgradeReminderPopup::UpgradeReminderShown() {
    return WexelPlayerPrefs::GetInt(std::string(k_upgradeReminderShownKey), k_upgradeReminderNotShown, true) ==
           k_upgradeReminderShown;
}

void UIUpgradeReminderPopup::SetUpgradeReminderShown(bool shown) {
    WexelPlayerPrefs::SetInt(std::string(k_upgradeReminderShownKey),
                             shown ? k_upgradeReminderShown : k_upgradeReminderNotShown, true);
}

bool UIUpgradeReminderPopup::IsPopupShowing() {
    return *g_isPopupShowing;
}

void UIUpgradeReminderPopup::AwakeCallback() {
    PopupBase::AwakeCallback();
    if (m_upgradeRemindAnimator) {
        // The relay drops both animation ends while it has no parent, so without this link the
        // outro's end would not reach ClosePopup through it.
        if (const Ref<UIUpgradeReminder> relay = m_upgradeRemindAnimator->Owner().Find<UIUpgradeReminder>()) {
            relay->SetParent(Ref<UIUpgradeReminderPopup>(this));
        }
    }
}

void UIUpgradeReminderPopup::OnDestroyCallback() {
    *g_isPopupShowing = false;
    PopupBase::OnDestroyCallback();
}

void UIUpgradeReminderPopup::OnWillTransitionIn() {
    PopupBase::OnWillTransitionIn();
    RouteSelectButton(false);
    *g_isPopupShowing = true;
}

void UIUpgradeReminderPopup::OnHasTransitionedIn() {
    PopupBase::OnHasTransitionedIn();
    if (m_upgradeRemindAnimator) {
        m_upgradeRemindAnimator->SetTrigger(std::string(k_upgradeReminderIntroAnimation));
    }
    // Subscribed only after the transition in, so a close request routed earlier is not heard
    // here.
    SubscribeToEvent(UpgradeReminderPopupEvent::ClosePopup, EventRouter::Handler0(this, [this] { OnClosePopup(); }));
}

void UIUpgradeReminderPopup::OnIntroAnimationEnded() {
    if (!m_onEnterSelectionItem.empty()) {
        EventRouter::Global().RouteEvent(m_onEnterSelectionItem);
    }
}

void UIUpgradeReminderPopup::OnClosePopup() {
    // Saved when closing begins, not when the outro ends, so an interrupted outro still counts as
    // shown.
    SetUpgradeReminderShown(true);
    if (m_upgradeRemindAnimator) {
        m_upgradeRemindAnimator->SetTrigger(std::string(k_upgradeReminderOutroAnimation));
    } else {
        // With no animator there is no outro to wait for, so its end is called directly; otherwise
        // the popup would stay open.
        OnOutroAnimationEnded();
    }
}

bool UIUpgradeReminderPopup::OnBackButton() {
    OnClosePopup();
    return true;
}

void UIUpgradeReminderPopup::OnOutroAnimationEnded() {
    *g_isPopupShowing = false;
    ClosePopup();
    // Undoes the switch-off made in OnWillTransitionIn, before the exit event is routed.
    RouteSelectButton(true);
    if (!m_onExitSelectionItem.empty()) {
        EventRouter::Global().RouteEvent(m_onExitSelectionItem);
    }
}

} // namespace Axle
