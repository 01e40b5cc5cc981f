/*
 * Keeps one World's clocks and answers the Time queries from them. BeginFrame adds the frame's
 * length to game time and to a store of unstepped time, BeginFixedStep takes that store away in
 * k_fixedStep portions, and EndFixedSteps turns what remains into a fraction. The queries read the
 * same world-local Clock, and Now and Delta switch to the step's values while inFixedStep is set.
 * Start has to run first, since RealNow and WallClock count from the points it sets.
 */
#include "Engine/Scene/Time.h"

#include "Engine/Base/DateTime.h"
#include "Engine/Base/Settings.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Private/Clock.h"

namespace Axle {
namespace {

const Setting k_utc{"clock.utc", "", "Where the wall clock starts, as 2024-05-01T12:00:00Z; empty for the system's"};

// Absorbs the rounding of frame lengths, so that a frame of 0.02 s given as a double runs one step of 0.02f.
constexpr double k_stepTolerance = 1e-6;

WorldLocal<Clock> g_clock;

/// The moment as the system clock counts it: 100 ns ticks from 1970.
std::chrono::system_clock::time_point ToSystemClock(DateTime moment) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        Ticks(moment.Ticks() - DateTime::k_unixEpochTicks)));
}

} // namespace

Clock& Clock::Current() {
    return *g_clock;
}

void Clock::Start(bool fixedClock) {
    fixed = fixedClock;
    realStart = std::chrono::steady_clock::now();
    const std::string& utc = k_utc();
    if (utc.empty()) {
        wallStart = std::chrono::system_clock::now();
    } else if (const std::optional<DateTime> start = DateTime::Parse(utc)) {
        wallStart = ToSystemClock(*start);
    } else {
        throw SetupError("clock.utc: \"" + utc + "\" is no time such as 2024-05-01T12:00:00Z");
    }
}

void Clock::BeginFrame(double seconds) {
    // Taken over once a frame, so a SetScale halfway through cannot give one frame two scales.
    scale = nextScale;
    // At a capture rate of 50 the length is 0.02 whatever was measured. Without one, a stall of 2
    // s counts as a third of a second and a negative length as 0.
    const double length = captureFrameRate > 0 ? 1.0 / captureFrameRate
                                               : std::clamp(seconds, 0.0, static_cast<double>(Time::k_longestFrame));
    // Unclamped above, so the whole stall counts as real time.
    if (fixed) {
        fixedRealNow += std::max(seconds, 0.0);
    }
    unscaledDelta = static_cast<float>(length);
    unscaledNow += length;
    delta = static_cast<float>(length * scale);
    now += length * scale;
    unstepped += length * scale;
    ++frames;
}

bool Clock::BeginFixedStep() {
    // At scale 1, a frame of 0.05 s on an empty store runs two steps and leaves 0.01, a fraction
    // of 0.5.
    if (scale <= 0.0f || unstepped < Time::k_fixedStep - k_stepTolerance) {
        return false;
    }
    unstepped -= Time::k_fixedStep;
    stepNow += Time::k_fixedStep;
    inFixedStep = true;
    return true;
}

void Clock::EndFixedSteps() {
    inFixedStep = false;
    // The tolerance can let a step overdraw the store slightly, which would make the fraction
    // negative.
    stepFraction = std::clamp(static_cast<float>(unstepped / Time::k_fixedStep), 0.0f, 1.0f);
}

namespace Time {

float Now() {
    const Clock& clock = *g_clock;
    return static_cast<float>(clock.inFixedStep ? clock.stepNow : clock.now);
}

float Delta() {
    const Clock& clock = *g_clock;
    return clock.inFixedStep ? k_fixedStep : clock.delta;
}

float UnscaledNow() {
    return static_cast<float>(g_clock->unscaledNow);
}

float UnscaledDelta() {
    return g_clock->unscaledDelta;
}

double RealNow() {
    const Clock& clock = *g_clock;
    if (clock.fixed) {
        return clock.fixedRealNow;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - clock.realStart).count();
}

std::chrono::system_clock::time_point WallClock() {
    const Clock& clock = *g_clock;
    // Built on RealNow, so the date advances in step with it and ignores later changes to the
    // system's clock.
    return clock.wallStart +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(RealNow()));
}

float Scale() {
    return g_clock->scale;
}

void SetScale(float scale) {
    g_clock->nextScale = scale > 0.0f ? scale : 0.0f; // NaN too
}

void SetCaptureFrameRate(int framesPerSecond) {
    g_clock->captureFrameRate = std::max(framesPerSecond, 0);
}

std::int64_t FrameCount() {
    return g_clock->frames;
}

bool IsInFixedStep() {
    return g_clock->inFixedStep;
}

float StepFraction() {
    return g_clock->stepFraction;
}

} // namespace Time
} // namespace Axle
