#pragma once

namespace Axle {

/// The game core's events on the router.
enum class GameEventCode {
    None = -1,
    /// The new XP, an int, after any level-ups.
    PlayerLevel_XPChanged = 0,
    /// The new level, an int.
    PlayerLevel_LevelChanged = 1,
    Level_Reset = 2,
    Level_Quit = 3,
};

} // namespace Axle
