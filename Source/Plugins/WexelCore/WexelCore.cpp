/*
 * Brings up the core component and offers static entry points for logging, main-thread work,
 * memory reports and log channels. OnCreate records the main thread, starts the log hub and the
 * queue's executor, and then gathers device data. The logging methods reach the hub through the
 * file's Hub() helper and drop their line when it returns null. Work from other threads enters a
 * locked queue that MainThreadExecutor empties at the end of a frame. Channel switches live in a
 * dictionary on the core, filled from its channel list.
 */
#include "Plugins/WexelCore/WexelCore.h"

#include "Engine/Base/Console.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/World.h"
#include "Platform/DeviceProfile.h"
#include "Platform/Localisation/Localisation.h"
#include "Plugins/WexelCore/CallStack.h"
#include "Plugins/WexelCore/WexelLog/WexelLog.h"

#include <mutex>
#include <thread>

namespace Axle {

AXLE_REGISTER(WexelCore, Component);

namespace {

constexpr std::string_view k_logSection = "Log: ";
constexpr std::string_view k_warningSection = "LogWarning: ";
constexpr std::string_view k_errorSection = "LogError: ";
constexpr std::uint64_t k_bytesPerKilobyte = 1024;

/// The main-thread queue. Its lock is the only one that the subsystems share.
struct MainThreadQueue {
    // Guards actions. Count mirrors the size of that vector and is atomic, so the executor can
    // look for work without taking the lock.
    std::mutex lock;
    std::vector<WexelCore::Action> actions;
    std::atomic<std::size_t> count = 0;
};
WorldLocal<MainThreadQueue> g_executeOnMainThread;
// Unset until the core's OnCreate runs, and IsMainThread answers true on every thread while it is.
WorldLocal<std::optional<std::thread::id>> g_mainThread;

/// The hub, or null once it is gone: a line logged after that is dropped rather than bringing it back.
WexelLog* Hub() {
    if (!World::Exists()) {
        return nullptr;
    }
    WexelLog* hub = WexelSingleton<WexelLog>::Get().Get();
    // A non-null pointer is not enough: a hub already marked as destroyed counts as gone too.
    return hub && !hub->IsDestroyed() ? hub : nullptr;
}

} // namespace

void WexelCore::OnCreate() {
    *g_mainThread = std::this_thread::get_id();
    // The hub is created and given its global threshold before the steps below write their first
    // lines.
    WexelSingleton<WexelLog>::Create();
    if (WexelLog* hub = Hub()) {
        hub->SetGlobalLoggingThreshold(LoggingThreshold::ErrorException);
    }
    RegisterLogChannels();
    StartRoutine(MainThreadExecutor());
    ReadDeviceFacts();
    if (IsDeviceAndroidTV()) {
        Log("Android TV device detected.");
    }
    EstablishDeviceId();
    LogSystemSpecs();
    LogStorage();
    StartRoutine(CacheAppSetId());
    // The package picks its language by the core's rule the first time it is asked for a text.
    Localisation::SetLanguageChooser([] { return GetSystemLanguageCode(); });
}

void WexelCore::RegisterLogChannels() {
    for (const LogChannel& channel : m_logChannels) {
        // Stores a copy, and try_emplace keeps the first of two equal names: "Net" on followed by
        // "Net" off leaves "Net" on.
        m_dictLogChannels.try_emplace(channel.m_sName, channel);
    }
}

void WexelCore::ExecuteOnMainThread(Action action) {
    // Only the main thread brings the core up here. Another thread just leaves its action in the
    // queue, where it waits until a core exists to run it.
    if (IsMainThread() && World::Exists()) {
        // The executor runs on the core, so the core must be up before anything waits in its queue.
        Get();
    }
    MainThreadQueue& queue = *g_executeOnMainThread;
    // One lock covers both the push and the count, so the executor's swap cannot fall between them
    // and leave a count that disagrees with the list.
    const std::scoped_lock hold(queue.lock);
    queue.actions.push_back(std::move(action));
    queue.count = queue.actions.size();
}

Routine WexelCore::MainThreadExecutor() {
    co_await EndOfFrame();
    for (;;) {
        MainThreadQueue& queue = *g_executeOnMainThread;
        // Counted without the lock: an action that arrives just after this waits one more frame.
        if (queue.count > 0) {
            std::vector<Action> batch;
            {
                const std::scoped_lock hold(queue.lock);
                // Swapping the batch out lets the actions run without the lock. An action may
                // itself call ExecuteOnMainThread, which would otherwise block on a mutex its own
                // thread holds. What it adds lands in the emptied queue: if the first of two
                // actions queues a third, the third runs at the end of the next frame.
                batch.swap(queue.actions);
                queue.count = 0;
            }
            for (const Action& action : batch) {
                // Caught per action, so that one failure does not cost the rest of the batch or
                // end the routine. Something thrown that does not derive from std::exception still
                // escapes.
                try {
                    action();
                } catch (const std::exception& exception) {
                    LogException(exception);
                }
            }
        }
        co_await EndOfFrame();
    }
}

bool WexelCore::IsDevelopmentBuild() {
    return DeviceProfile::IsDevelopmentBuild();
}

bool WexelCore::IsMainThread() {
    return !g_mainThread->has_value() || **g_mainThread == std::this_thread::get_id();
}

// The channels do not filter here: a line tagged with a switched-off channel still goes to the
// hub. The same holds for the three methods below.
void WexelCore::Log(std::string_view sOutput, const Channels& /*channels*/) {
    if (WexelLog* hub = Hub()) {
        hub->Log(k_logSection, sOutput);
    }
}

void WexelCore::LogWarning(std::string_view sOutput, const Channels& /*channels*/) {
    if (WexelLog* hub = Hub()) {
        hub->LogWarning(k_warningSection, sOutput);
    }
}

void WexelCore::LogError(std::string_view sOutput, const Channels& /*channels*/) {
    if (WexelLog* hub = Hub()) {
        hub->LogError(k_errorSection, sOutput);
    }
}

void WexelCore::LogException(const std::exception& exception, const Channels& /*channels*/) {
    if (WexelLog* hub = Hub()) {
        hub->LogException(exception);
    }
}

void WexelCore::SystemLog(std::string_view sOutput) {
    WexelSystemLog(sOutput);
}

void WexelCore::WexelSystemLog(std::string_view sOutput) {
    Log(sOutput);
}

// Writes nothing in any build, yet the caller's arguments are still evaluated, so an expensive
// message costs its time all the same.
void WexelCore::DebugLog(std::string_view /*sOutput*/, const Channels& /*channels*/) {}

void WexelCore::LogStackTrace(std::string_view sTitle, const Channels& channels) {
    LogWarning(GetStackTrace(sTitle, true), channels);
}

std::string WexelCore::GetStackTrace(std::string_view sTitle, bool bNewLines) {
    std::string trace;
    if (!sTitle.empty()) {
        trace += sTitle;
        if (bNewLines) {
            trace += '\n';
        }
    }
    // The first frame is this function itself.
    const std::string_view separator = bNewLines ? std::string_view("\n") : std::string_view(":::");
    // The separator follows each frame, the last included. With no title, bNewLines false and
    // frames A and B, the result is "WexelCore.GetStackTrace:::A:::B:::".
    trace.append("WexelCore.GetStackTrace").append(separator);
    for (const std::string& frame : CallStackFrames()) {
        trace.append(frame).append(separator);
    }
    *g_sStackTrace = trace;
    return trace;
}

// A failed condition is logged as an error, followed by a warning with the trace, and then
// execution continues. The caller must still cope with the false case.
void WexelCore::Assert(bool bCondition, std::string_view sMessage) {
    if (!bCondition) {
        LogError("ASSERT failed: " + std::string(sMessage));
        LogStackTrace("Stack Trace:");
    }
}

void WexelCore::MemLog(std::string_view msg, bool verbose) {
    // This line goes straight to the console and so appears even without a hub; the detailed lines
    // below go through Log.
    Console::Log("MEMLOG " + std::string(msg) + " mem=" + std::to_string(GetProcessMemUsed() / k_bytesPerKilobyte) +
                 "kb");
    if (!verbose) {
        return;
    }
    std::vector<std::shared_ptr<Asset>> assets = Resources::LoadedAssets();
    // Largest first, with equal sizes left in their loaded order: 10, 30, 10 becomes 30, 10, 10.
    // The index printed below is therefore the rank by size. The vector's shared pointers keep the
    // assets alive until the report is done.
    std::ranges::stable_sort(assets, std::greater<>(), [](const auto& asset) { return asset->MemorySize(); });
    Log("MEMLOG objects=" + std::to_string(assets.size()));
    std::size_t total = 0;
    for (std::size_t i = 0; i < assets.size(); ++i) {
        const std::size_t size = assets[i]->MemorySize();
        // The engine has flat textures only, so no line is ever a "MEMLOG tex3d ".
        if (const auto* texture = dynamic_cast<const Texture*>(assets[i].get())) {
            Log("MEMLOG tex2d " + std::to_string(i) + " name=" + assets[i]->Name() +
                " dim=" + std::to_string(texture->Width()) + "x" + std::to_string(texture->Height()) +
                " mem=" + std::to_string(size));
        } else {
            Log(fmt::format("MEMLOG object {} name={} mem={}", i, assets[i]->Name(), size));
        }
        total += size;
    }
    Log("MEMLOG mem=" + std::to_string(total));
}

void WexelCore::SetLogChannelStatus(const std::string& sName, bool bActive) {
    // Exists() is asked before Get() so that switching a channel does not bring the core up;
    // without a core the request is dropped.
    WexelCore* core = Exists() ? Get().Get() : nullptr;
    if (!core) {
        return;
    }
    // A registered channel changes in the dictionary only, which is the copy IsAnyLogChannelActive
    // reads.
    if (const auto registered = core->m_dictLogChannels.find(sName); registered != core->m_dictLogChannels.end()) {
        registered->second.m_bActive = bActive;
        return;
    }
    auto listed = std::ranges::find(core->m_logChannels, sName, &LogChannel::m_sName);
    if (listed == core->m_logChannels.end()) {
        // insert may reallocate the list, so its returned iterator replaces the old one before the
        // lines below use it.
        listed = core->m_logChannels.insert(core->m_logChannels.end(), LogChannel(sName, bActive));
    }
    listed->m_bActive = bActive;
    core->m_dictLogChannels.insert_or_assign(sName, *listed);
}

bool WexelCore::IsAnyLogChannelActive(const Channels& channels) {
    WexelCore* core = Exists() ? Get().Get() : nullptr;
    // Without a core no channel can be looked up, so the answer is to let the line through.
    if (!core) {
        return true;
    }
    for (const std::string& name : channels.empty() ? *g_paramsDefaultChannel : channels) {
        const auto registered = core->m_dictLogChannels.find(name);
        if (registered == core->m_dictLogChannels.end()) {
            // An unknown name is registered as active and ends the search at once. For {A, B, C}
            // with A off and B and C unknown, B is added, the result is true and C stays
            // unregistered.
            SetLogChannelStatus(name, true);
            return true;
        }
        if (registered->second.m_bActive) {
            return true;
        }
    }
    // Reached only when each name looked up is registered and switched off, or when there was no
    // name to look up.
    return false;
}

} // namespace Axle
