#pragma once

#include "Code/Game/RaceRecorder.h"

namespace Axle {

class Truck;

/// A truck as a recorder sees it: its type, prestige and, through its vehicle's controller, the bodies and pedals.
/// It holds the truck without owning it; the level points it at the player's truck or the ghost's.
class RaceTruckTarget : public RaceRecorder::ITarget {
public:
    void SetTruck(Truck* truck) { m_truck = truck; }
    Truck* GetTruck() const { return m_truck; }

    std::string TruckType() const override;
    int SelectedPrestigeLevel() const override;
    RaceRecorder::IVehicle* Vehicle() const override;

private:
    Truck* m_truck = nullptr;
};

} // namespace Axle
