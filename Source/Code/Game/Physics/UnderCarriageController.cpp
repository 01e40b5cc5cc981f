/*
 * Feeds the under-carriage shader with the movement of the two axles. OnCreate stores their rest
 * positions, and after each frame OnAfterFrame publishes how far they have moved from them. The
 * material is fetched on the first such frame and again after a disable, which also switches the
 * shader keywords back.
 */
#include "Code/Game/Physics/UnderCarriageController.h"

#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(UnderCarriageController, Component);

void UnderCarriageController::OnCreate() {
    if (!m_frontAxle || !m_rearAxle) {
        WexelCore::LogError("Disabling UnderCarriageController - One or both of the axles are missing.");
        SetEnabled(false);
        // Leaves m_ready false, so OnAfterFrame never dereferences a missing axle even if the
        // component is enabled again.
        return;
    }
    m_renderer = Owner().Find<MeshRenderer>();
    if (!m_renderer) {
        WexelCore::LogWarning("No mesh renderer found on the under carriage.");
    }
    m_frontOffset = m_frontAxle->GetTransform().LocalPosition();
    m_rearOffset = m_rearAxle->GetTransform().LocalPosition();
    m_ready = true;
}

void UnderCarriageController::OnDisable() {
    // Null until a frame has fetched the material, so a disable before that has no keywords to
    // switch.
    if (m_material) {
        m_material->DisableKeyword("UNDERCARRIAGE_LOD_ON");
        m_material->EnableKeyword("UNDERCARRIAGE_LOD_OFF");
    }
    m_firstFrame = true;
}

Mat4 UnderCarriageController::AxleMatrix(const SceneObject& axle, Vec3 rest) const {
    // How far the axle has moved from where it rested, in the under-carriage's space, with its own turn and size:
    // the shader carries the mesh's ends along with it.
    const Transform& transform = axle.GetTransform();
    const Vec3 moved = GetTransform().PointToLocal(transform.Position()) - rest;
    // Applied right to left: scale, then turn, then move.
    return glm::translate(Mat4(1.0f), moved) * glm::mat4_cast(transform.LocalRotation()) *
           glm::scale(Mat4(1.0f), transform.LocalScale());
}

void UnderCarriageController::OnAfterFrame() {
    if (!m_ready || !m_renderer) {
        return;
    }
    if (m_firstFrame) {
        m_material = m_renderer->OwnMaterial();
        if (!m_material) {
            WexelCore::LogWarning("No material found on under carriage.");
            // m_firstFrame stays true here, so the next frame tries again.
            return;
        }
        m_material->EnableKeyword("UNDERCARRIAGE_LOD_ON");
        m_material->DisableKeyword("UNDERCARRIAGE_LOD_OFF");
        m_firstFrame = false;
    }
    const Transform& own = GetTransform();
    const Transform& front = m_frontAxle->GetTransform();
    const Transform& rear = m_rearAxle->GetTransform();
    m_material->SetMatrix("_AxleFront", AxleMatrix(*m_frontAxle, m_frontOffset));
    m_material->SetMatrix("_AxleRear", AxleMatrix(*m_rearAxle, m_rearOffset));
    // Height of one end of an axle in the under-carriage's space; side is -1 or 1 along the axle's
    // right axis.
    const auto heightAt = [&](const Transform& axle, float side) {
        return own.PointToLocal(axle.Position() + axle.Right() * (side * k_axleHalfWidth)).y;
    };
    // Rest height minus current height, so a raised end is negative: rest 0.5 and end 0.6 give
    // -0.1. Front pair first, then rear.
    m_material->SetVector("_AxleSuspension",
                          {m_frontOffset.y - heightAt(front, -1.0f), m_frontOffset.y - heightAt(front, 1.0f),
                           m_rearOffset.y - heightAt(rear, -1.0f), m_rearOffset.y - heightAt(rear, 1.0f)});
    m_material->SetVector("_AxlePositions", {front.LocalPosition().x - m_frontOffset.x,
                                             rear.LocalPosition().x - m_rearOffset.x, 0.0f, 0.0f});
}

} // namespace Axle
