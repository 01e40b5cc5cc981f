/*
 * Puts a Box2D body behind a scene component. The first OnEnable creates the state that holds the
 * body; disabling only switches the body off, and OnDestroy frees it. Settings such as mass and
 * drag are stored in the component and passed on when a state exists, while velocities and forces
 * go straight to the body and are dropped without one. Getters for the pose read the body if there
 * is one and the transform otherwise. Angles are degrees in the public methods and radians in
 * Box2D, so each crossing converts.
 */
#include "Engine/Physics/RigidBody2D.h"

#include "Engine/Base/Console.h"
#include "Engine/Physics/Private/PhysicsWorld.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(RigidBody2D, Component);

using PhysicsDetail::FromB2;
using PhysicsDetail::IsFinite;
using PhysicsDetail::ToB2;

// Constructor and destructor are defined here because the header only declares BodyState, and the
// unique_ptr needs the full type to delete it.
RigidBody2D::RigidBody2D() = default;
RigidBody2D::~RigidBody2D() = default;

// Returns true when the value is to be dropped, so callers leave on true. A NaN let into the body
// would spread to whatever it touches.
bool RigidBody2D::Refuse(float value, std::string_view what) const {
    if (IsFinite(value)) {
        return false;
    }
    Console::Error(fmt::format("RigidBody2D on {}: refused a non-finite {}", Owner().FullName(), what));
    return true;
}

bool RigidBody2D::Refuse(Vec2 value, std::string_view what) const {
    // The short circuit logs one error even when both parts are bad.
    return Refuse(value.x, what) || Refuse(value.y, what);
}

void RigidBody2D::OnEnable() {
    if (!m_state) {
        m_state = std::make_unique<PhysicsDetail::BodyState>(*this);
    } else {
        m_state->body->SetEnabled(true);
        // The transform may have moved while the body was off. Making previous equal to current
        // afterwards keeps interpolation from sweeping the body in from its old place.
        m_state->PullTransform();
        m_state->previous = m_state->current;
    }
    PhysicsDetail::PhysicsWorld2D::Get().WakeJoints();
}

void RigidBody2D::OnDisable() {
    if (m_state) {
        // Must come before the body is disabled, since Box2D destroys the contacts of a disabled
        // body and the touching bodies could no longer be found through them.
        PhysicsDetail::PhysicsWorld2D::WakeTouching(*m_state->body);
        m_state->body->SetEnabled(false);
    }
}

void RigidBody2D::OnDestroy() {
    m_state.reset();
}

void RigidBody2D::OnParentChanged() {
    if (auto* world = PhysicsDetail::PhysicsWorld2D::Find(); world && m_state) {
        world->Resort();
    }
}

// Only raises a flag; until the step takes it up, BodyType() already gives the new type while the
// Box2D body still behaves as the old one.
void RigidBody2D::SetBodyType(BodyType2D type) {
    if (type != m_bodyType) {
        m_bodyType = type;
        if (m_state) {
            m_state->typeChanged = true;
        }
    }
}

void RigidBody2D::SetKinematic(bool kinematic) {
    if (m_bodyType != BodyType2D::Static) {
        SetBodyType(kinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic);
    }
}

void RigidBody2D::SetMass(float mass) {
    if (Refuse(mass, "mass")) {
        return;
    }
    if (mass <= 0.0f) {
        Console::Error(fmt::format("RigidBody2D on {}: refused a mass of {}", Owner().FullName(), mass));
        return;
    }
    m_mass = mass;
    if (m_state) {
        m_state->ApplyMass();
    }
}

// With a state the body answers, so the centroid of the colliders shows up here; without one there
// is only the stored value, or the origin.
Vec2 RigidBody2D::CentreOfMass() const {
    return m_state ? FromB2(m_state->body->GetLocalCenter()) : m_centreOfMass.value_or(Vec2(0.0f));
}

void RigidBody2D::SetCentreOfMass(Vec2 local) {
    if (Refuse(local, "centre of mass")) {
        return;
    }
    m_centreOfMass = local;
    if (m_state) {
        m_state->ApplyMass();
    }
}

