/*
 * Runs whole world frames over an unchanging UI page at 1920 x 1080 and checks its cost as well as
 * timing it. The page is loaded and given a few frames to settle, the canvas's counters are noted,
 * and the timed loop follows. Too many draw calls or a new layout turns the result into an error.
 */
#include "Engine/Render/Camera.h"
#include "Engine/Render/Context.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Resources.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Canvas.h"
#include "Tests/Support/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace Axle::UI {
namespace {

constexpr double k_frame = 0.02;

/// The widget gallery page, drawn frame after frame with nothing changing: it must stay within 20 draw calls and
/// be laid out once.
void BM_WidgetGalleryFrame(benchmark::State& state) {
    if (!GraphicsContext::OpenOffscreen(1920, 1080)) {
        state.SkipWithError("no OpenGL ES 3");
        return;
    }
    // Declared before the world that uses its path, so it is destroyed after the world.
    const TemporaryFolder folder;
    WorldOptions options;
    options.dataFolder = folder.Get();
    World world(std::move(options));
    Display::SetSize(1920, 1080);
    GraphicsContext::ResizeOffscreen(1920, 1080);
    Display::SetGraphics("offscreen");
    // The menus always draw over a camera; it also wakes the renderer.
    SceneObject::Create("Camera")->Add<Camera>();
    const Ref<SceneObject> page = Resources::Load<SceneObject>("UI/Gallery/WidgetGallery")->Instantiate();
    // The first layouts and paints happen in these untimed frames and stay out of the differences
    // taken below.
    for (int i = 0; i < 5; ++i) {
        world.RunFrame(k_frame);
    }
    const Ref<Canvas> canvas = page->Find<Canvas>();
    const int layoutsBefore = canvas->LayoutCount();
    const int paintsBefore = canvas->PaintCount();
    for (auto _ : state) {
        world.RunFrame(k_frame);
    }
    state.counters["drawCalls"] = Graphics::LastFrame().canvasDrawCalls;
    state.counters["layoutsWhileUnchanged"] = canvas->LayoutCount() - layoutsBefore;
    state.counters["paintsWhileUnchanged"] = canvas->PaintCount() - paintsBefore;
    // Draw calls are judged on the last frame alone, layouts over the whole loop. Repaints are
    // reported but do not fail the run.
    if (Graphics::LastFrame().canvasDrawCalls > 20 || canvas->LayoutCount() != layoutsBefore) {
        state.SkipWithError(
            fmt::format("the page needs more than 20 draw calls, or was laid out again unchanged: {} draws, {} layouts",
                        Graphics::LastFrame().canvasDrawCalls, canvas->LayoutCount() - layoutsBefore)
                .c_str());
    }
}
BENCHMARK(BM_WidgetGalleryFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Axle::UI
