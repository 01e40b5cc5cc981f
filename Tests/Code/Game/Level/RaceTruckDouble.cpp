/*
 * A small physics truck that stands in for the player's in the level tests. Provide hands the
 * engine a JSON template with two chassis, near and far, and two wheels on each, joined by sprung
 * motor joints. OnCreate gathers those bodies and remembers how they sit relative to the near
 * chassis; ResetPosition uses that layout to put the truck down again. While the truck is alive
 * and not held, OnFixedStep turns the gas, brake and fuel fields into motor settings and updates
 * the distance and the death flag.
 */
#include "Tests/Code/Game/Level/RaceTruckDouble.h"

#include "Engine/Physics/Collider2D.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Resources.h"
#include "Engine/Scene/Time.h"

namespace Axle {

// Registers the class under its name, which is the key that the template uses to put the component
// on its root.
AXLE_REGISTER(RaceTruckDouble, Component);

namespace {

/// The physics tests' truck, its shells tagged as truck colliders, the double at its root.
constexpr std::string_view k_template = R"({
  "RaceTruckDouble": {},
  "children": {
    "Near": { "layer": "Player Near", "tag": "TruckCollider",
      "RigidBody2D": { "mass": 1.5, "centreOfMass": [0, -0.2] },
      "children": { "Art": { "position": [0, -1.15, 0], "scale": 0.85,
        "MeshRenderer": { "mesh": "SampleTruck", "materials": ["TruckArt", "TruckArt", "TruckArt", "TruckArt", "TruckArt"] } } },
      "PolygonCollider2D": { "paths": [[[-1.6, -0.3], [1.6, -0.3], [1.6, 0.1], [0.6, 0.2], [0.3, 0.7],
                                        [-0.9, 0.7], [-1.2, 0.2], [-1.6, 0.2]]] },
      "WheelJoint2D": { "connectedBody": "NearFront", "anchor": [1.1, -0.6], "autoConfigureConnectedAnchor": false,
                        "suspension": { "frequency": 6, "dampingRatio": 0.7, "angle": 90 },
                        "motor": { "speed": 0, "maxTorque": 200 } },
      "WheelJoint2D#2": { "connectedBody": "NearRear", "anchor": [-1.1, -0.6], "autoConfigureConnectedAnchor": false,
                          "suspension": { "frequency": 6, "dampingRatio": 0.7, "angle": 90 },
                          "motor": { "speed": 0, "maxTorque": 200 } }
    },
    "NearFront": { "layer": "Player Near", "position": [1.1, -0.6, 0], "RigidBody2D": { "mass": 0.2 },
                   "children": { "Art": { "position": [0, 0, -0.7], "scale": 0.85, "MeshRenderer": { "mesh": "SampleTruck:WheelFront", "materials": ["TruckArt", "TruckArt"] } } },
                   "CircleCollider2D": { "radius": 0.5, "material": { "friction": 1 } } },
    "NearRear": { "layer": "Player Near", "position": [-1.1, -0.6, 0], "RigidBody2D": { "mass": 0.2 },
                   "children": { "Art": { "position": [0, 0, -0.7], "scale": 0.85, "MeshRenderer": { "mesh": "SampleTruck:WheelRear", "materials": ["TruckArt", "TruckArt"] } } },
                  "CircleCollider2D": { "radius": 0.5, "material": { "friction": 1 } } },
    "Far": { "layer": "Player Far", "tag": "TruckCollider",
      "RigidBody2D": { "mass": 1.5, "centreOfMass": [0, -0.2] },
      "BoxCollider2D": { "size": [3.2, 0.5] },
      "WheelJoint2D": { "connectedBody": "FarFront", "anchor": [1.1, -0.6], "autoConfigureConnectedAnchor": false,
                        "suspension": { "frequency": 6, "dampingRatio": 0.7, "angle": 90 },
                        "motor": { "speed": 0, "maxTorque": 200 } },
      "WheelJoint2D#2": { "connectedBody": "FarRear", "anchor": [-1.1, -0.6], "autoConfigureConnectedAnchor": false,
                          "suspension": { "frequency": 6, "dampingRatio": 0.7, "angle": 90 },
                          "motor": { "speed": 0, "maxTorque": 200 } }
    },
    "FarFront": { "layer": "Player Far", "position": [1.1, -0.6, 0], "RigidBody2D": { "mass": 0.2 },
                  "CircleCollider2D": { "radius": 0.5, "material": { "friction": 1 } } },
    "FarRear": { "layer": "Player Far", "position": [-1.1, -0.6, 0], "RigidBody2D": { "mass": 0.2 },
                 "CircleCollider2D": { "radius": 0.5, "material": { "friction": 1 } } }
  }
})";

/// Below this the truck has fallen into a ravine.
constexpr float k_fallDepth = -60.0f;
/// Degrees per second of motor speed on a wheel of diameter 1, and its torque.
constexpr float k_motorSpeed = 1600.0f;
constexpr float k_motorTorque = 200.0f;

} // namespace

// Has to run before the truck is loaded. The template refers to the TruckArt material by name, so
// the two are provided together.
void RaceTruckDouble::Provide() {
    Resources::Provide("TestTruck.object.json", std::string(k_template));
    Resources::Provide("TruckArt.asset.json",
                       R"({ "type": "Material", "shader": "Lit", "floats": { "_Gloss": 0.5 } })");
}

