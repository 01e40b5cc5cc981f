/*
 * Turns an outline into convex counter-clockwise pieces that can each serve as a simple shape.
 * SplitIntoConvex drives the work: it cleans the outline, turns it counter-clockwise, cuts it into
 * triangles by ear clipping, then greedily joins pieces that share an edge. Until the last step a
 * piece is a list of indices into the cleaned points, so shared edges are found by comparing
 * integers rather than positions. The helpers rely on the order of these steps: the ear test needs
 * counter-clockwise input, and straight corners must be gone before it runs.
 */
#include "Engine/Physics/Private/PolygonSplit.h"

#include <algorithm>

namespace Axle::PhysicsDetail {
namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// Twice the signed area of the corner a, b, c: positive when it turns left.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, c - b);
}

// Holds for a counter-clockwise triangle. The border counts as inside, so a corner that merely
// touches an edge of a candidate ear also blocks it.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Turn(a, b, p) >= 0.0f && Turn(b, c, p) >= 0.0f && Turn(c, a, p) >= 0.0f;
}

using Piece = std::vector<int>;

/// Ear clipping; the outline is counter-clockwise and has no straight corners.
std::vector<Piece> Triangulate(std::span<const Vec2> points) {
    std::vector<int> left(points.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] = static_cast<int>(i);
    }
    std::vector<Piece> triangles;
    while (left.size() > 3) {
        const std::size_t n = left.size();
        // At most one ear is cut per pass, because the erase shifts the indices and makes n stale.
        // A square {0, 1, 2, 3} gives {3, 0, 1} at i = 0 and leaves {1, 2, 3} as the last
        // triangle.
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const int a = left[(i + n - 1) % n];
            const int b = left[i];
            const int c = left[(i + 1) % n];
            // A corner that turns right or runs straight cannot be an ear.
            if (Turn(points[a], points[b], points[c]) <= 0.0f) {
                continue;
            }
            const bool blocked = std::ranges::any_of(left, [&](int other) {
                return other != a && other != b && other != c &&
                       InsideTriangle(points[other], points[a], points[b], points[c]);
            });
            if (!blocked) {
                triangles.push_back({a, b, c});
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        }
        if (!clipped) {
            // Not a simple outline: fan what is left rather than loop for ever.
            for (std::size_t i = 1; i + 1 < left.size(); ++i) {
                triangles.push_back({left[0], left[i], left[i + 1]});
            }
            return triangles;
        }
    }
    triangles.push_back(left);
    return triangles;
}

// The small negative tolerance lets nearly straight corners through, which joining triangles often
// leaves behind.
bool IsConvex(const Piece& piece, std::span<const Vec2> points) {
    const std::size_t n = piece.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Turn(points[piece[i]], points[piece[(i + 1) % n]], points[piece[(i + 2) % n]]) < -1e-6f) {
            return false;
        }
    }
    return true;
}

/// The two pieces joined along an edge that one runs as a -> b and the other as b -> a; empty when they share none.
std::optional<Piece> Join(const Piece& p, const Piece& q) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        const int a = p[i];
        const int b = p[(i + 1) % p.size()];
        for (std::size_t j = 0; j < q.size(); ++j) {
            if (q[j] == b && q[(j + 1) % q.size()] == a) {
                Piece joined;
                // p from b round to a, then q's corners strictly between a and b.
                for (std::size_t k = 0; k < p.size(); ++k) {
                    joined.push_back(p[(i + 1 + k) % p.size()]);
                }
                for (std::size_t k = 2; k < q.size(); ++k) {
                    joined.push_back(q[(j + k) % q.size()]);
                }
                return joined;
            }
        }
    }
    return std::nullopt;
}

} // namespace

// Sums the cross products of neighbouring corners, the last wrapping to the first. A
// counter-clockwise unit square gives 2, an empty outline 0.
float SignedArea2(std::span<const Vec2> outline) {
    float area = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        area += Cross(outline[i], outline[(i + 1) % outline.size()]);
    }
    return area;
}

std::vector<Vec2> DropRepeats(std::span<const Vec2> points, float minGap) {
    std::vector<Vec2> kept;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (kept.empty() || glm::distance(kept.back(), points[i]) >= minGap) {
            kept.push_back(points[i]);
        } else if (i + 1 == points.size() && kept.size() > 1) {
            kept.back() = points[i]; // keep the line's true end
        }
    }
    return kept;
}

std::vector<Vec2> CleanOutline(std::span<const Vec2> outline, float minGap) {
    std::vector<Vec2> points = DropRepeats(outline, minGap);
    // The outline is closed, so its end must also keep its distance from its start, which
    // DropRepeats does not compare.
    while (points.size() > 1 && glm::distance(points.front(), points.back()) < minGap) {
        points.pop_back();
    }
    // Straight corners add nothing and would make ears of no area.
    for (std::size_t i = 0; points.size() > 3 && i < points.size();) {
        const std::size_t n = points.size();
        const Vec2 a = points[(i + n - 1) % n];
        const Vec2 b = points[i];
        const Vec2 c = points[(i + 1) % n];
        // Turn is the length a-c times the height of b above that line, so this asks whether b
        // lies within 1e-7 of it. Each removal gives the neighbours new corners, so the scan
        // starts again.
        if (std::abs(Turn(a, b, c)) <= 1e-7f * glm::distance(a, c)) {
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    return points;
}

// maxCorners only holds back joins: with 3, a square stays two triangles; with 4, it comes back
// whole.
std::vector<std::vector<Vec2>> SplitIntoConvex(std::span<const Vec2> outline, int maxCorners, float minGap) {
    std::vector<Vec2> points = CleanOutline(outline, minGap);
    if (points.size() < 3) {
        return {};
    }
    if (SignedArea2(points) < 0.0f) {
        std::ranges::reverse(points);
    }
    std::vector<Piece> pieces = Triangulate(points);
    // Join neighbouring pieces while the result stays convex and small enough (after Hertel and Mehlhorn).
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < pieces.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && !joined; ++j) {
                // Checked before Join, which would build a list only to throw it away.
                if (pieces[i].size() + pieces[j].size() - 2 > static_cast<std::size_t>(maxCorners)) {
                    continue;
                }
                if (auto both = Join(pieces[i], pieces[j]); both && IsConvex(*both, points)) {
                    pieces[i] = std::move(*both);
                    // j is greater than i, so the erase leaves the joined piece in its place. Both
                    // loops then end and start afresh on the shorter list.
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
            }
        }
    }
    std::vector<std::vector<Vec2>> convex;
    for (const Piece& piece : pieces) {
        std::vector<Vec2> corners;
        for (const int index : piece) {
            corners.push_back(points[index]);
        }
        // Joining can leave corners on a straight line, so each piece is cleaned again. Slivers
        // are then dropped: twice the area must exceed minGap squared, which also rejects
        // clockwise pieces from the fan fallback.
        corners = CleanOutline(corners, minGap);
        if (corners.size() >= 3 && SignedArea2(corners) > minGap * minGap) {
            convex.push_back(std::move(corners));
        }
    }
    return convex;
}

} // namespace Axle::PhysicsDetail
