#pragma once

#include "Engine/Scene/Component.h"

namespace Axle::UI {
class Text;
} // namespace Axle::UI

namespace Axle {

/// The advert service's full-screen sheet: our own house art, the seconds left, a skip button while it runs and a
/// close button once it has run.
class AdvertSheet : public Component {
public:
    AXLE_FIELDS(m_countdown, m_skip, m_close)
    AXLE_METHODS(Skip, Close)

    void Skip();
    void Close();

protected:
    void OnUpdate() override;

private:
    Ref<UI::Text> m_countdown;
    Ref<SceneObject> m_skip;
    Ref<SceneObject> m_close;
};

} // namespace Axle
