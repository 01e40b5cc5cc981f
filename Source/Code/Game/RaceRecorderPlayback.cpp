/*
 * Plays a recorded run back onto a vehicle by blending its pose between the two samples around the
 * elapsed time. Recorded input changes are replayed after the pose is set. On reaching the last
 * sample index the truck is handed over with the speed of the recording's end, and the sample
 * guard in Apply then turns later calls into no-ops.
 */
#include "Code/Game/Level/StageServices.h"
#include "Code/Game/RaceRecorder.h"
#include "Engine/Scene/Time.h"

#include <algorithm>
#include <cmath>

namespace Axle {
namespace {

/// How far to turn from one angle to the next, the shorter way round, in degrees.
float ShortestTurn(float from, float to) {
    // Going from 350 to 10 gives -340, then 20; going from 10 to 350 gives 340, then -20. A half
    // turn stays at +180.
    float turn = std::fmod(to - from, 360.0f);
    if (turn < 0) {
        turn += 360.0f;
    }
    return turn > 180.0f ? turn - 360.0f : turn;
}

/// Where elapsed lies between the two sample times, 0 to 1. Samples at one time, or a closing sample at +infinity,
/// hold the earlier pose.
float Fraction(float elapsed, float from, float to) {
    const float span = to - from;
    if (!(span > 0)) {
        return elapsed >= to ? 1.0f : 0.0f;
    }
    return std::clamp((elapsed - from) / span, 0.0f, 1.0f);
}

} // namespace

void RaceRecorder::Apply() {
    const float now = Time::Now();
    IVehicle* vehicle = Vehicle();
    if (m_currSample >= m_numSamples - 1 || !vehicle) {
        return;
    }
    const float elapsed = now - m_startTime;
    vehicle->SetAntennaInvincibility(true);

    // Stops at the first sample later than elapsed, or at the last one, so a slow frame can skip
    // several samples.
    while (m_currSample < m_numSamples - 1 && elapsed >= m_samples[static_cast<std::size_t>(m_currSample)].m_time) {
        ++m_currSample;
    }
    // Before the first sample's time the index is still 0, and the earlier sample would be read at
    // -1.
    m_currSample = std::max(m_currSample, 1);

    const Sample& prev = m_samples[static_cast<std::size_t>(m_currSample - 1)];
    const Sample& next = m_samples[static_cast<std::size_t>(m_currSample)];
    const float t = Fraction(elapsed, prev.m_time, next.m_time);
    const float x = prev.m_nearPos.x + (next.m_nearPos.x - prev.m_nearPos.x) * t;
    const float nearY = prev.m_nearPos.y + (next.m_nearPos.y - prev.m_nearPos.y) * t;
    const float farY = prev.m_farY + (next.m_farY - prev.m_farY) * t;
    const float rotation = prev.m_rotation + ShortestTurn(prev.m_rotation, next.m_rotation) * t;

    if (elapsed == 0) {
        vehicle->PlacePose({x, nearY}, {x, farY}, rotation);
        vehicle->ResetAntennaSections();
    } else {
        vehicle->MovePose({x, nearY}, {x, farY}, rotation);
    }

    // An event stores only which input changed, so each must be applied exactly once and in order;
    // skipping one would leave that input inverted.
    while (m_currEvent < m_numEvents && elapsed >= m_events[static_cast<std::size_t>(m_currEvent)].m_time) {
        if (m_events[static_cast<std::size_t>(m_currEvent)].m_type == Event::Type::RightInputChanged) {
            vehicle->SetRightInput(!vehicle->RightInput());
        } else {
            vehicle->SetLeftInput(!vehicle->LeftInput());
        }
        ++m_currEvent;
    }

    if (m_currSample >= m_numSamples - 1) {
        ReleaseTruck(*vehicle);
    }
    m_lastApplyTime = elapsed;
    m_lastVisualPosX = x;
}

void RaceRecorder::ReleaseTruck(IVehicle& vehicle) {
    Vec2 velocity{0, 0};
    // The closing sample is left out of the speed. With five samples the index is 4 here, and
    // samples 3 and 2 give the velocity; with two samples it stays zero.
    if (m_currSample - 2 >= 0) {
        const Sample& last = m_samples[static_cast<std::size_t>(m_currSample - 1)];
        const Sample& before = m_samples[static_cast<std::size_t>(m_currSample - 2)];
        const float interval = last.m_time - before.m_time;
        // Two samples at one time carry no speed; dividing would give the bodies NaN.
        if (interval > 0 && std::isfinite(interval)) {
            velocity = (last.m_nearPos - before.m_nearPos) / interval;
        }
    }
    vehicle.Release(velocity);

    const StageServices::IGame* game = StageServices::Game();
    const std::optional<float> levelEnd = game ? game->LevelDistance() : std::nullopt;
    if (levelEnd && vehicle.NearPosition().x < *levelEnd - k_shortOfFinishMetres) {
        vehicle.ForceAntennaBreak(1);
    } else {
        vehicle.SetAntennaInvincibility(false);
    }
}

} // namespace Axle
