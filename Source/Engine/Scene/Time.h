#pragma once

#include <chrono>
#include <cstdint>

/// The World's clocks, in seconds.
namespace Axle::Time {

inline constexpr float k_fixedStep = 0.02f;
/// A longer frame counts as this long for game time, so that a stall cannot snowball.
inline constexpr float k_longestFrame = 1.0f / 3.0f;

/// Game time: scaled, and inside a fixed step that step's time and length.
float Now();
float Delta();
float UnscaledNow();
float UnscaledDelta();
/// Time since the start, also counting stalls and pauses.
double RealNow();
/// The date and time. The setting "clock.utc" chooses where it starts.
std::chrono::system_clock::time_point WallClock();

/// At 0 game time stands still and no fixed step runs. Takes effect in the next frame.
float Scale();
void SetScale(float scale);
/// While above 0, every frame lasts 1 / framesPerSecond of game time however long it takes to draw.
void SetCaptureFrameRate(int framesPerSecond);

std::int64_t FrameCount();
bool IsInFixedStep();
/// How far this frame lies from the last fixed step to the next, 0..1.
float StepFraction();

} // namespace Axle::Time
