/*
 * Shows a tutorial popup and remembers, for each index, that the player has seen it. A refresh
 * picks the handheld picture and mirrors the arrows for inverted controls; the game is paused as
 * the popup starts to come in and resumed once it has fully gone. Continue and the back key share
 * one path: save, close, then run the action.
 */
#include "Code/Game/UI/Screens/UITutorialPopup.h"

#include "Code/Game/GameSettings.h"
#include "Code/Game/UI/UIServices.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

namespace Axle {

AXLE_REGISTER(UITutorialPopup, DataPopupBase);

namespace {

// Index 1 gives "Tutorial1". Saved flags are found by this name, so changing its form makes seen
// tutorials count as unseen.
std::string Key(int index) {
    return "Tutorial" + std::to_string(index);
}

} // namespace

bool UITutorialPopup::IsShown(int index) {
    return WexelPlayerPrefs::GetInt(Key(index), k_popupDefault, true) == k_popupShown;
}

void UITutorialPopup::SetShown(int index, bool shown) {
    WexelPlayerPrefs::SetInt(Key(index), shown ? k_popupShown : k_popupDefault, true);
}

void UITutorialPopup::OnRefreshContent(const std::any& parameter) {
    PopupWithData::OnRefreshContent(parameter);
    if (m_handheldDeviceTutorial) {
        m_handheldDeviceTutorial->SetActive(true);
    }
    if (m_appleTVTutorial) {
        m_appleTVTutorial->SetActive(false);
    }
    const Ref<GameSettings> settings = FindByType<GameSettings>();
    if (m_arrows && settings && settings->InvertedControls()) {
        Vec3 scale = m_arrows->GetTransform().LocalScale();
        // Only the sign of y changes, so a height scale of 1 becomes -1 and the size stays.
        scale.y = -scale.y;
        m_arrows->GetTransform().SetLocalScale(scale);
    }
}

void UITutorialPopup::OnWillTransitionIn() {
    PopupWithData::OnWillTransitionIn();
    UIServices::Pause();
}

void UITutorialPopup::OnHasTransitionedOut() {
    PopupWithData::OnHasTransitionedOut();
    UIServices::Unpause();
}

void UITutorialPopup::OnContinueButtonClicked() {
    SetShown(m_tutorialIndex, true);
    const std::shared_ptr<TutorialPopupData> data = Data();
    ClosePopup();
    if (data && data->ConfirmAction) {
        data->ConfirmAction();
    }
}

bool UITutorialPopup::OnBackButton() {
    OnContinueButtonClicked();
    return true;
}

} // namespace Axle
