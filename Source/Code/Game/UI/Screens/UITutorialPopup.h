#pragma once

#include "Code/Game/UI/PopupBase.h"

#include <functional>

namespace Axle {

class TutorialPopupData : public PopupData {
public:
    TutorialPopupData(std::string title, std::string body, std::function<void()> confirm)
        : PopupData(std::move(title), std::move(body)), ConfirmAction(std::move(confirm)) {}

    /// Run after the popup has closed.
    std::function<void()> ConfirmAction;
};

/// A driving lesson after an early run, "Tutorial_Gas" or "Tutorial_Brake", shown once each; the game stands still
/// behind it.
class UITutorialPopup : public PopupWithData<TutorialPopupData> {
public:
    static constexpr std::string_view k_tutorialGasPopupName = "Tutorial_Gas";
    static constexpr std::string_view k_tutorialBrakePopupName = "Tutorial_Brake";
    static constexpr std::int32_t k_popupDefault = 0;
    static constexpr std::int32_t k_popupShown = 1;

    AXLE_FIELDS(m_tutorialIndex, m_handheldDeviceTutorial, m_appleTVTutorial, m_arrows)
    AXLE_METHODS(OnContinueButtonClicked)

    /// Index 0 is gas, 1 is brake; kept with the cloud copy.
    static bool IsShown(int index);
    static void SetShown(int index, bool shown);

    void OnRefreshContent(const std::any& parameter) override;
    void OnWillTransitionIn() override;
    void OnHasTransitionedOut() override;
    void OnContinueButtonClicked();
    bool OnBackButton() override;

private:
    int m_tutorialIndex = 0;
    Ref<SceneObject> m_handheldDeviceTutorial;
    Ref<SceneObject> m_appleTVTutorial;
    Ref<SceneObject> m_arrows;
};

} // namespace Axle
