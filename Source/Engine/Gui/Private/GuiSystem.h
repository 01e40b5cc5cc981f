#pragma once

#include "Engine/Scene/World.h"

#include <set>

struct ImGuiContext;
struct ImDrawData;

namespace Axle {
class DrawList2D;
class Texture;
} // namespace Axle

namespace Axle::Gui {

/// The GUI's context in a World: it opens a frame at the input step and draws it over everything at the render.
/// The library's triangles are drawn here into a picture on the CPU, so the overlay needs nothing of the renderer
/// but a texture, and shows in screenshots taken without a display.
class GuiSystem : public System {
public:
    GuiSystem();
    ~GuiSystem() override;

    bool IsFrameOpen() const { return m_frameOpen; }
    void MarkUsed() { m_used = true; }
    void ReportFailure(std::string_view section, std::string_view what);
    int FailureCount() const { return m_failures; }

    void Run(FrameStage stage) override;

private:
    void BeginFrame();
    void EndFrame();
    void Rasterise(const ImDrawData& data, int width, int height);

    ImGuiContext* m_context = nullptr;
    std::vector<std::uint8_t> m_fontCoverage;
    int m_fontWidth = 0;
    int m_fontHeight = 0;
    std::vector<std::uint8_t> m_pixels;
    std::shared_ptr<Texture> m_texture;
    std::unique_ptr<DrawList2D> m_list;
    std::set<std::string> m_reported;
    int m_failures = 0;
    bool m_frameOpen = false;
    bool m_used = false;
};

} // namespace Axle::Gui
