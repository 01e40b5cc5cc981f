#pragma once

#include "Engine/Base/Maths.h"

#include <string>

namespace Axle {

/// A collected pickup as the race's HUD hears of it with the "PickupCollected" UI event: where it was, what it was,
/// and for a coin the truck whose currency it paid and how much.
struct PickupData {
    enum class Type { Coin = 0, Fuel = 1 };

    Vec3 position{0.0f};
    Type type = Type::Coin;
    std::string truckType;
    int amount = 0;
};

} // namespace Axle
