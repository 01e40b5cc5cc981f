#pragma once

/// Draws the local services' sheets above the game, from what the services say they show. Main thread only.
namespace Axle::ServiceSheets {

/// Makes sure that this world draws the sheets; each service that shows one calls it as it updates.
void Follow();

} // namespace Axle::ServiceSheets
