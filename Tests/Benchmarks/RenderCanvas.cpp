/*
 * Records one fixed page of 2D widgets into a draw list, then times submitting and drawing that
 * list to a 1280 x 720 offscreen screen. The list is built once before the timed loop, so the
 * figures cover drawing and not recording. Without an OpenGL ES 3 context the benchmark reports
 * itself skipped.
 */
#include "Engine/Base/WorldLocal.h"
#include "Engine/Render/Canvas2D.h"
#include "Engine/Render/Context.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Private/Device.h"
#include "Engine/Render/Private/Frame.h"
#include "Engine/Render/Private/Pipeline.h"
#include "Engine/Render/Texture.h"

#include <benchmark/benchmark.h>

namespace Axle {
namespace {

/// A page of widgets as the menus draw it: rounded panels, buttons, icons, a slider, a scroll list and two fonts.
struct WidgetPage {
    std::shared_ptr<Texture> panel = Texture::Create(32, 32);
    std::vector<std::shared_ptr<Texture>> icons;
    std::shared_ptr<Texture> latin = Texture::Create(512, 512, TextureFormat::R8);
    std::shared_ptr<Texture> japanese = Texture::Create(1024, 1024, TextureFormat::R8);
    DrawList2D list;

    WidgetPage() {
        for (int i = 0; i < 4; ++i) {
            icons.push_back(Texture::Create(64, 64));
        }
        list.AddGradient({0, 0, 1280, 720}, {0.1f, 0.2f, 0.4f, 1.0f}, {0.2f, 0.4f, 0.7f, 1.0f});
        for (int row = 0; row < 8; ++row) {
            const float y = 600.0f - static_cast<float>(row) * 70.0f;
            list.AddNineSlice(panel, {80, y, 520, 60}, {12, 12, 12, 12}, {1, 1, 1, 0.9f});
            list.AddQuad(icons[static_cast<std::size_t>(row) % icons.size()], {96, y + 8, 44, 44}, {0, 0, 1, 1},
                         k_white);
            for (int glyph = 0; glyph < 18; ++glyph) {
                // Odd rows take the larger texture and even rows the smaller, so the glyph texture
                // changes from row to row.
                list.AddGlyph(row % 2 ? japanese : latin, {160.0f + glyph * 22.0f, y + 16, 20, 28},
                              {0, 0, 0.05f, 0.05f}, k_black);
            }
        }
        // The clip spans y 80 to 640. Item 10 starts at 560 - 480 = 80 and still fits, while items
        // 11 to 13 lie wholly below it, as a scrolled list's hidden entries do.
        list.PushClip({680, 80, 520, 560});
        for (int item = 0; item < 14; ++item) {
            const float y = 560.0f - static_cast<float>(item) * 48.0f;
            list.AddNineSlice(panel, {690, y, 500, 40}, {12, 12, 12, 12}, k_white);
            for (int glyph = 0; glyph < 12; ++glyph) {
                list.AddGlyph(latin, {710.0f + glyph * 18.0f, y + 8, 16, 24}, {0, 0, 0.05f, 0.05f}, k_black);
            }
        }
        list.PopClip();
        list.AddRect({80, 40, 520, 8}, {0.3f, 0.3f, 0.3f, 1.0f});
        list.AddNineSlice(panel, {300, 30, 28, 28}, {12, 12, 12, 12}, {1.0f, 0.8f, 0.2f, 1.0f});
    }
};

void BM_WidgetPageDraw(benchmark::State& state) {
    if (!GraphicsContext::OpenOffscreen(1280, 720)) {
        state.SkipWithError("no OpenGL ES 3");
        return;
    }
    GraphicsContext::ResizeOffscreen(1280, 720);
    WidgetPage page;
    for (auto _ : state) {
        Canvas::Submit(page.list);
        Frame::DrawCanvases(Device::ScreenFramebuffer(), 1280, 720, 1.0f, false);
        // Waits until the GPU has completed the commands, so the measured time includes the
        // drawing and not just the queueing of calls.
        glFinish();
        Device::FinishFrame();
    }
    state.counters["drawCalls"] = Graphics::LastFrame().canvasDrawCalls;
    // A quad is two triangles, hence six indices.
    const std::size_t quads = page.list.Indices().size() / 6;
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_WidgetPageDraw)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Axle
