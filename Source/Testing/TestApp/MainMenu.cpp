/*
 * Builds the test menu and switches between its screens. On the first frame each registered
 * template is copied into the viewport and paired with a button; a click passes the button's
 * screen to MainMenu::ButtonPressed. The register must have filled its list by then, since the
 * menu reads it only once.
 */
#include "Testing/TestApp/MainMenu.h"

#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"
#include "Testing/TestApp/TestAppScreen.h"

namespace Axle::WexelPlatform::Testing {

AXLE_REGISTER(MainMenu, Component);
AXLE_REGISTER(MainMenuButton, Component);

void MainMenuButton::Initialize(Ref<MainMenu> parent, Ref<SceneObject> screen, const std::string& label) {
    m_parent = parent;
    m_testScreen = screen;
    if (m_label) {
        m_label->SetText(label);
    }
}

void MainMenuButton::OnClick() {
    if (m_parent) {
        m_parent->ButtonPressed(m_testScreen);
    }
}

void MainMenu::OnFirstFrame() {
    if (!m_buttonTemplate || !m_buttonList || !m_testScreenViewport) {
        return;
    }
    for (const Ref<SceneObject>& screenTemplate : TestAppScreenRegister::Screens()) {
        const Ref<SceneObject> screen = screenTemplate->Instantiate(m_testScreenViewport);
        screen->SetName(screenTemplate->Name());
        // Nothing shows until the first click.
        screen->SetActive(false);
        const Ref<SceneObject> button = m_buttonTemplate->Instantiate(m_buttonList);
        // The copy is switched on explicitly, so the button template itself can stay inactive in
        // the scene.
        button->SetActive(true);
        if (const Ref<MainMenuButton> menuButton = button->Find<MainMenuButton>()) {
            // TestAppScreen is used without a null check because RegisterScreens keeps only
            // templates that carry one.
            menuButton->Initialize(Ref<MainMenu>(this), screen, screenTemplate->Find<TestAppScreen>()->GetScreenName());
        }
    }
}

void MainMenu::ButtonPressed(const Ref<SceneObject>& screen) {
    // Hides all children of the viewport, not just screens made here. A null screen leaves the
    // viewport empty.
    for (const Ref<SceneObject>& shown : m_testScreenViewport->Children()) {
        shown->SetActive(false);
    }
    if (screen) {
        screen->SetActive(true);
    }
}

} // namespace Axle::WexelPlatform::Testing
