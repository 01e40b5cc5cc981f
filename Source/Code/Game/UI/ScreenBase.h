#pragma once

#include "Code/Game/UI/UIElement.h"

namespace Axle {

namespace UI {
class Animator;
class Canvas;
class CanvasGroup;
class Selectable;
} // namespace UI

/// A full screen, and the base of popups. With an animator on its root its transitions are animated: the states of
/// "TransitionIn" and "TransitionOut" report their start and end through ScreenTransitionUIEventCodeBroadcast.
class ScreenBase : public UIElement {
public:
    enum class BackButtonSwitchType { None = 0, Previous = 1, CustomScreen = 2, Quit = 3, Minimize = 4 };

    AXLE_FIELDS(m_enableUIControlTransitionIn, m_enableUIControlTransitionOut, m_disableGameRendering,
                m_firstSelectedUIObject, m_backButtonSwitch, m_backButtonScreen)

    /// True when the key was handled; false asks the screen manager for the quit question.
    virtual bool OnBackButton();
    /// No screen of the game claims it.
    virtual bool IsParentScreen() const { return false; }

    void OnRefreshContent(const std::any& parameter) override;
    void OnHasTransitionedIn() override;
    void OnWillTransitionOut() override;
    void OnFocus(FocusMethod method) override;
    void OnUnFocus(FocusMethod method) override;
    void RemoveLastFocusedUIObject() { m_lastFocusedUIObject = {}; }
    /// The control that the pad selects first when the screen takes the focus.
    void SetFirstSelectedUIObject(Ref<UI::Selectable> selectable) { m_firstSelectedUIObject = selectable; }

    const std::vector<Ref<UI::Canvas>>& Canvases() const { return m_canvases; }
    Ref<UI::Animator> GetAnimator() const { return m_animator; }
    Ref<UI::CanvasGroup> GetCanvasGroup() const { return m_canvasGroup; }
    bool DisableGameRendering() const { return m_disableGameRendering; }
    Ref<ScreenBase> PrevScreen() const { return m_prevScreen; }
    void SetPrevScreen(Ref<ScreenBase> screen) { m_prevScreen = screen; }
    const std::any& LastParameter() const { return m_lastParameter; }
    /// "Name (Class)", for log lines.
    std::string Describe() const;

protected:
    void AwakeCallback() override;

private:
    std::vector<Ref<UI::Canvas>> m_canvases;
    Ref<UI::Animator> m_animator;
    Ref<UI::CanvasGroup> m_canvasGroup;
    Ref<UI::Selectable> m_lastFocusedUIObject;
    bool m_enableUIControlTransitionIn = false;
    bool m_enableUIControlTransitionOut = false;
    bool m_disableGameRendering = false;
    Ref<UI::Selectable> m_firstSelectedUIObject;
    BackButtonSwitchType m_backButtonSwitch = BackButtonSwitchType::Previous;
    std::string m_backButtonScreen;
    Ref<ScreenBase> m_prevScreen;
    std::any m_lastParameter;
};

} // namespace Axle
