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

Colour Hex(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
}

ModelPart Part(std::string name, MeshBuilder& builder, Colour colour, float gloss, float groundY = 0.0f) {
    builder.BakeOcclusion(groundY, 0.9f, 0.4f);
    return {name, builder.Build(name), colour, gloss, true};
}

Mat4 AboutZToX() {
    // Cylinders run along x; this stands one along y.
    return glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(0.0f, 0.0f, 1.0f));
}

} // namespace

std::vector<ModelPart> Truck(Colour paint) {
    std::vector<ModelPart> parts;
    const float body = k_rideHeight;

    MeshBuilder shell;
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
    glass.AddBox({0.47f, body + 0.72f, 0.0f}, {0.06f, 0.46f, 1.16f}, 0.02f); // windscreen
    glass.AddBox({-0.05f, body + 0.74f, 0.7f}, {0.78f, 0.42f, 0.04f}, 0.015f);
    glass.AddBox({-0.05f, body + 0.74f, -0.7f}, {0.78f, 0.42f, 0.04f}, 0.015f);
    parts.push_back(Part("Windows", glass, Hex(0x24406e), 1.0f));

    MeshBuilder lamps;
    for (const float z : {-0.5f, 0.5f}) {
        lamps.AddBox({1.53f, body + 0.38f, z}, {0.06f, 0.16f, 0.26f}, 0.03f);
    }
    for (const float z : {-0.3f, -0.1f, 0.1f, 0.3f}) {
        lamps.AddBox({-0.05f, body + 1.2f, z}, {0.14f, 0.1f, 0.14f}, 0.03f);
    }
    parts.push_back(Part("Lights", lamps, Hex(0xffd45a), 0.8f));

    MeshBuilder pipes;
    for (const float z : {-0.55f, 0.55f}) {
        pipes.SetTransform(glm::translate(Mat4(1.0f), {-0.62f, body + 0.85f, z}) * AboutZToX());
        pipes.AddCylinder({0.0f, 0.0f, 0.0f}, 0.075f, 1.0f, 10, 0.02f);
    }
    pipes.SetTransform(Mat4(1.0f));
    parts.push_back(Part("Exhausts", pipes, Hex(0xb8bcc8), 1.0f));

    MeshBuilder tyres;
    MeshBuilder rims;
    MeshBuilder springs;
    for (const float x : {-k_wheelBase, k_wheelBase}) {
        for (const float z : {-k_track, k_track}) {
            // The wheels' axle runs along z, the cylinder builder's along x: turn them a quarter about y.
            const Mat4 wheel = glm::translate(Mat4(1.0f), {x, k_tyreRadius, z}) *
                               glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(0.0f, 1.0f, 0.0f));
            tyres.SetTransform(wheel);
            tyres.AddTyre({0.0f, 0.0f, 0.0f}, k_tyreRadius, k_tyreWidth, 14, 0.07f);
            rims.SetTransform(wheel);
            rims.AddCylinder({z > 0.0f ? 0.04f : -0.04f, 0.0f, 0.0f}, k_tyreRadius * 0.52f, k_tyreWidth * 0.92f, 8,
                             0.04f);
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
    top.AddBox({0.0f, -0.12f, 0.0f}, {length, 0.24f, depth}, 0.1f);
    // The lip: a rounded edge of turf that hangs over the cut face.
    top.AddBox({0.0f, -0.2f, -depth * 0.5f + 0.05f}, {length - 0.1f, 0.3f, 0.3f}, 0.12f);
    ModelPart grass = Part("Turf", top, Hex(0x6cc24a), 0.05f, -0.3f);
    grass.castsShadow = false;
    parts.push_back(grass);

    const std::array<std::pair<float, std::uint32_t>, 4> strata{
        {{0.55f, 0x9a6a3f}, {0.45f, 0xc48a52}, {0.6f, 0x84573a}, {0.7f, 0xb07a48}}};
    float y = -0.24f;
    int layer = 0;
    for (const auto& [thickness, colour] : strata) {
        MeshBuilder band;
        // Each band sits a little further in than the one above, so the face steps back like cut earth.
        const float inset = 0.04f * static_cast<float>(layer);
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

} // namespace Axle::SampleModels
