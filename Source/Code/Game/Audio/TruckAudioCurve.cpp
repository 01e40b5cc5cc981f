/*
 * Evaluates authored volume and pitch curves and blends between two of them over time. The player
 * keeps a main state and, during a cross-fade, a copy of the outgoing one; the start methods
 * replace these states, and Advance moves them on and computes the values that Volume and Pitch
 * return. A newly started curve is therefore not heard until the next Advance.
 */
#include "Code/Game/Audio/TruckAudioCurve.h"

#include "Engine/Scene/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Axle {

namespace {

float LastKeyTime(const Curve& curve) {
    return curve.Keys().empty() ? 0.0f : curve.Keys().back().time;
}

const TruckAudioCurve* EmptyCurve() {
    // A shared static gives every new player a non-null main curve, so its first cross-fade has
    // something to fade from.
    static const TruckAudioCurve empty;
    return &empty;
}

} // namespace

float TruckAudioCurve::GetVolume(float time) const {
    // With a length of 2 and a scale of 0.5, time 1 reads the curve at 0.5 and halves the result.
    // The length must not be 0.
    return m_volume.Evaluate(time / m_length) * m_scale;
}

float TruckAudioCurve::GetPitch(float time) const {
    return m_pitch.Evaluate(time / m_length) * m_scale;
}

float TruckAudioCurve::TotalCurveLength() const {
    return m_scale * std::max(LastKeyTime(m_volume), LastKeyTime(m_pitch));
}

TruckAudioCurvePlayer::TruckAudioCurvePlayer(Random& random) : m_random(&random) {
    m_main = CurveState{EmptyCurve(), 0.0f};
}

void TruckAudioCurvePlayer::StartMain(const TruckAudioCurve* curve, float time) {
    // A state is stored only for a real curve; CurveState's methods rely on that and dereference
    // without a check.
    if (curve) {
        m_main = CurveState{curve, time};
    } else {
        m_main.reset();
    }
}

void TruckAudioCurvePlayer::Play(const TruckAudioCurve* curve) {
    StartMain(curve, 0.0f);
    m_crossFade.reset();
    m_crossFadeRatio = 1.0f;
}

void TruckAudioCurvePlayer::CrossFade(const TruckAudioCurve* curve) {
    const float time = curve ? curve->CrossFadeTime() : 0.0f;
    CrossFade(curve, time);
}

void TruckAudioCurvePlayer::CrossFade(const TruckAudioCurve* curve, float crossFadeTime) {
    // Without a fade time there is nothing to blend: a speed of 1/0 would turn the ratio into NaN in a frame that
    // advances by no time at all (a paused game).
    if (!m_main || !(crossFadeTime > 0.0f)) {
        Play(curve);
        return;
    }
    // Copied before StartMain overwrites it. Any older outgoing curve is dropped here, so at most
    // two curves blend.
    m_crossFade = m_main;
    m_crossFadeRatio = 0.0f;
    m_crossFadeSpeed = 1.0f / crossFadeTime;
    StartMain(curve, 0.0f);
}

void TruckAudioCurvePlayer::PlayFromRandomPoint(const TruckAudioCurve* curve) {
    if (!m_main || !curve) {
        Play(curve);
        return;
    }
    const float time = m_random->Range(0.0f, curve->TotalCurveLength());
    StartMain(curve, time);
}

void TruckAudioCurvePlayer::PlayFromClosestVolume(const TruckAudioCurve* curve) {
    if (!m_main || !curve) {
        Play(curve);
        return;
    }
    // Read before StartMain replaces the state it comes from.
    const float target = m_main->Volume();
    StartMain(curve, 0.0f);
    float previous = std::numeric_limits<float>::max();
    for (int step = 0;; ++step) {
        const float t = static_cast<float>(step) * k_scanStep;
        if (!(t < curve->Length())) {
            break;
        }
        const float distance = std::abs(curve->GetVolume(t) - target);
        // The first growing distance ends the scan. With a target of 0.6 and a curve rising evenly
        // from 0 to 1 in a second, distances shrink up to 0.6 s, so playback starts at 0.65 s. If
        // the distance never grows, it starts at 0.
        if (distance > previous) {
            m_main->curveTime = t;
            break;
        }
        previous = distance;
    }
}

void TruckAudioCurvePlayer::PlayFromClosestPitch(const TruckAudioCurve* curve) {
    if (!m_main || !curve) {
        Play(curve);
        return;
    }
    const float target = m_main->Pitch();
    StartMain(curve, 0.0f);
    float previous = std::numeric_limits<float>::max();
    for (int step = 0;; ++step) {
        const float t = static_cast<float>(step) * k_scanStep;
        // This scan runs up to TotalCurveLength, while the one for volume stops at Length.
        if (!(t < curve->TotalCurveLength())) {
            break;
        }
        const float distance = std::abs(curve->GetPitch(t) - target);
        if (distance > previous) {
            m_main->curveTime = t;
            break;
        }
        previous = distance;
    }
}

void TruckAudioCurvePlayer::Advance(float seconds) {
    if (!m_main) {
        m_volume = 0.0f;
        m_pitch = 0.0f;
        return;
    }
    m_main->Advance(seconds);
    m_volume = m_main->Volume();
    m_pitch = m_main->Pitch();
    if (!m_crossFade) {
        return;
    }
    m_crossFade->Advance(seconds);
    // A fade time of 0.5 s gives a speed of 2, so after 0.1 s the mix is 0.2 of the new curve and
    // 0.8 of the old.
    m_crossFadeRatio += seconds * m_crossFadeSpeed;
    if (m_crossFadeRatio >= 1.0f) {
        m_crossFadeRatio = 1.0f;
        m_crossFade.reset();
        // Volume and pitch already hold the main curve's own values, so no blend is needed.
        return;
    }
    m_volume = m_crossFadeRatio * m_volume + (1.0f - m_crossFadeRatio) * m_crossFade->Volume();
    m_pitch = m_crossFadeRatio * m_pitch + (1.0f - m_crossFadeRatio) * m_crossFade->Pitch();
}

} // namespace Axle
