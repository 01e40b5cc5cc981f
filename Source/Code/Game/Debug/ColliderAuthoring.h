#pragma once

#include "Engine/Base/Maths.h"
#include "Engine/Scene/Component.h"

#include <memory>
#include <vector>

namespace Axle {

class Mesh;

/// Copies the points of the object's 2D collider out to a list and back, while a level piece is authored. A
/// polygon collider wins over an edge collider; only its first outline is copied.
class EditPointsCollider2D : public Component {
public:
    AXLE_FIELDS(m_points, m_getPoints, m_setPoints)
    AXLE_METHODS(OnGetClicked, OnSetClicked)

    void OnGetClicked();
    void OnSetClicked();

    std::vector<Vec2> m_points;

private:
    /// Shown as the two authoring buttons.
    bool m_getPoints = false;
    bool m_setPoints = false;
};

/// On request, lays the object's edge collider along the (x, y) of every vertex of a mesh, in vertex order.
class MeshToEdgeCollider2D : public Component {
public:
    AXLE_FIELDS(m_mesh, m_transfer)

    void RequestTransfer() { m_transfer = true; }

protected:
    void OnUpdate() override;

private:
    std::shared_ptr<Mesh> m_mesh;
    bool m_transfer = false;
};

} // namespace Axle
