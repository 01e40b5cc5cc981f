#pragma once

#include "Code/Game/Level/LevelSection.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Scene/Component.h"

namespace Axle {

class RigidBody2D;

/// A pooled fuel can in the player's lane: a truck that touches it fills the player's tank and the can goes until
/// the level places it again.
class FuelObject : public Component, public IContactListener2D {
public:
    AXLE_FIELDS()

    /// The placement shown; it belongs to the level's section.
    void SetFuel(LevelSection::Fuel* fuel) { m_fuel = fuel; }
    const LevelSection::Fuel* Placement() const { return m_fuel; }

    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void OnCreate() override;

private:
    Ref<RigidBody2D> m_rigidbody;
    LevelSection::Fuel* m_fuel = nullptr;
};

} // namespace Axle
