#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Base/Maths.h"
#include "Plugins/WexelCore/WexelSingleton.h"

#include <functional>
#include <string>
#include <vector>

namespace Axle {

namespace UI {
class Button;
class Canvas;
class EventSystem;
class Image;
class Text;
} // namespace UI

/// An unfinished developer overlay over the retained-mode UI, with the same registration calls as the debug panel:
/// it lists one button per section, but pressing one does nothing and the sections' callbacks never run. Nothing in
/// the game registers with it or shows it. It switches itself off when created. Main thread only.
class DebugPanelNew : public WexelSingleton<DebugPanelNew> {
public:
    using ContructUICallback = std::function<void()>;

    enum class SortOrder { Priority = 0, InitOrder = 1, Title = 2 };

    struct DebugSection {
        std::string m_name;
        int m_priority = 0;
        /// The section's button once built.
        Ref<SceneObject> m_root;
        bool m_opened = false;
        ContructUICallback m_callback;
    };

    AXLE_FIELDS(m_buttonSize, m_xPosition, m_sortOrder, m_mainButton, m_mainButtonText, m_panel, m_scrollContent,
                m_buttonTemplate)

    /// Adds a closed section and re-orders the list; dropped when no panel exists. Names may repeat.
    static void RegisterSection(std::string name, int priority, ContructUICallback callback);
    /// Removes the first section of exactly that name, if a panel exists.
    static void UnregisterSection(std::string_view sName);
    static bool IsOpen();
    /// Raised with the new visibility each time the panel shows or hides.
    inline static WorldLocal<Event<bool>> VisibilityChanged{};

    const std::vector<DebugSection>& Sections() const { return m_debugSections; }
    /// The main button's action: flips the visibility and shows or hides the panel.
    void OnToggleMenu();
    /// Builds the missing section buttons when showing, fades the main button and (de)activates the panel object.
    void OnShow(bool show);
    /// Only while visible: sets the visibility and tells the listeners, leaving the panel object as it is.
    void Show(bool show);
    /// A section button's action, which does nothing yet.
    void OnItemSelection(int index);

    // Authored references.
    Ref<UI::Button> m_mainButton;
    Ref<UI::Text> m_mainButtonText;
    Ref<UI::Image> m_panel;
    Ref<SceneObject> m_scrollContent;
    /// Copied once per section.
    Ref<SceneObject> m_buttonTemplate;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void SortSections();
    void BuildSectionButtons();

    Vec2 m_buttonSize{200.0f, 50.0f};
    float m_xPosition = 0.5f;
    SortOrder m_sortOrder = SortOrder::Priority;
    Ref<UI::EventSystem> m_eventSystem;
    std::vector<DebugSection> m_debugSections;
    bool m_isVisible = false;
    Vec2 m_scrollPos{0.0f, 0.0f};
    double m_oldDspTime = 0.0;
    Ref<UI::Canvas> m_canvas;
};

} // namespace Axle
