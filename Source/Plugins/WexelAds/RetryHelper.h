#pragma once

#include "Engine/Scene/Component.h"

#include <functional>

namespace Axle {

/// The empty object on which the mediation provider waits before it loads again. Its waits end with it.
class RetryHelper : public Component {
public:
    AXLE_FIELDS()

    /// Runs the action after this many seconds of real time.
    void RunAfter(float seconds, std::function<void()> action);
};

} // namespace Axle
