/*
 * Times one 3D frame of a lit truck scene through the render pipeline at 1280 x 720 offscreen.
 * Parts from three sample models are gathered into one list, given materials and turned into
 * pipeline items before the loop, so that the loop measures drawing and a small copy of the items.
 * A missing context or shader skips the run.
 */
#include "Engine/Base/Files.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Render/Context.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Lighting.h"
#include "Engine/Render/Private/Device.h"
#include "Engine/Render/Private/Pipeline.h"
#include "Engine/Render/SampleModels.h"
#include "Tests/Support/BuildTree.h"
#include "Tests/Support/Offscreen.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

namespace Axle {
namespace {

std::shared_ptr<Shader> LitShader() {
    return Shader::FromFile(BuiltShare() / "Content" / "Shaders" / "Lit.glsl");
}

/// The gallery's truck on its slab before the backdrop, drawn as one camera would, at 1280 x 720.
void BM_SampleTruckFrame(benchmark::State& state) {
    if (!GraphicsContext::OpenOffscreen(1280, 720)) {
        state.SkipWithError("no OpenGL ES 3");
        return;
    }
    GraphicsContext::ResizeOffscreen(1280, 720);
    const std::shared_ptr<Shader> lit = LitShader();
    if (!lit) {
        state.SkipWithError("no Lit shader in the content");
        return;
    }
    RenderSettings::PublishGlobals(glm::normalize(Vec3(-0.55f, 0.75f, -0.25f)), {1.0f, 0.9f, 0.74f, 1.0f}, 0.7f);
    std::vector<ModelPart> parts = SampleModels::GroundSlab(26.0f, 7.0f);
    std::ranges::move(SampleModels::Backdrop(14.0f, 140.0f), std::back_inserter(parts));
    std::ranges::move(SampleModels::Truck({0.93f, 0.28f, 0.16f, 1.0f}), std::back_inserter(parts));
    std::vector<std::shared_ptr<Material>> materials;
    // The items hold raw pointers to meshes owned by the parts and to materials owned by the
    // vector above, so both vectors must outlive the loop.
    std::vector<Pipeline::Item> items;
    for (const ModelPart& part : parts) {
        materials.push_back(std::make_shared<Material>(lit));
        materials.back()->SetMainColour(part.colour);
        items.push_back({part.mesh.get(), 0, materials.back().get(), Mat4(1.0f), part.mesh->GetBounds(), 0, 0.0f,
                         part.castsShadow});
    }
    const Pipeline::View view = ScreenView({5.6f, 2.9f, -8.4f}, {-0.2f, 0.95f, 0.0f}, 34.0f);
    for (auto _ : state) {
        // Draw receives a mutable vector, so each iteration hands it a fresh copy and starts from
        // the same items in the same order.
        std::vector<Pipeline::Item> frame = items;
        Pipeline::Draw(view, frame);
        // Blocks until the GPU is done, which puts its work inside the measured iteration.
        glFinish();
        Device::FinishFrame();
    }
    state.counters["drawCalls"] = Graphics::LastFrame().drawCalls;
    state.counters["triangles"] = Graphics::LastFrame().triangles;
}
BENCHMARK(BM_SampleTruckFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Axle
