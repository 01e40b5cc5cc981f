#include "Tools/Baker/Shapes.h"

#include <cmath>

namespace Axle::Baker::Detail {
namespace {

constexpr float k_same = 1e-6f;
/// A miter longer than this many bevels is clipped, so that a sharp corner does not throw a spike.
constexpr float k_longestMiter = 3.0f;
constexpr int k_arcSegments = 4;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float SignedArea(std::span<const Vec2> polygon) {
    float area = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        area += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    }
    return area * 0.5f;
}

/// Each corner moved inward along its miter so that every edge moves in by `distance`.
std::vector<Vec2> Inset(std::span<const Vec2> polygon, float distance) {
    std::vector<Vec2> inset;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 before = glm::normalize(polygon[i] - polygon[(i + n - 1) % n]);
        const Vec2 after = glm::normalize(polygon[(i + 1) % n] - polygon[i]);
        // Anticlockwise, the inside lies to the left of each edge.
        const Vec2 inBefore{-before.y, before.x};
        const Vec2 inAfter{-after.y, after.x};
        Vec2 miter = inBefore + inAfter;
        const float length = glm::length(miter);
        miter = length < k_same ? inBefore : miter / length;
        const float reach =
            std::min(distance / std::max(glm::dot(miter, inBefore), 1.0f / k_longestMiter), distance * k_longestMiter);
        inset.push_back(polygon[i] + miter * reach);
    }
    return inset;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

} // namespace

void AddFace(MeshBuilder& builder, std::span<const Vec3> corners, Vec3 outward) {
    std::vector<Vec3> kept;
    for (const Vec3& corner : corners) {
        if (kept.empty() || glm::distance(kept.back(), corner) > k_same) {
            kept.push_back(corner);
        }
    }
    while (kept.size() > 1 && glm::distance(kept.front(), kept.back()) <= k_same) {
        kept.pop_back();
    }
    if (kept.size() < 3) {
        return;
    }
    // Newell's normal follows the right-hand rule; the builder's faces front the other way in our left-handed axes.
    Vec3 newell{0.0f};
    for (std::size_t i = 0; i < kept.size(); ++i) {
        newell += glm::cross(kept[i], kept[(i + 1) % kept.size()]);
    }
    if (glm::dot(-newell, outward) < 0.0f) {
        std::ranges::reverse(kept);
    }
    if (kept.size() == 4) {
        builder.AddQuad(kept[0], kept[1], kept[2], kept[3]);
        return;
    }
    for (std::size_t i = 1; i + 1 < kept.size(); ++i) {
        builder.AddTriangle(kept[0], kept[i], kept[i + 1]);
    }
}

std::vector<Vec2> RoundedOutline(std::span<const OutlinePoint> outline) {
    std::vector<Vec2> points;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 at = outline[i].at;
        const Vec2 previous = outline[(i + n - 1) % n].at;
        const Vec2 next = outline[(i + 1) % n].at;
        const Vec2 toPrevious = previous - at;
        const Vec2 toNext = next - at;
        const float lengthPrevious = glm::length(toPrevious);
        const float lengthNext = glm::length(toNext);
        if (outline[i].round <= 0.0f || lengthPrevious < k_same || lengthNext < k_same) {
            points.push_back(at);
            continue;
        }
        // The arc of radius r touches both edges at t = r / tan(half the corner's angle) from the corner; t stops
        // at half of the shorter edge so that neighbouring arcs never cross.
        const Vec2 a = toPrevious / lengthPrevious;
        const Vec2 b = toNext / lengthNext;
        const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
        if (angle < 1e-3f || angle > k_pi - 1e-3f) {
            points.push_back(at);
            continue;
        }
        const float t =
            std::min(outline[i].round / std::tan(angle * 0.5f), 0.5f * std::min(lengthPrevious, lengthNext));
        const Vec2 start = at + a * t;
        const Vec2 end = at + b * t;
        // A quadratic curve through the tangent points, with the corner as its control, bends like the arc.
        for (int s = 0; s <= k_arcSegments; ++s) {
            const float u = static_cast<float>(s) / k_arcSegments;
            points.push_back(start * (1 - u) * (1 - u) + at * 2.0f * u * (1 - u) + end * u * u);
        }
    }
    if (SignedArea(points) < 0.0f) {
        std::ranges::reverse(points);
    }
    return points;
}

