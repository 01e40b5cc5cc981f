/*
 * Runs the library's frame inside the engine's and turns its output into a picture without using
 * the GPU for the triangles. At the Interact stage BeginFrame feeds in screen size, time and
 * devices and opens the frame; at the Render stage EndFrame closes it, rasterises the draw lists
 * into `m_pixels` and submits them as one textured quad. Tools draw between the two and set
 * `m_used` by doing so, without which nothing is rasterised. Layout happens in GUI units, which
 * `m_scale` turns into Display pixels, with y down in the GUI and up in the engine's pointer.
 */
#include "Engine/Gui/Private/GuiSystem.h"

#include "Engine/Base/Console.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Canvas2D.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Fonts.h"

#include <fmt/format.h>
#include <imgui.h>

namespace Axle::Gui {
namespace {

/// The overlay's view of the devices: above the game and its text fields, below the service sheets.
constexpr InputView k_overlay{InputView::Rank::Overlay};
/// Above every canvas.
constexpr int k_overlaySortOrder = 1 << 24;

struct KeyPair {
    ImGuiKey gui;
    Key key;
};
// Keys that the library's text fields react to: movement, deletion, confirming and leaving, and
// the letters of the usual shortcuts for select all, copy, paste, cut and undo. A key missing here
// does not reach the library as a key press, though its typed text still does.
constexpr std::array k_keys{
    KeyPair{ImGuiKey_Tab, Key::Tab},
    KeyPair{ImGuiKey_LeftArrow, Key::Left},
    KeyPair{ImGuiKey_RightArrow, Key::Right},
    KeyPair{ImGuiKey_UpArrow, Key::Up},
    KeyPair{ImGuiKey_DownArrow, Key::Down},
    KeyPair{ImGuiKey_Home, Key::Home},
    KeyPair{ImGuiKey_End, Key::End},
    KeyPair{ImGuiKey_Delete, Key::Delete},
    KeyPair{ImGuiKey_Backspace, Key::Backspace},
    KeyPair{ImGuiKey_Enter, Key::Enter},
    KeyPair{ImGuiKey_Escape, Key::Escape},
    KeyPair{ImGuiKey_Space, Key::Space},
    KeyPair{ImGuiKey_A, Key::A},
    KeyPair{ImGuiKey_C, Key::C},
    KeyPair{ImGuiKey_V, Key::V},
    KeyPair{ImGuiKey_X, Key::X},
    KeyPair{ImGuiKey_Z, Key::Z},
};

constexpr float k_minScale = 0.25f;
constexpr float k_maxScale = 16.0f;
/// The face that the overlay's text is set in, by the UI's font names; the library's own font when it is missing.
constexpr std::string_view k_faceName = "Body";

// Red is in the lowest byte and alpha in the highest: 0xff0000ff becomes (1, 0, 0, 1), opaque red.
Vec4 ColourOf(ImU32 packed) {
    return Vec4(static_cast<float>(packed & 0xff), static_cast<float>((packed >> 8) & 0xff),
                static_cast<float>((packed >> 16) & 0xff), static_cast<float>((packed >> 24) & 0xff)) /
           255.0f;
}

} // namespace

GuiSystem::GuiSystem() : m_list(std::make_unique<DrawList2D>()) {
    InstallScriptClick();
    // Another user of the library may have its own context current, so it is put back at the end.
    // BuildFont works on the current context and therefore has to run before that.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    m_context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // windows start where the code puts them, every run alike
    io.LogFilename = nullptr;
    for (const KeyPair& pair : k_keys) {
        // The library looks a key up by the index stored here, so BeginFrame must write `KeysDown`
        // at the same Key values.
        io.KeyMap[pair.gui] = static_cast<int>(pair.key);
    }
    ImGui::StyleColorsDark();
    BuildFont();
    if (previous) {
        ImGui::SetCurrentContext(previous);
    }
}

GuiSystem::~GuiSystem() {
    // An open frame is closed first, with this context current, because EndFrame acts on the
    // current one.
    if (m_frameOpen) {
        ImGui::SetCurrentContext(m_context);
        ImGui::EndFrame();
    }
    ImGui::DestroyContext(m_context);
}

// Applies the requested scale and text size and makes the glyphs anew. It must run outside a
// frame, since the library locks its fonts between NewFrame and the frame's end.
void GuiSystem::BuildFont() {
    m_scale = std::clamp(m_requestedScale, k_minScale, k_maxScale);
    m_textSize = std::max(m_requestedTextSize, 1.0f);
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    std::string file;
    for (const auto& [name, path] : UI::Fonts::FontFiles()) {
        if (name == k_faceName) {
            file = path;
        }
    }
    // The glyphs are made at the size they are drawn, then laid out at the GUI's size.
    ImFontConfig config;
    // With text size 18 and scale 2 the glyphs are made 36 pixels high, and the global scale of
    // 0.5 below lays them out at 18 again. Rasterise then doubles the positions, so one glyph
    // texel meets one pixel.
    config.SizePixels = m_textSize * m_scale;
    if (file.empty() || !io.Fonts->AddFontFromFileTTF(file.c_str(), config.SizePixels, &config)) {
        io.Fonts->AddFontDefault(&config);
    }
    io.FontGlobalScale = 1.0f / m_scale;
    unsigned char* pixels = nullptr;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &m_fontWidth, &m_fontHeight);
    // The library owns `pixels`, so the coverage, one byte per texel, is copied for CoverageAt to
    // read.
    m_fontCoverage.assign(pixels, pixels + static_cast<std::size_t>(m_fontWidth) * m_fontHeight);
    // Rasterise does not look at the texture id and samples the font's coverage for all triangles,
    // so this value selects nothing.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(1));
}

