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

/// A closed track of links around two wheels of one radius, in the side plane (x forward, y up), metres.
struct Tread {
    Vec2 rear{0.0f};
    Vec2 front{0.0f};
    /// Of the links' middle line around each wheel.
    float radius = 0.5f;
    int links = 24;
    /// Each link's length along the track, thickness and width (along z).
    Vec3 link{0.2f, 0.06f, 0.4f};
};
/// Adds the tread's links, placed by `transform`, each with a guide tooth on its inner face, moved on around the loop
/// by `shift` link pitches clockwise as seen from -z, which is the way the track turns when the wheels roll forward.
/// Every shift gives the same vertices in the same order.
void AddTread(MeshBuilder& builder, const Mat4& transform, const Tread& tread, float shift, float bevel);

} // namespace Axle::Baker::Detail
