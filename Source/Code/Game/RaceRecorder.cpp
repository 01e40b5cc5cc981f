/*
 * Records the target truck's path and control changes, and converts recordings to and from ghost
 * bytes. The first OnEnable starts a recording, OnAfterFrame feeds AddSample, and OnDisable closes
 * it; in replay mode nothing is sampled. While recording, the sample and event vectors are
 * full-size buffers whose used length is in m_numSamples and m_numEvents, whereas Deserialize
 * leaves them exactly as long as the loaded ghost. m_data caches the written bytes and is cleared
 * when a sample or event is added.
 */
#include "Code/Game/RaceRecorder.h"

#include "Code/Game/Level/StageServices.h"
#include "Engine/Base/BinaryReader.h"
#include "Engine/Base/BinaryWriter.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Axle {

AXLE_REGISTER(RaceRecorder, Component);

namespace {

// Time, near x, near y, far y and rotation.
constexpr std::size_t k_sampleBytes = 5 * sizeof(float);
// An event is one float: its size is the time and its sign the type.
constexpr std::size_t k_eventBytes = sizeof(float);

/// A count read from the bytes, refused when it is negative or more than the bytes left could hold.
int ReadCount(BinaryReader& reader, std::size_t bytesEach) {
    const std::int32_t count = reader.ReadInt32();
    // Dividing the bytes left avoids the overflow that multiplying the count could cause, and the
    // test comes before any allocation. With 50 bytes left and 20 per sample, a count of 2 passes
    // and 3 is refused.
    if (count < 0 || static_cast<std::size_t>(count) > reader.Remaining() / bytesEach) {
        throw DataError("ghost count past the end of its data");
    }
    return count;
}

} // namespace

void RaceRecorder::OnCreate() {
    m_flags = 0;
    m_samples.assign(k_maxSamples, {});
    m_events.assign(k_maxEvents, {});
    m_numEvents = 0;
    m_selfApply = false;
    m_prestigeValue = 0;
    m_expectedLevelVersion = 0;
}

void RaceRecorder::OnEnable() {
    // Only the first enable starts a recording; a later one carries on with the samples already
    // taken.
    if (!m_recordingStarted) {
        m_recordingStarted = true;
        StartRecording();
    }
    if (m_replay) {
        Restart();
    }
}

void RaceRecorder::OnDisable() {
    // CloseRecording copies the last sample, so there must be at least one.
    if (!m_replay && m_numSamples >= 1) {
        CloseRecording();
    }
    m_selfApply = false;
}

void RaceRecorder::OnAfterFrame() {
    if (!m_replay) {
        AddSample(false);
    }
}

void RaceRecorder::OnFixedStep() {
    if (m_selfApply) {
        Apply();
    }
}

void RaceRecorder::SetTarget(ITarget* target) {
    m_target = target;
    m_currSample = 0;
}

void RaceRecorder::StartRecording() {
    if (m_replay) {
        return;
    }
    // Sample times count from here, so this has to come before the first AddSample.
    m_startTime = Time::Now();
    AddSample(false);
    TakeTargetTruck();
    const StageServices::IGame* game = StageServices::Game();
    m_expectedLevelVersion = game ? game->LevelStageVersion().value_or(0) : 0;
    WexelCore::Log("Starting RaceRecorder: " + m_truckModel + " - " + std::to_string(m_vehicleId));
}

void RaceRecorder::TakeTargetTruck() {
    m_truckModel = m_target ? m_target->TruckType() : std::string();
    // A truck without a known id is recorded as 0. Without a target, the prestige level keeps its
    // former value.
    m_vehicleId = StageServices::TruckId(m_truckModel).value_or(0);
    if (m_target) {
        m_prestigeValue = m_target->SelectedPrestigeLevel();
    }
}

void RaceRecorder::ResizeBuffers() {
    // After Deserialize the vectors are only as long as the loaded ghost, and recording needs the
    // full buffers back. Buffers of the right size keep their old contents, which the zeroed
    // counts hide.
    if (m_samples.size() != static_cast<std::size_t>(k_maxSamples)) {
        m_samples.assign(k_maxSamples, {});
    }
    if (m_events.size() != static_cast<std::size_t>(k_maxEvents)) {
        m_events.assign(k_maxEvents, {});
    }
}

void RaceRecorder::Reset() {
    m_numSamples = 0;
    m_numEvents = 0;
    ResizeBuffers();
    TakeTargetTruck();
    m_finished = false;
    m_data.clear();
    m_startTime = Time::Now();
}