void GuiSystem::RecordButton(std::string_view label, const Rect& rect) {
    // "Text##id" shows "Text".
    const std::string_view shown = label.substr(0, label.find("##"));
    // A label such as "##close" shows no text and could not be looked up by it, so it is left out.
    if (!shown.empty()) {
        m_buttons.emplace_back(std::string(shown), rect);
    }
}

// Finds the button in the list set aside when the current frame began, so a button is found from
// the frame after it was drawn. With equal labels the first drawn wins. The result is in Display
// pixels with y up: a centre of (60, 35) at scale 2 on a Display 1080 high gives (120, 1010).
std::optional<Vec2> GuiSystem::ButtonCentre(std::string_view label) const {
    for (const auto& [shown, rect] : m_lastButtons) {
        if (shown == label) {
            const Vec2 centre = rect.Centre() * m_scale;
            return Vec2(centre.x, static_cast<float>(Display::Height()) - centre.y);
        }
    }
    return std::nullopt;
}

void GuiSystem::ReportFailure(std::string_view section, std::string_view what) {
    // Repeats count too, though they are not logged again.
    ++m_failures;
    // Once for each section and message: the section would otherwise log the same line every frame.
    if (m_reported.insert(fmt::format("{}\n{}", section, what)).second) {
        Console::Warning(fmt::format("Gui: the section \"{}\" failed and was skipped: {}", section, what));
    }
}

void GuiSystem::Run(FrameStage stage) {
    if (stage == FrameStage::Interact) {
        BeginFrame();
    } else if (stage == FrameStage::Render) {
        EndFrame();
    }
}

