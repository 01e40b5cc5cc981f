/*
 * Reads an audio event's untyped payload into a volume multiplier and a duck rate, keeping the
 * defaults for what is not given.
 */
#include "Code/Game/Audio/AudioEventCode.h"

#include <algorithm>
#include <vector>

namespace Axle {

AudioDuck AudioDuck::FromPayload(const std::any& payload) {
    AudioDuck duck;
    if (!payload.has_value()) {
        return duck;
    }
    // The pointer form of any_cast gives null for another type, so only the value form below can
    // throw.
    if (const auto* values = std::any_cast<std::vector<float>>(&payload)) {
        if (values->empty()) {
            return duck;
        }
        duck.multiplier = std::max((*values)[0], 0.0f);
        if (values->size() > 1) {
            duck.duckRate = (*values)[1];
        }
        return duck;
    }
    duck.multiplier = std::max(std::any_cast<float>(payload), 0.0f);
    return duck;
}

} // namespace Axle
