#include "Code/Game/Game.h"
#include "Code/Game/Player/Player.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

Routine Game::WaitForScreensToLoad() {
    // The first screens need the menus; a scene without them starts no screen and keeps its splash.
    if (!ScreenManager()) {
        co_return;
    }
    if (m_player && m_player->IsFirstTimeUser()) {
        m_player->SetIsFirstTimeUser(false);
    }
}

void Game::RemoveSplashScreen() {}

void Game::OpenConfirmation(const std::string& title, const std::string& body, std::function<void()> onConfirm) {
    (void)onConfirm;
    if (!ScreenManager()) {
        WexelCore::LogWarning("Game: no menus to show \"" + title + "\": " + body);
    }
}

void Game::OpenTermsOfService(const std::string& titleKey, const std::string& bodyKey,
                              std::function<void()> onConfirm) {
    OpenConfirmation(titleKey, bodyKey, std::move(onConfirm));
}

void Game::OpenTargetedAds(const std::string& title, const std::string& body, std::function<void()> onConfirm,
                           std::function<void()> onCancel) {
    (void)onCancel;
    OpenConfirmation(title, body, std::move(onConfirm));
}

} // namespace Axle
