/*
 * Keeps the panel's state apart from its drawing: the sections, the visibility, the virtual width
 * and the slide. The static calls reach the one panel through the singleton and have no effect
 * without it. Every change of visibility goes through SetVisible, which switches the event system,
 * the input hold and the listeners together; the slide then follows the flag step by step in
 * AdvanceTransition.
 */
#include "Code/Wexel/Debug/DebugPanel.h"

#include "Engine/Base/Console.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/EventSystem.h"

#include <algorithm>

namespace Axle {

AXLE_REGISTER(DebugPanel, Component);

void DebugPanel::OnCreate() {
    SetInstance();
    // Drawn only once something enables it: the --debug-panel option does.
    SetEnabled(false);
    // Sends the field's own value through the clamp, because LayoutFor divides by it.
    SetScreenWidth(m_screenWidth);
    LoadSavedScreenWidth();
}

// The virtual width is chosen afresh each run: nothing is kept, so loading and saving leave everything as it is.
void DebugPanel::LoadSavedScreenWidth() {}
void DebugPanel::SaveSavedScreemWidth() {}

void DebugPanel::RegisterSection(std::string sName, int nPriority, RenderDebugGUI callback) {
    if (!Exists()) {
        return;
    }
    DebugPanel& panel = *Get();
    panel.m_debugSections.push_back({nPriority, std::move(sName), std::move(callback), false});
    panel.SortSections();
}

void DebugPanel::UnregisterSection(std::string_view sName) {
    if (!Exists()) {
        return;
    }
    std::vector<DebugSection>& sections = Get()->m_debugSections;
    if (const auto found = std::ranges::find(sections, sName, &DebugSection::sName); found != sections.end()) {
        sections.erase(found);
    }
}

void DebugPanel::SortSections() {
    switch (m_sortOrder) {
    case SortOrder::Priority:
        // Lower numbers come first and names break ties: (5, B), (1, Z), (5, A) becomes Z, A, B.
        std::ranges::stable_sort(m_debugSections, [](const DebugSection& a, const DebugSection& b) {
            return std::tie(a.priority, a.sName) < std::tie(b.priority, b.sName);
        });
        break;
    case SortOrder::Title: std::ranges::stable_sort(m_debugSections, std::less<>(), &DebugSection::sName); break;
    // Sections are appended as they register, so the list already has this order.
    case SortOrder::InitOrder: break;
    }
}

bool DebugPanel::IsOpen() {
    return Exists() && Get()->m_isVisible;
}

void DebugPanel::Close() {
    // A closed panel is left alone, so listeners hear no second "false".
    if (const Ref<DebugPanel> panel = Get(); panel && panel->m_isVisible) {
        panel->SetVisible(false);
    }
}

void DebugPanel::PressOpenClose() {
    SetVisible(!m_isVisible);
}

void DebugPanel::SetVisible(bool visible) {
    m_isVisible = visible;
    // The game's UI takes no input while the panel is open.
    if (visible) {
        // Kept in the member because closing must reactivate the same system that opening switched
        // off.
        m_eventSystem = UI::EventSystem::Current();
    }
    if (m_eventSystem) {
        m_eventSystem->Owner().SetActive(!visible);
    }
    Gui::HoldInput(visible);
    (*VisibilityChanged)(visible);
}

void DebugPanel::ToggleSection(std::size_t index) {
    // An index past the list throws std::out_of_range.
    DebugSection& section = m_debugSections.at(index);
    section.bOpened = !section.bOpened;
}

void DebugPanel::SetScreenWidth(int width) {
    m_screenWidth = std::clamp(width, k_minScreenWidth, k_maxScreenWidth);
    SaveSavedScreemWidth();
}

void DebugPanel::PressChunkier() {
    // Whole-number arithmetic: 1024 becomes 768, while 64 gives 48 and is clamped back to 64.
    SetScreenWidth(m_screenWidth * 3 / 4);
}

void DebugPanel::PressSlimmer() {
    SetScreenWidth(static_cast<int>(static_cast<std::int64_t>(m_screenWidth) * 4 / 3));
}

DebugPanel::Layout DebugPanel::LayoutFor(Vec2 realScreen) const {
    // With a virtual width of 1024, a 2048 x 1152 screen gives scale 2 and a layout of 1024 x 576.
    const float scale = realScreen.x / static_cast<float>(m_screenWidth);
    if (m_scaleDebugPanel && (!m_onlyScaleForBiggerScreens || scale > 1.0f)) {
        return {Vec2(static_cast<float>(m_screenWidth), realScreen.y / scale), scale};
    }
    return {realScreen, 1.0f};
}

void DebugPanel::AdvanceTransition(double seconds) {
    const float direction = m_isVisible ? 1.0f : -1.0f;
    // At speed 3, a step of 0.1 seconds moves the slide by 0.3, and the clamp stops it at either
    // end.
    m_transitionScale =
        std::clamp(m_transitionScale + direction * m_transitionSpeed * static_cast<float>(seconds), 0.0f, 1.0f);
}

const std::string& DebugPanel::SectionError(std::size_t index) const {
    static const std::string k_none;
    // Error slots are made while the list is drawn, so a section not drawn yet may have none.
    return index < m_sectionErrors.size() ? m_sectionErrors[index] : k_none;
}

} // namespace Axle
