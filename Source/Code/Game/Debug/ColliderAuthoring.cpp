/*
 * Moves 2D points between an authored list, a mesh and the colliders on the same object. A get, an
 * edit of the list and a set make one round trip, while the mesh transfer waits for a flag that
 * the next update consumes.
 */
#include "Code/Game/Debug/ColliderAuthoring.h"

#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"

namespace Axle {

AXLE_REGISTER(EditPointsCollider2D, Component);
AXLE_REGISTER(MeshToEdgeCollider2D, Component);

void EditPointsCollider2D::OnGetClicked() {
    if (const Ref<EdgeCollider2D> edge = Owner().Find<EdgeCollider2D>()) {
        m_points.assign(edge->Points().begin(), edge->Points().end());
    }
    // Runs second so that its points replace the edge's when both colliders exist. A polygon
    // without paths leaves the edge's points in the list.
    if (const Ref<PolygonCollider2D> polygon = Owner().Find<PolygonCollider2D>(); polygon && polygon->PathCount() > 0) {
        m_points.assign(polygon->Path(0).begin(), polygon->Path(0).end());
    }
}

void EditPointsCollider2D::OnSetClicked() {
    if (const Ref<EdgeCollider2D> edge = Owner().Find<EdgeCollider2D>()) {
        edge->SetPoints(m_points);
    }
    if (const Ref<PolygonCollider2D> polygon = Owner().Find<PolygonCollider2D>()) {
        if (polygon->PathCount() == 0) {
            polygon->SetPathCount(1);
        }
        polygon->SetPath(0, m_points);
    }
}

void MeshToEdgeCollider2D::OnUpdate() {
    if (!m_transfer) {
        return;
    }
    // Cleared before the checks, so a request made without a mesh or an edge collider is dropped,
    // not retried on later updates.
    m_transfer = false;
    const Ref<EdgeCollider2D> edge = Owner().Find<EdgeCollider2D>();
    if (!m_mesh || !edge) {
        return;
    }
    std::vector<Vec2> points;
    for (const Vec3& vertex : m_mesh->Positions()) {
        points.emplace_back(vertex.x, vertex.y);
    }
    edge->SetPoints(std::move(points));
}

} // namespace Axle
