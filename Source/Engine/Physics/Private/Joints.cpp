/*
 * Makes, tunes and removes the Box2D joint behind a joint component. A JointState registers with
 * the world, whose WakeJoints calls TryCreate until both bodies exist; TryCreate then builds the
 * joint and ends with ApplySettings. ApplySettings also runs on a live joint when a body's mass
 * changes, while Recreate serves settings that Box2D fixes at creation. Destroy gives up both the
 * joint and the static body that stands in for the world.
 */
#include "Engine/Base/Console.h"
#include "Engine/Physics/Private/PhysicsWorld.h"

#include <cfloat>

namespace Axle::PhysicsDetail {
namespace {

/// Box2D takes a spring as stiffness and damping; the game states it as a frequency and a damping ratio, which
/// only mean the same with the masses that the bodies have now (their reduced mass, as b2LinearStiffness takes).
void Spring(float frequency, float ratio, const b2Body& a, const b2Body& b, float& stiffness, float& damping) {
    // Zeroed first, so a frequency of zero or less gives no spring at all.
    stiffness = 0.0f;
    damping = 0.0f;
    if (frequency > 0.0f) {
        b2LinearStiffness(stiffness, damping, frequency, ratio, &a, &b);
    }
}

// A unit vector: 0 degrees gives (1, 0), 90 degrees gives (0, 1) up to rounding.
b2Vec2 Axis(float degrees) {
    const float radians = degrees * k_degreesToRadians;
    return {std::cos(radians), std::sin(radians)};
}

} // namespace

JointState::JointState(Joint2D& joint) : owner(joint) {
    PhysicsWorld2D::Get().Add(*this);
}

JointState::~JointState() {
    // Once the world has ended there is no Box2D world to release anything from, and no list to
    // leave.
    if (PhysicsWorld2D* world = PhysicsWorld2D::Find()) {
        Destroy();
        world->Remove(*this);
    }
}

bool JointState::BothSimulated() const {
    return joint && joint->GetBodyA()->IsEnabled() && joint->GetBodyB()->IsEnabled();
}

bool JointState::TryCreate(bool measureAnchor) {
    // True means that there is nothing to wait for, not that a joint exists.
    if (joint || !wanted) {
        return true;
    }
    RigidBody2D* own = owner.Owner().Find<RigidBody2D>().Get();
    RigidBody2D* other = owner.m_connectedBody.Get();
    if (!own || !own->State() || (other && !other->State())) {
        return false; // dormant until both bodies exist
    }
    if (other == own) {
        // Answers true so that the joint does not count as waiting. The flag keeps a later attempt
        // from logging the same error, until Destroy clears it.
        if (refused) {
            return true;
        }
        refused = true;
        Console::Error(fmt::format("{} on {}: a joint cannot join a body to itself", TypeName(typeid(owner)),
                                   owner.Owner().FullName()));
        return true;
    }
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    b2Body* a = own->State()->body;
    // Recreate passes false, so a joint made again keeps its stored anchor instead of measuring
    // one from wherever the bodies have moved.
    const bool automatic = measureAnchor && owner.m_autoConfigureConnectedAnchor;
    const b2Vec2 worldAnchor = a->GetWorldPoint(ToB2(owner.m_anchor));
    b2Body* b = nullptr;
    b2Vec2 localB{0.0f, 0.0f};
    if (other) {
        b = other->State()->body;
        localB = automatic ? b->GetLocalPoint(worldAnchor) : ToB2(owner.m_connectedAnchor);
        // Stored back so that Recreate finds the measured anchor.
        owner.m_connectedAnchor = FromB2(localB);
    } else {
        // A default definition is a static body. Its origin is placed on the anchor, so localB
        // stays zero and moving the body moves the anchor.
        b2BodyDef definition;
        definition.position = automatic ? worldAnchor : ToB2(owner.m_connectedAnchor);
        this->worldAnchor = world.Box2D().CreateBody(&definition);
        b = this->worldAnchor;
        owner.m_connectedAnchor = FromB2(definition.position);
    }

    const auto finish = [&](b2JointDef& definition) {
        definition.bodyA = a;
        definition.bodyB = b;
        definition.collideConnected = owner.m_enableCollision;
        // Lets SayGoodbye and OnMassChanged get from the Box2D joint back to this state.
        definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
        joint = world.Box2D().CreateJoint(&definition);
    };
    if (auto* wheel = dynamic_cast<WheelJoint2D*>(&owner)) {
        b2WheelJointDef definition;
        definition.localAnchorA = ToB2(owner.m_anchor);
        definition.localAnchorB = localB;
        definition.localAxisA = Axis(wheel->Suspension().angle);
        finish(definition);
    } else if (dynamic_cast<HingeJoint2D*>(&owner)) {
        b2RevoluteJointDef definition;
        definition.localAnchorA = ToB2(owner.m_anchor);
        definition.localAnchorB = localB;
        // Makes the present pose the hinge's zero, from which limits are measured: with A at 10
        // degrees and B at 40, the reference is 30 and the joint angle starts at 0.
        definition.referenceAngle = b->GetAngle() - a->GetAngle();
        finish(definition);
    } else if (auto* spring = dynamic_cast<SpringJoint2D*>(&owner)) {
        b2DistanceJointDef definition;
        definition.localAnchorA = ToB2(owner.m_anchor);
        definition.localAnchorB = localB;
        if (spring->m_autoConfigureDistance && measureAnchor) {
            spring->m_distance = b2Distance(worldAnchor, b->GetWorldPoint(localB));
        }
        // Box2D's smallest useful length replaces a zero or negative distance.
        definition.length = std::max(spring->m_distance, b2_linearSlop);
        finish(definition);
    } else {
        return true;
    }
    ApplySettings();
    // A sleeping body would not respond to the new joint.
    a->SetAwake(true);
    b->SetAwake(true);
    return true;
}

void JointState::Recreate() {
    // A joint that is still waiting needs nothing here, as it reads its settings when it is made.
    if (joint) {
        Destroy();
        TryCreate(false);
    }
}

void JointState::Destroy() {
    refused = false;
    PhysicsWorld2D* world = PhysicsWorld2D::Find();
    if (!world) {
        return;
    }
    // The joint goes before the anchor body. Destroying the body first would take the joint with
    // it and call SayGoodbye, which marks the joint as waiting again.
    if (joint) {
        joint->GetBodyA()->SetAwake(true);
        joint->GetBodyB()->SetAwake(true);
        world->Box2D().DestroyJoint(joint);
        joint = nullptr;
    }
    if (worldAnchor) {
        world->Box2D().DestroyBody(worldAnchor);
        worldAnchor = nullptr;
    }
}

void JointState::MoveWorldAnchor() {
    if (worldAnchor) {
        worldAnchor->SetTransform(ToB2(owner.m_connectedAnchor), 0.0f);
        joint->GetBodyA()->SetAwake(true);
    } else {
        // With a connected body the anchor is a local point fixed at creation, so the joint has to
        // be made again.
        Recreate();
    }
}

void JointState::ApplySettings() {
    if (!joint) {
        return;
    }
    const b2Body& a = *joint->GetBodyA();
    const b2Body& b = *joint->GetBodyB();
    if (auto* wheel = dynamic_cast<WheelJoint2D*>(&owner)) {
        // The cast relies on TryCreate choosing the Box2D joint by the same component types.
        auto* live = static_cast<b2WheelJoint*>(joint);
        const Suspension2D& suspension = wheel->Suspension();
        float stiffness = 0.0f;
        float damping = 0.0f;
        Spring(suspension.frequency, suspension.dampingRatio, a, b, stiffness, damping);
        live->SetStiffness(stiffness);
        live->SetDamping(damping);
        // Without a spring the wheel would slide freely along its axis: hold it at the anchor instead.
        live->EnableLimit(suspension.frequency <= 0.0f);
        // Equal limits leave no travel; they have no effect while the limit is switched off.
        live->SetLimits(0.0f, 0.0f);
        live->EnableMotor(wheel->UseMotor());
        live->SetMotorSpeed(wheel->Motor().speed * k_degreesToRadians);
        live->SetMaxMotorTorque(std::max(wheel->Motor().maxTorque, 0.0f));
    } else if (auto* hinge = dynamic_cast<HingeJoint2D*>(&owner)) {
        auto* live = static_cast<b2RevoluteJoint*>(joint);
        live->EnableMotor(hinge->UseMotor());
        live->SetMotorSpeed(hinge->Motor().speed * k_degreesToRadians);
        live->SetMaxMotorTorque(std::max(hinge->Motor().maxTorque, 0.0f));
        const JointLimits2D& limits = hinge->Limits();
        live->EnableLimit(hinge->UseLimits());
        // Ordered because Box2D expects the lower limit first: a component with min 45 and max -45
        // gets -45 to 45 degrees.
        live->SetLimits(std::min(limits.min, limits.max) * k_degreesToRadians,
                        std::max(limits.min, limits.max) * k_degreesToRadians);
    } else if (auto* spring = dynamic_cast<SpringJoint2D*>(&owner)) {
        auto* live = static_cast<b2DistanceJoint*>(joint);
        float stiffness = 0.0f;
        float damping = 0.0f;
        Spring(spring->Frequency(), spring->DampingRatio(), a, b, stiffness, damping);
        // SetLength returns the length after its own lower clamp, which is the figure used for the
        // limits below.
        const float length = live->SetLength(spring->Distance());
        const bool rigid = spring->Frequency() <= 0.0f;
        live->SetMinLength(rigid ? length : 0.0f);
        live->SetMaxLength(rigid ? length : FLT_MAX);
        live->SetStiffness(stiffness);
        live->SetDamping(damping);
    }
}

} // namespace Axle::PhysicsDetail
