#pragma once

#include "Engine/Base/Curve.h"
#include "Engine/Scene/Declare.h"

#include <optional>
#include <string>

namespace Axle {

class Random;

/// A short authored gesture of the engine: volume and pitch over a normalised time. The truck's sound is the sum of
/// such curves, played by TruckAudioCurvePlayer.
class TruckAudioCurve {
public:
    AXLE_FIELDS(m_volume, m_pitch, m_length, m_scale, m_crossfadeTime, m_audioEvent, m_loop)

    const Curve& Volume() const { return m_volume; }
    void SetVolume(Curve curve) { m_volume = std::move(curve); }
    /// Offset from the clip's own pitch: 0 plays it as recorded.
    const Curve& Pitch() const { return m_pitch; }
    void SetPitch(Curve curve) { m_pitch = std::move(curve); }
    /// Seconds that normalised time 1 stands for; a curve that does not loop ends there.
    float Length() const { return m_length; }
    void SetLength(float seconds) { m_length = seconds; }
    /// Factor on both values and on the total length.
    float Scale() const { return m_scale; }
    void SetScale(float scale) { m_scale = scale; }
    /// Seconds of cross-fade when this curve replaces another; 0 or less switches at once.
    float CrossFadeTime() const { return m_crossfadeTime; }
    void SetCrossFadeTime(float seconds) { m_crossfadeTime = seconds; }
    /// A label carried along with the curve.
    const std::string& AudioEvent() const { return m_audioEvent; }
    void SetAudioEvent(std::string label) { m_audioEvent = std::move(label); }
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }

    /// At seconds since the curve began; past its length the curves' own wrap applies.
    float GetVolume(float time) const;
    float GetPitch(float time) const;
    /// The scale times the later of the two curves' last key times.
    float TotalCurveLength() const;

private:
    Curve m_volume;
    Curve m_pitch;
    float m_length = 1.0f;
    float m_scale = 1.0f;
    float m_crossfadeTime = 0.0f;
    std::string m_audioEvent;
    bool m_loop = false;
};

/// A curve as authored but not read by the game: a mapping over an x range.
struct RangedCurve {
    AXLE_FIELDS(curve, xMin, xMax, length)

    Curve curve{{{0.0f, 0.0f}, {1.0f, 1.0f}}};
    float xMin = 0.0f;
    float xMax = 1.0f;
    float length = 1.0f;
};

/// Plays one curve at a time and cross-fades from the previous one. The curves belong to the player's owner, which
/// keeps them for as long as the player lives.
class TruckAudioCurvePlayer {
public:
    /// A curve and how far into it, in seconds of game time.
    struct CurveState {
        const TruckAudioCurve* curve = nullptr;
        float curveTime = 0.0f;

        void Advance(float seconds) { curveTime += seconds; }
        bool IsFinished() const { return !curve->Loop() && curveTime >= curve->Length(); }
        float Volume() const { return curve->GetVolume(curveTime); }
        float Pitch() const { return curve->GetPitch(curveTime); }
    };

    /// Starts on an empty curve, silent. The generator picks random start points; it must outlive the player.
    explicit TruckAudioCurvePlayer(Random& random);

    /// From the start, without a cross-fade; none falls silent.
    void Play(const TruckAudioCurve* curve);
    /// Fades the current curve out over the new curve's cross-fade time while the new one starts.
    void CrossFade(const TruckAudioCurve* curve);
    /// As above over the seconds given; 0 or less switches at once.
    void CrossFade(const TruckAudioCurve* curve, float crossFadeTime);
    /// From a random point of the curve, so that several loops do not beat in step.
    void PlayFromRandomPoint(const TruckAudioCurve* curve);
    /// From the first point where the curve's volume (pitch) stops approaching the current one.
    void PlayFromClosestVolume(const TruckAudioCurve* curve);
    void PlayFromClosestPitch(const TruckAudioCurve* curve);

    /// Seconds of scaled game time; once a frame.
    void Advance(float seconds);

    bool IsFinished() const { return !m_main || m_main->IsFinished(); }
    float CurveTime() const { return m_main ? m_main->curveTime : 0.0f; }
    /// Null without a main curve.
    const TruckAudioCurve* MainCurve() const { return m_main ? m_main->curve : nullptr; }
    float Volume() const { return m_volume; }
    float Pitch() const { return m_pitch; }
    /// 0 at the start of a cross-fade up to 1 at its end; 0 when none runs.
    float CrossFadeRatio() const { return m_crossFade ? m_crossFadeRatio : 0.0f; }

private:
    /// Seconds between the points that the closest-value starts try.
    static constexpr float k_scanStep = 0.05f;

    void StartMain(const TruckAudioCurve* curve, float time);

    Random* m_random;
    std::optional<CurveState> m_main;
    std::optional<CurveState> m_crossFade;
    float m_crossFadeRatio = 1.0f;
    float m_crossFadeSpeed = 1.0f;
    float m_volume = 0.0f;
    float m_pitch = 0.0f;
};

} // namespace Axle
