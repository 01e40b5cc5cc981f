#pragma once

#include "Engine/Scene/Component.h"
#include "Plugins/WexelAds/WexelAds.h"

#include <functional>
#include <string>

namespace Axle::UI {
class Text;
} // namespace Axle::UI

namespace Axle {

/// The stand-in dialog that the editor provider shows for an advert: its type and placement, and a button that
/// hides it. It stays visible until hidden.
class MockAd : public Component {
public:
    AXLE_FIELDS(m_adType, m_placementName)
    AXLE_METHODS(Hide)

    void SetAdType(WexelAds::AdType type);
    void SetPlacementName(const std::string& placement);
    void Hide();
    /// Fills the labels, shows the dialog and calls onClosed at once.
    void Show(WexelAds::AdType type, const std::string& placement, const std::function<void()>& onClosed);

private:
    Ref<UI::Text> m_adType;
    Ref<UI::Text> m_placementName;
};

} // namespace Axle
