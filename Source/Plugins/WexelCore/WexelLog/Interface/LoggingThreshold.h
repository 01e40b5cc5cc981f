#pragma once

namespace Axle {

/// How much a log provider lets through, from everything to nothing.
enum class LoggingThreshold {
    Info = 0,
    Notice = 1,
    Warning = 2,
    ErrorException = 3,
    None = 4,
    /// Take the hub's global threshold at the time the provider is given it.
    Recommended = 5,
};

/// The rule that every provider applies to its own threshold. A provider that holds Recommended itself passes errors
/// and exceptions only.
inline bool PassesInfo(LoggingThreshold threshold) {
    return static_cast<int>(threshold) < static_cast<int>(LoggingThreshold::Warning);
}
inline bool PassesWarning(LoggingThreshold threshold) {
    return static_cast<int>(threshold) <= static_cast<int>(LoggingThreshold::Warning);
}
inline bool PassesError(LoggingThreshold threshold) {
    return threshold != LoggingThreshold::None;
}

} // namespace Axle
