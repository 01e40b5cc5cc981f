/*
 * Turns boxes, cylinders, tyres and springs into flat-shaded triangles, gathered in parallel
 * vertex lists until Build copies them into a Mesh. The solid shapes send each convex face through
 * Ordered, which settles its winding, and on to AddFlatPolygon, which gives it a normal, vertices
 * of its own and a fan of triangles. AddVertex applies the transform and colour held at that
 * moment, so both must be set before the shape they are meant for. BakeOcclusion changes only
 * vertices already added, so it belongs after the shapes and before Build.
 */
#include "Engine/Render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>

namespace Axle {
namespace {

/// The corners of a convex face in order around `outward`, so that every face winds the same way.
std::vector<Vec3> Ordered(std::span<const Vec3> corners, Vec3 outward) {
    Vec3 centre{0.0f};
    for (const Vec3& corner : corners) {
        centre += corner;
    }
    centre /= static_cast<float>(corners.size());
    const Vec3 normal = glm::normalize(outward);
    // The helper must not run along the normal, or the cross product below would shrink to nothing
    // and could not be normalised. A face looking up or down therefore takes x in place of y.
    const Vec3 helper = std::abs(normal.y) < 0.9f ? Vec3(0.0f, 1.0f, 0.0f) : Vec3(1.0f, 0.0f, 0.0f);
    const Vec3 u = glm::normalize(glm::cross(helper, normal));
    const Vec3 v = glm::cross(normal, u);
    std::vector<std::pair<float, Vec3>> angled;
    for (const Vec3& corner : corners) {
        const Vec3 d = corner - centre;
        angled.emplace_back(std::atan2(glm::dot(d, v), glm::dot(d, u)), corner);
    }
    // Sorting by angle around the centre lets callers list corners in whatever order is handy. For
    // outward +z, u is +x and v is +y, so a square's corners sort as -135, -45, 45 and 135
    // degrees.
    std::ranges::sort(angled, {}, &std::pair<float, Vec3>::first);
    std::vector<Vec3> ordered;
    ordered.reserve(angled.size());
    for (const auto& [angle, corner] : angled) {
        ordered.push_back(corner);
    }
    // The turn from u to v is left-handed about the normal here, so the order is reversed to wind as GL expects.
    std::ranges::reverse(ordered);
    return ordered;
}

} // namespace

// Stores one vertex in builder space, with the transform already applied. Normals go through the
// inverse transpose, which keeps them at right angles to their face under uneven scale, so the
// transform must be invertible. The four lists grow together and stay equal in length.
void MeshBuilder::AddVertex(Vec3 position, Vec3 normal, Vec2 uv) {
    m_positions.push_back(Vec3(m_transform * Vec4(position, 1.0f)));
    m_normals.push_back(glm::normalize(Vec3(glm::transpose(glm::inverse(m_transform)) * Vec4(normal, 0.0f))));
    m_uvs.push_back(uv);
    m_colours.push_back(m_colour);
}

// Expects a flat, convex polygon whose corners run in order around it. Its vertices are never
// shared with another face, which keeps the edges hard.
void MeshBuilder::AddFlatPolygon(std::span<const Vec3> corners) {
    if (corners.size() < 3) {
        return;
    }
    Vec3 normal = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    // The first three corners may lie on one line, so later ones are tried until the cross product
    // has some length. The limit is for a squared length: 1e-12 means a cross product of 1e-6. A
    // face that never passes it has no direction to normalise and is dropped.
    for (std::size_t i = 3; glm::dot(normal, normal) < 1e-12f && i < corners.size(); ++i) {
        normal = glm::cross(corners[1] - corners[0], corners[i] - corners[0]);
    }
    if (glm::dot(normal, normal) < 1e-12f) {
        return;
    }
    // The world is left-handed, so the corners' cross product points into the face that they wind around.
    normal = -glm::normalize(normal);
    const auto first = static_cast<std::uint32_t>(m_positions.size());
    const Vec3 helper = std::abs(normal.y) < 0.9f ? Vec3(0.0f, 1.0f, 0.0f) : Vec3(1.0f, 0.0f, 0.0f);
    const Vec3 u = glm::normalize(glm::cross(helper, normal));
    const Vec3 v = glm::cross(normal, u);
    for (const Vec3& corner : corners) {
        // Texture coordinates are the corner's position along u and v before the transform, so one
        // unit of the shape covers one unit of texture and a scaling transform stretches the
        // image.
        AddVertex(corner, normal, {glm::dot(corner, u), glm::dot(corner, v)});
    }
    // A fan from the first corner: five corners give (0,1,2), (0,2,3) and (0,3,4), each shifted by
    // `first`.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
        m_indices.insert(m_indices.end(), {first, first + i, first + i + 1});
    }
}

