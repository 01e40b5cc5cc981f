#pragma once

#include "Engine/Base/Colour.h"

#include <functional>
#include <optional>

namespace Axle {

/// Where the player's code meets the menus: the screen manager hands in its first menu colour, which every truck
/// is shown in.
namespace PlayerServices {

/// The screen manager's first menu colour; white until one is handed in.
Colour MenuColour();
/// Null forgets the source.
void SetMenuColourSource(std::function<Colour()> source);

} // namespace PlayerServices

} // namespace Axle
