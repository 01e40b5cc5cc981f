#pragma once

namespace Axle::Desktop::Detail {

/// Set by the host while a window on a real desktop is open; without one nothing leaves the program.
void SetOnDesktop(bool onDesktop);
bool IsOnDesktop();

} // namespace Axle::Desktop::Detail