void RaceRecorder::Restart() {
    if (m_replay) {
        // The clock and both cursors go back before Apply, so that it starts from the first pose.
        m_startTime = Time::Now();
        m_currSample = 0;
        m_currEvent = 0;
        Apply();
        return;
    }
    if (!m_target) {
        throw std::logic_error("RaceRecorder: a recording restarts only with a target truck");
    }
    Reset();
}

void RaceRecorder::AddSample(bool force) {
    // One slot stays free for the closing sample, so a full recording can still be closed.
    if (m_numSamples >= static_cast<int>(m_samples.size()) - 1) {
        WexelCore::LogError("RACE RECORDER SAMPLE BUFFER FULL, INCREASE BUFFER SIZE IN RACERECORDER");
        // Reached once 5999 of the 6000 slots are used, even for a forced sample; control changes
        // are no longer noted from then on.
        return;
    }
    IVehicle* vehicle = Vehicle();
    if (!vehicle) {
        return;
    }
    const float now = Time::Now();
    // The period counts from the last sample taken, not from a fixed grid. With frames 0.04 s
    // apart after a sample at 2.00, those at 2.04 and 2.08 are skipped, 2.12 is taken, and the
    // next is due at 2.22.
    if (force || now - m_lastSampleTime >= k_samplePeriod) {
        Sample& sample = m_samples[static_cast<std::size_t>(m_numSamples++)];
        sample.m_time = now - m_startTime;
        sample.m_nearPos = vehicle->NearPosition();
        sample.m_farY = vehicle->FarPosition().y;
        sample.m_rotation = vehicle->NearRotation();
        m_lastSampleTime = now;
        m_data.clear();
    }
    // Runs even when no sample was due, so a control change is timed to the frame and not to the
    // 0.1 s step.
    NoteInputChanges(now - m_startTime);
}

void RaceRecorder::NoteInputChanges(float elapsed) {
    // AddSample has already made sure that there is a vehicle.
    const IVehicle& vehicle = *Vehicle();
    if (vehicle.LeftInput() != m_leftInput) {
        // The event stores only the moment, not the new value, so successive left events stand for
        // press and release in turn.
        AddEvent(Event::Type::LeftInputChanged, elapsed);
        m_leftInput = vehicle.LeftInput();
    }
    if (vehicle.RightInput() != m_rightInput) {
        AddEvent(Event::Type::RightInputChanged, elapsed);
        m_rightInput = vehicle.RightInput();
    }
}

void RaceRecorder::AddEvent(Event::Type type, float elapsed) {
    // Past the last slot the first changes are kept; the ghost's pedals are only for show.
    if (m_numEvents >= static_cast<int>(m_events.size())) {
        return;
    }
    m_events[static_cast<std::size_t>(m_numEvents++)] = {elapsed, type};
    m_data.clear();
}

void RaceRecorder::CloseRecording() {
    if (Vehicle()) {
        AddSample(true);
    }
    if (m_numSamples < static_cast<int>(m_samples.size())) {
        // The end marker repeats the last pose at an infinite time, later than any clock value.
        // With a vehicle present, 300 samples become 301 through the forced one and 302 with this.
        Sample closing = m_samples[static_cast<std::size_t>(m_numSamples - 1)];
        closing.m_time = std::numeric_limits<float>::infinity();
        m_samples[static_cast<std::size_t>(m_numSamples++)] = closing;
    }
    m_finished = true;
    m_data.clear();
}

const Bytes& RaceRecorder::Data() {
    // Empty can only mean not yet written, since even a record without samples has 36 bytes.
    return m_data.empty() ? Serialize() : m_data;
}

