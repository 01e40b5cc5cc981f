#include "Code/Game/Level/Autopilot.h"

#include "Code/Game/Level/Level.h"
#include "Code/Game/Level/LevelServices.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"

#include <cmath>

namespace Axle {

AXLE_REGISTER(Autopilot, Component);

namespace {

/// How far ahead the driver looks for the tilt of the ground, metres.
constexpr float k_lookAhead = 4.0f;
/// Above the ground by more than this the shell is off it: a jump.
constexpr float k_airborneHeight = 2.2f;
/// Degrees of nose-up beyond the ground's tilt at which the gas comes off, and more at which the brake tips it back.
constexpr float k_wheelieLimit = 28.0f;
constexpr float k_tipOverLimit = 50.0f;
/// Seconds ahead at which the nose's rise is judged: a truck whose nose comes up fast gets off the gas before it is
/// up, rather than at the limit, from where it would swing on to the tip-over limit and lose its run.
constexpr float k_noseLead = 0.2f;
/// A change of more than this many degrees in one step is the ground ahead changing, not the truck turning.
constexpr float k_largestTurnPerStep = 10.0f;
/// In the air the truck is held this many degrees nose-up from the landing ground, so it lands on its rear
/// wheels; it is turned back down only when it is this much further up.
constexpr float k_landingNoseUp = 4.0f;
constexpr float k_airTolerance = 12.0f;
constexpr float k_degreesPerRadian = 57.29578f;
/// On the ground, a truck that has not got this many metres further for this many seconds is stuck against
/// something: it backs off for a moment and takes a run at it, holding the gas until it would go over backwards.
constexpr float k_progress = 0.5f;
constexpr float k_stuckSeconds = 2.5f;
constexpr float k_backOffSeconds = 1.0f;
constexpr float k_runUpSeconds = 3.0f;
/// m/s forward at which a truck is driving on, wherever it is.
constexpr float k_drivingOn = 3.0f;

float Wrapped(float degrees) {
    return std::remainder(degrees, 360.0f);
}

} // namespace

void Autopilot::SetVehicle(RaceRecorder::IVehicle* vehicle) {
    if (m_vehicle && m_vehicle != vehicle) {
        Press(false, false);
    }
    m_vehicle = vehicle;
    m_furthest = vehicle ? vehicle->NearPosition().x : 0.0f;
    m_lastX = m_furthest;
    m_lastOver = 0.0f;
    m_sinceProgress = 0.0f;
    m_backOff = 0.0f;
    m_runUp = 0.0f;
}

void Autopilot::OnDisable() {
    if (m_vehicle) {
        Press(false, false);
    }
}

void Autopilot::Press(bool gas, bool brake) {
    m_vehicle->SetRightInput(gas);
    m_vehicle->SetLeftInput(brake);
}

float Autopilot::GroundHeight(const Level& level, float x) {
    const std::vector<LevelSection>& sections = level.Sections();
    if (sections.empty()) {
        return 0.0f;
    }
    const int index = std::max(level.GetCurrentSection(x, 1.0f), 0);
    const LevelSection& section = sections[static_cast<std::size_t>(index)];
    const Curve curve = section.DiraCurve();
    const ProfileEnds ends = ProfileEnds::Of(curve);
    const float t = std::clamp(ends.t0 + (x - section.m_startPos.x), ends.t0, ends.t1);
    return section.m_startPos.y + curve.Evaluate(t) - ends.h0;
}

float Autopilot::GroundTilt(const Level& level, float x) {
    // Over a ravine the ground that counts is where the truck lands: the far rim.
    const std::vector<LevelSection>& sections = level.Sections();
    const int index = level.GetCurrentSection(x + k_lookAhead, 1.0f);
    if (index >= 0 && sections[static_cast<std::size_t>(index)].m_type == LevelSectionType::Ravine) {
        x = sections[static_cast<std::size_t>(index)].m_endPos.x + 0.5f;
    }
    const float rise = GroundHeight(level, x + k_lookAhead) - GroundHeight(level, x);
    return std::atan2(rise, k_lookAhead) * k_degreesPerRadian;
}

bool Autopilot::OnRails(const Level& level, float x) {
    // The section ahead counts too: the profile of a loop ahead would otherwise brake the truck before it.
    for (const float at : {x, x + k_lookAhead}) {
        const int index = level.GetCurrentSection(at, 1.0f);
        if (index < 0) {
            continue;
        }
        const LevelSection& section = level.Sections()[static_cast<std::size_t>(index)];
        if (section.m_type == LevelSectionType::Loop ||
            (section.m_type == LevelSectionType::Ravine && section.m_bridgeType != LevelSection::BridgeType::Off)) {
            return true;
        }
    }
    return false;
}

void Autopilot::OnFixedStep() {
    if (!m_vehicle) {
        return;
    }
    if (m_gasOnly) {
        Press(true, false);
        return;
    }
    const Level* level = LevelServices::CurrentLevel();
    const Vec2 at = m_vehicle->NearPosition();
    const float tilt = Wrapped(m_vehicle->NearRotation());
    const float ground = level ? GroundHeight(*level, at.x) : at.y;
    const float wanted = level ? GroundTilt(*level, at.x) : 0.0f;
    const float over = tilt - wanted;
    // The truck's motion since the last step, as a player sees it: how fast it goes on and how fast its nose rises.
    const float step = Time::Delta();
    const float speed = (at.x - m_lastX) / step;
    const float turn = over - m_lastOver;
    const float rising = std::abs(turn) < k_largestTurnPerStep ? std::max(turn, 0.0f) / step : 0.0f;
    m_lastX = at.x;
    m_lastOver = over;
    if (level && OnRails(*level, at.x)) {
        // A loop or a bridge carries the truck on its own rails, whatever its section's profile says: full gas.
        Press(true, false);
        return;
    }
    if (at.y - ground > k_airborneHeight) {
        // In the air the pedals turn the truck: the gas lifts the nose, the brake drops it.
        const float high = over - k_landingNoseUp;
        Press(high<0.0f, high> k_airTolerance);
        return;
    }
    if (over > k_tipOverLimit) {
        Press(false, true);
    } else if (Unstick(at.x, speed)) {
        Press(m_backOff <= 0.0f, m_backOff > 0.0f);
    } else {
        Press(over + rising * k_noseLead < k_wheelieLimit, false);
    }
}

bool Autopilot::Unstick(float x, float speed) {
    const float step = Time::Delta();
    if (speed > k_drivingOn) {
        // Driving on at speed, if short of where it had got to: thrown back by a blast or a bounce, not stuck.
        m_furthest = x;
        m_sinceProgress = 0.0f;
    } else if (x > m_furthest + k_progress) {
        m_furthest = x;
        m_sinceProgress = 0.0f;
    } else {
        m_sinceProgress += step;
    }
    if (m_backOff > 0.0f) {
        m_backOff -= step;
        if (m_backOff <= 0.0f) {
            m_runUp = k_runUpSeconds;
        }
        return true;
    }
    if (m_runUp > 0.0f) {
        m_runUp -= step;
        return true;
    }
    if (m_sinceProgress > k_stuckSeconds) {
        m_sinceProgress = 0.0f;
        m_furthest = x;
        m_backOff = k_backOffSeconds;
        return true;
    }
    return false;
}

} // namespace Axle
