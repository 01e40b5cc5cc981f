#include "Platform/Mediation/BannerSheet.h"

#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/RectTransform.h"
#include "Platform/Mediation/Mediation.h"

namespace Axle {

AXLE_REGISTER(BannerSheet, Component);

namespace {

/// Canvas units per screen point: the canvas is 1080 units tall where the screen is 360 points.
constexpr float k_unitsPerPoint = 1080.0f / Mediation::k_screenHeight;

} // namespace

void BannerSheet::OnUpdate() {
    const std::optional<Mediation::Banner> banner = Mediation::CurrentBanner();
    SceneObject* strip = m_banner.Get();
    if (!strip) {
        return;
    }
    strip->SetActive(banner && banner->visible);
    if (!banner) {
        return;
    }
    // The banner keeps its top left corner where the service placed it, measured from the top left.
    if (const Ref<UI::RectTransform> rect = strip->Find<UI::RectTransform>()) {
        rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect->SetPivot({0.0f, 1.0f});
        rect->SetAnchoredPosition({banner->x * k_unitsPerPoint, -banner->y * k_unitsPerPoint});
    }
}

} // namespace Axle
