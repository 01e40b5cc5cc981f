#pragma once

#include <string>
#include <vector>

namespace Axle {

/// The calling thread's stack, innermost first, each frame as "Type.Method" (or the function's name alone), without
/// the frames of this function and the `skip` callers above it. Frames without a symbol read "?".
std::vector<std::string> CallStackFrames(int skip = 0);

} // namespace Axle
