/*
 * Builds a two-sided vehicle from a JSON template and lays sampled ground for it to drive on. Make
 * registers the template, instantiates it and gathers its shells, joints and wheels, after which
 * Gas switches on the motors of the wheels. LayTrack turns a height function into a row of edge
 * colliders, and Hills is one such function. A test needs both, since the vehicle has no ground of
 * its own.
 */
#pragma once

#include "Tests/Engine/Physics/PhysicsTest.h"

namespace Axle {

/// A truck as the game builds them: two overlapping shells on the player's near and far layers, which the shipped
/// layer matrix keeps apart, each with two sprung, motor-driven wheels of diameter 1.
inline constexpr std::string_view k_testVehicle = R"({
  "children": {
    "Near": { "layer": "Player Near",
      "position": [0, 0, -0.5],
      "RigidBody2D": { "mass": 1.5, "centreOfMass": [0, -0.2], "interpolation": "Interpolate" },
      "PolygonCollider2D": { "paths": [[[-1.6, -0.3], [1.6, -0.3], [1.6, 0.1], [0.6, 0.2], [0.3, 0.7],
                                        [-0.9, 0.7], [-1.2, 0.2], [-1.6, 0.2]]] },
      "WheelJoint2D": { "connectedBody": "NearFront", "anchor": [1.1, -0.6], "autoConfigureConnectedAnchor": false,
                        "suspension": { "frequency": 6, "dampingRatio": 0.7, "angle": 90 },
                        "motor": { "speed": 0, "maxTorque": 200 } },
      "WheelJoint2D#2": { "connectedBody": "NearRear", "anchor": [-1.1, -0.6], "autoConfigureConnectedAnchor": false,
                          "suspension": { "frequency": 6, "dampingRatio": 0.7, "angle": 90 },
                          "motor": { "speed": 0, "maxTorque": 200 } }
    },
    "NearFront": { "layer": "Player Near", "position": [1.1, -0.6, -0.5], "RigidBody2D": { "mass": 0.2 },
                   "CircleCollider2D": { "radius": 0.5, "material": { "friction": 1 } } },
    "NearRear": { "layer": "Player Near", "position": [-1.1, -0.6, -0.5], "RigidBody2D": { "mass": 0.2 },
                  "CircleCollider2D": { "radius": 0.5, "material": { "friction": 1 } } },
    "Far": { "layer": "Player Far",
      "position": [0, 0, 0.5],
      "RigidBody2D": { "mass": 1.5, "centreOfMass": [0, -0.2], "interpolation": "Interpolate" },
      "BoxCollider2D": { "size": [3.2, 0.5] },
      "WheelJoint2D": { "connectedBody": "FarFront", "anchor": [1.1, -0.6], "autoConfigureConnectedAnchor": false,
                        "suspension": { "frequency": 6, "dampingRatio": 0.7, "angle": 90 },
                        "motor": { "speed": 0, "maxTorque": 200 } },
      "WheelJoint2D#2": { "connectedBody": "FarRear", "anchor": [-1.1, -0.6], "autoConfigureConnectedAnchor": false,
                          "suspension": { "frequency": 6, "dampingRatio": 0.7, "angle": 90 },
                          "motor": { "speed": 0, "maxTorque": 200 } }
    },
    "FarFront": { "layer": "Player Far", "position": [1.1, -0.6, 0.5], "RigidBody2D": { "mass": 0.2 },
                  "CircleCollider2D": { "radius": 0.5, "material": { "friction": 1 } } },
    "FarRear": { "layer": "Player Far", "position": [-1.1, -0.6, 0.5], "RigidBody2D": { "mass": 0.2 },
                 "CircleCollider2D": { "radius": 0.5, "material": { "friction": 1 } } }
  }
})";

// Must agree with the wheel radius of 0.5 in the template, which does not read this constant.
inline constexpr float k_wheelDiameter = 1.0f;
/// The game's gas speed before it is divided by the wheel's diameter, degrees per second.
inline constexpr float k_forwardSpeed = 1600.0f;

