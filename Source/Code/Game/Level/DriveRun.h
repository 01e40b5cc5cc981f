#pragma once

#include "Engine/Base/Bytes.h"

#include <limits>
#include <string>
#include <vector>

namespace Axle {

namespace Host {
class Session;
}

/// One race of the booted game driven by the autopilot, for the developer tool: the truck with all four upgrades at
/// one level on one stage, until it finishes, dies, runs dry or runs out of time.
class DriveRun {
public:
    struct Plan {
        std::string stage;
        std::string truck;
        int upgradeLevel = 1;
        bool gasOnly = false;
        /// Metres of the course after which the run ends where it is, as a player who gives up would.
        float stopAt = std::numeric_limits<float>::infinity();
    };

    struct Result {
        bool finished = false;
        /// "None" for a finish, the cause of death, "NoFuel" for a truck that ran dry and stopped,
        /// "Stopped" for one that reached the plan's stopAt, or "Timeout".
        std::string cause;
        /// Seconds on the race clock, metres of the course.
        float time = 0.0f;
        float distance = 0.0f;
        /// Seconds of fuel left at the lowest point of the run: how close it came to running dry.
        float leastFuel = 0.0f;
        /// Where the tank was filled: metres of the course and seconds on the race clock, in order.
        std::vector<std::pair<float, float>> refuels;
        /// The recorded ghost and a hash of it, the same for the same run.
        Bytes ghost;
        std::string ghostHash;
    };

    /// The session must have started the game and outlive the run.
    DriveRun(Host::Session& session, Plan plan) : m_session(session), m_plan(std::move(plan)) {}

    /// Throws SetupError when the game does not start or the stage or truck is unknown.
    Result Race();

    /// 64-bit FNV-1a of the bytes, as 16 hex digits.
    static std::string Hash(ByteView bytes);

private:
    Host::Session& m_session;
    Plan m_plan;
};

} // namespace Axle
