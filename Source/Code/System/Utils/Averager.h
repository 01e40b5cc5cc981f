#pragma once

#include "Engine/Base/Maths.h"

#include <algorithm>
#include <array>

namespace Axle {

/// The running mean of the last kNumSamples samples. Sample n since the last reset goes to slot n mod kNumSamples.
/// By default a value comes from the second sample on; with RequiresNumSamples, only once the ring is full.
template <class T>
class Averager {
public:
    static constexpr int kNumSamples = 6;

    virtual ~Averager() = default;

    void AddSample(const T& sample) {
        m_samples[static_cast<std::size_t>(m_sampleCount % kNumSamples)] = sample;
        ++m_sampleCount;
        if (m_requiresNumSamples) {
            if (m_sampleCount >= kNumSamples) {
                m_value = CalculateAverage(kNumSamples);
            }
        } else if (m_sampleCount >= 2) {
            m_value = CalculateAverage(std::min(m_sampleCount, kNumSamples));
        }
    }

    /// Whether the sample just added gave the first value since the reset.
    bool FirstValue() const { return m_sampleCount == (m_requiresNumSamples ? kNumSamples : 2); }

    /// Back to no samples and a zero value; old slots are overwritten before they count again.
    void Reset() {
        m_sampleCount = 0;
        m_value = T{};
    }

    void RequiresNumSamples(bool required) { m_requiresNumSamples = required; }
    const T& Value() const { return m_value; }

protected:
    /// The mean of slots 0 to numSamples - 1.
    virtual T CalculateAverage(int numSamples) const = 0;

    std::array<T, kNumSamples> m_samples{};
    int m_sampleCount = 0;
    bool m_requiresNumSamples = false;
    T m_value{};
};

/// Sums the slots in order, component by component, and divides by the count.
template <class T>
class SummingAverager : public Averager<T> {
protected:
    T CalculateAverage(int numSamples) const override {
        T sum{};
        for (int slot = 0; slot < numSamples; ++slot) {
            sum += this->m_samples[static_cast<std::size_t>(slot)];
        }
        return sum / static_cast<float>(numSamples);
    }
};

class FloatAverager final : public SummingAverager<float> {};
class Vector2Averager final : public SummingAverager<Vec2> {};
class Vector3Averager final : public SummingAverager<Vec3> {};

} // namespace Axle
