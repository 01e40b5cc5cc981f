#pragma once

#include "Code/Game/Physics/AntennaSection.h"
#include "Code/Game/Physics/GroundDetector.h"
#include "Code/Game/Physics/TruckController.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Engine/Scene/Resources.h"
#include "Tests/Support/WorldTest.h"

#include <fmt/format.h>

#include <functional>

namespace Axle {

/// The shipped Micro on ground laid in code, with real physics.
class RaceTruckTest : public WorldTest {
protected:
    /// Ground as the track lays it: a line through the height every half metre, from x0 to x1.
    Ref<EdgeCollider2D> Ground(float x0, float x1, const std::function<float(float)>& height) {
        std::vector<Vec2> points;
        for (float x = x0; x <= x1 + 1e-3f; x += 0.5f) {
            points.push_back({x, height(x)});
        }
        points.push_back(points.back());
        const Ref<SceneObject> object = SceneObject::Create("Ground");
        const Ref<EdgeCollider2D> edge = object->Add<EdgeCollider2D>();
        edge->SetPoints(std::move(points));
        return edge;
    }

    /// A still block of scenery, centre and size in metres.
    Ref<BoxCollider2D> Block(Vec2 centre, Vec2 size) {
        const Ref<SceneObject> object = SceneObject::Create("Block");
        object->GetTransform().SetPosition({centre, 0.0f});
        const Ref<BoxCollider2D> box = object->Add<BoxCollider2D>();
        box->SetSize(size);
        return box;
    }

    /// The Micro as the truck loader places it, standing at x on ground of height 0 there.
    Ref<TruckController> Micro(Vec2 at = {-5.0f, 0.0f}) { return Shipped("MicroTruck", at); }

    /// A shipped truck's template, placed as the Micro is.
    Ref<TruckController> Shipped(std::string_view name, Vec2 at = {-5.0f, 0.0f}) {
        const Ref<SceneObject> truck = Resources::LoadTemplate(name)->Instantiate({at.x, 0.0f, -3.9f}, k_noRotation);
        const Ref<TruckController> controller = truck->Find<TruckController>();
        controller->ResetPosition({at.x, at.y + controller->SpawnHeight()}, false);
        return controller;
    }

    /// Puts the truck's shells and wheels at a pose in the air, still, turned by degrees about its centre.
    static void Pose(TruckController& truck, Vec2 at, float degrees) {
        truck.ResetPosition(at, false);
        const Vec2 centre = Vec2(truck.NearShell()->GetTransform().Position());
        const Quat turn = AngleAxis(degrees, {0.0f, 0.0f, 1.0f});
        for (const Ref<RigidBody2D>& body : truck.Owner().FindAllInChildren<RigidBody2D>()) {
            const Vec2 offset = Vec2(body->GetTransform().Position()) - centre;
            const Vec2 moved = centre + Vec2(turn * Vec3(offset, 0.0f));
            const float depth = body->GetTransform().Position().z;
            body->GetTransform().SetPose({moved, depth}, turn * body->GetTransform().Rotation());
        }
    }

    static float Pitch(const TruckController& truck) { return DeltaAngle(0.0f, truck.RigidBodyNear()->Rotation()); }

    static bool WheelsDown(TruckController& truck, bool front) {
        const TruckController::Axle& axle = truck.Axles()[front ? 0 : 1];
        return axle.groundDetectorLeft->IsGrounded() || axle.groundDetectorRight->IsGrounded();
    }
};

} // namespace Axle
