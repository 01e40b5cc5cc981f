/*
 * Lays the ground of a section from its profile curve: where it stands on the track, the tile mesh
 * that is seen and the edge collider. PrepareMesh repeats the source tile along x, and DeformMesh
 * then bends that flat strip onto the curve, so the two must run in that order. GenerateCollision
 * samples the same curve with the same noise function, which keeps the ground that is driven on in
 * line with the ground that is drawn. It reads the stored start of a section, while
 * GetSectionStartPos sums the sections before it and needs no stored positions.
 */
#include "Code/Game/Level/Level.h"
#include "Engine/Base/Noise.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Mesh.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

// The ground of the track: where sections stand, the noise that roughens hills, and the tile meshes and edge
// colliders bent onto each section's profile.
namespace Axle {

namespace {

/// One mesh holds at most this many vertices.
constexpr int k_maxMeshVertices = 65000;
/// The noise fades in and out over this many metres at each end of a section, so sections meet without a step.
constexpr float k_noiseFadeRate = 0.1f;
/// A ravine's death line runs this far below its rims; a bridgeless one is limited in slope to half its width.
constexpr float k_deathLineDepth = 10.0f;
/// Half the height of a drawbridge's trigger line.
constexpr float k_triggerReach = 500.0f;
/// The first section's ground reaches back behind the start line to here.
constexpr Vec2 k_groundBehindStart{-100.0f, 0.0f};
// Two height samples closer together than this give no direction, and dividing by their distance
// could divide by zero.
constexpr float k_shortestNormal = 0.00001f;
constexpr float k_degreesPerRadian = 57.29578f;

// Eases u from 0 to 1 with no slope at either end, so a fade built on it starts and stops without
// a kink. Expects u already clamped to 0..1.
float Smooth(float u) {
    return u * u * (3.0f - 2.0f * u);
}

// Positive degrees turn counter-clockwise and z is kept: (0, 1, 0) turned by 90 becomes (-1, 0,
// 0).
Vec3 TurnAboutZ(Vec3 v, float degrees) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

} // namespace

// Adds up the length and rise of each section ahead of this one. The section is recognised by its
// address, so pass the element of m_levelSections itself: a copy never matches, and the result is
// then the end of the whole track.
Vec3 Level::GetSectionStartPos(const LevelSection& section) const {
    Vec3 start{0.0f};
    for (const LevelSection& before : m_levelSections) {
        if (&before == &section) {
            break;
        }
        const ProfileEnds ends = ProfileEnds::Of(before.DiraCurve());
        start += Vec3(ends.Length(), ends.Rise(), 0.0f);
    }
    return start;
}

Vec3 Level::GetSectionEndPos(const LevelSection& section) const {
    const Curve curve = section.DiraCurve();
    const ProfileEnds ends = ProfileEnds::Of(curve);
    return GetSectionStartPos(section) + Vec3(ends.Length(), curve.Evaluate(ends.t1) - curve.Evaluate(ends.t0), 0.0f);
}

float Level::GetSectionLength(const LevelSection& section) const {
    return ProfileEnds::Of(section.DiraCurve()).Length();
}

// Height to add at a place on the track, zero at both ends of the section. The fade follows the
// nearer end: 2 metres in, u is 0.2 and Smooth gives 0.104 of the full noise; from 10 metres in,
// all of it counts. The result depends only on the arguments and the level's noise settings, so
// mesh and collider get equal values for equal arguments.
float Level::CalculateNoise(float currentX, float firstX, float lastX, float amplitude) const {
    if (!m_addNoise) {
        return 0.0f;
    }
    const float f = m_noiseFrequency;
    const float p = PerlinNoise(f * currentX - m_noiseSeed, f * currentX + m_noiseSeed);
    const float u =
        std::clamp(std::min((currentX - firstX) * k_noiseFadeRate, (lastX - currentX) * k_noiseFadeRate), 0.0f, 1.0f);
    return Smooth(u) * p * amplitude;
}

// An override replaces the level's amplitude outright, so an override of zero leaves the section
// smooth.
float Level::NoiseAmplitude(const LevelSection& section) const {
    return section.m_noiseOverride ? section.m_noiseAmplitude : m_noiseAmplitude;
}

// Fills the mesh with enough copies of the source tile, end to end and still flat, replacing
// whatever it held. Copies are shifted by the tile's greatest x, so the source is expected to
// start at x = 0.
void Level::PrepareMesh(Mesh& mesh, const Mesh& sourceMesh, const LevelSection& section) const {
    const float tileLength = sourceMesh.GetBounds().max.x;
    const int sourceVertices = sourceMesh.VertexCount();
    // The vertex limit wins over the wanted number of tiles: a source of 700 vertices allows 92
    // copies at most. At least one copy is kept even when the source alone exceeds the limit.
    // Fewer tiles still cover the section, as DeformMesh stretches the strip to its length.
    const int tiles =
        std::max(1, std::min(section.GetTiles(tileLength), k_maxMeshVertices / std::max(sourceVertices, 1)));

    const std::span<const Vec3> positions = sourceMesh.Positions();
    const std::span<const Vec3> normals = sourceMesh.Normals();
    const std::span<const Vec2> uvs = sourceMesh.Uvs();
    const std::span<const Colour> colours = sourceMesh.Colours();
    const auto count = static_cast<std::size_t>(tiles) * static_cast<std::size_t>(sourceVertices);
    std::vector<Vec3> newPositions, newNormals;
    std::vector<Vec2> newUvs;
    std::vector<Colour> newColours;
    newPositions.reserve(count);
    newNormals.reserve(count);
    newUvs.reserve(count);
    newColours.reserve(count);
    for (int tile = 0; tile < tiles; ++tile) {
        const Vec3 shift{static_cast<float>(tile) * tileLength, 0.0f, 0.0f};
        for (std::size_t j = 0; j < positions.size(); ++j) {
            newPositions.push_back(positions[j] + shift);
            // Missing attributes are filled in so that each array matches the positions. A missing
            // colour has no red, so DeformMesh treats that vertex as unflagged.
            newNormals.push_back(j < normals.size() ? normals[j] : Vec3(0.0f, 1.0f, 0.0f));
            newUvs.push_back(j < uvs.size() ? uvs[j] : Vec2(0.0f));
            newColours.push_back(j < colours.size() ? colours[j] : Colour{0.0f, 0.0f, 0.0f, 0.0f});
        }
    }

    // Each material's triangles stay together, copy after copy, so the tile keeps its sub-meshes.
    const std::span<const std::uint32_t> indices = sourceMesh.Indices();
    std::vector<SubMesh> sourceSubMeshes(sourceMesh.SubMeshes().begin(), sourceMesh.SubMeshes().end());
    // Without this single part covering all indices, a source with no sub-meshes would come out
    // with no triangles.
    if (sourceSubMeshes.empty()) {
        sourceSubMeshes.push_back({0, static_cast<std::uint32_t>(indices.size())});
    }
    std::vector<std::uint32_t> newIndices;
    std::vector<SubMesh> newSubMeshes;
    newIndices.reserve(indices.size() * static_cast<std::size_t>(tiles));
    for (const SubMesh& part : sourceSubMeshes) {
        SubMesh copied{static_cast<std::uint32_t>(newIndices.size()), 0};
        for (int tile = 0; tile < tiles; ++tile) {
            // Vertices were appended copy by copy, so index 5 of the third copy of a 700-vertex
            // tile becomes 1405.
            const auto base = static_cast<std::uint32_t>(tile * sourceVertices);
            for (std::uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
                newIndices.push_back(indices[i] + base);
            }
        }
        copied.indexCount = static_cast<std::uint32_t>(newIndices.size()) - copied.firstIndex;
        newSubMeshes.push_back(copied);
    }

    mesh.SetPositions(std::move(newPositions));
    mesh.SetUvs(std::move(newUvs));
    mesh.SetIndices(std::move(newIndices));
    mesh.SetSubMeshes(std::move(newSubMeshes));
    mesh.SetNormals(std::move(newNormals));
    mesh.SetColours(std::move(newColours));
    // DeformMesh takes the strip's length from these bounds.
    mesh.RecalculateBounds();
}

// Bends a strip fresh from PrepareMesh onto the section's profile. It overwrites the positions
// with placed ones, so a mesh must be prepared again before it is deformed for another section.
void Level::DeformMesh(Mesh& mesh, const LevelSection& section, Vec3 sectionOffset) const {
    const Curve curve = section.DiraCurve();
    const ProfileEnds ends = ProfileEnds::Of(curve);
    const float meshLength = mesh.GetBounds().max.x;
    const Curve& equalise = section.m_equaliseCurve;
    const float amplitude = NoiseAmplitude(section);
    const float firstX = sectionOffset.x;
    const float lastX = sectionOffset.x + ends.Length();
    // Keeps the curve's own base height, as only differences between two of these samples are
    // used.
    const auto height = [&](float t) {
        return curve.Evaluate(t) + CalculateNoise(sectionOffset.x + (t - ends.t0), firstX, lastX, amplitude);
    };

    std::vector<Vec3> positions(mesh.Positions().begin(), mesh.Positions().end());
    std::vector<Vec3> normals(mesh.Normals().begin(), mesh.Normals().end());
    normals.resize(positions.size(), Vec3(0.0f, 1.0f, 0.0f));
    const std::span<const Colour> colours = mesh.Colours();
    // A tile's vertices stand in columns, so each x along it is sampled once.
    struct Column {
        float t = 0.0f;
        Vec2 surfaceNormal{0.0f};
        float slope = 0.0f;
        float ground = 0.0f;
    };
    std::unordered_map<float, Column> columns;
    const auto columnAt = [&](float vertexX) {
        const auto [place, fresh] = columns.try_emplace(vertexX);
        Column& column = place->second;
        if (!fresh) {
            return column;
        }
        // The equalise curve redistributes the columns along the strip, working on fractions of
        // its length. A column at or behind x = 0 keeps its place.
        const float x = vertexX > 0.0f ? meshLength * equalise.Evaluate(vertexX / meshLength) : vertexX;
        // Scales the strip to the section: on a strip of 40 metres for a section of 50, x = 20
        // lands 25 metres in.
        const float t = ends.t0 + x * ends.Length() / meshLength;
        // The surface's normal from two close samples, and its turn from straight up.
        const float left = std::max(t - m_tangentSampleOffset, ends.t0);
        // Both samples are held inside the section, so at its ends the slope is measured from one
        // side only.
        const float right = std::min(t + m_tangentSampleOffset, ends.t1);
        const Vec2 along{right - left, height(right) - height(left)};
        const float length = glm::length(along);
        column.t = t;
        column.surfaceNormal = length > k_shortestNormal ? Vec2(-along.y, along.x) / length : Vec2(0.0f);
        const float acosY = std::acos(std::clamp(column.surfaceNormal.y, -1.0f, 1.0f)) * k_degreesPerRadian;
        // A rising slope has a normal leaning back, with negative x, and needs a counter-clockwise
        // turn: a 45 degree climb gives +45, the same descent -45.
        column.slope = column.surfaceNormal.x < 0.0f ? acosY : -acosY;
        column.ground =
            curve.Evaluate(t) - ends.h0 + CalculateNoise(sectionOffset.x + (t - ends.t0), firstX, lastX, amplitude);
        return column;
    };
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vec3 vertex = positions[i];
        const Column column = columnAt(vertex.x);
        const float t = column.t;
        const Vec2 surfaceNormal = column.surfaceNormal;
        const float slope = column.slope;

        // A flagged vertex (any red) keeps its distance square to the slope; the others hang straight down.
        const float flag = i < colours.size() && colours[i].r > 0.0f ? 1.0f : 0.0f;
        const Vec3 normal = normals[i];
        const Vec3 turned = TurnAboutZ(normal, slope);
        // A flagged vertex turns its normal fully. An unflagged one turns it only as far as it
        // points up or down, so a normal facing the camera keeps its direction.
        const float weight = std::clamp(std::abs(normal.y) + (1.0f - std::abs(normal.y)) * flag, 0.0f, 1.0f);
        normals[i] = normal + (turned - normal) * weight;

        const Vec2 up{0.0f, 1.0f};
        const Vec2 extrude = up + (surfaceNormal - up) * flag;
        // On a 45 degree climb, a vertex at y = -2 moves by (1.41, -1.41) if flagged and by (0,
        // -2) if not.
        positions[i] = {sectionOffset.x + (t - ends.t0) + extrude.x * vertex.y,
                        sectionOffset.y + column.ground + extrude.y * vertex.y, sectionOffset.z + vertex.z};
    }
    mesh.SetPositions(std::move(positions));
    mesh.SetNormals(std::move(normals));
    mesh.RecalculateBounds();
}