// The order matters: Bodies() walks m_joints, so both chassis and all their joints must be known
// before the offsets are taken.
void RaceTruckDouble::OnCreate() {
    m_near = Owner().FindChild("Near")->Find<RigidBody2D>();
    m_far = Owner().FindChild("Far")->Find<RigidBody2D>();
    // The near chassis' joints come first and the far one's are added behind them, which fixes the
    // order of the wheels in Bodies().
    m_joints = m_near->Owner().FindAll<WheelJoint2D>();
    for (const Ref<WheelJoint2D>& joint : m_far->Owner().FindAll<WheelJoint2D>()) {
        m_joints.push_back(joint);
    }
    for (const Ref<RigidBody2D>& body : Bodies()) {
        // Taken from the template's layout, relative to the near chassis. The near front wheel
        // gets (1.1, -0.6), so placing the truck at (60, 1.2) puts that wheel at (61.1, 0.6).
        m_offsets.push_back(body->Position() - m_near->Position());
    }
}

// Both chassis first, then the wheel at the end of each joint. m_offsets is filled in this order
// and read by the same index, so a change here must not come between OnCreate and a reset.
std::vector<Ref<RigidBody2D>> RaceTruckDouble::Bodies() const {
    std::vector<Ref<RigidBody2D>> bodies{m_near, m_far};
    for (const Ref<WheelJoint2D>& joint : m_joints) {
        bodies.push_back(joint->ConnectedBody());
    }
    return bodies;
}

void RaceTruckDouble::OnFixedStep() {
    // A dead truck keeps its last state until ResetPosition clears it. A held truck neither burns
    // fuel nor gains distance.
    if (dead || m_near->IsKinematic()) {
        return;
    }
    // Either pedal needs fuel to have an effect. If both are pressed, gas wins in the line below,
    // and it is the negative speed that drives the truck towards larger x.
    const bool driving = fuel > 0.0f && (gas || brake);
    const float speed = gas ? -k_motorSpeed : k_motorSpeed;
    for (const Ref<WheelJoint2D>& joint : m_joints) {
        joint->SetMotor({driving ? speed : 0.0f, k_motorTorque});
        // Without a pedal or fuel the motor is switched off altogether. A motor left on at speed 0
        // would hold the wheels with its torque instead of letting them roll.
        joint->SetUseMotor(driving);
    }
    // The brake costs nothing. The clamp keeps fuel from going below zero on the last step that
    // burns any.
    if (gas) {
        fuel = std::max(0.0f, fuel - burnRate * Time::k_fixedStep);
    }
    // The furthest point reached, so rolling back does not reduce it.
    courseDistance = std::max(courseDistance, PlayerPosition());
    // Strictly below the limit: a height of exactly -60 is still alive. The early return above
    // keeps a later step from setting the flag back to false.
    dead = PlayerHeight() < k_fallDepth;
}

// Puts the truck down at rest and upright, with the near chassis at the given position, and starts
// its run afresh. With isReplay it is then held in place until Release or another reset.
void RaceTruckDouble::ResetPosition(Vec2 position, bool isReplay) {
    const std::vector<Ref<RigidBody2D>> bodies = Bodies();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        // The wheels are moved with the chassis. Left behind, they would be pulled after it by
        // their joints.
        bodies[i]->SetPosition(position + m_offsets[i]);
        bodies[i]->SetRotation(0.0f);
        bodies[i]->SetVelocity({});
        bodies[i]->SetAngularVelocity(0.0f);
    }
    // Passing false also frees a truck that was held before. The wheels are not made kinematic;
    // they stay on their joints.
    m_near->SetKinematic(isReplay);
    m_far->SetKinematic(isReplay);
    dead = false;
    gas = false;
    brake = false;
    fuel = 1.0f;
    courseDistance = 0.0f;
    creditedDistance = 0.0f;
}

// Sets the pose of the two chassis at once, with one rotation for both. The wheels are not placed
// here and are left to their joints.
void RaceTruckDouble::PlacePose(Vec2 nearPosition, Vec2 farPosition, float rotation) {
    m_near->SetPosition(nearPosition);
    m_near->SetRotation(rotation);
    m_far->SetPosition(farPosition);
    m_far->SetRotation(rotation);
}

// The counterpart of PlacePose that goes through the bodies' Move calls instead of setting the
// pose outright. Here too the wheels are left to follow.
void RaceTruckDouble::MovePose(Vec2 nearPosition, Vec2 farPosition, float rotation) {
    m_near->MovePosition(nearPosition);
    m_near->MoveRotation(rotation);
    m_far->MovePosition(farPosition);
    m_far->MoveRotation(rotation);
}

// Ends the hold set by ResetPosition, after which OnFixedStep works again.
void RaceTruckDouble::Release(Vec2 velocity) {
    for (const Ref<RigidBody2D>& body : Bodies()) {
        body->SetKinematic(false);
        // The wheels get the same velocity as the chassis; at rest they would drag on it through
        // the joints. It is set after the body has been made dynamic again.
        body->SetVelocity(velocity);
    }
}

} // namespace Axle
