/*
 * Collects the paintable meshes under a truck at creation, then recolours them or puts their
 * colours back. Two parallel lists carry the state: entry i of the default colours belongs to
 * entry i of the renderers, so both must grow together. Colours are read from the shared material
 * but written to the renderer's own.
 */
#include "Code/Game/Physics/TruckCustomisation.h"

#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(TruckCustomisation, Component);
AXLE_REGISTER(WheelPivot, Component);
AXLE_REGISTER(AxleController, Component);
AXLE_REGISTER(AxleMarker, Component);

void TruckCustomisation::OnCreate() {
    m_bodyRenderers.clear();
    m_defaultBodyColours.clear();
    for (const Ref<MeshRenderer>& renderer : Owner().FindAllInChildren<MeshRenderer>(Inactive::Include)) {
        const std::shared_ptr<Material> material = renderer->SharedMaterial();
        // A renderer with no material yet is kept with an empty colour, so ChangeColour can still
        // paint it if it has one later.
        if (!material) {
            m_bodyRenderers.push_back(renderer);
            m_defaultBodyColours.emplace_back();
        } else if (material->HasProperty(k_paintProperty)) {
            m_bodyRenderers.push_back(renderer);
            m_defaultBodyColours.push_back(material->MainColour());
        }
    }
}

void TruckCustomisation::ChangeColour(Colour colour) {
    for (const Ref<MeshRenderer>& renderer : m_bodyRenderers) {
        if (Material* own = renderer ? renderer->OwnMaterial() : nullptr) {
            own->SetMainColour(colour);
        }
    }
}

void TruckCustomisation::ChangeToDefaultColour() {
    // Each renderer takes back its own colour: one without a material at creation has none to take back.
    for (std::size_t i = 0; i < m_bodyRenderers.size(); ++i) {
        if (!m_defaultBodyColours[i]) {
            continue;
        }
        if (Material* own = m_bodyRenderers[i] ? m_bodyRenderers[i]->OwnMaterial() : nullptr) {
            own->SetMainColour(*m_defaultBodyColours[i]);
        }
    }
}

} // namespace Axle