// Shapes the collider by the kind of section: an upright line for a drawbridge, a death line for a
// ravine, the sampled ground for the rest. A null collider is ignored. Section positions must be
// up to date, as m_startPos is read here.
void Level::GenerateCollision(EdgeCollider2D* collider, const LevelSection& section) const {
    if (!collider) {
        return;
    }
    const Curve curve = section.DiraCurve();
    const ProfileEnds ends = ProfileEnds::Of(curve);
    const Vec3 start = section.m_startPos;
    using Type = LevelSectionType;
    if (section.m_type == Type::Drawbridge) {
        collider->SetPoints({{section.m_triggerDistance, start.y + k_triggerReach},
                             {section.m_triggerDistance, start.y - k_triggerReach}});
        return;
    }
    if (section.m_type == Type::Ravine) {
        if (section.m_bridgeType == LevelSection::BridgeType::Platform) {
            collider->SetEnabled(false);
            return;
        }
        // Undoes the switch-off above, in case this collider last served a platform ravine.
        collider->SetEnabled(true);
        Vec2 near{start.x, start.y - k_deathLineDepth};
        Vec2 far{start.x + ends.t1, start.y + ends.h1 - k_deathLineDepth};
        if (section.m_bridgeType == LevelSection::BridgeType::Off) {
            // A truck that jumps short must still reach the line, so it never rises more than half the gap.
            const float halfWidth = section.m_ravineWidth / 2.0f;
            // Lowers whichever end is too high, so at most one of the two changes. With a 20 metre
            // gap and ends at -10 and -40, the near end drops to -30 and the far end stays.
            near.y = std::min(near.y, far.y + halfWidth);
            far.y = std::min(far.y, near.y + halfWidth);
        }
        collider->SetPoints({near, far});
        return;
    }

    const bool isHill = section.m_type == Type::Dira;
    // Hills are given in track coordinates, other kinds relative to their own start. The noise is
    // sampled at the track position in both cases.
    const Vec2 anchor = isHill ? Vec2(start.x, start.y) : Vec2(0.0f);
    const float amplitude = NoiseAmplitude(section);
    const float lastX = start.x + ends.Length();
    const auto point = [&](float t) {
        const float x = start.x + (t - ends.t0);
        return Vec2(anchor.x + t - ends.t0,
                    anchor.y + curve.Evaluate(t) - ends.h0 + CalculateNoise(x, start.x, lastX, amplitude));
    };
    const float step = m_collisionSampleOffset;
    // Samples that fit from the start of the section; the step must be above zero. A length of
    // 10.5 with a step of 1 gives 11, at 0 to 10.
    const int count = static_cast<int>(std::floor(ends.Length() / step)) + 1;
    std::vector<Vec2> points;
    points.reserve(static_cast<std::size_t>(count) + 2);
    if (!m_levelSections.empty() && &m_levelSections.front() == &section) {
        points.push_back(k_groundBehindStart);
    }
    for (int i = 0; i < count; ++i) {
        points.push_back(point(ends.t0 + static_cast<float>(i) * step));
    }
    // The steps rarely land on the end, so it is added exactly; otherwise the ground would stop
    // short of the next section.
    points.push_back(point(ends.t1));
    collider->SetPoints(std::move(points));
}

} // namespace Axle
