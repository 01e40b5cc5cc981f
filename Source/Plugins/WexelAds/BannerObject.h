#pragma once

#include "Engine/Scene/Component.h"
#include "Plugins/WexelAds/WexelAds.h"

#include <optional>
#include <string>
#include <string_view>

namespace Axle::UI {
class CanvasScaler;
class RectTransform;
} // namespace Axle::UI

namespace Axle {

/// Ties one advert zone's banner to the screen that carries this element: the banner shows as the screen opens,
/// steps aside for popups, hides while the element is disabled and goes when the screen closes. A custom banner
/// sits where the element sits. The screen's events call the operations; nothing else does.
class BannerObject : public Component {
public:
    AXLE_FIELDS(m_placementName)
    AXLE_METHODS(OnScreenOpened, OnScreenClosed, HideForPopup, ShowForPopup)

    static constexpr std::string_view m_logSection = "BannerObject :: ";

    /// The placement name of the zone this element shows.
    std::string m_placementName;

    void OnScreenOpened();
    void OnScreenClosed() { DestroyBanner(); }
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    /// Only once this element has asked for the banner; it stays asked for.
    void HideForPopup();
    void ShowForPopup();
    /// At the zone's own position; nothing without a zone.
    void CreateBannerFixedPositions(bool isAdaptive);
    /// At the element's place on the screen, in density-independent points; nothing without a zone.
    void CreateCustomBannerAd(bool isAdaptive);

    bool IsShowBannerCalled() const { return m_isShowBannerCalled; }
    const std::optional<WexelAds::AdZone>& Zone() const { return m_adZone; }

protected:
    void OnDisable() override { HideBanner(); }

private:
    /// The facade once it has initialised.
    static WexelAds* ReadyFacade();

    std::optional<WexelAds::AdZone> m_adZone;
    Ref<UI::RectTransform> m_bannerTransform;
    Ref<UI::CanvasScaler> m_canvasScaler;
    bool m_isShowBannerCalled = false;
};

} // namespace Axle
