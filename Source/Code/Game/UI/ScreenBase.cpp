/*
 * Handles a screen's focus, back key and last parameter. Losing the focus can store the selected
 * control, and the next OnFocus uses it once or falls back to the screen's first control. The
 * selection goes to both the gamepad controller and the event system.
 */
#include "Code/Game/UI/ScreenBase.h"

#include "Code/Game/GamepadController.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Engine/Base/Names.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Selectable.h"

namespace Axle {

AXLE_REGISTER(ScreenBase, UIElement);

namespace {

void HandToGamepad(bool enableUIControl, const Ref<UI::Selectable>& selectable) {
    if (const Ref<GamepadController> pad = FindByType<GamepadController>()) {
        pad->EnableUIControl(enableUIControl);
        pad->SetFirstSelectedItem(selectable);
    }
    // The event system holds the keys' and the pad's focus, so the control is selected there as well.
    const Ref<ScreenManager> manager = ScreenManager::Instance();
    const Ref<UI::EventSystem> events = manager ? manager->MenuEvents() : UI::EventSystem::Current();
    // An inactive control is not selected here, though the pad has already been given it.
    if (events && selectable && selectable->Owner().IsActive()) {
        events->SetSelected(Ref<SceneObject>(selectable->Owner()));
    }
}

} // namespace

void ScreenBase::AwakeCallback() {
    UIElement::AwakeCallback();
    LocaliseTextComponents();
    // Inactive children are included, so canvases that are switched off at this point are in the
    // list too.
    m_canvases = Owner().FindAllInChildren<UI::Canvas>(Inactive::Include);
    m_animator = Owner().Find<UI::Animator>();
    m_canvasGroup = Owner().Find<UI::CanvasGroup>();
}

void ScreenBase::OnRefreshContent(const std::any& parameter) {
    UIElement::OnRefreshContent(parameter);
    m_lastParameter = parameter;
}

void ScreenBase::OnHasTransitionedIn() {
    UIElement::OnHasTransitionedIn();
    // OnWillTransitionOut clears the remembered control, so after a full transition out and in
    // this normally lands on the first control.
    OnFocus(FocusMethod::LastItem);
}

void ScreenBase::OnWillTransitionOut() {
    UIElement::OnWillTransitionOut();
    if (m_enableUIControlTransitionOut) {
        if (const Ref<GamepadController> pad = FindByType<GamepadController>()) {
            pad->EnableUIControl(true);
            pad->SetFirstSelectedItem({});
        }
    }
    m_lastFocusedUIObject = {};
}

void ScreenBase::OnFocus(FocusMethod method) {
    const Ref<UI::Selectable> target =
        m_lastFocusedUIObject && method == FocusMethod::LastItem ? m_lastFocusedUIObject : m_firstSelectedUIObject;
    HandToGamepad(m_enableUIControlTransitionIn, target);
    // The remembered control serves one return only; the next OnUnFocus has to store it again.
    m_lastFocusedUIObject = {};
}

void ScreenBase::OnUnFocus(FocusMethod method) {
    // With any other method nothing is stored, and the next focus starts from what was remembered
    // before, if anything.
    if (method != FocusMethod::LastItem) {
        return;
    }
    const Ref<ScreenManager> manager = ScreenManager::Instance();
    const Ref<UI::EventSystem> events = manager ? manager->MenuEvents() : UI::EventSystem::Current();
    if (events && events->Selected()) {
        m_lastFocusedUIObject = events->Selected()->Find<UI::Selectable>();
    }
}

// Only Quit returns false. None and Minimize count as handled without switching, and the two
// switching types count as handled even when there is no manager.
bool ScreenBase::OnBackButton() {
    const Ref<ScreenManager> manager = ScreenManager::Instance();
    switch (m_backButtonSwitch) {
    case BackButtonSwitchType::CustomScreen:
        if (manager) {
            manager->SwitchBackTo(m_backButtonScreen);
        }
        return true;
    case BackButtonSwitchType::Previous:
        if (manager) {
            manager->SwitchBack();
        }
        return true;
    case BackButtonSwitchType::Quit: return false;
    case BackButtonSwitchType::None:
    case BackButtonSwitchType::Minimize: return true;
    }
    return true;
}

std::string ScreenBase::Describe() const {
    // typeid on the object itself names the derived class, not ScreenBase.
    return Name() + " (" + TypeName(typeid(*this)) + ")";
}

} // namespace Axle
