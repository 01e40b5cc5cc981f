#pragma once

#include "Code/Game/Level/Leaderboard.h"
#include "Code/Game/UI/PopupBase.h"

namespace Axle {

/// The elite leaderboard row whose ghost is offered.
class VIPUnlockPopupData : public PopupData {
public:
    VIPUnlockPopupData(std::string title, std::string body, Leaderboard::LeaderboardEntry entry)
        : PopupData(std::move(title), std::move(body)), m_entry(std::move(entry)) {}

    Leaderboard::LeaderboardEntry m_entry;
};

/// Offers to unlock an elite opponent's ghost: free while free unlocks are left, else for Gold, with the time left
/// in the elite season. The elite manager spends and answers; the popup only blocks input while it works, and
/// closes itself when the season ends. Opened as "VIPUnlockPopup".
class UIVIPUnlockPopup : public PopupWithData<VIPUnlockPopupData> {
public:
    AXLE_FIELDS(m_currencyText, m_rankText, m_usernameText, m_freePurchaseButton, m_premiumPurchaseButton,
                m_purchaseCountText, m_purchaseCost, m_profileImage, m_timerText, m_loadingInputBlocker)
    AXLE_METHODS(OnFreeUnlockClicked, OnPremiumUnlockClicked, OnCancelButtonClicked)

    static constexpr std::string_view k_shortSecondsLocalisationKey = "TIME_SECOND";
    static constexpr std::string_view k_shortMinutesLocalisationKey = "TIME_MINUTE";
    static constexpr std::string_view k_shortHoursLocalisationKey = "TIME_HOUR";
    static constexpr std::string_view k_shortDaysLocalisationKey = "TIME_DAY";

    void OnRefreshContent(const std::any& parameter) override;
    bool OnBackButton() override;
    void OnUnlockOpponent(bool isFree);
    void OnFreeUnlockClicked() { OnUnlockOpponent(true); }
    void OnPremiumUnlockClicked() { OnUnlockOpponent(false); }
    void OnCancelButtonClicked();
    void EnableFreePurchaseButton(bool enable);
    void EnablePremiumPurchaseButton(bool enable);
    void ShowLoadingInputBlocker(bool show);
    void UpdateTimerText();

    /// Days, hours, minutes and seconds, the seconds rounded up before they carry; the larger units only when set.
    static std::string FormatSeasonTime(double remainingSeconds, const std::string& day, const std::string& hour,
                                        const std::string& minute, const std::string& second);

protected:
    void OnPopupDataRecieved(VIPUnlockPopupData& data) override;
    void UpdateCallback() override;

private:
    Ref<UI::Text> m_currencyText;
    Ref<UI::Text> m_rankText;
    Ref<UI::Text> m_usernameText;
    Ref<UI::Button> m_freePurchaseButton;
    Ref<UI::Button> m_premiumPurchaseButton;
    Ref<UI::Text> m_purchaseCountText;
    Ref<UI::Text> m_purchaseCost;
    Ref<UI::RawImage> m_profileImage;
    Ref<UI::Text> m_timerText;
    Ref<SceneObject> m_loadingInputBlocker;
};

} // namespace Axle
