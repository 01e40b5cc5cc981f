/*
 * Builds sample geometry in code: a truck, a slab of ground, a backdrop and a mesh of dust quads.
 * The first three fill a MeshBuilder for each piece, bake occlusion into most of them, and return
 * the built meshes as parts with one colour and gloss each. Placement is in model space, with the
 * truck's wheels and the slab's top at y = 0. The backdrop and the dust take their variety from a
 * small seeded generator, so the same arguments give the same shapes, as long as the order of its
 * calls is kept.
 */
#include "Engine/Render/SampleModels.h"

#include "Engine/Render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Axle::SampleModels {
namespace {

constexpr float k_tyreRadius = 0.58f;
constexpr float k_tyreWidth = 0.5f;
constexpr float k_wheelBase = 1.35f;
constexpr float k_track = 0.82f;
constexpr float k_rideHeight = 1.05f;

// Takes 0xRRGGBB and answers it opaque: 0xffd45a gives 255, 212 and 90, so about 1.0, 0.83 and
// 0.35.
Colour Hex(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
}

// The occlusion is baked before Build makes the mesh from the builder. Parts made here cast
// shadows; the slab clears that flag afterwards.
ModelPart Part(const std::string& name, MeshBuilder& builder, Colour colour, float gloss, float groundY = 0.0f) {
    builder.BakeOcclusion(groundY, 0.9f, 0.4f);
    return {name, builder.Build(name), colour, gloss, true};
}

Mat4 AboutZToX() {
    // Cylinders run along x; this stands one along y.
    return glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(0.0f, 0.0f, 1.0f));
}

} // namespace

// Geometry is grouped by colour, not by place, because a part has only one colour. All four tyres
// are thus one mesh, and a single wheel cannot be moved by moving a part.
std::vector<ModelPart> Truck(Colour paint) {
    std::vector<ModelPart> parts;
    const float body = k_rideHeight;

    MeshBuilder shell;
    // Boxes are given by centre, full size and bevel: the tub is centred at y = 1.05 and 0.42
    // high, so it reaches from 0.84 to 1.26.
    shell.AddBox({0.05f, body, 0.0f}, {3.1f, 0.42f, 1.5f}, 0.12f);            // tub
    shell.AddBox({0.95f, body + 0.36f, 0.0f}, {1.15f, 0.36f, 1.42f}, 0.14f);  // bonnet
    shell.AddBox({-0.05f, body + 0.62f, 0.0f}, {1.05f, 0.9f, 1.38f}, 0.16f);  // cab
    shell.AddBox({-1.05f, body + 0.38f, 0.69f}, {1.05f, 0.36f, 0.1f}, 0.04f); // bed walls
    shell.AddBox({-1.05f, body + 0.38f, -0.69f}, {1.05f, 0.36f, 0.1f}, 0.04f);
    shell.AddBox({-1.56f, body + 0.38f, 0.0f}, {0.1f, 0.36f, 1.48f}, 0.04f);
    shell.AddBox({1.62f, body + 0.02f, 0.0f}, {0.2f, 0.3f, 1.62f}, 0.08f); // front bumper tint comes below
    parts.push_back(Part("Body", shell, paint, 0.55f, 0.0f));

    MeshBuilder trim;
    trim.AddBox({1.72f, body - 0.05f, 0.0f}, {0.16f, 0.22f, 1.7f}, 0.06f); // bumpers
    trim.AddBox({-1.62f, body - 0.05f, 0.0f}, {0.16f, 0.22f, 1.7f}, 0.06f);
    trim.AddBox({-0.05f, body + 1.12f, 0.0f}, {0.5f, 0.1f, 1.2f}, 0.03f); // roof light bar
    trim.AddBox({0.0f, body - 0.28f, 0.0f}, {2.7f, 0.16f, 0.5f}, 0.04f);  // frame
    parts.push_back(Part("Trim", trim, Hex(0x2d2f3a), 0.3f));

    MeshBuilder glass;
    // The panes are sunk into the cab but stand out a little, so their faces do not coincide with
    // its walls: the cab's front is at x = 0.475 and the windscreen's at 0.5.
    glass.AddBox({0.47f, body + 0.72f, 0.0f}, {0.06f, 0.46f, 1.16f}, 0.02f); // windscreen
    glass.AddBox({-0.05f, body + 0.74f, 0.7f}, {0.78f, 0.42f, 0.04f}, 0.015f);
    glass.AddBox({-0.05f, body + 0.74f, -0.7f}, {0.78f, 0.42f, 0.04f}, 0.015f);
    parts.push_back(Part("Windows", glass, Hex(0x24406e), 1.0f));

    MeshBuilder lamps;
    for (const float z : {-0.5f, 0.5f}) {
        lamps.AddBox({1.53f, body + 0.38f, z}, {0.06f, 0.16f, 0.26f}, 0.03f);
    }
    // The roof lamps start at body + 1.15, just inside the light bar, whose top is at body + 1.17,
    // so no gap shows under them.
    for (const float z : {-0.3f, -0.1f, 0.1f, 0.3f}) {
        lamps.AddBox({-0.05f, body + 1.2f, z}, {0.14f, 0.1f, 0.14f}, 0.03f);
    }
    parts.push_back(Part("Lights", lamps, Hex(0xffd45a), 0.8f));

    MeshBuilder pipes;
    for (const float z : {-0.55f, 0.55f}) {
        // The matrices apply from right to left: the pipe is stood upright at the origin, then
        // moved. The other way round, its position would be turned about z as well.
        pipes.SetTransform(glm::translate(Mat4(1.0f), {-0.62f, body + 0.85f, z}) * AboutZToX());
        pipes.AddCylinder({0.0f, 0.0f, 0.0f}, 0.075f, 1.0f, 10, 0.02f);
    }
    pipes.SetTransform(Mat4(1.0f));
    parts.push_back(Part("Exhausts", pipes, Hex(0xb8bcc8), 1.0f));

    MeshBuilder tyres;
    MeshBuilder rims;
    MeshBuilder springs;
    // The wheel centres lie one tyre radius above y = 0, so the tyres just touch the ground.
    for (const float x : {-k_wheelBase, k_wheelBase}) {
        for (const float z : {-k_track, k_track}) {
            // The wheels' axle runs along z, the cylinder builder's along x: turn them a quarter about y.
            const Mat4 wheel = glm::translate(Mat4(1.0f), {x, k_tyreRadius, z}) *
                               glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(0.0f, 1.0f, 0.0f));
            tyres.SetTransform(wheel);
            tyres.AddTyre({0.0f, 0.0f, 0.0f}, k_tyreRadius, k_tyreWidth, 14, 0.07f);
            rims.SetTransform(wheel);
            // The hubs stand proud of the tyre walls, so that they show from the side.
            rims.AddCylinder({0.0f, 0.0f, 0.0f}, k_tyreRadius * 0.5f, k_tyreWidth + 0.1f, 8, 0.05f);
            // No transform is set on this builder, so both ends are in model space: from y = 0.63
            // near the axle to 0.93 inside the tub.
            springs.AddSpring({x, k_tyreRadius + 0.05f, z * 0.72f}, {x, body - 0.12f, z * 0.72f}, 0.12f, 0.045f, 5);
        }
    }
    parts.push_back(Part("Tyres", tyres, Hex(0x26262c), 0.12f));
    parts.push_back(Part("Rims", rims, Hex(0xf2b61f), 0.7f));
    parts.push_back(Part("Springs", springs, Hex(0x49c0e8), 0.8f));
    return parts;
}

