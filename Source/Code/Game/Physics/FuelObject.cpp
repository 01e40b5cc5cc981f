/*
 * Handles a truck touching a fuel can: the can marks its placement as collected and hides, the
 * player's tank is refilled, and an event with the can's position is sent for the interface.
 */
#include "Code/Game/Physics/FuelObject.h"

#include "Code/Game/Level/LevelServices.h"
#include "Code/Game/Level/TruckRaceSide.h"
#include "Code/Game/Physics/CoinObject.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/UI/Elements/UIPickupObject.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(FuelObject, Component);

void FuelObject::OnCreate() {
    m_rigidbody = Owner().Find<RigidBody2D>();
    if (!m_rigidbody) {
        m_rigidbody = Owner().Add<RigidBody2D>();
    }
    m_rigidbody->SetKinematic(true);
}

void FuelObject::OnTriggerEnter2D(Collider2D& other) {
    if (other.Owner().Tag() != CoinObject::k_truckColliderTag) {
        return;
    }
    if (m_fuel) {
        m_fuel->m_collected = true;
    }
    const Vec3 position = GetTransform().Position();
    // Gone at once, so the can reports no second touch.
    Owner().SetActive(false);

    Player* player = LevelServices::ThePlayer();
    Truck* truck = player ? player->GetTruck() : nullptr;
    // Without a player truck the can is still used up, but nothing is refilled and no event goes
    // out.
    if (!truck) {
        return;
    }
    if (auto* vehicle = TruckRaceSide::Of(truck->TruckController())) {
        // The level has to be read before RefillFuel, because afterwards an empty tank could no
        // longer be told from one that still had fuel.
        if (vehicle->FuelLevel() <= 0.0f) {
            LevelServices::RefuelledWhenEmpty()();
        }
        vehicle->RefillFuel();
    }
    UIPickupObject::PickupData data(UIPickupObject::PickupType::Fuel);
    data.m_position = position;
    EventRouter::Global().RouteEvent(UIEventCode::PickupCollected, data);
}

} // namespace Axle
