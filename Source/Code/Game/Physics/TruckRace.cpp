/*
 * Holds the installed race and the race camera for the trucks to look up.
 */
#include "Code/Game/Physics/TruckRace.h"

#include "Code/Game/Utilities/TouchLook.h"
#include "Engine/Base/WorldLocal.h"

namespace Axle {
namespace {

struct RaceSeam {
    ITruckRace* game = nullptr;
    Ref<TouchLook> camera;
};

WorldLocal<RaceSeam> g_race{};

} // namespace

ITruckRace* TruckRace::Game() {
    // An installed race wins; after SetGame(nullptr) the lookup falls back to GameRace, which may
    // itself be null.
    return g_race->game ? g_race->game : GameRace();
}

void TruckRace::SetGame(ITruckRace* race) {
    g_race->game = race;
}

Ref<TouchLook> TruckRace::Camera() {
    return g_race->camera;
}

void TruckRace::SetCamera(Ref<TouchLook> camera) {
    g_race->camera = camera;
}

} // namespace Axle