std::vector<std::array<std::uint32_t, 3>> Triangulate(std::span<const Vec2> polygon) {
    std::vector<std::uint32_t> left(polygon.size());
    for (std::uint32_t i = 0; i < left.size(); ++i) {
        left[i] = i;
    }
    std::vector<std::array<std::uint32_t, 3>> triangles;
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
            const std::uint32_t ia = left[(i + left.size() - 1) % left.size()];
            const std::uint32_t ib = left[i];
            const std::uint32_t ic = left[(i + 1) % left.size()];
            const Vec2 a = polygon[ia];
            const Vec2 b = polygon[ib];
            const Vec2 c = polygon[ic];
            if (Cross(b - a, c - b) <= 0.0f) {
                continue; // a reflex corner is no ear
            }
            bool empty = true;
            for (const std::uint32_t other : left) {
                if (other != ia && other != ib && other != ic && InTriangle(polygon[other], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (empty) {
                triangles.push_back({ia, ib, ic});
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        }
        if (!clipped) {
            // Only a polygon that crosses itself has no ear left; fan what remains rather than lose it.
            for (std::size_t i = 1; i + 1 < left.size(); ++i) {
                triangles.push_back({left[0], left[i], left[i + 1]});
            }
            return triangles;
        }
    }
    if (left.size() == 3) {
        triangles.push_back({left[0], left[1], left[2]});
    }
    return triangles;
}

void AddExtrusion(MeshBuilder& builder, std::span<const OutlinePoint> outline, float depth, float bevel) {
    const std::vector<Vec2> outer = RoundedOutline(outline);
    if (outer.size() < 3) {
        return;
    }
    const float half = depth * 0.5f;
    const float b = std::clamp(bevel, 0.0f, half * 0.9f);
    const std::vector<Vec2> inner = b > 0.0f ? Inset(outer, b) : outer;
    const std::size_t n = outer.size();
    const auto at = [](Vec2 p, float z) { return Vec3(p, z); };
    // Rings from the near cap to the far one: the inset cap outline, the full outline a bevel further, and back.
    const std::array<std::pair<const std::vector<Vec2>*, float>, 4> rings{
        {{&inner, -half}, {&outer, -half + b}, {&outer, half - b}, {&inner, half}}};
    for (std::size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        if (b <= 0.0f && ring != 1) {
            continue;
        }
        const auto& [from, z0] = rings[ring];
        const auto& [to, z1] = rings[ring + 1];
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            const Vec2 edge = outer[j] - outer[i];
            // Anticlockwise, the outside of each edge lies to its right.
            Vec3 outward{edge.y, -edge.x, 0.0f};
            outward.z = ring == 0 ? -glm::length(edge) : (ring == 2 ? glm::length(edge) : 0.0f);
            const std::array<Vec3, 4> quad{at((*from)[i], z0), at((*from)[j], z0), at((*to)[j], z1), at((*to)[i], z1)};
            AddFace(builder, quad, outward);
        }
    }
    for (const auto& [triangle, sign] : {std::pair(Triangulate(inner), -1.0f), {Triangulate(inner), 1.0f}}) {
        for (const auto& corners : triangle) {
            const std::array<Vec3, 3> face{at(inner[corners[0]], sign * half), at(inner[corners[1]], sign * half),
                                           at(inner[corners[2]], sign * half)};
            AddFace(builder, face, {0.0f, 0.0f, sign});
        }
    }
}

void AddLathe(MeshBuilder& builder, std::span<const Vec2> profile, int sides) {
    if (profile.size() < 2) {
        return;
    }
    std::vector<Vec2> points(profile.begin(), profile.end());
    // Closed along the axis, a profile walked from the bottom up round the outside has a positive area in (r, y);
    // the face normals below take that walk.
    std::vector<Vec2> closed = points;
    closed.push_back({0.0f, points.back().y});
    closed.push_back({0.0f, points.front().y});
    if (SignedArea(closed) < 0.0f) {
        std::ranges::reverse(points);
    }
    sides = std::max(sides, 3);
    const auto around = [sides](int i) {
        const float angle = 2.0f * k_pi * static_cast<float>(i) / static_cast<float>(sides);
        return Vec2(std::cos(angle), std::sin(angle));
    };
    const auto at = [&](Vec2 point, int i) {
        const Vec2 d = around(i);
        return Vec3(d.x * point.x, point.y, d.y * point.x);
    };
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const Vec2 a = points[k];
        const Vec2 b = points[k + 1];
        // The outward normal of the profile's segment in (r, y): the segment turned a quarter clockwise.
        const Vec2 normal{b.y - a.y, -(b.x - a.x)};
        for (int i = 0; i < sides; ++i) {
            const Vec2 mid = (around(i) + around(i + 1)) * 0.5f;
            const Vec3 outward{mid.x * normal.x, normal.y, mid.y * normal.x};
            const std::array<Vec3, 4> quad{at(a, i), at(a, i + 1), at(b, i + 1), at(b, i)};
            AddFace(builder, quad, outward);
        }
    }
    for (const auto& [end, sign] : {std::pair(points.front(), -1.0f), {points.back(), 1.0f}}) {
        if (end.x <= k_same) {
            continue;
        }
        std::vector<Vec3> cap;
        for (int i = 0; i < sides; ++i) {
            cap.push_back(at(end, i));
        }
        AddFace(builder, cap, {0.0f, sign, 0.0f});
    }
}

} // namespace Axle::Baker::Detail
