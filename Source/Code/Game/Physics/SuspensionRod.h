#pragma once

#include "Engine/Scene/Component.h"

namespace Axle {

class SuspensionRodAnchor;

/// A rod fixed to the truck's body that turns every frame to keep pointing at its anchor, which rides on the
/// visible axle; the anchor's mesh (a coil) stretches as the axle travels.
class SuspensionRodController : public Component {
public:
    AXLE_FIELDS(m_axle, m_bAlignToAxle)

    /// After the truck's pose pass has placed the axles.
    int Order() const override { return 20; }

    void SetupSuspensionRod();
    void SetSuspensionRodPositions();
    const Ref<SuspensionRodAnchor>& Anchor() const { return m_anchor; }

protected:
    void OnCreate() override { SetupSuspensionRod(); }
    void OnFirstFrame() override;

private:
    void OnAfterFrame() override;

    Ref<SceneObject> m_axle;
    /// Put the rod at the axle's depth when it first runs.
    bool m_bAlignToAxle = false;
    Ref<SuspensionRodAnchor> m_anchor;
    Quat m_qInitialRotationOffset = k_noRotation;
};

/// The end of a suspension rod that rides on the visible axle.
class SuspensionRodAnchor : public Component {
public:
    AXLE_FIELDS(m_bHasVisualMesh, m_bUseLengthScaling, m_length)

    /// After the rods.
    int Order() const override { return 21; }

    bool HasVisualMesh() const { return m_bHasVisualMesh; }
    Vec3 InitialRootOffset() const { return m_vInitialRootOffset; }
    void SetInitialRootOffset(Vec3 offset) { m_vInitialRootOffset = offset; }
    const Ref<SceneObject>& RootTransform() const { return m_rootTransform; }
    void SetRootTransform(Ref<SceneObject> root) { m_rootTransform = root; }

private:
    void OnAfterFrame() override;

    bool m_bHasVisualMesh = false;
    bool m_bUseLengthScaling = true;
    /// Metres of travel at which the stretch would double the anchor's height.
    float m_length = 0.8f;
    Ref<SceneObject> m_rootTransform;
    Vec3 m_vInitialRootOffset{0.0f};
    Vec3 m_vCurrentRootOffset{0.0f};
};

} // namespace Axle
