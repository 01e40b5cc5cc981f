#pragma once

#include "Engine/Base/Value.h"
#include "Engine/Scene/Declare.h"

#include <map>
#include <optional>
#include <string>

/// The sound output: the device, the mixer and the audio clock. Without a device the game runs silently and the
/// clock still goes.
namespace Axle::Audio {

/// Seconds of sound played since the output opened; runs with real time when there is no device.
double Clock();
bool HasDevice();

/// 0..1 over everything, for ducking.
float MasterVolume();
void SetMasterVolume(float volume);

/// One group of the mixer: its volume in decibels and its parent's path ("Master" is the root).
struct MixerGroup {
    AXLE_FIELDS(volume, exposedAs)

    float volume = 0.0f;
    /// The name under which SetParameter reaches this group's volume; empty when not exposed.
    std::string exposedAs;
};

/// Volumes of some groups, in decibels.
struct MixerSnapshot {
    AXLE_FIELDS(volumes)

    std::map<std::string, float> volumes;
};

/// The mixer's layout, as in "Mixer.json": {"groups": {"Master": {}, "Master/Music": {"exposedAs": "MusicVolume"}},
/// "snapshots": {"Default": {"volumes": {...}}, "Paused": {...}}}. Groups named by path; "Master" always exists.
void ConfigureMixer(std::map<std::string, MixerGroup> groups, std::map<std::string, MixerSnapshot> snapshots);

/// Decibels; 0 leaves the sound as it is, -80 and below is silence. False for an unknown name.
bool SetParameter(std::string_view exposedName, float decibels);
std::optional<float> Parameter(std::string_view exposedName);
/// Blends every group named by the snapshot to its volume over the seconds, in real time. False for an unknown name.
bool TransitionTo(std::string_view snapshot, float seconds);
/// The group's own volume now, in decibels.
std::optional<float> GroupVolume(std::string_view path);

/// A snapshot named in content ("Menu"), for a field that content sets.
struct SnapshotRef {
    std::string name;

    static SnapshotRef FromValue(const Value& value) { return {value.AsText()}; }
    /// See Audio::TransitionTo.
    bool TransitionTo(float seconds) const;
};

/// The mixer that content names ("Mixer", laid out by Settings/Mixer.json), for a field that content sets. The
/// engine has one mixer: every handle reaches its exposed volumes, and the name only says which layout was meant.
struct MixerRef {
    std::string name;

    static MixerRef FromValue(const Value& value) { return {value.AsText()}; }
    /// See Audio::SetParameter and Audio::Parameter.
    bool SetParameter(std::string_view exposedName, float decibels) const;
    std::optional<float> Parameter(std::string_view exposedName) const;
};

float DecibelsToGain(float decibels);
float GainToDecibels(float gain);

} // namespace Axle::Audio
