/*
 * Free functions that pass requests on to the single PhysicsWorld2D, converting vectors to and
 * from Box2D's type for gravity. A non-finite gravity and layer numbers outside 0 to
 * Layers::k_count - 1 stop here: setters log an error and change nothing, while queries answer
 * quietly with false or an empty mask.
 */
#include "Engine/Physics/Physics2D.h"

#include "Engine/Base/Console.h"
#include "Engine/Physics/Private/PhysicsWorld.h"

namespace Axle::Physics2D {

using PhysicsDetail::PhysicsWorld2D;

Vec2 Gravity() {
    return PhysicsDetail::FromB2(PhysicsWorld2D::Get().Box2D().GetGravity());
}

void SetGravity(Vec2 gravity) {
    if (!PhysicsDetail::IsFinite(gravity)) {
        Console::Error("Physics2D: refused a non-finite gravity");
        return;
    }
    PhysicsWorld2D::Get().Box2D().SetGravity(PhysicsDetail::ToB2(gravity));
}

std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layers) {
    return PhysicsWorld2D::Get().Raycast(origin, direction, distance, layers);
}

namespace {

bool IsLayer(int layer) {
    return layer >= 0 && layer < Layers::k_count;
}

} // namespace

// A layer out of range touches nothing; the && order keeps such a number from reaching the world's
// matrix.
bool LayersCollide(int layerA, int layerB) {
    return IsLayer(layerA) && IsLayer(layerB) && PhysicsWorld2D::Get().LayersCollide(layerA, layerB);
}

void SetLayersCollide(int layerA, int layerB, bool collide) {
    if (!IsLayer(layerA) || !IsLayer(layerB)) {
        Console::Error(fmt::format("Physics2D: there is no layer pair {} and {}", layerA, layerB));
        return;
    }
    PhysicsWorld2D::Get().SetLayersCollide(layerA, layerB, collide);
}

LayerMask CollisionMask(int layer) {
    return IsLayer(layer) ? LayerMask{PhysicsWorld2D::Get().CollisionMask(layer)} : LayerMask{};
}

} // namespace Axle::Physics2D
