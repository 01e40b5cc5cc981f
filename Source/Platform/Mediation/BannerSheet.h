#pragma once

#include "Engine/Scene/Component.h"

namespace Axle {

/// The advert service's banner: our own house art in a strip, where the service placed it, shown while the banner is
/// visible. It takes no input, so the game under it keeps every touch.
class BannerSheet : public Component {
public:
    AXLE_FIELDS(m_banner)

protected:
    void OnUpdate() override;

private:
    /// The strip, anchored at the bottom centre of a 1920 by 1080 canvas.
    Ref<SceneObject> m_banner;
};

} // namespace Axle
