#include "Code/Game/Game.h"
#include "Code/Game/Level/Autopilot.h"
#include "Code/Game/Level/IRaceVehicle.h"
#include "Code/Game/Level/Level.h"
#include "Code/Game/Level/LevelServices.h"
#include "Code/Game/Level/TruckRaceSide.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/UI/HUDEvent.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Engine/Host/Script.h"
#include "Engine/UI/ScriptDump.h"

// The race in scripts: the command "autopilot", from which on the autopilot drives the player's truck, and the race's
// fields of "dump": the clock, the truck's place and its fuel.
namespace Axle {
namespace {

Level* RaceInView() {
    return Game::Level() ? Game::Level().Get() : LevelServices::CurrentLevel();
}

/// The player's truck's race side; null without a truck.
IRaceVehicle* PlayerVehicle() {
    const Player* player = LevelServices::ThePlayer();
    const Truck* truck = player ? player->GetTruck() : nullptr;
    return truck ? TruckRaceSide::Of(truck->TruckController()) : nullptr;
}

Host::ScriptWait StartAutopilot(const Host::ScriptLine& /*line*/) {
    Level* level = RaceInView();
    const Player* player = LevelServices::ThePlayer();
    const Truck* truck = player ? player->GetTruck() : nullptr;
    auto* vehicle = truck ? dynamic_cast<RaceRecorder::IVehicle*>(truck->TruckController()) : nullptr;
    if (!level || !vehicle) {
        throw Host::ScriptError("autopilot: there is no race with a truck to drive");
    }
    Ref<Autopilot> autopilot = level->Owner().Find<Autopilot>();
    if (!autopilot) {
        autopilot = level->Owner().Add<Autopilot>();
    }
    // A player's first pedal starts the race through the race screen: its clock, its saves held back, its hints
    // gone. The autopilot's pedals are the truck's own, so it starts the race the same way first.
    if (!level->HasRaceStarted()) {
        EventRouter::Global().RouteEvent(HUDEvent::StartRace);
    }
    autopilot->SetVehicle(vehicle);
    return {};
}

const Host::ScriptCommandRegistration k_autopilot({"autopilot", "autopilot", &StartAutopilot});

// Seconds on the race clock, and the truck's x and y in metres and fuel from 0 to 1; null without a race or truck.
const UI::DumpFieldRegistration k_raceTime{"raceTime", [] {
                                               const Level* level = RaceInView();
                                               return level ? Value(static_cast<double>(level->RaceTime())) : Value();
                                           }};
const UI::DumpFieldRegistration k_x{"x", [] {
                                        const IRaceVehicle* vehicle = PlayerVehicle();
                                        return vehicle ? Value(static_cast<double>(vehicle->PlayerPosition()))
                                                       : Value();
                                    }};
const UI::DumpFieldRegistration k_y{"y", [] {
                                        const IRaceVehicle* vehicle = PlayerVehicle();
                                        return vehicle ? Value(static_cast<double>(vehicle->PlayerHeight())) : Value();
                                    }};
const UI::DumpFieldRegistration k_fuel{"fuel", [] {
                                           const IRaceVehicle* vehicle = PlayerVehicle();
                                           return vehicle ? Value(static_cast<double>(vehicle->FuelLevel())) : Value();
                                       }};

} // namespace
} // namespace Axle
