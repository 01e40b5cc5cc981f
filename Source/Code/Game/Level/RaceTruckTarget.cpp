#include "Code/Game/Level/RaceTruckTarget.h"

#include "Code/Game/Truck/Truck.h"

namespace Axle {

std::string RaceTruckTarget::TruckType() const {
    return m_truck ? m_truck->TruckType() : std::string();
}

int RaceTruckTarget::SelectedPrestigeLevel() const {
    return m_truck ? m_truck->SelectedPrestigeLevel() : 0;
}

RaceRecorder::IVehicle* RaceTruckTarget::Vehicle() const {
    // The race's truck controller speaks to the recorder as well as to the truck.
    return m_truck ? dynamic_cast<RaceRecorder::IVehicle*>(m_truck->TruckController()) : nullptr;
}

} // namespace Axle
