/*
 * Converts an authored skin asset into the Gui library's own skin, and hands out the panel's
 * optional styles. The getters go through Exists and Get, and give an empty result when there is
 * no panel.
 */
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Code/Wexel/Debug/DebugSkin.h"
#include "Engine/Scene/Register.h"

// The authored look of the panel, and the style getters that sections draw their own sub-groups with.
namespace Axle {

AXLE_REGISTER(DebugSkin, Asset);

Gui::Skin DebugSkin::ToSkin() const {
    Gui::Skin skin{textSize, {}};
    // The order is kept, because parts of an overlay pick their style by its index in this list.
    for (const StyleEntry& entry : customStyles) {
        skin.customStyles.push_back({entry.text.ToVec4(), entry.normal.ToVec4(), entry.hovered.ToVec4(),
                                     entry.pressed.ToVec4(), entry.rounding, entry.padding});
    }
    return skin;
}

std::optional<Gui::Style> DebugPanel::TopOpenButtonStyle() {
    // Exists comes first, so Get is called only while a panel is there. A style that was left
    // unset looks the same to the caller as a missing panel.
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
