#pragma once

#include "Engine/Scene/Component.h"

namespace Axle {

/// Gives the mesh renderer on its object a fixed sorting order, once, when first enabled.
class OverrideDrawOrder : public Component {
public:
    AXLE_FIELDS(m_drawOrder)

    int m_drawOrder = 0;

protected:
    void OnEnable() override;

private:
    bool m_applied = false;
};

} // namespace Axle
