#pragma once

#include "Engine/Render/MeshBuilder.h"

#include <array>
#include <span>
#include <vector>

// The shapes that the renderer's builder lacks: outlines extruded with chamfered edges, and lathed profiles.
namespace Axle::Baker::Detail {

/// A point of an outline in the side plane (x forward, y up) with the radius that rounds its corner, metres.
struct OutlinePoint {
    Vec2 at{0.0f};
    float round = 0.0f;
};

/// Adds a flat face whose corners are in order around it, turned so that it faces `outward`. Corners that
/// coincide are dropped; a face of fewer than three is none.
void AddFace(MeshBuilder& builder, std::span<const Vec3> corners, Vec3 outward);

/// The outline with each rounded corner replaced by an arc, anticlockwise (seen from -z, the camera's side).
std::vector<Vec2> RoundedOutline(std::span<const OutlinePoint> outline);
/// Triangles of a simple polygon given anticlockwise, by clipping ears; indices into the polygon.
std::vector<std::array<std::uint32_t, 3>> Triangulate(std::span<const Vec2> polygon);

/// The outline pushed out along z from -depth/2 to depth/2, every edge of both caps cut by `bevel` (metres).
void AddExtrusion(MeshBuilder& builder, std::span<const OutlinePoint> outline, float depth, float bevel);
/// The profile (radius, height) swept about the y axis in `sides` flat faces. Either winding of the profile will
/// do; its ends close on the axis where their radius is 0.
void AddLathe(MeshBuilder& builder, std::span<const Vec2> profile, int sides);

} // namespace Axle::Baker::Detail
