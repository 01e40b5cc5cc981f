#pragma once

#include "Engine/Base/Event.h"

#include <exception>
#include <string>
#include <string_view>

/// The engine's log. Lines go to standard error; <color=...>, <b> and <i> markup becomes terminal colours or is
/// dropped. Any thread may write.
namespace Axle::Console {

enum class Level { Info, Warning, Error, Exception };

void Write(Level level, std::string_view text);
void Log(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Exception(const std::exception& exception);

/// While off, only exceptions are written.
void SetEnabled(bool enabled);
bool IsEnabled();
/// Keeps the console on whatever SetEnabled is told.
void ForceEnabled(bool forced);
/// Stops printing; listeners still hear every line.
void SetSilent(bool silent);

/// Makes the calling thread the main one, whose lines are raised. Until then it is the first thread to write.
void SetMainThread();

/// Raised for each line that the main thread writes, markup included.
Event<Level, std::string_view>& LineWritten();

std::string StripMarkup(std::string_view text);

/// Runs foreign code and logs whatever it throws. Answers false when it threw.
bool Guarded(std::invocable auto&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& exception) {
        Exception(exception);
    } catch (...) {
        Write(Level::Exception, "Unknown exception");
    }
    return false;
}

} // namespace Axle::Console
