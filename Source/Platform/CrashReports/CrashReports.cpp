#include "Platform/CrashReports/CrashReports.h"

#include "Engine/Base/Value.h"
#include "Engine/Base/WorldLocal.h"
#include "Platform/ServiceLog.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace Axle::CrashReports {

namespace {

constexpr std::string_view k_service = "crashreports";

/// Calls may come from any thread; the journal, the kept state and the keys are guarded together.
std::mutex g_lock;
/// The thread that holds the lock, if any. A journal that cannot be written (a full disk) says so on the console,
/// whose lines come back here as logs: that call is dropped, since the lock is held and it would fail the same way.
/// (A thread id rather than a thread-local flag: the linker lays a lone one-byte thread-local out so that some
/// programs cannot be loaded at all.)
std::atomic<std::thread::id> g_holder{};

/// Runs the work under the lock, unless this thread is inside already.
template <class Work>
void Guarded(const Work& work) {
    if (g_holder.load() == std::this_thread::get_id()) {
        return;
    }
    std::scoped_lock lock(g_lock);
    g_holder = std::this_thread::get_id();
    struct Release {
        ~Release() { g_holder = std::thread::id(); }
    } release;
    work();
}
/// The keys that go with the next report, in the order they were first set.
WorldLocal<ValueMap> g_customKeys;

void Journal(std::string_view call, ValueMap details) {
    ServiceLog::Append(k_service, call, std::move(details));
}

/// A report with the current keys; the kept state counts the reports of each kind.
void Report(std::string_view kind, const std::string& message) {
    Value state = ServiceLog::ReadState(k_service).value_or(Value(ValueMap{}));
    const Value* count = state.AsMap().Find(kind);
    state.AsMap()[kind] = Value((count && count->IsInteger() ? count->AsLong() : 0) + 1);
    state.AsMap()["customKeys"] = Value(*g_customKeys);
    ServiceLog::WriteState(k_service, state);
    Journal(kind, {{"message", Value(message)}, {"customKeys", Value(*g_customKeys)}});
}

} // namespace

void Log(const std::string& message) {
    Guarded([&] { Journal("log", {{"message", Value(message)}}); });
}

void SetCustomKey(const std::string& key, const std::string& value) {
    Guarded([&] { (*g_customKeys)[key] = Value(value); });
}

void RecordException(const std::string& message) {
    Guarded([&] { Report("nonFatal", message); });
}

void SetUserId(const std::string& id) {
    Guarded([&] { Journal("setUserId", {{"userId", Value(id)}}); });
}

void ForceCrash() {
    Guarded([] { Report("fatal", "access violation"); });
    std::abort();
}

} // namespace Axle::CrashReports