// The corners skip Ordered, so their order decides the front: (0,0,0), (1,0,0), (1,1,0) and
// (0,1,0) face -z.
void MeshBuilder::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const std::array<Vec3, 4> corners{a, b, c, d};
    AddFlatPolygon(corners);
}

void MeshBuilder::AddTriangle(Vec3 a, Vec3 b, Vec3 c) {
    const std::array<Vec3, 3> corners{a, b, c};
    AddFlatPolygon(corners);
}

// Without a bevel this makes 6 quads, 24 vertices in all. With one it makes 18 quads and 8
// triangles, 96 vertices, which meet edge to edge.
void MeshBuilder::AddBox(Vec3 centre, Vec3 size, float bevel) {
    const Vec3 half = size * 0.5f;
    // Stopping at 95% of the smallest half side keeps `inner` above zero on each axis, so opposite
    // bevels cannot cross. A box of (2, 0.4, 1) with bevel 0.5 gets b = 0.19 and inner = (0.81,
    // 0.01, 0.31).
    const float b = std::clamp(bevel, 0.0f, std::min({half.x, half.y, half.z}) * 0.95f);
    const Vec3 inner = half - Vec3(b);
    // Takes corners laid out around the origin and moves them to the box's centre. `outward` is a
    // direction, so it is not moved.
    const auto face = [&](std::vector<Vec3> corners, Vec3 outward) {
        for (Vec3& corner : corners) {
            corner += centre;
        }
        const std::vector<Vec3> ordered = Ordered(corners, outward);
        AddFlatPolygon(ordered);
    };
    // Six faces, inset by the bevel.
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3;
            const int w = (axis + 2) % 3;
            std::vector<Vec3> corners;
            for (const auto& [su, sw] : {std::pair(-1.0f, -1.0f), {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
                Vec3 p{0.0f};
                p[axis] = sign * half[axis];
                p[u] = su * inner[u];
                p[w] = sw * inner[w];
                corners.push_back(p);
            }
            Vec3 outward{0.0f};
            outward[axis] = sign;
            face(corners, outward);
        }
    }
    if (b <= 0.0f) {
        return;
    }
    // Twelve chamfers, one along each edge, between the two faces that meet there.
    for (int along = 0; along < 3; ++along) {
        const int p = (along + 1) % 3;
        const int q = (along + 2) % 3;
        for (const float sp : {-1.0f, 1.0f}) {
            for (const float sq : {-1.0f, 1.0f}) {
                std::vector<Vec3> corners;
                for (const float sa : {-1.0f, 1.0f}) {
                    Vec3 onP{0.0f};
                    onP[along] = sa * inner[along];
                    onP[p] = sp * half[p];
                    onP[q] = sq * inner[q];
                    // onP lies on the border of the face across p, onQ on that of the face across
                    // q. They differ by b on both axes, which makes the 45 degree cut. Pushed in
                    // pairs the corners would zigzag, and Ordered untangles them.
                    Vec3 onQ = onP;
                    onQ[p] = sp * inner[p];
                    onQ[q] = sq * half[q];
                    corners.push_back(onP);
                    corners.push_back(onQ);
                }
                Vec3 outward{0.0f};
                outward[p] = sp;
                outward[q] = sq;
                face(corners, outward);
            }
        }
    }
    // Eight corner triangles.
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            for (const float sz : {-1.0f, 1.0f}) {
                const Vec3 s{sx, sy, sz};
                std::vector<Vec3> corners;
                for (int axis = 0; axis < 3; ++axis) {
                    // Each point starts at the inset corner and is pushed out along one axis,
                    // which lands it on the corner of that axis's face, where two chamfers also
                    // end.
                    Vec3 point = inner * s;
                    point[axis] = half[axis] * s[axis];
                    corners.push_back(point);
                }
                face(corners, s);
            }
        }
    }
}

