/*
 * Loads a stage in steps and handles pausing and the platform set-up around it. LoadStage keeps
 * the stage and calls LoadLevel, which loads the common scene and notes the level's name in
 * m_levelToLoad. OnSceneLoaded then fetches the template in the background, and
 * OnLevelResourceLoaded makes the level from it. While m_levelToLoad has a value a level is
 * pending, and WaitForScreensToLoad polls it.
 */
#include "Code/Game/Game.h"
#include "Code/Game/Level/Level.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/PromotionStartup.h"
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Code/System/Utils/ResourceManager.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Time.h"
#include "Engine/Scene/World.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

namespace Axle {

namespace {

constexpr std::string_view k_environmentScene = "Environment";
constexpr float k_unpauseFadeSeconds = 0.1f;

} // namespace

void Game::Pause() {
    MenuAudioSnapshot().TransitionTo(0.0f);
    Time::SetScale(0.0f);
}

// Pauses are not counted: one call ends any number of them and sets the scale to 1, whatever it
// was before.
void Game::Unpause() {
    Time::SetScale(1.0f);
    InGameAudioSnapshot().TransitionTo(k_unpauseFadeSeconds);
}

void Game::OnPlatformSetup() {
    Application::SetTargetFrameRate(30);
    if (Application::VerticalSyncCount() != 0) {
        // On a 60 Hz display a count of 2 gives 30 frames a second, matching the target above.
        // Vertical sync that is off stays off.
        Application::SetVerticalSyncCount(2);
    }
    if (m_dealer) {
        WexelPlayerPrefs::SetInt("NumCarsOwned", m_dealer->NumItemsOwned(), true);
    }
    StartRoutine(WaitForScreensToLoad());
    if (!m_level) {
        LoadStage(LastLoadedStage());
    }
    if (m_player) {
        if (!m_player->GetTruck()) {
            m_player->LoadLastLoadedTruck();
        }
        // The truck is read again, as it may only just have been loaded or may still be null.
        if (const Truck* truck = m_player->GetTruck(); truck && truck->DealerItem()) {
            EventRouter::Global().RouteEvent(UIEventCode::SwitchVehicleUiSkin, truck->DealerItem());
        }
    }
}

void Game::LoadStage(Ref<StageInfo> stageInfo) {
    m_stageInfo = stageInfo;
    // Without a stage the name is empty, yet the load still counts as pending, since the optional
    // holds a value.
    LoadLevel(stageInfo ? stageInfo->m_levelName : std::string());
}

void Game::LoadLevel(const std::string& levelName) {
    World::LoadScene(std::string(k_environmentScene));
    // OnSceneLoaded ignores a scene while this is empty, so the scene's event has to come after
    // this method has set it.
    m_levelToLoad = levelName;
    m_level = {};
}

void Game::OnSceneLoaded(const std::string& /*scene*/, SceneLoad /*mode*/) {
    if (!m_levelToLoad) {
        return;
    }
    // The template may arrive after the game has gone; the callback then finds null and does
    // nothing.
    const Ref<Game> self(this);
    StartRoutine(
        ResourceManager::LoadResourceAsync<Axle::Level>(*m_levelToLoad, false, [self](Ref<Axle::Level> loaded) {
            if (Game* game = self.Get()) {
                game->OnLevelResourceLoaded(loaded);
            }
        }));
}

void Game::OnLevelResourceLoaded(Ref<Axle::Level> levelResource) {
    if (!levelResource) {
        // Every stage's level template must exist; without one there is no race, and nobody waits for it.
        WexelCore::LogError("Game: no level template " + m_levelToLoad.value_or("") + " for the stage");
        m_levelToLoad.reset();
        return;
    }
    const Ref<SceneObject> instance = levelResource->Owner().Instantiate();
    m_level = instance->Find<Axle::Level>();
    if (m_level) {
        m_level->SetStageInfo(m_stageInfo);
        m_level->SetupCoinsForPlayerTruck();
    }
    // Remembered only once its template has loaded, so a stage that failed is not stored as the
    // one to start with next time.
    SetLastLoadedStage(m_stageInfo);
    // Reset before the event, so that a listener asking for another level does not have its
    // request wiped.
    m_levelToLoad.reset();
    OnLevelLoaded()();
}

Ref<StageInfo> Game::LastLoadedStage() const {
    if (!m_stageLibrary) {
        return {};
    }
    return m_stageLibrary->FindStageByName(
        WexelPlayerPrefs::GetString(std::string(k_lastLoadedStageKey), std::string(k_defaultStageName), true));
}

void Game::SetLastLoadedStage(const Ref<StageInfo>& stage) {
    if (stage) {
        WexelPlayerPrefs::SetString(std::string(k_lastLoadedStageKey), stage->m_name, true);
    }
}

void Game::OnApplicationPause(bool paused) {
    // The promotion request cache is kept for the next launch; the preferences save themselves.
    if (paused) {
        // The path must stay the same as the one StartGame gives to PromotionStartup::Start.
        PromotionStartup::Save(Path(DataPath()) / std::string(k_xpromoDispatchCacheFilename));
    }
}

} // namespace Axle
