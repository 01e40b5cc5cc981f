#include "Code/Game/Game.h"

#include "Code/Game/Core/Currency.h"
#include "Code/Game/GameSettings.h"
#include "Code/Game/GamepadController.h"
#include "Code/Game/Level/Level.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Player/CloudProfileManager.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/PoolManager.h"
#include "Code/Game/PushNotificationManager.h"
#include "Code/Game/ReplayManager.h"
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/VIPManager.h"
#include "Code/System/Utils/PrefabInstantiator.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/Components/AppTrackingAuthorization.h"

namespace Axle {

AXLE_REGISTER(Game, Component);

namespace {

/// The live game, without creating one: a game exists only where a scene puts it.
Game* Live() {
    return Game::Exists() ? Game::Get().Get() : nullptr;
}

WorldLocal<Event<>> g_onLevelLoaded{};

} // namespace

Game::Game() : k_bonusEndDate(*DateTime::FromParts(2016, 5, 28)) {}

Game::~Game() = default;

Ref<ScreenManager> Game::ScreenManager() {
    const Game* game = Live();
    return game ? game->m_screenManager : Ref<Axle::ScreenManager>();
}

Ref<Level> Game::Level() {
    const Game* game = Live();
    return game ? game->m_level : Ref<Axle::Level>();
}

Ref<Player> Game::Player() {
    const Game* game = Live();
    return game ? game->m_player : Ref<Axle::Player>();
}

Ref<GameSettings> Game::Settings() {
    const Game* game = Live();
    return game ? game->m_settings : Ref<GameSettings>();
}

Ref<ReplayManager> Game::ReplayManager() {
    const Game* game = Live();
    return game ? game->m_replayManager : Ref<Axle::ReplayManager>();
}

Ref<CloudProfileManager> Game::CloudProfileManager() {
    const Game* game = Live();
    return game ? game->m_cloudProfileManager : Ref<Axle::CloudProfileManager>();
}

Game::GameState Game::State() {
    const Game* game = Live();
    return game ? game->m_gameState : GameState::Beta;
}

Ref<Currency> Game::Currency() {
    const Game* game = Live();
    return game ? game->m_currency : Ref<Axle::Currency>();
}

Ref<UpgradeLibrary> Game::UpgradeLibrary() {
    const Game* game = Live();
    return game ? game->m_upgradeLibrary : Ref<Axle::UpgradeLibrary>();
}

Ref<StageLibrary> Game::StageLibrary() {
    const Game* game = Live();
    return game ? game->m_stageLibrary : Ref<Axle::StageLibrary>();
}

Ref<Dealer> Game::Dealer() {
    const Game* game = Live();
    return game ? game->m_dealer : Ref<Axle::Dealer>();
}

Audio::SnapshotRef Game::MenuAudioSnapshot() {
    const Game* game = Live();
    return game ? game->m_menuAudioSnapshot : Audio::SnapshotRef{};
}

Audio::SnapshotRef Game::InGameAudioSnapshot() {
    const Game* game = Live();
    return game ? game->m_inGameAudioSnapshot : Audio::SnapshotRef{};
}

Ref<FrontEndAudio> Game::FrontEndAudio() {
    const Game* game = Live();
    return game ? game->m_frontEndAudio : Ref<Axle::FrontEndAudio>();
}

std::vector<std::int32_t> Game::CoinValues() {
    const Game* game = Live();
    return game ? game->m_coinValues : std::vector<std::int32_t>{};
}

std::vector<std::string> Game::GhostNames() {
    const Game* game = Live();
    return game ? game->m_wexelGhostNames : std::vector<std::string>{};
}

std::vector<std::shared_ptr<Texture>> Game::GhostAvatars() {
    const Game* game = Live();
    return game ? game->m_wexelGhostAvatars : std::vector<std::shared_ptr<Texture>>{};
}

std::vector<std::int32_t> Game::OvertakeWexelReward() {
    const Game* game = Live();
    return game ? game->m_overtakeWexelGhostRewards : std::vector<std::int32_t>{};
}

std::int32_t Game::OvertakeFriendReward() {
    const Game* game = Live();
    return game ? game->m_overtakeFriendReward : 0;
}

std::shared_ptr<Texture> Game::DefaultAvatar() {
    const Game* game = Live();
    return game ? game->m_defaultAvatar : nullptr;
}

std::int32_t Game::FbLoginIncentive() {
    const Game* game = Live();
    return game ? game->m_fbLoginIncentive : 0;
}

Ref<AdsManager> Game::AdsManager() {
    const Game* game = Live();
    return game ? game->m_adsManager : Ref<Axle::AdsManager>();
}

Ref<GameCamera> Game::GameCamera() {
    const Game* game = Live();
    return game ? game->m_gameCamera : Ref<Axle::GameCamera>();
}

void Game::SetGameCamera(Ref<Axle::GameCamera> camera) {
    if (Game* game = Live()) {
        game->m_gameCamera = camera;
    }
}

Ref<ProjectedShadow> Game::ProjectedShadow() {
    const Game* game = Live();
    return game ? game->m_projectedShadow : Ref<Axle::ProjectedShadow>();
}

void Game::SetProjectedShadow(Ref<Axle::ProjectedShadow> shadow) {
    if (Game* game = Live()) {
        game->m_projectedShadow = shadow;
    }
}

Ref<GamepadController> Game::GameController() {
    const Game* game = Live();
    return game ? game->m_gameController : Ref<GamepadController>();
}

Ref<AchievementManager> Game::AchievementManager() {
    const Game* game = Live();
    return game ? game->m_achievementManager : Ref<Axle::AchievementManager>();
}

Ref<Products> Game::Products() {
    const Game* game = Live();
    return game ? game->m_products : Ref<Axle::Products>();
}

bool Game::IsPrestigeEnabled() {
    const Game* game = Live();
    // Prestige is on unless a game turns it off.
    return game ? game->m_isPrestigeEnabled : true;
}

bool Game::IsXPromoEnabled() {
    const Game* game = Live();
    return game && game->m_xpromoEnabled;
}

Ref<PoolManager> Game::PoolManager() {
    const Game* game = Live();
    return game ? game->m_poolManager : Ref<Axle::PoolManager>();
}

Ref<PushNotificationManager> Game::PushNotificationManager() {
    const Game* game = Live();
    return game ? game->m_pushNotificationManager : Ref<Axle::PushNotificationManager>();
}

std::string Game::FriendCode() {
    const Game* game = Live();
    return game ? game->m_friendCode : std::string();
}

bool Game::FriendCodesEnabled() {
    const Game* game = Live();
    return game && game->m_friendCodesEnabled;
}

void Game::SetFriendCodesEnabled(bool enabled) {
    if (Game* game = Live()) {
        game->m_friendCodesEnabled = enabled;
    }
}

bool Game::AlwaysShowImportButton() {
    const Game* game = Live();
    return game ? game->m_alwaysShowImportButton : true;
}

Ref<AppTrackingAuthorization> Game::AppTrackingAuthorization() {
    const Game* game = Live();
    return game ? game->m_appTrackingAuthorization : Ref<Axle::AppTrackingAuthorization>();
}

Ref<VIPManager> Game::VIPManager() {
    const Game* game = Live();
    return game ? game->m_vipManager : Ref<Axle::VIPManager>();
}

std::string Game::DataPath() {
    return Application::DataFolder().string() + "/";
}

std::shared_ptr<Sprite> Game::GetTruckSprite(const std::string& spriteName) {
    const Game* game = Live();
    if (!game) {
        return nullptr;
    }
    const auto found = game->m_spriteManager.find(spriteName);
    return found == game->m_spriteManager.end() ? nullptr : found->second;
}

Event<>& Game::OnLevelLoaded() {
    return *g_onLevelLoaded;
}

std::int32_t Game::InterstitialsPerMessage() {
    const Game* game = Live();
    return game ? game->m_numInterstitialsPerMessage : 10;
}

void Game::IncNumRacesThisSession() {
    if (Game* game = Live()) {
        ++game->m_numRacesThisSession;
    }
}

} // namespace Axle
