/*
 * Draws the overlay once per update while a GUI frame is open, and acts on presses at once.
 * OnUpdate draws the list, then the buttons, and moves the slide on last, so a press shows its
 * first movement in the next pass. An exception from a section's callback is recorded in
 * RunSection and thrown on to the group around the section, which is given a second lambda to draw
 * the message.
 */
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Code/Wexel/Debug/DebugSkin.h"
#include "Engine/Base/Console.h"
#include "Engine/Gui/Gui.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/EventSystem.h"

#include <fmt/format.h>

// The panel's pass through the immediate-mode GUI: the sliding list of sections and the buttons that work it.
namespace Axle {
namespace {

/// The list starts this many button heights down, below the two width buttons.
constexpr float k_listGap = 1.25f;
constexpr std::string_view k_errorTitle = "Error in the code! See console!";

// The values index the skin's custom styles, so reordering them would swap the looks.
enum class SkinStyle { TopOpenButton, OpenButton, CloseButton, Background, Title, Count };

std::optional<Gui::Style> StyleOf(const std::optional<Gui::Skin>& skin, SkinStyle which) {
    const auto index = static_cast<std::size_t>(which);
    // A skin with too few styles leaves the later ones unset: with three, Background and Title
    // stay empty.
    if (!skin || index >= skin->customStyles.size()) {
        return std::nullopt;
    }
    return skin->customStyles[index];
}

} // namespace

void DebugPanel::OnFirstFrame() {
    TakeStyles();
    m_eventSystem = UI::EventSystem::Current();
    // Starts the slide's clock here, so the first step does not count the time before the panel
    // started.
    m_oldDspTime = Time::UnscaledNow();
}

void DebugPanel::OnDisable() {
    // A disabled panel no longer updates, so the input hold and the scale must be given back here.
    Gui::HoldInput(false);
    Gui::SetScale(1.0f);
}

void DebugPanel::TakeStyles() {
    // An authored skin replaces one given earlier through SetSkin.
    if (m_debugSkin) {
        m_skin = m_debugSkin->ToSkin();
    }
    if (!m_skin) {
        return;
    }
    m_topOpenButtonStyle = StyleOf(m_skin, SkinStyle::TopOpenButton);
    m_openButtonStyle = StyleOf(m_skin, SkinStyle::OpenButton);
    m_closeButtonStyle = StyleOf(m_skin, SkinStyle::CloseButton);
    m_backgroundStyle = StyleOf(m_skin, SkinStyle::Background);
    m_titleStyle = StyleOf(m_skin, SkinStyle::Title);
}

void DebugPanel::OnUpdate() {
    // The clock is not read on this path either, so the next drawn pass covers the whole gap in
    // one slide step.
    if (!Gui::IsFrameOpen()) {
        return;
    }
    const Layout layout = LayoutFor(Vec2(static_cast<float>(Display::Width()), static_cast<float>(Display::Height())));
    // The scale is the whole overlay's and applies from the next frame; this pass lays out in the current one.
    Gui::SetScale(layout.scale);
    if (m_skin) {
        Gui::SetTextSize(m_skin->textSize);
    }
    const Vec2 screen = Gui::ScreenSize();
    // A callback may close the panel while the list is drawn; the buttons, drawn afterwards, then
    // already show the closed state.
    DrawSlidingPanel(screen);
    DrawOpenCloseButtons(screen);
    const double now = Time::UnscaledNow();
    AdvanceTransition(now - m_oldDspTime);
    m_oldDspTime = now;
}

void DebugPanel::DrawOpenCloseButtons(Vec2 screen) {
    const Vec2 size = m_buttonSize;
    // Centred on a fraction of the width, at the bottom edge: on a 1024 x 576 screen, a 200 x 50
    // button at 0.5 starts at (412, 526).
    const Rect main{m_xPosition * screen.x - size.x / 2.0f, screen.y - size.y, size.x, size.y};
    if (m_isVisible) {
        const Gui::Style* close = m_closeButtonStyle ? &*m_closeButtonStyle : nullptr;
        if (Gui::ButtonAt("DebugPanelMain", main, "Close Debug", close)) {
            SetVisible(false);
        }
        if (Gui::ButtonAt("DebugPanelChunkier", {0.0f, 0.0f, size.x, size.y}, "Chunkier", close)) {
            PressChunkier();
        }
        if (Gui::ButtonAt("DebugPanelSlimmer", {screen.x - size.x, 0.0f, size.x, size.y}, "Slimmer", close)) {
            PressSlimmer();
        }
        // Both main buttons share one id, so the open one must not follow in the pass that closes
        // the panel.
        return;
    }
    // When the button is not to be visible it loses its label and style, but a press still opens
    // the panel.
    const Gui::Style* open = m_shouldDebugButtonBeVisible && m_topOpenButtonStyle ? &*m_topOpenButtonStyle : nullptr;
    if (Gui::ButtonAt("DebugPanelMain", main, m_shouldDebugButtonBeVisible ? "Open Debug" : "", open)) {
        SetVisible(true);
    }
}

void DebugPanel::DrawSlidingPanel(Vec2 screen) {
    // Tests the slide and not m_isVisible, so a closing panel is drawn, and its open sections run,
    // until it has slid out.
    if (m_transitionScale <= 0.0f) {
        return;
    }
    // The height is at least 1: at the start of a slide, 0.001 of 576 would be only 0.576.
    const Rect area{0.0f, 0.0f, screen.x, std::max(m_transitionScale * screen.y, 1.0f)};
    Gui::Area("DebugPanel", area, m_backgroundStyle.value_or(Gui::Style{}), [&] {
        Gui::Space(k_listGap * m_buttonSize.y);
        Gui::ScrollView("DebugPanelSections", m_scrollPos, [&] {
            // Sections that a callback adds during this pass get no slot until the next one, hence
            // the bounds checks in RunSection.
            m_sectionErrors.resize(m_debugSections.size());
            // A section's callback may add or remove sections: walk by index and stop at the end.
            for (std::size_t i = 0; i < m_debugSections.size(); ++i) {
                DrawSection(i);
            }
        });
    });
}

void DebugPanel::DrawSection(std::size_t index) {
    const Gui::Style open = m_openButtonStyle.value_or(Gui::Style{});
    // The index keeps ids apart when names repeat: two sections called Net become Net##0 and
    // Net##1.
    const std::string id = fmt::format("{}##{}", m_debugSections[index].sName, index);
    if (!m_debugSections[index].bOpened) {
        if (Gui::Button(id, open, false)) {
            m_debugSections[index].bOpened = true;
        }
        return;
    }
    const Gui::Style title = m_titleStyle.value_or(Gui::Style{});
    Gui::Group(
        id, m_closeButtonStyle.value_or(Gui::Style{}),
        [&] {
            if (Gui::Button(id, title, true)) {
                m_debugSections[index].bOpened = false;
            }
            RunSection(index);
        },
        [&](std::string_view message) {
            Gui::Label(k_errorTitle, title);
            Gui::Label(message, title);
        });
}

void DebugPanel::RunSection(std::size_t index) {
    // A copy, because the callback may add or remove sections, which can move or destroy the
    // stored function while it runs.
    const RenderDebugGUI callback = m_debugSections[index].callback;
    if (!callback) {
        return;
    }
    try {
        callback();
        // Clearing the slot after a good run lets the same error be logged again if it returns.
        if (index < m_sectionErrors.size()) {
            m_sectionErrors[index].clear();
        }
    } catch (const std::exception& error) {
        // Told once while the section keeps failing the same way, not every frame.
        if (index < m_sectionErrors.size() && m_sectionErrors[index] != error.what()) {
            Console::Exception(error);
            m_sectionErrors[index] = error.what();
        }
        // Thrown on in every failing pass, even when nothing new was logged, so the message stays
        // in view.
        throw;
    }
}

bool DebugPanel::DebugIntControls(std::string_view label, int& value, int min, int max, int increment) {
    const int before = value;
    Gui::Text(label);
    Gui::SameLine();
    if (Gui::Button(fmt::format("  -  ##{}", label))) {
        value -= increment;
    }
    Gui::SameLine();
    Gui::Text(fmt::format("{}", value));
    Gui::SameLine();
    if (Gui::Button(fmt::format("  +  ##{}", label))) {
        value += increment;
    }
    // The clamp needs min <= max. For 0 to 10 in steps of 3, a plus at 9 gives 10 and true, and at
    // 10 gives false. A value of 12 on entry becomes 10 and counts as changed without a press.
    value = std::clamp(value, min, max);
    return value != before;
}

} // namespace Axle
