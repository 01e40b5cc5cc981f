#pragma once

namespace Axle::LevelRaceLink {

/// Lets the screens see the loaded level as their race, and lets the level switch screens and tint its coins
/// through the screen manager. Called by the screen manager as it is made; Uninstall as it goes.
void Install();
void Uninstall();

} // namespace Axle::LevelRaceLink
