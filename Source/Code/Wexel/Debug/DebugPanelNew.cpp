/*
 * Keeps a sorted list of sections and shows it as buttons cloned from a template. OnToggleMenu
 * flips the flag and passes it to OnShow, which updates the objects before it tells the listeners.
 * Buttons are made only when the panel is shown, and each section holds its own, so the link
 * survives sorting.
 */
#include "Code/Wexel/Debug/DebugPanelNew.h"

#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"

#include <algorithm>
#include <tuple>

namespace Axle {

AXLE_REGISTER(DebugPanelNew, Component);

namespace {

// Accepts null, as the graphics it is given may be missing, and leaves the other colour channels
// alone.
void SetAlpha(UI::Graphic* graphic, float alpha) {
    if (graphic) {
        Colour colour = graphic->GetColour();
        colour.a = alpha;
        graphic->SetColour(colour);
    }
}

} // namespace

void DebugPanelNew::OnCreate() {
    SetInstance();
    // Nothing shows this panel yet.
    SetEnabled(false);
}

void DebugPanelNew::OnFirstFrame() {
    m_eventSystem = UI::EventSystem::Current();
    m_canvas = Owner().FindInChildren<UI::Canvas>();
}

void DebugPanelNew::RegisterSection(std::string name, int priority, ContructUICallback callback) {
    if (!Exists()) {
        return;
    }
    DebugPanelNew& panel = *Get();
    // The empty m_root marks a section without a button; the next showing builds it.
    panel.m_debugSections.push_back({std::move(name), priority, {}, false, std::move(callback)});
    panel.SortSections();
}

void DebugPanelNew::UnregisterSection(std::string_view sName) {
    if (!Exists()) {
        return;
    }
    std::vector<DebugSection>& sections = Get()->m_debugSections;
    if (const auto found = std::ranges::find(sections, sName, &DebugSection::m_name); found != sections.end()) {
        sections.erase(found);
    }
}

bool DebugPanelNew::IsOpen() {
    return Exists() && Get()->m_isVisible;
}

void DebugPanelNew::SortSections() {
    switch (m_sortOrder) {
    case SortOrder::Priority:
        // Names break ties between priorities: (2, B), (2, A), (1, C) becomes C, A, B.
        std::ranges::stable_sort(m_debugSections, [](const DebugSection& a, const DebugSection& b) {
            return std::tie(a.m_priority, a.m_name) < std::tie(b.m_priority, b.m_name);
        });
        break;
    case SortOrder::Title: std::ranges::stable_sort(m_debugSections, std::less<>(), &DebugSection::m_name); break;
    case SortOrder::InitOrder: break;
    }
}

void DebugPanelNew::OnToggleMenu() {
    // Flipped before OnShow, which does not set the flag itself, so a listener that calls IsOpen
    // gets the new state.
    m_isVisible = !m_isVisible;
    OnShow(m_isVisible);
}

void DebugPanelNew::OnShow(bool show) {
    if (show) {
        // Built before the panel object is activated, so it appears with its buttons in place.
        BuildSectionButtons();
    }
    const float alpha = show ? 1.0f : 0.0f;
    if (m_mainButton) {
        SetAlpha(m_mainButton->Owner().Find<UI::Image>().Get(), alpha);
    }
    SetAlpha(m_mainButtonText.Get(), alpha);
    if (m_panel) {
        m_panel->Owner().SetActive(show);
    }
    (*VisibilityChanged)(show);
}

void DebugPanelNew::Show(bool show) {
    // A hidden panel ignores even "true", so this cannot open it. While visible, "true" raises the
    // event again.
    if (!m_isVisible) {
        return;
    }
    m_isVisible = show;
    (*VisibilityChanged)(show);
}

void DebugPanelNew::OnItemSelection(int /*index*/) {}

void DebugPanelNew::BuildSectionButtons() {
    // Without either reference no button is built, but OnShow still carries on with the rest.
    if (!m_scrollContent || !m_buttonTemplate) {
        return;
    }
    for (DebugSection& section : m_debugSections) {
        // Repeated showings add no duplicates: with three sections and two already built, only the
        // third is cloned.
        if (section.m_root) {
            continue;
        }
        const Ref<SceneObject> button = m_buttonTemplate->Instantiate();
        button->SetName(section.m_name);
        button->SetParent(m_scrollContent, Keep::LocalPose);
        // Set after parenting, so the clone ends with the template's local scale whatever
        // attaching did to it.
        button->GetTransform().SetLocalScale(m_buttonTemplate->GetTransform().LocalScale());
        if (const Ref<UI::Text> label = button->FindInChildren<UI::Text>()) {
            label->SetText(section.m_name);
        }
        section.m_root = button;
    }
}

} // namespace Axle