void GuiSystem::BeginFrame() {
    ImGui::SetCurrentContext(m_context);
    // The last frame is still open if no Render stage came after it; the library needs it ended
    // before the next NewFrame.
    if (m_frameOpen) {
        ImGui::EndFrame();
    }
    // The font and `m_scale` change here, before the screen size and pointer are computed from the
    // scale and before NewFrame locks the fonts.
    if (std::clamp(m_requestedScale, k_minScale, k_maxScale) != m_scale || m_requestedTextSize != m_textSize) {
        BuildFont();
    }
    m_lastButtons = std::move(m_buttons);
    // A moved-from vector has no promised content, so it is emptied explicitly before the new
    // frame records into it.
    m_buttons.clear();
    ImGuiIO& io = ImGui::GetIO();
    const float displayHeight = static_cast<float>(std::max(1, Display::Height()));
    io.DisplaySize = {static_cast<float>(std::max(1, Display::Width())) / m_scale, displayHeight / m_scale};
    // The library requires a time step above zero, even when two frames share the same time.
    io.DeltaTime = std::max(Time::UnscaledDelta(), 1e-3f);
    // At scale 2 on a Display 1080 high, a pointer at (200, 980) arrives in the GUI as (100, 50).
    const Vec2 pointer = k_overlay.PointerPosition();
    // The library counts y down from the top.
    io.MousePos = {pointer.x / m_scale, (displayHeight - pointer.y) / m_scale};
    for (int button = 0; button < static_cast<int>(PointerButton::Count); ++button) {
        io.MouseDown[button] = k_overlay.IsHeld(static_cast<PointerButton>(button));
    }
    io.MouseWheel = k_overlay.WheelNotches().y;
    for (const KeyPair& pair : k_keys) {
        io.KeysDown[static_cast<int>(pair.key)] = k_overlay.IsHeld(pair.key);
    }
    io.KeyCtrl = k_overlay.IsHeld(Key::LeftControl) || k_overlay.IsHeld(Key::RightControl);
    io.KeyShift = k_overlay.IsHeld(Key::LeftShift) || k_overlay.IsHeld(Key::RightShift);
    if (!k_overlay.TypedText().empty()) {
        io.AddInputCharactersUTF8(std::string(k_overlay.TypedText()).c_str());
    }
    // What the overlay wanted in the last frame is hidden from the game in the next.
    k_overlay.CapturePointer(m_holdInput || (m_used && io.WantCaptureMouse));
    // Both `m_used` and the library's wishes still describe the last frame here, which is why this
    // comes before NewFrame and before the flag is reset. An overlay that drew nothing captures
    // nothing unless input is held.
    k_overlay.CaptureKeys(m_holdInput || (m_used && io.WantTextInput));
    ImGui::NewFrame();
    m_frameOpen = true;
    m_used = false;
}

void GuiSystem::EndFrame() {
    if (!m_frameOpen) {
        return;
    }
    ImGui::SetCurrentContext(m_context);
    // Called even if no tool drew, because it also ends the library's frame.
    ImGui::Render();
    m_frameOpen = false;
    const ImDrawData* data = ImGui::GetDrawData();
    if (!m_used || !data || data->TotalVtxCount == 0 || !Display::IsDrawing()) {
        return;
    }
    const int width = Display::Width();
    const int height = Display::Height();
    Rasterise(*data, width, height);
    // The texture is kept from frame to frame and replaced only when the Display's size changes.
    // It has one texel per pixel, so it needs neither mipmaps nor smoothing.
    if (!m_texture || m_texture->Width() != width || m_texture->Height() != height) {
        m_texture = Texture::Create(width, height);
        m_texture->SetMipmaps(false);
        m_texture->SetFilter(FilterMode::Point);
    }
    m_texture->SetPixels(m_pixels);
    m_list->Clear();
    // The picture's first row is the top of the screen, as the quad's texture coordinates already count it.
    m_list->AddQuad(m_texture, {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)},
                    {0.0f, 0.0f, 1.0f, 1.0f}, k_white);
    Canvas::Submit(*m_list, {.sortOrder = k_overlaySortOrder});
}

float GuiSystem::CoverageAt(float u, float v) const {
    // Bilinear, so that glyphs placed between pixels keep their weight.
    const float x = u * static_cast<float>(m_fontWidth) - 0.5f;
    const float y = v * static_cast<float>(m_fontHeight) - 0.5f;
    // Rounding down, not towards zero, keeps the fraction within 0..1 at the border: u = 0 gives x
    // = -0.5, so x0 = -1 and fx = 0.5. The clamp in `at` then reads texel 0 for both neighbours.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const auto at = [this](int tx, int ty) {
        tx = std::clamp(tx, 0, m_fontWidth - 1);
        ty = std::clamp(ty, 0, m_fontHeight - 1);
        return static_cast<float>(m_fontCoverage[static_cast<std::size_t>(ty) * m_fontWidth + tx]) / 255.0f;
    };
    const float top = at(x0, y0) * (1.0f - fx) + at(x0 + 1, y0) * fx;
    const float bottom = at(x0, y0 + 1) * (1.0f - fx) + at(x0 + 1, y0 + 1) * fx;
    return top * (1.0f - fy) + bottom * fy;
}