std::vector<ModelPart> GroundSlab(float length, float depth) {
    std::vector<ModelPart> parts;
    MeshBuilder top;
    // Centred at -0.12 and 0.24 high, the turf has its top at y = 0 and its underside at -0.24,
    // where the strata begin.
    top.AddBox({0.0f, -0.12f, 0.0f}, {length, 0.24f, depth}, 0.1f);
    // The lip: a rounded edge of turf that hangs over the cut face.
    top.AddBox({0.0f, -0.2f, -depth * 0.5f + 0.05f}, {length - 0.1f, 0.3f, 0.3f}, 0.12f);
    ModelPart grass = Part("Turf", top, Hex(0x6cc24a), 0.05f, -0.3f);
    grass.castsShadow = false;
    parts.push_back(grass);

    const std::array<std::pair<float, std::uint32_t>, 4> strata{
        {{0.55f, 0x9a6a3f}, {0.45f, 0xc48a52}, {0.6f, 0x84573a}, {0.7f, 0xb07a48}}};
    // The top of the next band. The bands end at -0.79, -1.24, -1.84 and -2.54, each starting
    // where the last one stopped.
    float y = -0.24f;
    int layer = 0;
    for (const auto& [thickness, colour] : strata) {
        MeshBuilder band;
        // Each band sits a little further in than the one above, so the face steps back like cut earth.
        const float inset = 0.04f * static_cast<float>(layer);
        // Moving the centre by half the inset while the depth shrinks by all of it keeps the back
        // face at depth / 2 and brings only the front in. The third band, with an inset of 0.08,
        // starts at -depth / 2 + 0.08.
        band.AddBox({0.0f, y - thickness * 0.5f, inset * 0.5f}, {length - 0.15f - inset, thickness, depth - inset},
                    0.07f);
        ModelPart part = Part("Strata", band, Hex(colour), 0.02f, -4.0f);
        part.castsShadow = false;
        parts.push_back(part);
        y -= thickness;
        ++layer;
    }
    return parts;
}

