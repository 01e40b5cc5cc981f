#pragma once

#include <algorithm>
#include <cmath>
#include <span>

namespace Axle {

/// The root mean square of rendered samples: 0 for silence, about 0.707 for a full-scale sine.
inline float Rms(std::span<const float> samples) {
    double sum = 0.0;
    for (const float s : samples) {
        sum += double{s} * s;
    }
    return static_cast<float>(std::sqrt(sum / std::max<std::size_t>(samples.size(), 1)));
}

} // namespace Axle