// Fills `m_pixels` with RGBA rows from the top down, blending the triangles in the order of the
// draw lists, so later ones cover earlier ones. Colours are kept unmultiplied by their alpha.
void GuiSystem::Rasterise(const ImDrawData& data, int width, int height) {
    m_pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    for (int list = 0; list < data.CmdListsCount; ++list) {
        const ImDrawList& drawList = *data.CmdLists[list];
        for (const ImDrawCmd& command : drawList.CmdBuffer) {
            if (command.UserCallback) {
                continue;
            }
            // The clip rectangle holds its left, top, right and bottom edges in GUI units. The
            // near edges round down and the far ones up, so partly covered pixels stay inside.
            const int clipX0 = std::max(0, static_cast<int>(command.ClipRect.x * m_scale));
            const int clipY0 = std::max(0, static_cast<int>(command.ClipRect.y * m_scale));
            const int clipX1 = std::min(width, static_cast<int>(std::ceil(command.ClipRect.z * m_scale)));
            const int clipY1 = std::min(height, static_cast<int>(std::ceil(command.ClipRect.w * m_scale)));
            for (unsigned i = 0; i + 2 < command.ElemCount; i += 3) {
                const ImDrawVert* v[3];
                for (int corner = 0; corner < 3; ++corner) {
                    // Indices count from the command's own vertex offset, not from the start of
                    // the list's vertices.
                    v[corner] =
                        &drawList.VtxBuffer[static_cast<int>(command.VtxOffset) +
                                            drawList.IdxBuffer[static_cast<int>(command.IdxOffset + i) + corner]];
                }
                const Vec2 a = Vec2{v[0]->pos.x, v[0]->pos.y} * m_scale;
                const Vec2 b = Vec2{v[1]->pos.x, v[1]->pos.y} * m_scale;
                const Vec2 c = Vec2{v[2]->pos.x, v[2]->pos.y} * m_scale;
                // Twice the triangle's area, signed by its winding. The weights below are divided
                // by it, so the sign cancels and both windings are drawn. A triangle with next to
                // no area is skipped, as that division would blow up.
                const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
                if (std::abs(area) < 1e-6f) {
                    continue;
                }
                // The loops cover the triangle's bounding box cut to the clip rectangle; if the
                // two do not meet, they run zero times.
                const int x0 = std::max(clipX0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
                const int y0 = std::max(clipY0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
                const int x1 = std::min(clipX1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
                const int y1 = std::min(clipY1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
                const Vec4 ca = ColourOf(v[0]->col), cb = ColourOf(v[1]->col), cc = ColourOf(v[2]->col);
                for (int y = y0; y < y1; ++y) {
                    for (int x = x0; x < x1; ++x) {
                        // Barycentric weights at the pixel's centre; outside the triangle one of them is negative.
                        const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                        // For corners (0, 0), (4, 0) and (0, 4) the area value is 16, and the
                        // first pixel's centre (0.5, 0.5) gets the weights 0.75, 0.125 and 0.125.
                        const float wa = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
                        const float wb = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
                        const float wc = 1.0f - wa - wb;
                        if (wa < 0.0f || wb < 0.0f || wc < 0.0f) {
                            continue;
                        }
                        Vec4 colour = ca * wa + cb * wb + cc * wc;
                        const float u = v[0]->uv.x * wa + v[1]->uv.x * wb + v[2]->uv.x * wc;
                        const float t = v[0]->uv.y * wa + v[1]->uv.y * wb + v[2]->uv.y * wc;
                        // Plain shapes pass through here too: the library points their texture
                        // coordinates at a white spot in the font's texture, where the coverage is
                        // full.
                        colour.a *= CoverageAt(u, t);
                        std::uint8_t* out = &m_pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                        const float below = static_cast<float>(out[3]) / 255.0f;
                        // Half-opaque over half-opaque gives 0.5 + 0.5 * 0.5 = 0.75. A result of
                        // zero is skipped, since the mixing below divides by it.
                        const float alpha = colour.a + below * (1.0f - colour.a);
                        if (alpha <= 0.0f) {
                            continue;
                        }
                        // Each colour is weighted by its share of the result's alpha: a channel of
                        // 1 at alpha 0.5 over 0 at alpha 0.5 gives 0.5 / 0.75, stored as 170.
                        for (int channel = 0; channel < 3; ++channel) {
                            const float under = static_cast<float>(out[channel]) / 255.0f;
                            const float mixed =
                                (colour[channel] * colour.a + under * below * (1.0f - colour.a)) / alpha;
                            out[channel] = static_cast<std::uint8_t>(std::lround(Clamp01(mixed) * 255.0f));
                        }
                        out[3] = static_cast<std::uint8_t>(std::lround(Clamp01(alpha) * 255.0f));
                    }
                }
            }
        }
    }
}

} // namespace Axle::Gui
