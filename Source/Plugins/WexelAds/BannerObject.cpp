/*
 * Passes the screen's events on to the advert facade and remembers whether this element has asked
 * for the banner. Opening the screen looks up the zone and layout elements that the two create
 * calls need, then shows the banner. The facade is fetched anew for each operation, which does
 * nothing until it is ready. The asked-for flag links the popup pair to the rest: popups read it,
 * while showing, hiding and destroying change it.
 */
#include "Plugins/WexelAds/BannerObject.h"

#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Platform/Mediation/Mediation.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <cmath>

namespace Axle {

AXLE_REGISTER(BannerObject, Component);

namespace {

std::string Section(std::string_view text) {
    return std::string(BannerObject::m_logSection) + std::string(text);
}

} // namespace

WexelAds* BannerObject::ReadyFacade() {
    // Existence is tested first, so Get is reached only for a facade that exists and has
    // initialised.
    return WexelAds::Exists() && WexelAds::HasInitialized() ? WexelAds::Get().Get() : nullptr;
}

void BannerObject::OnScreenOpened() {
    if (WexelAds* ads = ReadyFacade()) {
        const std::vector<WexelAds::AdZone>& zones = ads->m_adZones;
        const auto zone = std::ranges::find(zones, m_placementName, &WexelAds::AdZone::m_placementName);
        if (zone != zones.end()) {
            // The zone is copied, so it does not depend on the facade's list afterwards. Without a
            // match it is left as it was.
            m_adZone = *zone;
            WexelCore::Log(Section(zone->Name()));
        }
        m_bannerTransform = Owner().Find<UI::RectTransform>();
        m_canvasScaler = Owner().FindInParents<UI::CanvasScaler>();
    } else {
        WexelCore::LogError(Section("Wexel Ads does not exist, unable to create banner"));
    }
    ShowBanner();
}

void BannerObject::ShowBanner() {
    WexelAds* ads = ReadyFacade();
    if (!ads || !WexelCore::IsInternetAvailable()) {
        return;
    }
    ads->ShowBanner();
    // Set only when the call was passed on: after an attempt without internet, ShowForPopup shows
    // nothing either.
    m_isShowBannerCalled = true;
}

void BannerObject::HideBanner() {
    if (WexelAds* ads = ReadyFacade()) {
        ads->HideBanner();
        // Clearing the flag is what sets this apart from HideForPopup: after the element is
        // disabled, a closing popup does not bring the banner back.
        m_isShowBannerCalled = false;
    }
}

void BannerObject::DestroyBanner() {
    if (WexelAds* ads = ReadyFacade()) {
        ads->DestroyBanner();
        m_isShowBannerCalled = false;
    }
}

void BannerObject::HideForPopup() {
    WexelAds* ads = ReadyFacade();
    if (ads && m_isShowBannerCalled) {
        ads->HideBanner();
    }
}

void BannerObject::ShowForPopup() {
    WexelAds* ads = ReadyFacade();
    if (ads && m_isShowBannerCalled) {
        ads->ShowBanner();
    }
}

void BannerObject::CreateBannerFixedPositions(bool isAdaptive) {
    WexelAds* ads = ReadyFacade();
    if (ads && m_adZone) {
        ads->CreateBanner(*m_adZone, isAdaptive);
    }
}

void BannerObject::CreateCustomBannerAd(bool isAdaptive) {
    WexelAds* ads = ReadyFacade();
    if (!ads || !m_adZone || !m_bannerTransform || !m_canvasScaler) {
        return;
    }
    const UI::RectTransform& rect = *m_bannerTransform;
    // The element's offsets from its anchors: the left of its lower-left corner, the top of its upper-right one.
    const float left = rect.AnchoredPosition().x - rect.SizeDelta().x * rect.Pivot().x;
    const float top = rect.AnchoredPosition().y + rect.SizeDelta().y * (1.0f - rect.Pivot().y);
    const Vec2 reference = m_canvasScaler->ReferenceResolution();
    const Vec2 screen = Display::Size();
    const float density = Mediation::ScreenDensity();
    // Scales from the canvas's reference units to the screen, then divides by the density. With
    // left 30, a screen 2160 wide, a reference of 1080 and density 3, x is 30 * 2 / 3 = 20. The
    // sign is dropped, so only the distance from the anchor counts.
    const float x = std::abs(left) * (screen.x / reference.x) / density;
    const float y = std::abs(top) * (screen.y / reference.y) / density;
    ads->CreateCustomBannerAd(*m_adZone, isAdaptive, x, y);
}

} // namespace Axle
