#pragma once

namespace Axle::Host {

/// Turns SIGTERM and SIGINT into a request to end, which the run loop answers with the pause and the quit.
void CatchStopSignals();
bool WasStopRequested();

} // namespace Axle::Host
