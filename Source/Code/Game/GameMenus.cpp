#include "Code/Game/Game.h"
#include "Code/Game/GameSettings.h"
#include "Code/Game/Level/LevelServices.h"
#include "Code/Game/Player/CloudProfileManager.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/UI/UIServices.h"
#include "Code/Game/Utilities/GameCamera.h"
#include "Engine/Base/WorldLocal.h"

namespace Axle {

namespace {

/// The game object as the menus see it.
class MenusSide : public UIServices::IGame {
public:
    void Pause() override { Game::Pause(); }
    void Unpause() override { Game::Unpause(); }
    void SetGameRendering(bool enabled) override {
        if (const Ref<GameCamera> camera = Game::GameCamera()) {
            enabled ? camera->EnableCamera() : camera->DisableCamera();
        }
    }
    bool IsBeta() const override { return Game::State() == Game::GameState::Beta; }
    void PlayButtonClick() override {}
    bool IsSoundMuted() const override {
        const Ref<GameSettings> settings = Game::Settings();
        return settings && settings->IsSoundMuted();
    }
    void UnmuteSound() override {
        if (const Ref<GameSettings> settings = Game::Settings()) {
            settings->MuteAllSounds(false);
        }
    }
};

WorldLocal<MenusSide> g_menusSide{};

} // namespace

void Game::ConnectMenusAndRace() {
    UIServices::SetGame(&*g_menusSide);
    LevelServices::SetPlayerSource([] { return Game::Player().Get(); });
    std::array<int, 3> coins = LevelServices::CoinValues();
    for (std::size_t i = 0; i < coins.size() && i < m_coinValues.size(); ++i) {
        coins[i] = m_coinValues[i];
    }
    LevelServices::SetCoinValues(coins);
    // Profile saves wait while a race runs, so that a save never competes with the race for a frame.
    LevelServices::ProfileSavesHeld().Add(this, [](bool held) {
        if (const Ref<Axle::CloudProfileManager> cloud = Game::CloudProfileManager()) {
            cloud->SetSyncPaused(held);
        }
    });
}

void Game::DisconnectMenusAndRace() {
    if (UIServices::Game() == &*g_menusSide) {
        UIServices::SetGame(nullptr);
    }
    LevelServices::ProfileSavesHeld().RemoveAll(this);
}

} // namespace Axle
