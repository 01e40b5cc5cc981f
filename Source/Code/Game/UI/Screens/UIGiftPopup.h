#pragma once

#include "Code/Game/UI/PopupBase.h"

#include <functional>
#include <optional>

namespace Axle {

class DateTime;

/// What the gift popup is opened with: its texts and the action that runs after Continue.
class GiftPopupData : public PopupData {
public:
    GiftPopupData(std::string title, std::string body, std::function<void()> confirm = {})
        : PopupData(std::move(title), std::move(body)), ConfirmAction(std::move(confirm)) {}

    std::function<void()> ConfirmAction;
    std::string m_confirmButtonText = "BUTTON_CONTINUE";
    std::string m_remindButtonText = "BUTTON_REMIND";
};

/// The gift popup, "GiftPopup": what the timed gift just gave, a count-down to the next one, a button that doubles
/// the gift by a rewarded advert and one that turns notifications on to be reminded. While an advert plays the sound
/// is off, and it comes back when the advert closes or fails to show; the popup hears the advert's reward only until
/// one arrives or the popup goes, so a later advert never pays this gift again.
class UIGiftPopup : public PopupWithData<GiftPopupData> {
public:
    AXLE_FIELDS(m_confirmText1, m_confirmText2, m_remindText, m_continueButton1, m_continueButton2, m_remindButton,
                m_doubleButton, m_timerText, m_normalCurrencyText, m_premiumCurrencyText, m_softCurrencyIcon,
                m_backgroundImage, m_backgroundScrollImage)
    AXLE_METHODS(OnConfirmButtonClicked, OnRemindClicked, OnDoubleButtonPressed)

    static constexpr std::string_view k_notificationName = "GiftNotification";
    static constexpr std::string_view k_notificationTitleKey = "GIFT_NOTIFICATION_TITLE";
    static constexpr std::string_view k_notificationBodyKey = "GIFT_NOTIFICATION_BODY";
    static constexpr std::string_view k_selectConfirmButton = "GiftPopupConfirmButton";
    static constexpr std::string_view k_doublerReward = "GiftDoubler";

    void OnRefreshContent(const std::any& parameter) override;
    void OnWillTransitionIn() override;
    void OnHasTransitionedOut() override;
    /// Continue.
    bool OnBackButton() override;

    void OnConfirmButtonClicked();
    void OnRemindClicked();
    void OnDoubleButtonPressed();
    void ShowRemindButton(bool show);
    void OnAdWatched(const std::string& reward, int quantity);

    /// "mm:ss" under an hour, else "hh:mm:ss", of the time left with the seconds rounded up; empty once it is due.
    static std::string TimerText(double secondsLeft);
    bool IsListeningForAdvert() const { return m_listeningForAdvert; }

protected:
    void OnPopupDataRecieved(GiftPopupData& data) override;
    void UpdateCallback() override;
    void OnDestroyCallback() override;

private:
    void ShowAmounts(int multiplier);
    static void ShowPrize(const Ref<UI::Text>& amount, bool given);
    void StopListeningForAdvert();

    Ref<UI::Text> m_confirmText1;
    Ref<UI::Text> m_confirmText2;
    Ref<UI::Text> m_remindText;
    Ref<UI::Button> m_continueButton1;
    Ref<UI::Button> m_continueButton2;
    Ref<UI::Button> m_remindButton;
    Ref<UI::Button> m_doubleButton;
    Ref<UI::Text> m_timerText;
    Ref<UI::Text> m_normalCurrencyText;
    Ref<UI::Text> m_premiumCurrencyText;
    Ref<UI::Image> m_softCurrencyIcon;
    Ref<UI::Image> m_backgroundImage;
    Ref<UI::Image> m_backgroundScrollImage;
    bool m_remindSelected = false;
    bool m_listeningForAdvert = false;
};

} // namespace Axle
