#pragma once

#include "Code/Game/UI/PopupBase.h"
#include "Plugins/WexelPromo/Promotion.h"
#include "Plugins/WexelPromo/WexelPromoExtensions.h"

#include <functional>
#include <memory>
#include <optional>

namespace Axle {

class WexelMediaPlayer;

/// The cross-promotion, "XPromoPopup": another of our games on a still picture over a still of the screen behind
/// it, with a button to its store page. The impression is reported once, after the promotion's minimum viewing
/// time (5 s when it sets none) or at the end of its playback, and only then may the player dismiss it; a click
/// before that reports both together. The race camera rests while it is open. Opened with a ValueMap holding
/// "promotion" and "response", as UIXPromoPopup::Parameter makes.
class UIXPromoPopup : public PopupBase {
public:
    AXLE_FIELDS(m_mediaPlayer, m_okButton, m_okButtonLabel, m_dismissButton, m_stillCapture)
    AXLE_METHODS(Dismiss, OnOkClicked, OnDismissClicked)

    static constexpr std::string_view k_popupName = "XPromoPopup";
    static constexpr std::int64_t k_fDefaultImpressionMilliseconds = 5000;

    /// The popup's parameter for a server's answer.
    static std::any Parameter(const GetPromotionResponse& response);
    /// Milliseconds of viewing after which the impression counts.
    static std::int64_t ImpressionMilliseconds(const Promotion& promotion);

    void OnRefreshContent(const std::any& parameter) override;
    void OnHasTransitionedOut() override;
    bool OnBackButton() override;
    void Dismiss();
    /// The OK and dismiss buttons run the actions of the promotion shown.
    void OnOkClicked();
    void OnDismissClicked();
    bool IsImpressionPending() const { return static_cast<bool>(m_pendingImpression); }
    const Promotion& ShownPromotion() const { return m_promotion; }

protected:
    void OnApplicationFocus(bool focused) override;
    void OnDestroyCallback() override;

private:
    void Unhook();
    void ReportImpression();
    void OnTime(std::int64_t milliseconds);
    void OnClick();
    void CaptureStillImage();
    void ReleaseStill();

    Ref<WexelMediaPlayer> m_mediaPlayer;
    Ref<UI::Button> m_okButton;
    Ref<UI::Text> m_okButtonLabel;
    Ref<UI::Button> m_dismissButton;
    Ref<UI::RawImage> m_stillCapture;

    std::function<void()> m_onPromoClick;
    std::function<void()> m_onPromoDismiss;
    std::function<void()> m_onPromoComplete;
    /// Hears the playback time in milliseconds.
    std::function<void(std::int64_t)> m_onPromoTimeEvent;
    std::unique_ptr<CrossPromoStatTracker> m_statTracker;
    Promotion m_promotion;
    WexelPromoExtensions::PromotionIntent m_intent = WexelPromoExtensions::PromotionIntent::Unknown;
    WexelPromoTypes::PromotionAsset m_assetBehaviour = WexelPromoTypes::PromotionAsset::Unknown;
    std::string m_storeLink;
    std::int64_t m_impressionMilliseconds = k_fDefaultImpressionMilliseconds;
    /// Present until the impression has been reported.
    std::function<void()> m_pendingImpression;
    bool m_hooked = false;
    bool m_cameraRested = false;
    bool m_videoDucked = false;
};

} // namespace Axle
