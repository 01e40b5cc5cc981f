/*
 * Stands in for an advert with a scene object that shows the advert's type and placement; either
 * text may be absent.
 */
#include "Plugins/WexelAds/MockAd.h"

#include "Engine/Base/Names.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"

namespace Axle {

AXLE_REGISTER(MockAd, Component);

void MockAd::SetAdType(WexelAds::AdType type) {
    if (m_adType) {
        m_adType->SetText(EnumName(type));
    }
}

void MockAd::SetPlacementName(const std::string& placement) {
    if (m_placementName) {
        m_placementName->SetText(placement);
    }
}

void MockAd::Hide() {
    Owner().SetActive(false);
}

void MockAd::Show(WexelAds::AdType type, const std::string& placement, const std::function<void()>& onClosed) {
    // The texts are set before the object is activated, so it does not appear with the previous
    // advert's.
    SetAdType(type);
    SetPlacementName(placement);
    Owner().SetActive(true);
    // Calling an empty std::function would throw. The callback runs before Show returns.
    if (onClosed) {
        onClosed();
    }
}

} // namespace Axle
