#pragma once

#include <any>
#include <cstdint>

namespace Axle {

/// The sound events of the game, routed on the global event router. Both carry a multiplier for the listener's
/// volume and a duck rate; see AudioDuck.
enum class AudioEventCode : std::int32_t {
    None = -1,
    SetMusicVolumeMultiplier = 0,
    SetVideoPlayingVolumeMultiplier = 1,
};

/// What an audio event asks for: a volume multiplier, 0 silent to 1 full, and the volume units per second of
/// unscaled time at which the listener moves toward it.
struct AudioDuck {
    static constexpr float k_defaultDuckRate = 2.0f;

    float multiplier = 1.0f;
    float duckRate = k_defaultDuckRate;

    /// The payload is absent, a float (the multiplier) or a vector of floats (multiplier, then duck rate). A
    /// negative multiplier counts as 0. Throws std::bad_any_cast for any other payload.
    static AudioDuck FromPayload(const std::any& payload);
};

} // namespace Axle
