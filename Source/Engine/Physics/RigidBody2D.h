#pragma once

#include "Engine/Physics/Physics2D.h"
#include "Engine/Scene/Component.h"

namespace Axle {

namespace PhysicsDetail {
struct BodyState;
}

enum class BodyType2D { Dynamic, Kinematic, Static };
/// How a drawn body moves between physics steps.
enum class Interpolation2D { None, Interpolate };
/// Continuous detection keeps a fast body from passing through thin ground.
enum class CollisionDetection2D { Discrete, Continuous };
enum class ForceMode2D { Force, Impulse };

/// A body of the 2D physics. Colliders on its object and on descendants without a body of their own move with it.
/// It takes x, y and its turn about z from its transform when it starts, and writes them back after every step;
/// depth is left alone. A move of the transform (or of an ancestor) in x, y or that turn teleports the body.
///
/// The mass and centre of mass hold whatever the colliders and the body type do; a non-finite value given to any
/// setter is refused with a logged error.
class RigidBody2D : public Component {
public:
    AXLE_FIELDS(m_bodyType, m_mass, m_centreOfMass, m_gravityScale, m_linearDrag, m_angularDrag, m_fixedRotation,
                m_interpolation, m_collisionDetection)
    AXLE_METHODS(WakeUp)

    RigidBody2D();
    ~RigidBody2D() override;

    int Order() const override { return k_engineOrder - 2; }

    BodyType2D BodyType() const { return m_bodyType; }
    /// Reaches the physics at the next step, so that switching away and back within one changes nothing there.
    void SetBodyType(BodyType2D type);
    bool IsKinematic() const { return m_bodyType == BodyType2D::Kinematic; }
    /// Between kinematic and dynamic; a static body stays static.
    void SetKinematic(bool kinematic);

    /// kg.
    float Mass() const { return m_mass; }
    void SetMass(float mass);
    /// In the body's own space; by default the centroid of its colliders.
    Vec2 CentreOfMass() const;
    void SetCentreOfMass(Vec2 local);
    /// Back to the centroid of the colliders.
    void ResetCentreOfMass();
    /// kg·m², about the centre of mass.
    float Inertia() const;

    /// The body's pose in the physics, which may lead its transform by up to one step when interpolated.
    Vec2 Position() const;
    /// Degrees, counter-clockwise; not wrapped.
    float Rotation() const;
    /// Teleports at once.
    void SetPosition(Vec2 position);
    void SetRotation(float degrees);
    /// The body's x axis and y axis in the world.
    Vec2 Right() const;
    Vec2 Up() const;
    Vec2 WorldCentreOfMass() const;
    Vec2 PointToWorld(Vec2 local) const;
    Vec2 PointToLocal(Vec2 world) const;

    /// Moves the body to this place and turn over the next step, sweeping what lies in its way (for kinematic
    /// bodies: a recorded ghost); its velocity only lasts that step.
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    /// m/s.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// m/s of the body's material at a world point.
    Vec2 PointVelocity(Vec2 worldPoint) const;

    /// N at the centre of mass, or N·s with ForceMode2D::Impulse.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    /// N·m, counter-clockwise; or N·m·s with ForceMode2D::Impulse.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    float GravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    float LinearDrag() const { return m_linearDrag; }
    void SetLinearDrag(float drag);
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool IsFixedRotation() const { return m_fixedRotation; }
    void SetFixedRotation(bool fixed);
    Interpolation2D GetInterpolation() const { return m_interpolation; }
    void SetInterpolation(Interpolation2D interpolation);
    CollisionDetection2D GetCollisionDetection() const { return m_collisionDetection; }
    void SetCollisionDetection(CollisionDetection2D detection);

    bool IsAwake() const;
    void WakeUp();
    /// True while the body takes part in the physics: its object is active and the component enabled.
    bool IsSimulated() const;

    /// The engine's own record of the body; null while it has none.
    PhysicsDetail::BodyState* State() const { return m_state.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnParentChanged() override;

private:
    friend struct PhysicsDetail::BodyState;

    bool Refuse(float value, std::string_view what) const;
    bool Refuse(Vec2 value, std::string_view what) const;

    BodyType2D m_bodyType = BodyType2D::Dynamic;
    float m_mass = 1.0f;
    /// Empty: the centroid of the colliders.
    std::optional<Vec2> m_centreOfMass;
    float m_gravityScale = 1.0f;
    float m_linearDrag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_fixedRotation = false;
    Interpolation2D m_interpolation = Interpolation2D::None;
    CollisionDetection2D m_collisionDetection = CollisionDetection2D::Discrete;

    std::unique_ptr<PhysicsDetail::BodyState> m_state;
};

} // namespace Axle
