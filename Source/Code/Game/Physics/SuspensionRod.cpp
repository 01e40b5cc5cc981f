/*
 * Keeps a rod turned toward an anchor that moves with the axle, and stretches that anchor by how
 * far it has travelled. Creation finds the anchor and hangs it on the axle; the first frame
 * records its rest offset in the space of the axle's parent. Rods run before anchors in a frame,
 * so the stretch is worked out after the aiming.
 */
#include "Code/Game/Physics/SuspensionRod.h"

#include "Code/Game/Physics/Rotations.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(SuspensionRodController, Component);
AXLE_REGISTER(SuspensionRodAnchor, Component);

namespace {

constexpr Vec3 k_forward{0.0f, 0.0f, 1.0f};
/// Metres of axle travel beyond which the coil stretches no further.
constexpr float k_mostTravel = 0.5f;

} // namespace

void SuspensionRodController::SetupSuspensionRod() {
    if (!m_axle) {
        SetEnabled(false);
        return;
    }
    // The first child with an anchor is the rod's anchor; later children without one do not unset it.
    for (const Ref<SceneObject>& child : Owner().Children()) {
        if (const Ref<SuspensionRodAnchor> anchor = child->Find<SuspensionRodAnchor>(); anchor && !m_anchor) {
            m_anchor = anchor;
        }
    }
    if (!m_anchor) {
        return;
    }
    // Taken before the reparenting below, while the anchor's local position is still measured from
    // the rod.
    m_qInitialRotationOffset = FromToRotation(m_anchor->GetTransform().LocalPosition(), k_forward);
    m_anchor->Owner().SetParent(m_axle, Keep::WorldPose);
}

void SuspensionRodController::SetSuspensionRodPositions() {
    const Vec3 local = GetTransform().LocalPosition();
    // Needs an axle: OnFirstFrame checks for one before calling.
    GetTransform().SetLocalPosition({local.x, local.y, m_axle->GetTransform().LocalPosition().z});
}

void SuspensionRodController::OnFirstFrame() {
    if (!m_axle) {
        return;
    }
    if (m_bAlignToAxle) {
        SetSuspensionRodPositions();
    }
    if (m_anchor) {
        const Ref<SceneObject> root = m_axle->Parent();
        m_anchor->SetRootTransform(root);
        const Vec3 world = m_anchor->GetTransform().Position();
        m_anchor->SetInitialRootOffset(root ? root->GetTransform().PointToLocal(world) : world);
    }
}

void SuspensionRodController::OnAfterFrame() {
    if (!m_anchor) {
        return;
    }
    Transform& rod = GetTransform();
    const Vec3 toAnchor = rod.PointToLocal(m_anchor->GetTransform().Position());
    // Read right to left: the rest direction goes to +z, +z goes to the anchor's present direction
    // in rod space, and the rod's current rotation carries the result into its parent's space.
    rod.SetLocalRotation(rod.LocalRotation() * FromToRotation(k_forward, toAnchor) * m_qInitialRotationOffset);
    if (m_anchor->HasVisualMesh()) {
        m_anchor->GetTransform().SetRotation(rod.Rotation());
    }
}

void SuspensionRodAnchor::OnAfterFrame() {
    if (!m_bUseLengthScaling || !m_rootTransform) {
        return;
    }
    m_vCurrentRootOffset = m_rootTransform->GetTransform().PointToLocal(GetTransform().Position());
    // Positive when the anchor has dropped. With m_length at 0.8, a drop of 0.2 scales the height
    // by 1.25, and the clamp holds the scale between 0.375 and 1.625.
    const float travel = std::clamp(m_vInitialRootOffset.y - m_vCurrentRootOffset.y, -k_mostTravel, k_mostTravel);
    GetTransform().SetLocalScale({1.0f, 1.0f + travel / m_length, 1.0f});
}

} // namespace Axle
