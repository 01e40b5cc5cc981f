#include "Code/Game/Rendering/OverrideDrawOrder.h"

#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(OverrideDrawOrder, Component);

void OverrideDrawOrder::OnEnable() {
    if (m_applied) {
        return;
    }
    m_applied = true;
    // Authored on mesh objects only; elsewhere there is nothing to order.
    if (const Ref<MeshRenderer> renderer = Owner().Find<MeshRenderer>()) {
        renderer->SetSortingOrder(m_drawOrder);
    }
}

} // namespace Axle
