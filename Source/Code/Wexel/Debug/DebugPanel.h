#pragma once

#include "Code/Wexel/Debug/DebugSkin.h"
#include "Engine/Base/Event.h"
#include "Engine/Base/Maths.h"
#include "Engine/Gui/GuiStyle.h"
#include "Plugins/WexelCore/WexelSingleton.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Axle {

namespace UI {
class EventSystem;
}

/// The developer overlay: named, collapsible sections that any component registers with a priority and a drawing
/// callback. It slides down from the top when opened and may scale itself to a virtual screen width. It draws
/// nothing until it is enabled, which --debug-panel does. Main thread only.
class DebugPanel : public WexelSingleton<DebugPanel> {
public:
    using RenderDebugGUI = std::function<void()>;
    using OnDebugVisiblityChanged = std::function<void(bool)>;

    enum class SortOrder { Priority = 0, InitOrder = 1, Title = 2 };

    struct DebugSection {
        int priority = 0;
        std::string sName;
        RenderDebugGUI callback;
        bool bOpened = false;
    };

    /// The sizes that the virtual width stays within, so that scaling never divides by 0 or overflows.
    static constexpr int k_minScreenWidth = 64;
    static constexpr int k_maxScreenWidth = 16384;

    AXLE_FIELDS(m_shouldDebugButtonBeVisible, m_buttonSize, m_xPosition, m_transitionSpeed, m_scaleDebugPanel,
                m_screenWidth, m_onlyScaleForBiggerScreens, m_sortOrder, m_debugSkin)

    /// Adds a closed section and re-orders the list; dropped when no panel exists. Names may repeat.
    static void RegisterSection(std::string sName, int nPriority, RenderDebugGUI callback);
    /// Removes the first section of exactly that name, if a panel exists.
    static void UnregisterSection(std::string_view sName);
    static bool IsOpen();
    /// Closes the panel as its close button does.
    static void Close();
    /// Raised with the new visibility each time the panel opens or closes.
    inline static WorldLocal<Event<bool>> VisibilityChanged{};

    /// The sections in display order.
    const std::vector<DebugSection>& Sections() const { return m_debugSections; }
    /// Presses the open button ("Open Debug") or the close button ("Close Debug").
    void PressOpenClose();
    /// Presses a section's title: a closed one opens, an open one closes.
    void ToggleSection(std::size_t index);
    /// "Chunkier" and "Slimmer": a quarter narrower or a third wider virtual width.
    void PressChunkier();
    void PressSlimmer();
    int ScreenWidth() const { return m_screenWidth; }
    void SetScreenWidth(int width);

    /// The layout size and the scale for a real screen of that size.
    struct Layout {
        Vec2 size;
        float scale = 1.0f;
    };
    Layout LayoutFor(Vec2 realScreen) const;
    /// 0 hidden to 1 fully down.
    float TransitionScale() const { return m_transitionScale; }
    /// Moves the slide on by the seconds of the clock that passed.
    void AdvanceTransition(double seconds);
    /// The error that a section's callback raised in the last pass; empty when none did.
    const std::string& SectionError(std::size_t index) const;

    /// The five styles of the overlay, from the skin's custom styles 0 to 4; unset without a skin.
    static std::optional<Gui::Style> TopOpenButtonStyle();
    static std::optional<Gui::Style> OpenButtonStyle();
    static std::optional<Gui::Style> CloseButtonStyle();
    static std::optional<Gui::Style> BackgroundStyle();
    static std::optional<Gui::Style> TitleStyle();
    /// A row for sections: the label, "  -  ", the value, "  +  "; the value stays within [min, max]. True when
    /// it changed.
    static bool DebugIntControls(std::string_view label, int& value, int min, int max, int increment);

    /// The look that the panel is drawn in; without one it draws only its invisible buttons.
    void SetSkin(std::optional<Gui::Skin> skin) { m_skin = std::move(skin); }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void LoadSavedScreenWidth();
    void SaveSavedScreemWidth();
    void SortSections();
    void SetVisible(bool visible);
    void TakeStyles();
    void DrawOpenCloseButtons(Vec2 screen);
    void DrawSlidingPanel(Vec2 screen);
    void DrawSection(std::size_t index);
    /// Runs one open section's callback; an error is logged when it first appears and kept for the section.
    void RunSection(std::size_t index);

    bool m_shouldDebugButtonBeVisible = true;
    Vec2 m_buttonSize{200.0f, 50.0f};
    float m_xPosition = 0.5f;
    /// Panel heights per second.
    float m_transitionSpeed = 3.0f;
    bool m_scaleDebugPanel = false;
    int m_screenWidth = 1024;
    bool m_onlyScaleForBiggerScreens = true;
    SortOrder m_sortOrder = SortOrder::Priority;
    std::vector<DebugSection> m_debugSections;
    std::vector<std::string> m_sectionErrors;
    bool m_isVisible = false;
    Vec2 m_scrollPos{0.0f, 0.0f};
    float m_transitionScale = 0.0f;
    /// Seconds of the unscaled clock at the last pass; the slide goes on while the game is paused.
    double m_oldDspTime = 0.0;
    /// The authored skin, taken up when the panel starts; without one the panel has no styles.
    std::shared_ptr<DebugSkin> m_debugSkin;
    std::optional<Gui::Skin> m_skin;
    Ref<UI::EventSystem> m_eventSystem;
    std::optional<Gui::Style> m_topOpenButtonStyle;
    std::optional<Gui::Style> m_openButtonStyle;
    std::optional<Gui::Style> m_closeButtonStyle;
    std::optional<Gui::Style> m_backgroundStyle;
    std::optional<Gui::Style> m_titleStyle;
};

} // namespace Axle
