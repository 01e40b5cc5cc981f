/*
 * Supplies a hand-written cart with known sizes and tuning, for checks that need exact numbers.
 * Its template gives each side, near and far, a shell with two wheel joints, one to a sprung wheel
 * and one to a rigid wheel, and the controller's axles name those same wheel objects. Tests spawn
 * it through Cart and reach a wheel's joint through JointOf, while ground, stepping and the other
 * trucks come with the base class.
 */
#pragma once

#include "Code/Game/Physics/TruckController.h"
#include "Engine/Physics/Joint2D.h"
#include "Tests/Code/Game/Physics/RaceTruckFixture.h"

namespace Axle {

/// A two-wheeled cart whose rear wheel is rigid ("NoSuspension"), with the controller's defaults where the Micro
/// has its own tuning.
inline constexpr std::string_view k_cart = R"({
  "TruckController": { "nearPhysicsShell": "Near", "farPhysicsShell": "Far", "artShell": "Art",
    "axles": [ { "wheelLeft": "ShownLeft", "wheelRight": "ShownRight",
                 "wheelColliderLeft": "FarWheel", "wheelColliderRight": "NearWheel" },
               { "wheelColliderLeft": "FarRigid", "wheelColliderRight": "NearRigid" } ],
    "desertFrictionScale": 0.5, "desertTorqueScale": 2 },
  "children": {
    "Near": { "layer": "Player Near", "position": [0, 0, -0.5], "RigidBody2D": {},
              "BoxCollider2D": { "size": [2, 0.4] },
              "WheelJoint2D": { "connectedBody": "NearWheel", "anchor": [0.8, -0.4] },
              "WheelJoint2D#2": { "connectedBody": "NearRigid", "anchor": [-0.8, -0.4] } },
    "Far": { "layer": "Player Far", "position": [0, 0, 0.5], "RigidBody2D": {},
             "BoxCollider2D": { "size": [2, 0.4] },
             "WheelJoint2D": { "connectedBody": "FarWheel", "anchor": [0.8, -0.4] },
             "WheelJoint2D#2": { "connectedBody": "FarRigid", "anchor": [-0.8, -0.4] } },
    "NearWheel": { "layer": "Player Near", "position": [0.8, -0.4, -0.5], "RigidBody2D": {},
                   "CircleCollider2D": { "radius": 0.4 } },
    "FarWheel": { "layer": "Player Far", "position": [0.8, -0.4, 0.5], "RigidBody2D": {},
                  "CircleCollider2D": { "radius": 0.4 } },
    "NearRigid": { "tag": "NoSuspension", "layer": "Player Near", "position": [-0.8, -0.4, -0.5],
                   "RigidBody2D": {}, "CircleCollider2D": { "radius": 0.4 } },
    "FarRigid": { "tag": "NoSuspension", "layer": "Player Far", "position": [-0.8, -0.4, 0.5],
                  "RigidBody2D": {}, "CircleCollider2D": { "radius": 0.4 } },
    "ShownLeft": {}, "ShownRight": {},
    "Art": {},
    "Scenery": { "layer": "Scenery", "BoxCollider2D": { "trigger": true } }
  }
})";

class TruckControllerTest : public RaceTruckTest {
protected:
    Ref<TruckController> Cart() { return Spawn(std::string(k_cart))->Find<TruckController>(); }

    // Searches from the wheel's end, because the joints sit on the shells, two on each, and only
    // the connected body tells those two apart. The result refers to the joint itself, so it is
    // good only while the truck lives.
    static const WheelJoint2D& JointOf(TruckController& truck, std::string_view wheel) {
        const Ref<SceneObject> body = truck.Owner().FindChild(wheel);
        for (const Ref<WheelJoint2D>& joint : truck.Owner().FindAllInChildren<WheelJoint2D>()) {
            // Objects are compared by address, not by name. The connected body is used without a
            // check, so every joint in the truck needs one.
            if (&joint->ConnectedBody()->Owner() == body.Get()) {
                return *joint;
            }
        }
        // A wheel that no joint connects to ends here, so the test fails with an exception and
        // does not go on with some other joint.
        throw std::runtime_error("no joint");
    }
};

} // namespace Axle
