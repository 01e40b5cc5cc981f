#pragma once

#include "Engine/Scene/Component.h"
#include "Plugins/WexelAds/WexelAds.h"

namespace Axle {

namespace UI {
class Dropdown;
class Text;
} // namespace UI

namespace WexelPlatform::Testing::Ads {

/// The adverts screen: brings the advert facade up on its own, shows each kind of advert on demand, moves the
/// banner between top and bottom, sets the GDPR value and the personalised-advert opt-out, and logs every event.
class Ads : public Component {
public:
    AXLE_FIELDS(m_interstitialAdZone, m_rewardedVideoAdZone, m_gdprOptions, m_interstitalAvailableText,
                m_rewardedVideoAvailableText, m_trackingButtonText, m_optOutPersonalized)
    AXLE_METHODS(ShowRewardedVideoForPlacement, ShowRewardedVideo, ShowInterstitialForPlacement, ShowInterstitial,
                 CacheInterstitial, ShowBannerAd, ShowBannerTop, ShowBannerBottom, OpenDebugger, SetGDPRConsent,
                 OnTrackingButtonPressed)

    void ShowRewardedVideoForPlacement();
    void ShowRewardedVideo();
    void ShowInterstitialForPlacement();
    void ShowInterstitial();
    void CacheInterstitial();
    void ShowBannerAd();
    void ShowBannerTop();
    void ShowBannerBottom();
    void OpenDebugger();
    void SetGDPRConsent(int consentValue);
    void OnTrackingButtonPressed();

    bool IsShowingBanner() const { return m_isShowingBannerAds; }
    bool IsOptedOut() const { return m_optOutPersonalized; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// The selected entry's zone name; nothing while the list is empty.
    static std::optional<std::string> Selected(const Ref<UI::Dropdown>& dropdown);
    void MoveBanner(WexelAds::BannerPosition position, bool logLines);
    void ShowAvailability(WexelAds::AdType type, bool available);

    Ref<WexelAds> m_wexelAds;
    Ref<UI::Dropdown> m_interstitialAdZone;
    Ref<UI::Dropdown> m_rewardedVideoAdZone;
    Ref<UI::Dropdown> m_gdprOptions;
    Ref<UI::Text> m_interstitalAvailableText;
    Ref<UI::Text> m_rewardedVideoAvailableText;
    Ref<UI::Text> m_trackingButtonText;
    bool m_optOutPersonalized = false;
    bool m_isShowingBannerAds = false;
};

} // namespace WexelPlatform::Testing::Ads
} // namespace Axle
