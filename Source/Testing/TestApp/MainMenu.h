#pragma once

#include "Engine/Scene/Component.h"

#include <string>

namespace Axle::UI {
class Text;
}

namespace Axle::WexelPlatform::Testing {

class MainMenu;

/// One button of the menu: opens its screen.
class MainMenuButton : public Component {
public:
    AXLE_FIELDS(m_label)
    AXLE_METHODS(OnClick)

    void Initialize(Ref<MainMenu> parent, Ref<SceneObject> screen, const std::string& label);
    void OnClick();
    Ref<SceneObject> Screen() const { return m_testScreen; }

private:
    Ref<UI::Text> m_label;
    Ref<MainMenu> m_parent;
    Ref<SceneObject> m_testScreen;
};

/// The test application's menu: when it starts, a copy of every registered screen goes under the viewport, inactive,
/// with a button for it in the list. One screen shows at a time.
class MainMenu : public Component {
public:
    AXLE_FIELDS(m_buttonTemplate, m_buttonList, m_testScreenViewport)

    /// Hides every screen under the viewport, then shows this one.
    void ButtonPressed(const Ref<SceneObject>& screen);

protected:
    void OnFirstFrame() override;

private:
    Ref<SceneObject> m_buttonTemplate;
    Ref<SceneObject> m_buttonList;
    Ref<SceneObject> m_testScreenViewport;
};

} // namespace Axle::WexelPlatform::Testing
