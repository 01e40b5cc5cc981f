#include "Engine/Host/Private/Signals.h"

#include <atomic>
#include <csignal>

namespace Axle::Host {
namespace {

// Written by the signal handler, which may touch nothing else.
std::atomic<bool> g_stopRequested = false;
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnStopSignal(int) {
    g_stopRequested = true;
}

} // namespace

void CatchStopSignals() {
    g_stopRequested = false;
    struct sigaction action{};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool WasStopRequested() {
    return g_stopRequested;
}

} // namespace Axle::Host