void MeshBuilder::AddCylinder(Vec3 centre, float radius, float length, int sides, float bevel) {
    sides = std::max(sides, 3);
    const float half = length * 0.5f;
    // The limit leaves a cap of at least a tenth of the radius and keeps the two rims from meeting
    // in the middle.
    const float b = std::clamp(bevel, 0.0f, std::min(radius, half) * 0.9f);
    // Rings from one end to the other: (x, radius). The chamfer is a band between a smaller cap and the side.
    std::vector<std::pair<float, float>> rings;
    if (b > 0.0f) {
        // Radius 0.5, length 0.4 and bevel 0.1 give (-0.2, 0.4), (-0.1, 0.5), (0.1, 0.5) and (0.2,
        // 0.4): three bands. Without a bevel there is one.
        rings = {{-half, radius - b}, {-half + b, radius}, {half - b, radius}, {half, radius - b}};
    } else {
        rings = {{-half, radius}, {half, radius}};
    }
    // A point on a ring. Passing i = sides comes back round to i = 0, up to rounding, which closes
    // the band.
    const auto at = [&](float x, float r, int i) {
        const float angle = 2.0f * k_pi * static_cast<float>(i) / static_cast<float>(sides);
        return centre + Vec3(x, std::cos(angle) * r, std::sin(angle) * r);
    };
    for (std::size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        for (int i = 0; i < sides; ++i) {
            const std::vector<Vec3> corners{at(rings[ring].first, rings[ring].second, i),
                                            at(rings[ring + 1].first, rings[ring + 1].second, i),
                                            at(rings[ring + 1].first, rings[ring + 1].second, i + 1),
                                            at(rings[ring].first, rings[ring].second, i + 1)};
            Vec3 middle{0.0f};
            for (const Vec3& c : corners) {
                middle += c * 0.25f;
            }
            Vec3 outward = middle - centre;
            // The direction need only lie on the outer side of the face, since AddFlatPolygon
            // works out the exact normal from the corners. So a rough tilt towards the nearer end
            // is enough for the chamfers.
            outward.x =
                ring == 0 && b > 0.0f ? -radius * 0.7f : (ring + 2 == rings.size() && b > 0.0f ? radius * 0.7f : 0.0f);
            AddFlatPolygon(Ordered(corners, outward));
        }
    }
    for (const float sign : {-1.0f, 1.0f}) {
        const auto& ring = sign < 0.0f ? rings.front() : rings.back();
        std::vector<Vec3> cap;
        cap.reserve(static_cast<std::size_t>(sides));
        for (int i = 0; i < sides; ++i) {
            cap.push_back(at(ring.first, ring.second, i));
        }
        AddFlatPolygon(Ordered(cap, Vec3(sign, 0.0f, 0.0f)));
    }
}

void MeshBuilder::AddTyre(Vec3 centre, float radius, float width, int treads, float treadDepth) {
    // Two sides for each tread, and never fewer than 12, keep the body round under the blocks.
    AddCylinder(centre, radius - treadDepth, width, std::max(treads * 2, 12), width * 0.18f);
    const Mat4 kept = m_transform;
    // Half of each tread's share of the circumference, so the gaps are as long as the blocks.
    const float blockLength = 2.0f * k_pi * radius / static_cast<float>(treads) * 0.5f;
    for (int i = 0; i < treads; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(treads);
        // Alternate blocks lean left and right, which reads as a chunky tread from the side.
        const float offset = (i % 2 == 0 ? 0.12f : -0.12f) * width;
        // AddBox reads m_transform, so each block is turned about the wheel's axle by changing it
        // for a while. It is put back after the loop, or later shapes would be turned as well.
        m_transform = kept * glm::translate(Mat4(1.0f), centre) *
                      glm::rotate(Mat4(1.0f), glm::radians(angle), Vec3(1.0f, 0.0f, 0.0f));
        // With radius 0.5 and depth 0.06 the block reaches from 0.422 to 0.518, so its foot is
        // sunk in the body, whose radius is 0.44. Sideways it ends at 0.12 + 0.36 = 0.48 of the
        // width, just inside the edge.
        AddBox({offset, radius - treadDepth * 0.5f, 0.0f}, {width * 0.72f, treadDepth * 1.6f, blockLength},
               treadDepth * 0.35f);
    }
    m_transform = kept;
}

