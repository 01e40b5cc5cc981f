// The screen manager's popups, the back key and the quit question.
#include "Code/Game/UI/PopupBase.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIConfirmationPopup.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Code/System/Utils/PrefabUtils.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

namespace {

// The cast matches only std::shared_ptr<PopupData>, the type OpenPopupWith converts to. A shared
// pointer to a derived data class stored directly would be missed and give LastItem.
UIElement::FocusMethod FocusMethodOf(const std::any& parameter) {
    if (const auto* data = std::any_cast<std::shared_ptr<PopupData>>(&parameter); data && *data) {
        return (*data)->m_focusMethod;
    }
    return UIElement::FocusMethod::LastItem;
}

/// Every element of the tree hears it; the base of screens remembers or restores the selection.
template <class Call>
void TellTree(ScreenBase& entry, const Call& call) {
    for (const Ref<UIElement>& element : entry.Owner().FindAllInChildren<UIElement>(Inactive::Skip)) {
        if (element) {
            call(*element);
        }
    }
}

} // namespace

Ref<PopupBase> ScreenManager::OpenPopup(const std::string& name, const std::any& parameter) {
    const std::string variant = m_screenCollection ? m_screenCollection->TryGetIPhoneXPrefabName(name) : name;
    const Ref<SceneObject> made = PrefabUtils::InstantiatePrefab(variant, Ref<SceneObject>(Owner()));
    if (!made) {
        return {};
    }
    const Ref<PopupBase> popup = made->Find<PopupBase>();
    if (!popup) {
        return {};
    }
    // The entry about to be covered is told to give up focus before input moves away and the popup
    // comes in.
    if (!m_screenStack.empty() && m_screenStack.back()) {
        const UIElement::FocusMethod method = FocusMethodOf(parameter);
        TellTree(*m_screenStack.back(), [method](UIElement& element) { element.OnUnFocus(method); });
    }
    // The count is raised further down, so the first popup gets index 0.
    LayerPopup(*popup, m_numPopupsOpen);
    // Before it comes in, so that the control it selects first is within reach.
    GiveInputToTopPopup(popup);
    TransitionIn(*popup, parameter);
    m_topPopup = popup;
    ++m_numPopupsOpen;
    return popup;
}

// Only the top entry can be closed: a popup lower down is ignored silently, and a full screen on
// top is logged as an error.
void ScreenManager::ClosePopup(PopupBase& popup) {
    if (m_screenStack.empty()) {
        return;
    }
    const Ref<ScreenBase> top = m_screenStack.back();
    if (!top || !dynamic_cast<PopupBase*>(top.Get())) {
        WexelCore::LogError("Did not find a popup to close at the top of the screen stack!");
        return;
    }
    if (top.Get() != &popup) {
        return;
    }
    // The stack, count and top popup are settled before the popup goes out, so whatever the
    // transition or Popup_Closed sets off sees the new state.
    m_topPopup = {};
    --m_numPopupsOpen;
    m_screenStack.pop_back();
    if (!m_screenStack.empty() && m_screenStack.back()) {
        ScreenBase& uncovered = *m_screenStack.back();
        if (auto* below = dynamic_cast<PopupBase*>(&uncovered)) {
            m_topPopup = Ref<PopupBase>(*below);
        }
        // Input must reach the uncovered entry before it takes its selection back. If that entry
        // is a full screen, m_topPopup is empty here and the limit is lifted.
        GiveInputToTopPopup(m_topPopup);
        TellTree(uncovered, [](UIElement& element) { element.OnFocus(UIElement::FocusMethod::LastItem); });
    }
    if (m_screenStack.empty()) {
        GiveInputToTopPopup({});
    }
    TransitionOut(popup);
    // The event carries a raw pointer, so it is sent before the popup is destroyed.
    EventRouter::Global().RouteEvent(UIEventCode::Popup_Closed, &popup);
    popup.Owner().Destroy();
}

Ref<UI::EventSystem> ScreenManager::MenuEvents() const {
    if (const Ref<UI::EventSystem> own = Owner().FindInChildren<UI::EventSystem>(Inactive::Include)) {
        return own;
    }
    return UI::EventSystem::Current();
}

void ScreenManager::GiveInputToTopPopup(const Ref<PopupBase>& top) {
    if (const Ref<UI::EventSystem> events = MenuEvents()) {
        events->SetInputRoot(top ? Ref<SceneObject>(top->Owner()) : Ref<SceneObject>());
    }
}

void ScreenManager::LayerPopup(PopupBase& popup, int index) {
    // Every open makes the popup anew, so its canvases hold their authored order here.
    const int layer = kPopupLayer + kPopupLayerStep * index - kScreenSpaceCameraPopupsSortingOrder;
    // The first popup's shift is 100 + 0 - 6 = 94, so a canvas authored at 6 lands on 100 and one
    // at 7 on 101; the second popup's shift of 104 puts them on 110 and 111. Running this twice on
    // one popup would add the shift twice.
    for (const Ref<UI::Canvas>& canvas : popup.Owner().FindAllInChildren<UI::Canvas>(Inactive::Include)) {
        canvas->SetSortOrder(layer + canvas->SortOrder());
    }
}

void ScreenManager::HandleBackKey() {
    if (!m_allowBackButton || DebugPanel::IsOpen()) {
        return;
    }
    if (!k_input.WasPressed(Key::Escape) && !k_input.WasPressed(PadButton::East) &&
        !k_input.WasPressed(Key::Backspace)) {
        return;
    }
    const Ref<ScreenBase> focused = FocusedScreen();
    // True from OnBackButton means the press was used up; false leads to the quit question. With
    // no focused screen the press does nothing.
    if (!focused || focused->OnBackButton()) {
        return;
    }
    OpenQuitQuestion();
}

void ScreenManager::OpenQuitQuestion() {
    // Both actions are made on first use and kept for later questions. Cancelling ends the stop of
    // scaled time that is set below.
    if (!m_quitConfirmAction) {
        m_quitConfirmAction = [] { Application::Quit(); };
        m_quitCancelAction = [] { Time::SetScale(1.0f); };
    }
    Time::SetScale(0.0f);
    OpenPopupWith("ConfirmationPopup",
                  std::make_shared<ConfirmationPopupData>("PAUSE_QUIT", "POPUP_CONFIRMATION_QUESTION",
                                                          m_quitConfirmAction, m_quitCancelAction));
}

} // namespace Axle
