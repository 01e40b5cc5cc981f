#pragma once

#include "Engine/Scene/Time.h"

#include <chrono>
#include <cstdint>

namespace Axle {

/// The state behind Time, which the World's frame drives.
struct Clock {
    /// Waits for game or real seconds end this early, so that a wait of 0.1f s is over after five frames of 0.02 s
    /// although 0.1f is a hair above their sum.
    static constexpr double k_waitTolerance = 1e-5;

    /// The World's; returns to its start when the World ends.
    static Clock& Current();

    /// Starts the clocks: real and wall time by the frames alone when fixed, else by the system's clocks.
    void Start(bool fixed);
    /// Takes the new time scale and advances the clocks by one frame of this many real seconds.
    void BeginFrame(double seconds);
    /// Enters the next fixed step that the frame's game time has room for; false when there is none.
    bool BeginFixedStep();
    void EndFixedSteps();

    double now = 0.0;
    double unscaledNow = 0.0;
    double stepNow = 0.0;
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float scale = 1.0f;
    float nextScale = 1.0f;
    int captureFrameRate = 0;
    std::int64_t frames = 0;
    bool inFixedStep = false;
    float stepFraction = 0.0f;
    // Game time that the fixed steps have not consumed yet.
    double unstepped = 0.0;

    bool fixed = true;
    double fixedRealNow = 0.0;
    std::chrono::steady_clock::time_point realStart{};
    std::chrono::system_clock::time_point wallStart{};
};

} // namespace Axle