void RigidBody2D::ResetCentreOfMass() {
    m_centreOfMass.reset();
    if (m_state) {
        m_state->ApplyMass();
    }
}

// Box2D gives the inertia about the body's origin, so the parallel axis term, mass times squared
// distance, is taken off. With 53 about the origin, mass 2 and a centre at (3, 4), that is 53 - 2
// * 25 = 3.
float RigidBody2D::Inertia() const {
    if (!m_state) {
        return 0.0f;
    }
    const b2Body& body = *m_state->body;
    return body.GetInertia() - body.GetMass() * b2Dot(body.GetLocalCenter(), body.GetLocalCenter());
}

Vec2 RigidBody2D::Position() const {
    if (m_state) {
        return FromB2(m_state->body->GetPosition());
    }
    return PhysicsDetail::PoseOf(GetTransform()).position;
}

float RigidBody2D::Rotation() const {
    return (m_state ? m_state->body->GetAngle() : PhysicsDetail::PoseOf(GetTransform()).angle) * k_radiansToDegrees;
}

void RigidBody2D::SetPosition(Vec2 position) {
    if (Refuse(position, "position")) {
        return;
    }
    if (m_state) {
        m_state->SetPose({position, m_state->body->GetAngle()});
    } else {
        // Without a body the transform is written directly, and its depth is carried over.
        const Vec3 now = GetTransform().Position();
        GetTransform().SetPosition({position.x, position.y, now.z});
    }
}

void RigidBody2D::SetRotation(float degrees) {
    if (Refuse(degrees, "rotation")) {
        return;
    }
    if (m_state) {
        m_state->SetPose({FromB2(m_state->body->GetPosition()), degrees * k_degreesToRadians});
    } else {
        // Replaces the whole rotation with a turn about z; any tilt about x or y is not kept.
        GetTransform().SetRotation(AngleAxis(degrees, {0.0f, 0.0f, 1.0f}));
    }
}

Vec2 RigidBody2D::Right() const {
    const float angle = Rotation() * k_degreesToRadians;
    return {std::cos(angle), std::sin(angle)};
}

Vec2 RigidBody2D::Up() const {
    const Vec2 right = Right();
    return {-right.y, right.x};
}

Vec2 RigidBody2D::WorldCentreOfMass() const {
    return m_state ? FromB2(m_state->body->GetWorldCenter()) : Position();
}

// Turns and shifts but does not scale. For a body at (5, 0) turned by 90 degrees, Right is (0, 1)
// and Up is (-1, 0), so local (2, 1) lands on (4, 2).
Vec2 RigidBody2D::PointToWorld(Vec2 local) const {
    const Vec2 right = Right();
    return Position() + right * local.x + Vec2(-right.y, right.x) * local.y;
}

// Inverse of PointToWorld: the axes are of unit length and perpendicular, so two dot products undo
// the turn. World (4, 2) in the example there gives (2, 1) again.
Vec2 RigidBody2D::PointToLocal(Vec2 world) const {
    const Vec2 right = Right();
    const Vec2 offset = world - Position();
    return {glm::dot(offset, right), glm::dot(offset, Vec2(-right.y, right.x))};
}

// Stores a target for the next step; a later call before that step replaces it. Place and angle
// are kept apart, so either can be given alone.
void RigidBody2D::MovePosition(Vec2 position) {
    if (!Refuse(position, "position") && m_state) {
        m_state->movePosition = position;
    }
}

void RigidBody2D::MoveRotation(float degrees) {
    if (!Refuse(degrees, "rotation") && m_state) {
        m_state->moveAngle = degrees * k_degreesToRadians;
    }
}

Vec2 RigidBody2D::Velocity() const {
    return m_state ? FromB2(m_state->body->GetLinearVelocity()) : Vec2(0.0f);
}

void RigidBody2D::SetVelocity(Vec2 velocity) {
    if (!Refuse(velocity, "velocity") && m_state) {
        m_state->body->SetLinearVelocity(ToB2(velocity));
    }
}

