/*
 * Starts a routine on this component that waits in real seconds and then runs the action, which
 * the routine owns because it takes it by value.
 */
#include "Plugins/WexelAds/RetryHelper.h"

#include "Engine/Scene/Register.h"
#include "Engine/Scene/Routine.h"

namespace Axle {

AXLE_REGISTER(RetryHelper, Component);

namespace {

Routine WaitThenRun(float seconds, std::function<void()> action) {
    co_await RealSeconds(seconds);
    action();
}

} // namespace

void RetryHelper::RunAfter(float seconds, std::function<void()> action) {
    StartRoutine(WaitThenRun(seconds, std::move(action)));
}

} // namespace Axle
