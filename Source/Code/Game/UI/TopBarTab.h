#pragma once

namespace Axle {

/// The top bar's tabs: the payload of TopBar_ShowTabButtons and TopBar_EnableTabButton.
enum class TopBarTab { Vehicle = 0, Scene = 1, Race = 2, Options = 3, None = 4, Store = 5, Results = 6 };

} // namespace Axle
