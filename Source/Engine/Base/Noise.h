#pragma once

namespace Axle {

/// Smooth 2D gradient noise of about 0 to 1, the same for the same point on every machine. Whole coordinates give
/// exactly 0.5.
float PerlinNoise(float x, float y);

} // namespace Axle
