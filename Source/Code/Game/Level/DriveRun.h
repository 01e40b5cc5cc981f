#pragma once

#include "Engine/Base/Bytes.h"
#include "Engine/Base/Ref.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Axle {

namespace Host {
class Session;
}
class Autopilot;
class Level;
class TruckController;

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
        /// Whether the race is drawn; a run that nobody watches goes as fast as it can.
        bool drawn = false;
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
        /// What the run earned: the truck's own coins, picked up on the way, and Premium, from checkpoints passed
        /// for the first time.
        std::int32_t coins = 0;
        std::int32_t premium = 0;
        /// The recorded ghost and a hash of it, the same for the same run.
        Bytes ghost;
        std::string ghostHash;
    };

    /// The session must have started the game and outlive the run.
    DriveRun(Host::Session& session, Plan plan) : m_session(session), m_plan(std::move(plan)) {}

    /// Throws SetupError when the game does not start or the stage or truck is unknown.
    Result Race();

    /// The parts of Race, for a caller that keeps a race going. Boot runs frames until the game hands out its player
    /// and stages; Start boots, then stands the stage up and starts the run with the autopilot at the wheel. Both
    /// throw SetupError as Race does.
    void Boot();
    void Start();
    /// Whether the run has ended; asked once a frame, since a dry truck must stand still for a while.
    bool IsOver();
    /// The same stage again from the start line, as the end-of-run screen's restart does.
    void Restart();

private:
    void StartRun();
    Result Finish();
    /// Whether the tank is empty and the truck has stopped for good, or rocks in a dip getting no further.
    bool RanDry() const;

    /// 64-bit FNV-1a of the bytes, as 16 hex digits.
    static std::string Hash(ByteView bytes);

    Host::Session& m_session;
    Plan m_plan;
    Level* m_level = nullptr;
    Ref<TruckController> m_driven;
    Ref<Autopilot> m_autopilot;
    float m_stoppedFor = 0.0f;
    /// Seconds for which a dry truck has got no further than m_dryFurthest, the course distance it had reached.
    float m_dryFor = 0.0f;
    float m_dryFurthest = 0.0f;
    float m_leastFuel = 0.0f;
    float m_lastFuel = 0.0f;
    std::vector<std::pair<float, float>> m_refuels;
    std::string m_currency;
    std::int32_t m_coinsAtStart = 0;
    std::int32_t m_premiumAtStart = 0;
};

} // namespace Axle
