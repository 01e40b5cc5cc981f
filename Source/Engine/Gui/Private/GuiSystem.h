#pragma once

#include "Engine/Scene/World.h"

#include <optional>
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

    /// Takes effect at the start of the next frame.
    void SetScale(float scale) { m_requestedScale = scale; }
    void SetTextSize(float size) { m_requestedTextSize = size; }
    float Scale() const { return m_scale; }
    void HoldInput(bool hold) { m_holdInput = hold; }

    /// Remembers a button drawn in this frame, in GUI units, so that scripts can press it by its label.
    void RecordButton(std::string_view label, const Rect& rect);
    /// The centre, in Display pixels from the bottom left, of the button of that label drawn in the last frame.
    std::optional<Vec2> ButtonCentre(std::string_view label) const;

    void Run(FrameStage stage) override;

private:
    void BeginFrame();
    void EndFrame();
    void Rasterise(const ImDrawData& data, int width, int height);
    void BuildFont();
    float CoverageAt(float u, float v) const;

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
    bool m_holdInput = false;
    float m_scale = 1.0f;
    float m_requestedScale = 1.0f;
    float m_textSize = 0.0f;
    float m_requestedTextSize = 18.0f;
    std::vector<std::pair<std::string, Rect>> m_buttons;
    std::vector<std::pair<std::string, Rect>> m_lastButtons;
};

/// Lets scripts press the GUI's buttons with "click NAME".
void InstallScriptClick();

/// Runs `draw`; on an exception puts the GUI's stacks back as they were and answers its message, reported once
/// to the log when `report` is set.
std::optional<std::string> RunGuarded(std::string_view title, const std::function<void()>& draw, bool report);

} // namespace Axle::Gui