std::vector<ModelPart> Backdrop(float nearest, float width) {
    std::vector<ModelPart> parts;
    // Three depths, each paler and bluer than the one before, the way distance reads in a diorama.
    const std::array<std::tuple<float, float, std::uint32_t, std::uint32_t>, 3> rows{{
        {nearest, 0.8f, 0x4fa83e, 0x2c7436},
        {nearest + 12.0f, 1.3f, 0x77b85c, 0x4a9150},
        {nearest + 30.0f, 2.2f, 0x93c297, 0x73a686},
    }};
    // A field under all three rows, so that no gap opens between them and the slab.
    MeshBuilder field;
    // The field's top is at y = -1, the level on which the hills and trunks stand. It reaches from
    // 10 before `nearest` to 50 behind it.
    field.AddBox({0.0f, -1.4f, nearest + 20.0f}, {width * 1.5f, 0.8f, 60.0f}, 0.0f);
    parts.push_back({"Field", field.Build("Field"), Hex(0x3f8a3a), 0.0f, false});
    // One generator runs through all three rows, so an added or removed call changes everything
    // placed after it. The upper 24 bits divided by 2^24 give a value from 0 up to but not
    // including 1.
    std::uint32_t random = 7;
    const auto next = [&random] {
        random = random * 1664525u + 1013904223u;
        return static_cast<float>(random >> 8) / static_cast<float>(1u << 24);
    };
    for (const auto& [z, scale, hillColour, treeColour] : rows) {
        MeshBuilder hills;
        MeshBuilder trees;
        // Spacing grows with scale, so farther rows have fewer and larger hills: a width of 40
        // gives 10 in the first row and 4 in the last.
        for (float x = -width * 0.5f; x < width * 0.5f; x += 5.0f * scale) {
            const float height = (1.0f + next() * 1.8f) * scale;
            const float across = (4.5f + next() * 4.0f) * scale;
            // Half the height less 1 puts the base at y = -1 whatever the height. The bevel stays
            // under half the height: 0.9 for a hill 2 high.
            hills.AddBox({x + next() * 2.0f, height * 0.5f - 1.0f, z + next() * 3.0f}, {across, height, 4.0f * scale},
                         std::min(across, height) * 0.45f);
            if (next() < 0.7f) {
                const float tx = x + (next() - 0.5f) * 3.0f * scale;
                const float tz = z - 2.2f * scale;
                const float th = (1.2f + next()) * scale;
                // The trunk is half of th tall and ends inside the lowest tier, which is centred
                // at 0.45 of th above the base.
                trees.AddBox({tx, th * 0.25f - 1.0f, tz}, {0.25f * scale, th * 0.5f, 0.25f * scale}, 0.04f * scale);
                // The tiers narrow from 1.3 to 0.95 to 0.6 times the scale. They rise by 0.55 but
                // are 0.6 high, so each overlaps the one below.
                for (int tier = 0; tier < 3; ++tier) {
                    const float size = (1.3f - 0.35f * static_cast<float>(tier)) * scale;
                    trees.AddBox({tx, th * 0.45f - 1.0f + static_cast<float>(tier) * 0.55f * scale, tz},
                                 {size, 0.6f * scale, size}, 0.18f * scale);
                }
            }
        }
        hills.BakeOcclusion(-0.6f, 1.5f * scale, 0.3f);
        trees.BakeOcclusion(0.0f, 0.8f * scale, 0.35f);
        ModelPart hill{"Hills", hills.Build("Hills"), Hex(hillColour), 0.02f, false};
        ModelPart tree{"Trees", trees.Build("Trees"), Hex(treeColour), 0.05f, false};
        parts.push_back(hill);
        parts.push_back(tree);
    }
    return parts;
}

std::shared_ptr<Mesh> DustPuffs(int count, float spread, std::uint32_t seed) {
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    std::vector<Colour> colours;
    std::vector<std::uint32_t> indices;
    // Seeds 0 and 1 give the same puffs.
    std::uint32_t random = seed == 0 ? 1 : seed;
    const auto next = [&random] {
        random = random * 1664525u + 1013904223u;
        return static_cast<float>(random >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        // Runs from 0 for the first puff to 1 for the last. The divisor is at least 1, so a single
        // puff gets 0 instead of a division by zero.
        const float t = static_cast<float>(i) / static_cast<float>(std::max(count - 1, 1));
        // Older puffs trail further back, higher and larger, and fainter.
        const Vec3 centre{-t * spread * 2.0f + next() * 0.3f, 0.15f + t * spread * 0.5f + next() * 0.15f,
                          next() * 0.4f};
        // With a spread of 1, the half size grows from 0.22 to 0.67 while the alpha below falls
        // from 0.75 to 0.225.
        const float half = 0.22f + t * spread * 0.45f;
        const float alpha = 0.75f * (1.0f - t * 0.7f);
        // Must be read before the corners are added: it is the index of this quad's first corner,
        // 4 for the second puff.
        const auto first = static_cast<std::uint32_t>(positions.size());
        positions.insert(positions.end(), {centre + Vec3(-half, -half, 0.0f), centre + Vec3(half, -half, 0.0f),
                                           centre + Vec3(half, half, 0.0f), centre + Vec3(-half, half, 0.0f)});
        uvs.insert(uvs.end(), {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}});
        colours.insert(colours.end(), 4, Colour{0.86f, 0.74f, 0.56f, alpha});
        // The corners run counter-clockwise seen from +z; taking them as 0, 2, 1 and 0, 3, 2 turns
        // both triangles to face -z.
        indices.insert(indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("Dust");
    mesh->SetPositions(std::move(positions));
    mesh->SetUvs(std::move(uvs));
    mesh->SetColours(std::move(colours));
    mesh->SetIndices(std::move(indices));
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace Axle::SampleModels
