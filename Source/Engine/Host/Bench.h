#pragma once

#include "Engine/Host/Host.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

/// How a game lets "bench" time its races instead of the start scene. Without a registration, bench times the start
/// scene as it stands.
namespace Axle::Host {

/// One race that bench keeps going while it times frames.
struct BenchRace {
    /// The stage's name, as the report gives it.
    std::string stage;
    /// Called between timed frames: starts the run again once it has ended, so that every timed frame is racing.
    std::function<void()> keepGoing;
};

struct BenchRaceRequest {
    std::string stage;
    /// Empty for the game's own choice.
    std::string truck;
    bool drawn = true;
};

struct BenchGame {
    /// A script (as "script FILE" plays it) that a new player goes through on the first launch, such as the
    /// questions asked once; bench plays it first, so that every timed part starts as a returning player.
    std::string firstLaunch;
    /// The stages to time, by role: "heaviest" (drawn at each quality), "shortest" and "longest" (raced undrawn).
    /// Called on a started session.
    std::function<std::map<std::string, std::string>(Session&)> stages;
    /// Brings the started session into a drivable race of the stage. Throws SetupError for an unknown stage or truck.
    std::function<BenchRace(Session&, const BenchRaceRequest&)> start;
};

/// Declared once at namespace scope by the game.
class BenchGameRegistration {
public:
    explicit BenchGameRegistration(BenchGame game);
};

} // namespace Axle::Host