const Bytes& RaceRecorder::Serialize() {
    BinaryWriter writer;
    // The order of the fields is the format, so Deserialize and CreateBlankRace must change along
    // with it. A ghost of 302 samples and 4 events takes 36 + 302 * 20 + 4 * 4 = 6092 bytes.
    writer.WriteInt32(k_version);
    writer.WriteInt32(m_flags);
    writer.WriteInt32(m_vehicleId);
    writer.WriteInt32(m_prestigeValue);
    writer.WriteInt32(m_expectedLevelVersion);
    writer.WriteInt32(m_raceDistance);
    writer.WriteFloat(m_raceTime);
    writer.WriteInt32(m_numSamples);
    for (int i = 0; i < m_numSamples; ++i) {
        const Sample& sample = m_samples[static_cast<std::size_t>(i)];
        for (const float value :
             {sample.m_time, sample.m_nearPos.x, sample.m_nearPos.y, sample.m_farY, sample.m_rotation}) {
            writer.WriteFloat(value);
        }
    }
    writer.WriteInt32(m_numEvents);
    for (int i = 0; i < m_numEvents; ++i) {
        const Event& event = m_events[static_cast<std::size_t>(i)];
        // A left change at 2.5 s is written as -2.5, a right change at the same moment as 2.5.
        writer.WriteFloat(event.m_type == Event::Type::LeftInputChanged ? -event.m_time : event.m_time);
    }
    m_data = writer.TakeBytes();
    return m_data;
}

void RaceRecorder::Deserialize(ByteView data) {
    BinaryReader reader(data);
    std::int32_t version = 0;
    try {
        // Read apart from the rest, while nothing has been changed yet, so data too short for a
        // version number leaves the recorder as it was.
        version = reader.ReadInt32();
    } catch (const DataError&) {
        return;
    }
    if (version != k_version && version != k_oldVersion) {
        return;
    }
    try {
        m_flags = reader.ReadInt32();
        const std::int32_t vehicleId = reader.ReadInt32();
        // Version 6 lacks this field and the next; there the race distance follows the vehicle id
        // directly.
        m_prestigeValue = version == k_version ? reader.ReadInt32() : 0;
        m_expectedLevelVersion = version == k_version ? reader.ReadInt32() : 0;
        m_vehicleId = vehicleId;
        m_truckModel = StageServices::TruckName(vehicleId).value_or(std::string(k_notFoundOnDealer));
        m_raceDistance = reader.ReadInt32();
        m_raceTime = reader.ReadFloat();

        // Samples and events are read into local vectors and moved into the members only when both
        // are complete.
        std::vector<Sample> samples(static_cast<std::size_t>(ReadCount(reader, k_sampleBytes)));
        float furthest = 0;
        for (Sample& sample : samples) {
            sample.m_time = reader.ReadFloat();
            sample.m_nearPos.x = reader.ReadFloat();
            sample.m_nearPos.y = reader.ReadFloat();
            sample.m_farY = reader.ReadFloat();
            sample.m_rotation = reader.ReadFloat();
            furthest = std::max(furthest, sample.m_nearPos.x);
        }
        if (m_raceDistance == 0) {
            // A stored distance of 0 is replaced by the furthest x, rounded down: 412.7 gives 412.
            // The cap is the largest float below 2^31, which keeps the cast within 32 bits.
            m_raceDistance = static_cast<std::int32_t>(std::floor(std::min(furthest, 2147483520.0f)));
        }

        std::vector<Event> events(static_cast<std::size_t>(ReadCount(reader, k_eventBytes)));
        for (Event& event : events) {
            const float value = reader.ReadFloat();
            event =
                value < 0 ? Event{-value, Event::Type::LeftInputChanged} : Event{value, Event::Type::RightInputChanged};
        }
        m_samples = std::move(samples);
        m_numSamples = static_cast<int>(m_samples.size());
        m_events = std::move(events);
        m_numEvents = static_cast<int>(m_events.size());
    } catch (const DataError& error) {
        WexelCore::LogWarning(std::string("RaceRecorder: damaged ghost data: ") + error.what());
        // Zero counts are enough to hide the old vectors. Header fields read before the damage
        // keep their new values.
        m_numSamples = 0;
        m_numEvents = 0;
    }
    // Needed after damage too, or Data would go on returning the bytes of the previous ghost.
    m_data.clear();
}

Bytes RaceRecorder::CreateBlankRace(const std::string& truckType, std::int32_t prestigeValue) {
    BinaryWriter writer;
    // Written in the same order as in Serialize; loading it gives a recorder whose HasData is
    // false.
    writer.WriteInt32(k_version);
    writer.WriteInt32(0);
    writer.WriteInt32(StageServices::TruckId(truckType).value_or(0));
    writer.WriteInt32(prestigeValue);
    writer.WriteInt32(0); // level version
    writer.WriteInt32(0); // race distance
    writer.WriteFloat(0); // race time
    writer.WriteInt32(0); // samples
    writer.WriteInt32(0); // events
    return writer.TakeBytes();
}

} // namespace Axle
