#pragma once

#include "Engine/Base/Bytes.h"
#include "Engine/Base/Maths.h"
#include "Engine/Scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Axle {

/// Records the player's run as a ghost, or plays a ghost back on a second truck. A recording is the truck body's path
/// at 10 samples a second plus the moments the left and right controls changed; its ghost bytes are a little-endian
/// record of version 7 (version 6 is still read). Playback moves the truck's two bodies kinematically along the
/// interpolated path and releases them to the physics engine when the path ends. RaceRecorder.cpp holds recording
/// and the bytes, RaceRecorderPlayback.cpp playback.
class RaceRecorder : public Component {
public:
    /// The truck's two bodies and controls, as the race's truck controller gives them. Positions are world units,
    /// rotations degrees.
    class IVehicle {
    public:
        virtual ~IVehicle() = default;
        virtual Vec2 NearPosition() const = 0;
        virtual float NearRotation() const = 0;
        virtual Vec2 FarPosition() const = 0;
        virtual bool LeftInput() const = 0;
        virtual bool RightInput() const = 0;
        virtual void SetLeftInput(bool pressed) = 0;
        virtual void SetRightInput(bool pressed) = 0;
        virtual void SetAntennaInvincibility(bool invincible) = 0;
        virtual void ResetAntennaSections() = 0;
        virtual void ForceAntennaBreak(int sections) = 0;
        /// Both bodies and their scene transforms at once, keeping depth.
        virtual void PlacePose(Vec2 nearPosition, Vec2 farPosition, float rotation) = 0;
        /// Kinematic move requests that the next physics update carries out.
        virtual void MovePose(Vec2 nearPosition, Vec2 farPosition, float rotation) = 0;
        /// Both bodies become dynamic and they, with the bodies on every wheel joint, take the velocity (units/s).
        virtual void Release(Vec2 velocity) = 0;
    };

    /// The truck recorded or moved: its type, its selected prestige level and, once the race built it, its vehicle.
    class ITarget {
    public:
        virtual ~ITarget() = default;
        virtual std::string TruckType() const = 0;
        virtual int SelectedPrestigeLevel() const = 0;
        /// Null while the truck has no vehicle.
        virtual IVehicle* Vehicle() const = 0;
    };

    struct Sample {
        /// Seconds since the recording's start.
        float m_time = 0;
        /// The near body's place; the far body has the same x.
        Vec2 m_nearPos{};
        float m_farY = 0;
        /// The near body's rotation, in degrees.
        float m_rotation = 0;
    };

    struct Event {
        enum class Type { LeftInputChanged = 0, RightInputChanged = 1 };
        /// Seconds since the recording's start.
        float m_time = 0;
        Type m_type = Type::LeftInputChanged;
    };

    static constexpr int k_sampleRate = 10;
    static constexpr float k_samplePeriod = 0.1f;
    static constexpr int k_maxRaceDuration = 600;
    static constexpr int k_maxSamples = 6000;
    static constexpr int k_maxEvents = 1000;
    static constexpr std::int32_t k_version = 7;
    static constexpr std::int32_t k_oldVersion = 6;
    static constexpr std::string_view k_notFoundOnDealer = "notFoundOnDealer";
    /// A ghost released this far or more before the level's end loses its antenna.
    static constexpr float k_shortOfFinishMetres = 15.0f;

    /// The target must outlive its use, or be replaced by null first. Rewinds the playback.
    void SetTarget(ITarget* target);
    ITarget* Target() const { return m_target; }

    /// Playback: rewinds and puts the truck on the first pose. Recording: starts a new recording; needs a target.
    void Restart();
    /// Empties the recording.
    void Reset();

    /// The cached ghost bytes, else freshly written ones.
    const Bytes& Data();
    void SetData(ByteView data) { Deserialize(data); }
    const Bytes& Serialize();
    /// Loads version 6 or 7 bytes. Another version leaves the recorder as it was; bytes that end early or hold a
    /// count past their end leave a recorder without samples or events.
    void Deserialize(ByteView data);
    /// 36 bytes of version 7 with no samples and no events; vehicle id 0 for a truck the dealer does not know.
    static Bytes CreateBlankRace(const std::string& truckType, std::int32_t prestigeValue);

    bool HasData() const { return m_numSamples != 0; }
    bool FinishedReplay() const { return m_currSample >= m_numSamples - 1; }
    bool IsFinished() const { return m_finished; }
    bool SelfApply() const { return m_selfApply; }
    void SetSelfApply(bool selfApply) { m_selfApply = selfApply; }
    const std::string& TruckModel() const { return m_truckModel; }
    std::int32_t PrestigeValue() const { return m_prestigeValue; }
    std::int32_t ExpectedLevelVersion() const { return m_expectedLevelVersion; }
    std::int32_t RaceDistance() const { return m_raceDistance; }
    void SetRaceDistance(std::int32_t metres) { m_raceDistance = metres; }
    float RaceTime() const { return m_raceTime; }
    void SetRaceTime(float seconds) { m_raceTime = seconds; }
    bool Replay() const { return m_replay; }
    void SetReplay(bool replay) { m_replay = replay; }
    bool Replaying() const { return m_replaying; }
    void SetReplaying(bool replaying) { m_replaying = replaying; }

    int NumSamples() const { return m_numSamples; }
    const Sample& GetSample(int index) const { return m_samples.at(static_cast<std::size_t>(index)); }
    int NumEvents() const { return m_numEvents; }
    const Event& GetEvent(int index) const { return m_events.at(static_cast<std::size_t>(index)); }
    float LastVisualPosX() const { return m_lastVisualPosX; }
    /// Reserved in the format; nothing sets it.
    std::int32_t TruckRating() const { return m_truckRating; }

    /// Takes a sample when one is due or forced, then notes control changes.
    void AddSample(bool force);
    /// One playback step at the game clock.
    void Apply();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;
    void OnFixedStep() override;

private:
    IVehicle* Vehicle() const { return m_target ? m_target->Vehicle() : nullptr; }
    void StartRecording();
    void CloseRecording();
    void TakeTargetTruck();
    void NoteInputChanges(float elapsed);
    void AddEvent(Event::Type type, float elapsed);
    void ResizeBuffers();
    void ReleaseTruck(IVehicle& vehicle);

    bool m_replay = false;
    bool m_replaying = false;
    ITarget* m_target = nullptr;
    float m_startTime = 0;
    float m_lastSampleTime = 0;
    std::int32_t m_raceDistance = 0;
    float m_raceTime = 0;
    float m_lastApplyTime = 0;
    std::int32_t m_flags = 0;
    std::vector<Sample> m_samples;
    int m_numSamples = 0;
    int m_currSample = 0;
    std::vector<Event> m_events;
    int m_numEvents = 0;
    int m_currEvent = 0;
    bool m_leftInput = false;
    bool m_rightInput = false;
    float m_lastVisualPosX = 0;
    bool m_finished = false;
    bool m_selfApply = false;
    Bytes m_data;
    std::string m_truckModel;
    std::int32_t m_vehicleId = 0;
    std::int32_t m_prestigeValue = 0;
    std::int32_t m_truckRating = 0;
    std::int32_t m_expectedLevelVersion = 0;
    bool m_recordingStarted = false;
};

} // namespace Axle
