#pragma once

#include "Code/Game/UI/UIElement.h"

namespace Axle {

/// The name, score and avatar of the ghost raced against, kept above the ghost truck on screen.
class UIGhostLabel : public UIElement {
public:
    AXLE_FIELDS(m_heightOffset, m_image, m_name, m_score)

    /// Fills in the level's ghost and places the label once.
    void SetupData();
    /// Over the ghost truck: viewport units from the truck's body, `heightOffset` of the canvas height above it.
    void Place();

protected:
    void AwakeCallback() override;
    void LateUpdateCallback() override { Place(); }

private:
    /// Canvas units above the truck, as a share of the canvas height.
    float m_heightOffset = 0.12f;
    Ref<UI::Image> m_image;
    Ref<UI::Text> m_name;
    Ref<UI::Text> m_score;
    Ref<UI::RectTransform> m_canvasRect;
    Ref<UI::RectTransform> m_rectTransform;
    Ref<UI::Animator> m_animator;
};

/// The little panel shown while an elite opponent's replay is watched.
class UIVIPHud : public UIElement {
public:
    static constexpr std::string_view k_watchGhostReplayButtonSelectionEvent = "HUDReplayContinueButton";
    AXLE_FIELDS()
    AXLE_METHODS(OnWatchVIPGhost, OnReturnToVIPScreen, OnRemoveGhost)

    void Show(bool show) { Owner().SetActive(show); }
    void OnWatchVIPGhost();
    void OnReturnToVIPScreen();
    void OnRemoveGhost();
};

/// Restarts the replay being watched.
class UIVipReplayButton : public UIElement {
public:
    AXLE_FIELDS()
    AXLE_METHODS(OnRestart)
    void OnRestart();
};

} // namespace Axle
