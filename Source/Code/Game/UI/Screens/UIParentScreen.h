#pragma once

#include "Code/Game/UI/ScreenBase.h"

namespace Axle {

/// The screen at the bottom of the stack for as long as the game runs: it hosts the top bar and the game-services
/// button, which the other screens show and hide through the router.
class UIParentScreen : public ScreenBase {
public:
    static constexpr std::string_view k_gameServicesProvider = "GooglePlayGames";

    AXLE_FIELDS(m_topBar, m_buttonPGS)
    AXLE_METHODS(OnPGSClicked)

    void OnWillTransitionIn() override;
    void ShowTopBar(bool show);
    void ShowPGSButton(bool show);
    /// The achievements when signed in, else the sign-in; without internet, the apology.
    void OnPGSClicked();
    Ref<SceneObject> TopBar() const { return m_topBar; }

private:
    Ref<SceneObject> m_topBar;
    Ref<UI::Button> m_buttonPGS;
};

/// A home screen; it shows the beta notice the first time.
class UIHomeScreen : public ScreenBase {
public:
    AXLE_FIELDS()

protected:
    void StartCallback() override;
};

/// The boot picture: it stays across scene loads and loads the main scene beside itself.
class UISplashScreen : public Component {
public:
    AXLE_FIELDS(m_sceneName)

protected:
    void OnFirstFrame() override;

private:
    std::string m_sceneName = "Main";
};

/// Opens the one-button "no internet" notice.
void OpenInternetUnavailable();
/// Opens the beta notice when this build is a beta and the notice was never confirmed.
void OpenBetaNoticeIfDue();

} // namespace Axle
