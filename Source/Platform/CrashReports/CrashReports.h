#pragma once

#include <string>

/// The crash-report service's client. Log lines, custom keys and non-fatal exceptions go into the next report; the
/// custom keys and the number of recorded exceptions are kept in "Services/crashreports.json" across launches, and
/// every call is appended to "Services/crashreports.jsonl". Any thread may call: a crash can come from anywhere.
namespace Axle::CrashReports {

void Log(const std::string& message);
void SetCustomKey(const std::string& key, const std::string& value);
/// A non-fatal exception; there is no stack trace to go with it.
void RecordException(const std::string& message);
void SetUserId(const std::string& id);
/// Records a fatal crash and ends the process at once, as an access violation would.
[[noreturn]] void ForceCrash();

} // namespace Axle::CrashReports