float RigidBody2D::AngularVelocity() const {
    return m_state ? m_state->body->GetAngularVelocity() * k_radiansToDegrees : 0.0f;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!Refuse(degreesPerSecond, "angular velocity") && m_state) {
        m_state->body->SetAngularVelocity(degreesPerSecond * k_degreesToRadians);
    }
}

// Includes the share of the body's spin, which grows with the distance from the centre of mass.
Vec2 RigidBody2D::PointVelocity(Vec2 worldPoint) const {
    if (Refuse(worldPoint, "point") || !m_state) {
        return Vec2(0.0f);
    }
    return FromB2(m_state->body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)));
}

// A force is gathered and acts over the next step, while an impulse changes the velocity at once:
// 6 N·s on 2 kg adds 3 m/s, but 6 N over a 0.02 s step adds 0.06 m/s. The flag true wakes a
// sleeping body, which would otherwise ignore the push. Box2D applies both to dynamic bodies only.
void RigidBody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (Refuse(force, "force") || !m_state) {
        return;
    }
    if (mode == ForceMode2D::Force) {
        m_state->body->ApplyForceToCenter(ToB2(force), true);
    } else {
        m_state->body->ApplyLinearImpulseToCenter(ToB2(force), true);
    }
}

// A push whose line misses the centre of mass also turns the body.
void RigidBody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (Refuse(force, "force") || Refuse(worldPoint, "point") || !m_state) {
        return;
    }
    if (mode == ForceMode2D::Force) {
        m_state->body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    } else {
        m_state->body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    }
}

void RigidBody2D::AddTorque(float torque, ForceMode2D mode) {
    if (Refuse(torque, "torque") || !m_state) {
        return;
    }
    if (mode == ForceMode2D::Force) {
        m_state->body->ApplyTorque(torque, true);
    } else {
        m_state->body->ApplyAngularImpulse(torque, true);
    }
}

// Box2D does not wake the body for this, so a sleeping one stays put until something else wakes
// it.
void RigidBody2D::SetGravityScale(float scale) {
    if (!Refuse(scale, "gravity scale")) {
        m_gravityScale = scale;
        if (m_state) {
            m_state->body->SetGravityScale(scale);
        }
    }
}

void RigidBody2D::SetLinearDrag(float drag) {
    if (!Refuse(drag, "drag")) {
        m_linearDrag = drag;
        if (m_state) {
            m_state->body->SetLinearDamping(drag);
        }
    }
}

void RigidBody2D::SetAngularDrag(float drag) {
    if (!Refuse(drag, "angular drag")) {
        m_angularDrag = drag;
        if (m_state) {
            m_state->body->SetAngularDamping(drag);
        }
    }
}

void RigidBody2D::SetFixedRotation(bool fixed) {
    m_fixedRotation = fixed;
    if (m_state) {
        m_state->body->SetFixedRotation(fixed); // forgets the mass, so it is given again
        m_state->ApplyMass();
    }
}

void RigidBody2D::SetInterpolation(Interpolation2D interpolation) {
    m_interpolation = interpolation;
    if (m_state && interpolation == Interpolation2D::None) {
        // An interpolated transform can lag behind the body, so switching off moves it to the
        // current pose straight away. Recording follows the write so that it takes in the pose
        // just written.
        m_state->WriteTransform(m_state->current);
        m_state->RecordTransform();
    }
}

void RigidBody2D::SetCollisionDetection(CollisionDetection2D detection) {
    m_collisionDetection = detection;
    if (m_state) {
        // Box2D already sweeps ordinary dynamic bodies against static ones; the bullet flag adds
        // sweeping against moving bodies, at a higher cost.
        m_state->body->SetBullet(detection == CollisionDetection2D::Continuous);
    }
}

bool RigidBody2D::IsAwake() const {
    return m_state && m_state->body->IsAwake();
}

void RigidBody2D::WakeUp() {
    if (m_state) {
        m_state->body->SetAwake(true);
    }
}

// Differs from IsAwake: a sleeping body is still simulated, while a disabled one is not.
bool RigidBody2D::IsSimulated() const {
    return m_state && m_state->body->IsEnabled();
}

} // namespace Axle
