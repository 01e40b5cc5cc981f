#pragma once

#include <string_view>

// The play that the robustness tests put the game through, as scripts of the developer program.
namespace Axle::Robustness {

/// A new player accepts the terms and reaches the start line.
inline constexpr std::string_view k_firstStart = R"(wait-for TermsOfServicePopup
key Enter
wait-for TargetedAdsPopup
key Enter
wait-for HudScreen
wait 1
quit
)";

/// The returning player reaches the start line and leaves.
inline constexpr std::string_view k_comeBack = R"(wait-for HudScreen
wait 1
quit
)";

/// The returning player races, quits to the garage, buys what the coins buy, and races again.
inline constexpr std::string_view k_play = R"(wait-for HudScreen
wait 1
key Right down
wait 12
key Right up
key Escape
wait-for PauseScreen
click Quit
wait-for VehicleSelectScreen
wait 1
click Buy
wait 1
key Enter
wait 2
key Escape
wait 2
key Right down
wait 8
key Right up
quit
)";

} // namespace Axle::Robustness
