/*
 * Gives static access to the fields of the one live Game component. The plain getters go through
 * Read, which copies a field or returns a fallback when no game is live, so they can be called at
 * any time but callers must expect empty references. Setters without a live game do nothing. The
 * level-loaded event is held outside the component and does not depend on one.
 */
#include "Code/Game/Game.h"

#include "Code/Game/Audio/FrontEndAudio.h"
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

// Takes a pointer to a member, so one body serves fields of every type. With no game,
// InterstitialsPerMessage gives its fallback of 10; with one, it gives whatever the field holds.
// The result is a copy, so changing it does not change the game.
template <class T>
T Game::Read(T Game::* field, T fallback) {
    const Game* game = Live();
    return game ? game->*field : fallback;
}

// The parts form a real calendar day, which is what lets the result be dereferenced without a
// check.
Game::Game() : k_bonusEndDate(*DateTime::FromParts(2016, 5, 28)) {}

Game::~Game() = default;

Ref<ScreenManager> Game::ScreenManager() {
    return Read(&Game::m_screenManager);
}

Ref<Level> Game::Level() {
    return Read(&Game::m_level);
}

Ref<Player> Game::Player() {
    return Read(&Game::m_player);
}

Ref<GameSettings> Game::Settings() {
    return Read(&Game::m_settings);
}

Ref<ReplayManager> Game::ReplayManager() {
    return Read(&Game::m_replayManager);
}

Ref<CloudProfileManager> Game::CloudProfileManager() {
    return Read(&Game::m_cloudProfileManager);
}

// Without a live game the state reads as Beta, so this value alone does not show that a game
// exists.
Game::GameState Game::State() {
    return Read(&Game::m_gameState, GameState::Beta);
}

Ref<Currency> Game::Currency() {
    return Read(&Game::m_currency);
}

Ref<UpgradeLibrary> Game::UpgradeLibrary() {
    return Read(&Game::m_upgradeLibrary);
}

Ref<StageLibrary> Game::StageLibrary() {
    return Read(&Game::m_stageLibrary);
}

Ref<Dealer> Game::Dealer() {
    return Read(&Game::m_dealer);
}

Audio::MixerRef Game::MasterAudioMixer() {
    return Read(&Game::m_masterAudioMixer);
}

Audio::SnapshotRef Game::MenuAudioSnapshot() {
    return Read(&Game::m_menuAudioSnapshot);
}

Audio::SnapshotRef Game::InGameAudioSnapshot() {
    return Read(&Game::m_inGameAudioSnapshot);
}

Ref<FrontEndAudio> Game::FrontEndAudio() {
    return Read(&Game::m_frontEndAudio);
}

// Copies the whole list on each call, as the ghost and reward lists below do; a loop should keep
// the result instead of calling again for each element.
std::vector<std::int32_t> Game::CoinValues() {
    return Read(&Game::m_coinValues);
}

std::vector<std::string> Game::GhostNames() {
    return Read(&Game::m_wexelGhostNames);
}

std::vector<std::shared_ptr<Texture>> Game::GhostAvatars() {
    return Read(&Game::m_wexelGhostAvatars);
}

std::vector<std::int32_t> Game::OvertakeWexelReward() {
    return Read(&Game::m_overtakeWexelGhostRewards);
}

std::int32_t Game::OvertakeFriendReward() {
    return Read(&Game::m_overtakeFriendReward, 0);
}

std::shared_ptr<Texture> Game::DefaultAvatar() {
    return Read(&Game::m_defaultAvatar);
}

// Falls back to the named default, not to 0, so the amount is still filled in when no game is
// live.
std::int32_t Game::FbLoginIncentive() {
    return Read(&Game::m_fbLoginIncentive, k_defaultFbLoginIncentive);
}

Ref<AdsManager> Game::AdsManager() {
    return Read(&Game::m_adsManager);
}

Ref<GameCamera> Game::GameCamera() {
    return Read(&Game::m_gameCamera);
}

// The parameter type needs the Axle:: prefix: after "Game::" names are looked up in the class
// first, where GameCamera is the getter. A camera set while no game is live is dropped, not kept
// for a later one.
void Game::SetGameCamera(Ref<Axle::GameCamera> camera) {
    if (Game* game = Live()) {
        game->m_gameCamera = camera;
    }
}

Ref<ProjectedShadow> Game::ProjectedShadow() {
    return Read(&Game::m_projectedShadow);
}

void Game::SetProjectedShadow(Ref<Axle::ProjectedShadow> shadow) {
    if (Game* game = Live()) {
        game->m_projectedShadow = shadow;
    }
}

Ref<GamepadController> Game::GameController() {
    return Read(&Game::m_gameController);
}

Ref<AchievementManager> Game::AchievementManager() {
    return Read(&Game::m_achievementManager);
}

Ref<Products> Game::Products() {
    return Read(&Game::m_products);
}

bool Game::IsPrestigeEnabled() {
    const Game* game = Live();
    // Prestige is on unless a game turns it off.
    return game ? game->m_isPrestigeEnabled : true;
}

// A missing game means off here, the opposite of prestige above.
bool Game::IsXPromoEnabled() {
    const Game* game = Live();
    return game && game->m_xpromoEnabled;
}

Ref<PoolManager> Game::PoolManager() {
    return Read(&Game::m_poolManager);
}

Ref<PushNotificationManager> Game::PushNotificationManager() {
    return Read(&Game::m_pushNotificationManager);
}

std::string Game::FriendCode() {
    return Read(&Game::m_friendCode);
}

bool Game::FriendCodesEnabled() {
    const Game* game = Live();
    return game && game->m_friendCodesEnabled;
}

// Without a live game the change is lost, and FriendCodesEnabled goes on answering false.
void Game::SetFriendCodesEnabled(bool enabled) {
    if (Game* game = Live()) {
        game->m_friendCodesEnabled = enabled;
    }
}

// Answers true when no game is live, unlike the friend-code and cross-promotion switches.
bool Game::AlwaysShowImportButton() {
    return Read(&Game::m_alwaysShowImportButton, true);
}

Ref<AppTrackingAuthorization> Game::AppTrackingAuthorization() {
    return Read(&Game::m_appTrackingAuthorization);
}

Ref<VIPManager> Game::VIPManager() {
    return Read(&Game::m_vipManager);
}

// The closing slash lets a caller append a file name directly. No live game is needed.
std::string Game::DataPath() {
    return Application::DataFolder().string() + "/";
}

// Null means either no live game or an unknown name, so callers must test the result. The lookup
// uses find, which leaves the map unchanged when a name is missing.
std::shared_ptr<Sprite> Game::GetTruckSprite(const std::string& spriteName) {
    const Game* game = Live();
    if (!game) {
        return nullptr;
    }
    const auto found = game->m_spriteManager.find(spriteName);
    return found == game->m_spriteManager.end() ? nullptr : found->second;
}

// Returns the event itself, not a copy, so that listeners attach to the shared one. They can do so
// before any game exists.
Event<>& Game::OnLevelLoaded() {
    return *g_onLevelLoaded;
}

std::int32_t Game::InterstitialsPerMessage() {
    return Read(&Game::m_numInterstitialsPerMessage, 10);
}

// The count is a field of the live component, so races are not counted while there is none.
void Game::IncNumRacesThisSession() {
    if (Game* game = Live()) {
        ++game->m_numRacesThisSession;
    }
}

} // namespace Axle
