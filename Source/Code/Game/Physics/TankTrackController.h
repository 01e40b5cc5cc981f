#pragma once

#include "Engine/Scene/Component.h"

#include <array>

namespace Axle {

class Material;
class RigidBody2D;
class SkinnedMeshRenderer;

/// A tank track's visual: its shader lifts the track over each of the five road wheels as they ride their springs,
/// and two blend shapes scroll the tread links with the driving wheel's spin.
class TankTrackController : public Component {
public:
    AXLE_FIELDS(m_wheel1, m_wheel2, m_wheel3, m_wheel4, m_wheel5, m_wheelRigidbody, m_scrollSpeedAdjust)

    static constexpr int k_wheels = 5;

    /// Weights of the two blend shapes for a scroll of 0..1: the first rises and falls over the cycle, the second
    /// takes over in its second half.
    void SetBlendShapes(float scroll);
    float Scroll() const { return m_blendShapeScroll; }
    const Ref<SkinnedMeshRenderer>& Renderer() const { return m_renderer; }

protected:
    void OnFirstFrame() override;
    void OnAfterFrame() override;

private:
    std::array<Ref<SceneObject>*, k_wheels> Wheels();

    Ref<SceneObject> m_wheel1;
    Ref<SceneObject> m_wheel2;
    Ref<SceneObject> m_wheel3;
    Ref<SceneObject> m_wheel4;
    Ref<SceneObject> m_wheel5;
    Ref<RigidBody2D> m_wheelRigidbody;
    /// Scroll cycles per degree of wheel turn.
    float m_scrollSpeedAdjust = 0.03f;

    std::array<float, k_wheels> m_wheelStartY{};
    Ref<SkinnedMeshRenderer> m_renderer;
    Material* m_material = nullptr;
    float m_blendShapeScroll = 0.0f;
    bool m_ready = false;
};

/// One of a tank's road wheels, in the art shell where the track runs over it: turns with the drive wheel, as fast
/// as the track that rolls it, and shows its blurred mesh instead of its plain one once its spokes turn too far a
/// frame to be followed.
class TankRoadWheel : public Component {
public:
    AXLE_FIELDS(m_driveWheel, m_ratio, m_plain, m_blurred, m_blurStep)

    float Angle() const { return m_angle; }
    bool Blurred() const { return m_isBlurred; }

protected:
    void OnAfterFrame() override;

private:
    Ref<RigidBody2D> m_driveWheel;
    /// Turns of this wheel for each turn of the drive wheel: the drive wheel's radius over this one's.
    float m_ratio = 1.0f;
    Ref<SceneObject> m_plain;
    Ref<SceneObject> m_blurred;
    /// Degrees a frame from which the blurred mesh shows.
    float m_blurStep = 24.0f;

    float m_angle = 0.0f;
    bool m_isBlurred = false;
};

} // namespace Axle