void MeshBuilder::AddSpring(Vec3 from, Vec3 to, float radius, float wire, int turns) {
    const Vec3 axis = to - from;
    const float length = glm::length(axis);
    if (length <= 0.0f) {
        return;
    }
    const Vec3 up = axis / length;
    const Vec3 helper = std::abs(up.x) < 0.9f ? Vec3(1.0f, 0.0f, 0.0f) : Vec3(0.0f, 0.0f, 1.0f);
    const Vec3 u = glm::normalize(glm::cross(up, helper));
    const Vec3 v = glm::cross(up, u);
    // A square wire swept along the helix: a spring is small on screen, and every triangle of the eight on a truck
    // costs the software rasteriser as much as a large one.
    constexpr int k_segmentsPerTurn = 10;
    constexpr int k_wireSides = 4;
    turns = std::max(turns, 1);
    const int segments = turns * k_segmentsPerTurn;
    const auto centreAt = [&](int k) {
        const float angle = 2.0f * k_pi * static_cast<float>(k) / static_cast<float>(k_segmentsPerTurn);
        const float t = static_cast<float>(k) / static_cast<float>(segments);
        return from + up * (length * t) + (u * std::cos(angle) + v * std::sin(angle)) * radius;
    };
    // Each ring lies across the wire: one side faces away from the spring's axis, one along it.
    const auto ring = [&](int k) {
        const Vec3 centre = centreAt(k);
        // The direction comes from the neighbours on both sides. The helix formula also holds for
        // k = -1 and segments + 1, so the two ends need no special case.
        const Vec3 along = glm::normalize(centreAt(k + 1) - centreAt(k - 1));
        // Taking away the part along the axis leaves the direction straight out from it. This
        // needs a radius above zero.
        const Vec3 out = glm::normalize(centre - from - up * glm::dot(centre - from, up));
        const Vec3 across = glm::normalize(glm::cross(along, out));
        std::array<Vec3, k_wireSides> corners;
        for (int j = 0; j < k_wireSides; ++j) {
            // The half step puts the corners at 45, 135, 225 and 315 degrees, so flat sides face
            // outwards. `wire` is the diagonal: 0.02 gives sides of about 0.014.
            const float angle = 2.0f * k_pi * (static_cast<float>(j) + 0.5f) / static_cast<float>(k_wireSides);
            corners[static_cast<std::size_t>(j)] =
                centre + (out * std::cos(angle) + across * std::sin(angle)) * (wire * 0.5f);
        }
        return std::pair(centre, corners);
    };
    auto [lastCentre, last] = ring(0);
    for (int k = 1; k <= segments; ++k) {
        const auto [centre, next] = ring(k);
        for (std::size_t j = 0; j < k_wireSides; ++j) {
            const std::size_t after = (j + 1) % k_wireSides;
            const std::array<Vec3, 4> corners{last[j], next[j], next[after], last[after]};
            const Vec3 middle = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
            AddFlatPolygon(Ordered(corners, middle - (lastCentre + centre) * 0.5f));
        }
        lastCentre = centre;
        last = next;
    }
}

// Works on transformed positions, so groundY is a height in the finished mesh. It multiplies the
// colours in place and leaves alpha alone, so a second call darkens them again. A strength from 0
// to 1 keeps the light from going negative.
void MeshBuilder::BakeOcclusion(float groundY, float reach, float strength) {
    for (std::size_t i = 0; i < m_positions.size(); ++i) {
        const float height = std::clamp((m_positions[i].y - groundY) / std::max(reach, 0.001f), 0.0f, 1.0f);
        const float nearGround = (1.0f - height) * (1.0f - height);
        // Faces turned down see less of the sky.
        const float facing = 0.78f + 0.22f * (m_normals[i].y * 0.5f + 0.5f);
        // With the ground at 0, reach 0.6 and strength 0.45, a vertex at 0.3 facing sideways gets
        // (1 - 0.45 * 0.25) * 0.89, about 0.79.
        const float light = (1.0f - strength * nearGround) * facing;
        Colour& colour = m_colours[i];
        colour = {colour.r * light, colour.g * light, colour.b * light, colour.a};
    }
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(std::move(name));
    // Positions go first: a new count empties lists that do not match, and SetIndices throws for
    // an index past the vertices.
    mesh->SetPositions(m_positions);
    mesh->SetNormals(m_normals);
    mesh->SetUvs(m_uvs);
    mesh->SetColours(m_colours);
    mesh->SetIndices(m_indices);
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace Axle
