#pragma once

#include "Code/Game/UI/PopupBase.h"

namespace Axle {

class UIUpgradeReminderPopup;

/// Sits on the reminder's animator and passes the ends of its intro and outro to the popup.
class UIUpgradeReminder : public UIElement {
public:
    AXLE_FIELDS()
    AXLE_METHODS(OnIntroAnimationEnded, OnOutroAnimationEnded)

    void SetParent(Ref<UIUpgradeReminderPopup> parent) { m_parent = parent; }
    void OnIntroAnimationEnded();
    void OnOutroAnimationEnded();

private:
    Ref<UIUpgradeReminderPopup> m_parent;
};

/// The reminder to spend coins on an upgrade. While it shows, the garage's race button is off; the router's
/// ClosePopup plays its outro, after which it closes. Its saved flag keeps the garage's own reminder away too.
class UIUpgradeReminderPopup : public PopupBase {
public:
    enum class UpgradeReminderPopupEvent { ClosePopup = 0 };

    AXLE_FIELDS(m_upgradeRemindAnimator, m_onEnterSelectionItem, m_onExitSelectionItem)
    AXLE_METHODS(OnIntroAnimationEnded, OnOutroAnimationEnded, OnClosePopup)

    static constexpr std::string_view k_upgradeReminderShownKey = "UpgradeReminderShown";
    static constexpr int k_upgradeReminderNotShown = 0;
    static constexpr int k_upgradeReminderShown = 1;
    static constexpr std::string_view k_upgradeReminderIntroAnimation = "Intro";
    static constexpr std::string_view k_upgradeReminderOutroAnimation = "Outro";

    /// Saved with the cloud copy.
    static bool UpgradeReminderShown();
    static void SetUpgradeReminderShown(bool shown);
    static bool IsPopupShowing();

    void OnWillTransitionIn() override;
    void OnHasTransitionedIn() override;
    void OnIntroAnimationEnded();
    void OnOutroAnimationEnded();
    void OnClosePopup();
    /// The reminder's way out: it closes as the router's request does.
    bool OnBackButton() override;

protected:
    void AwakeCallback() override;
    void OnDestroyCallback() override;

private:
    Ref<UI::Animator> m_upgradeRemindAnimator;
    std::string m_onEnterSelectionItem;
    std::string m_onExitSelectionItem;
};

} // namespace Axle
