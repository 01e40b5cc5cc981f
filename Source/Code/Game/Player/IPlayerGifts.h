#pragma once

#include "Engine/Base/DateTime.h"

namespace Axle {

/// What the player asks of the timed-gift part on its object.
class IPlayerGifts {
public:
    virtual ~IPlayerGifts() = default;
    /// The UTC moment the next gift is due, as the server has it.
    virtual void SetGiftTimer(DateTime timer) = 0;
    virtual void ApplyLatestABTestData() = 0;
};

} // namespace Axle