/// The vehicle made from its template, its sides on their layers.
struct TestVehicle {
    Ref<SceneObject> root;
    Ref<RigidBody2D> near;
    Ref<RigidBody2D> far;
    // In the same order as wheels: joints[i] carries wheels[i]. The near shell's two come first,
    // then the far shell's.
    std::vector<Ref<WheelJoint2D>> joints;
    std::vector<Ref<RigidBody2D>> wheels;

    static TestVehicle Make(Vec2 at) {
        // The text has to be registered before LoadTemplate asks for it, and the name there leaves
        // out the ".object.json" ending.
        Resources::Provide("PhysicsTestVehicle.object.json", std::string(k_testVehicle));
        TestVehicle vehicle;
        vehicle.root = Resources::LoadTemplate("PhysicsTestVehicle")->Instantiate({at.x, at.y, 0.0f}, k_noRotation);
        // The child names must match the keys in the template, as the results are used without a
        // check.
        vehicle.near = vehicle.root->FindChild("Near")->Find<RigidBody2D>();
        vehicle.far = vehicle.root->FindChild("Far")->Find<RigidBody2D>();
        for (const Ref<RigidBody2D>& shell : {vehicle.near, vehicle.far}) {
            for (const Ref<WheelJoint2D>& joint : shell->Owner().FindAll<WheelJoint2D>()) {
                vehicle.joints.push_back(joint);
                // The wheels are separate children of the root, so they are reached through the
                // joints that connect them.
                vehicle.wheels.push_back(joint->ConnectedBody());
            }
        }
        return vehicle;
    }

    /// Full gas: the game's motor speed for this wheel size, negative to roll forwards.
    void Gas() const {
        for (const Ref<WheelJoint2D>& joint : joints) {
            // Rolling speed grows with speed times diameter, so dividing by the diameter gives
            // wheels of different sizes the same road speed. At diameter 1 this is -1600 degrees
            // per second with a torque limit of 200.
            joint->SetMotor({-k_forwardSpeed / k_wheelDiameter, 200.0f * k_wheelDiameter});
            joint->SetUseMotor(true);
        }
    }

    // The midpoint of the two shells, which are separate bodies and can drift apart.
    Vec2 Position() const { return (near->Position() + far->Position()) * 0.5f; }
};

/// Ground as the track lays it: tiles of 25 m sampled every 0.5 m, each repeating its last point.
inline std::vector<Ref<EdgeCollider2D>> LayTrack(float length, const std::function<float(float)>& height) {
    std::vector<Ref<EdgeCollider2D>> tiles;
    // The first tile begins 25 m behind the origin, and tiles follow until one reaches length. For
    // 300 the last starts at 275 and ends at 300.
    for (float start = -25.0f; start < length; start += 25.0f) {
        std::vector<Vec2> points;
        if (tiles.empty()) {
            // Stretches the first tile back to x = -100 as a level run, so a vehicle can start
            // well behind the origin.
            points.push_back({-100.0f, height(-25.0f)});
        }
        // 51 points, both ends included: the last, at start + 25, is also the first of the next
        // tile, which leaves no gap at the join.
        for (int i = 0; i <= 50; ++i) {
            const float x = start + i * 0.5f;
            points.push_back({x, height(x)});
        }
        // The repeat is added here because the points go straight to SetPoints and not through the
        // fixture's Line.
        points.push_back(points.back());
        const Ref<SceneObject> tile = SceneObject::Create("Ground");
        tiles.push_back(tile->Add<EdgeCollider2D>());
        tiles.back()->SetPoints(std::move(points));
    }
    return tiles;
}

// Two waves, 100 m and 37 m long, so the ground does not repeat every 100 m. The height stays
// within 2.5 of zero, and the slope never exceeds about 0.21, or 12 degrees.
inline float Hills(float x) {
    return 2.0f * std::sin(x * 2.0f * k_pi / 100.0f) + 0.5f * std::sin(x * 2.0f * k_pi / 37.0f);
}

} // namespace Axle
