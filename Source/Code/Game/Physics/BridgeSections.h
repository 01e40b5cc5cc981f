#pragma once

#include "Engine/Scene/Component.h"

namespace Axle {

class AudioSource;
class Collider2D;
class HingeJoint2D;
class MeshRenderer;
class RigidBody2D;

/// On a ravine's rim: how far in from each rim a bridge starts and ends, metres. The level reads it once.
class BridgeMarker : public Component {
public:
    AXLE_FIELDS(m_offset)

    float Offset() const { return m_offset; }

private:
    float m_offset = 0.0f;
};

/// One plank of a rope bridge: a body hinged to the next plank of its row. The level lays the row between two fixed
/// anchors; a hinge that is pulled harder than the break force tears, and the plank falls until the bridge is laid
/// again.
class RopeBridgeSection : public Component {
public:
    AXLE_FIELDS(m_breakForce)

    bool IsBroken() const { return m_broken; }
    const Ref<RigidBody2D>& Body() const { return m_rigidbody; }
    const Ref<Collider2D>& Collider() const { return m_collider; }
    const Ref<HingeJoint2D>& Hinge() const { return m_hingeJoint; }
    const Ref<MeshRenderer>& Renderer() const { return m_renderer; }
    /// N.
    float BreakForce() const { return m_breakForce; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void OnFixedStep() override;

    /// N of hinge pull above which the plank tears loose.
    float m_breakForce = 2.0f;
    Ref<RigidBody2D> m_rigidbody;
    Ref<Collider2D> m_collider;
    Ref<HingeJoint2D> m_hingeJoint;
    Ref<MeshRenderer> m_renderer;
    Ref<AudioSource> m_audioSource;
    bool m_broken = false;
    bool m_firstFrame = true;
};

/// A rigid platform across a ravine: two end pieces and a middle stretched between them, standing on a ground line
/// with walls down each end.
class PlatformBridgeSection : public Component {
public:
    AXLE_FIELDS(m_start, m_middle, m_end, m_length, m_offset)

    /// Metres from end to end.
    void SetLength(float length);
    float Length() const { return m_length; }

private:
    Ref<SceneObject> m_start;
    Ref<SceneObject> m_middle;
    Ref<SceneObject> m_end;
    float m_length = 10.0f;
    /// Metres of each end piece, where the middle begins.
    float m_offset = 0.15f;
};

} // namespace Axle
