#pragma once

#include "Engine/Base/Maths.h"

#include <span>
#include <vector>

namespace Axle::PhysicsDetail {

/// Twice the signed area: positive for a counter-clockwise outline.
float SignedArea2(std::span<const Vec2> outline);

/// The outline without repeated corners (closer than minGap) and without corners on a straight line.
std::vector<Vec2> CleanOutline(std::span<const Vec2> outline, float minGap);

/// Cuts a simple outline, in either winding, into convex counter-clockwise pieces of at most maxCorners corners
/// that together cover it. A convex outline comes back whole when it has few enough corners.
std::vector<std::vector<Vec2>> SplitIntoConvex(std::span<const Vec2> outline, int maxCorners, float minGap);

/// The points with neighbours closer than minGap merged into one, the first and last kept.
std::vector<Vec2> DropRepeats(std::span<const Vec2> points, float minGap);

} // namespace Axle::PhysicsDetail
