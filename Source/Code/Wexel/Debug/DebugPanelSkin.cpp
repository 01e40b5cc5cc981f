#include "Code/Wexel/Debug/DebugPanel.h"

// The shipped look of the panel, in the menus' colours, and the style getters that sections draw their own
// sub-groups with.
namespace Axle {
namespace {

constexpr Vec4 Colour(std::uint32_t rgba) {
    return Vec4(static_cast<float>((rgba >> 24) & 0xff), static_cast<float>((rgba >> 16) & 0xff),
                static_cast<float>((rgba >> 8) & 0xff), static_cast<float>(rgba & 0xff)) /
           255.0f;
}

constexpr std::uint32_t k_accent = 0xff8a1fff;
constexpr std::uint32_t k_accentTop = 0xffb347ff;
constexpr std::uint32_t k_accentPressed = 0xd96d0cff;
constexpr std::uint32_t k_accentText = 0x2a1402ff;
constexpr std::uint32_t k_panel = 0x1f3358ff;
constexpr std::uint32_t k_panelTop = 0x2c4a7aff;
constexpr std::uint32_t k_panelPressed = 0x3a5d94ff;
constexpr std::uint32_t k_sheet = 0x142440f2;
constexpr std::uint32_t k_text = 0xffffffff;
constexpr std::uint32_t k_titleText = 0xffd23fff;
constexpr std::uint32_t k_clear = 0x00000000;

/// Text size, corner radii and padding in the panel's units (a 1024-wide screen by default).
constexpr float k_textSize = 18.0f;
constexpr float k_buttonRadius = 10.0f;
constexpr float k_frameRadius = 12.0f;
constexpr Vec2 k_buttonPadding{16.0f, 8.0f};
constexpr Vec2 k_framePadding{12.0f, 10.0f};

Gui::Style Make(std::uint32_t text, std::uint32_t normal, std::uint32_t hovered, std::uint32_t pressed, float rounding,
                Vec2 padding) {
    return {Colour(text), Colour(normal), Colour(hovered), Colour(pressed), rounding, padding};
}

} // namespace

Gui::Skin DebugPanel::DefaultSkin() {
    return {k_textSize,
            {
                // The order is the skin's: top open button, closed section, open section, background, title.
                Make(k_accentText, k_accent, k_accentTop, k_accentPressed, k_buttonRadius, k_buttonPadding),
                Make(k_text, k_panelTop, k_panelPressed, k_panel, k_buttonRadius, k_buttonPadding),
                Make(k_text, k_panel, k_panelTop, k_panelPressed, k_frameRadius, k_framePadding),
                Make(k_text, k_sheet, k_sheet, k_sheet, 0.0f, k_framePadding),
                Make(k_titleText, k_clear, k_panelTop, k_panelPressed, k_buttonRadius, k_buttonPadding),
            }};
}

std::optional<Gui::Style> DebugPanel::TopOpenButtonStyle() {
    return Exists() ? Get()->m_topOpenButtonStyle : std::nullopt;
}

std::optional<Gui::Style> DebugPanel::OpenButtonStyle() {
    return Exists() ? Get()->m_openButtonStyle : std::nullopt;
}

std::optional<Gui::Style> DebugPanel::CloseButtonStyle() {
    return Exists() ? Get()->m_closeButtonStyle : std::nullopt;
}

std::optional<Gui::Style> DebugPanel::BackgroundStyle() {
    return Exists() ? Get()->m_backgroundStyle : std::nullopt;
}

std::optional<Gui::Style> DebugPanel::TitleStyle() {
    return Exists() ? Get()->m_titleStyle : std::nullopt;
}

} // namespace Axle
