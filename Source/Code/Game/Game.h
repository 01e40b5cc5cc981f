#pragma once

#include "Engine/Audio/Audio.h"
#include "Engine/Base/DateTime.h"
#include "Engine/Base/Event.h"
#include "Engine/Base/Value.h"
#include "Plugins/WexelCore/WexelSingleton.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Axle {

enum class SceneLoad;
class AchievementManager;
class AdsManager;
class AppTrackingAuthorization;
class CloudProfileManager;
class Currency;
class Dealer;
class FrontEndAudio;
class GameCamera;
class GamepadController;
class GameSettings;
class Level;
class Player;
class PoolManager;
class PrefabInstantiator;
class Products;
class ProjectedShadow;
class PushNotificationManager;
class ReplayManager;
class ScreenManager;
class Sprite;
class StageInfo;
class StageLibrary;
class Texture;
class UpgradeLibrary;
class VIPManager;

/// The game's central object and the one place where its parts find each other. It lives in the main scene, starts
/// the platform services once in a fixed order, loads the last stage and truck, and pushes the first screens; after
/// that every part reaches the managers through the static getters below, which answer empty while no game lives.
/// Game.cpp holds the getters and construction, GameStartup.cpp the start-up order, GameScreens.cpp the first screens,
/// GameStages.cpp pausing and stage loading, GameConsent.cpp the terms, age gate and adverts records, GameRemote.cpp
/// remote tuning and the bonus, GameSocial.cpp pictures, cross-promotion and the backend hooks, GameMenus.cpp what
/// the menus, the race and the stages ask of the game.
class Game : public WexelSingleton<Game> {
public:
    AXLE_FIELDS(m_gameState, m_prefabInstantiator, m_currency, m_player, m_stageLibrary, m_dealer, m_menuAudioSnapshot,
                m_inGameAudioSnapshot, m_settings, m_coinValues, m_wexelGhostNames, m_wexelGhostAvatars,
                m_overtakeWexelGhostRewards, m_overtakeFriendReward, m_defaultAvatar, m_fbLoginIncentive,
                m_replayManager, m_isPrestigeEnabled, m_allTruckSprites, m_poolManager, m_pushNotificationManager,
                m_goldBonus, m_appTrackingAuthorization, m_gameController, m_cloudProfileManager, m_screenManager,
                m_frontEndAudio, m_masterAudioMixer)

    enum class GameState { Beta = 0, Soft = 1 };
    /// The saved values of a targeted-adverts decision.
    enum class GDPRConsent : std::int32_t { NotNeeded = 1, Given = 3, NotGiven = 4 };

    static constexpr std::string_view k_parentScreenName = "ParentScreen";
    static constexpr std::string_view k_hudScreenName = "HudScreen";
    static constexpr std::string_view k_vehicleSelectScreenName = "VehicleSelectScreen";
    static constexpr std::string_view k_confirmationPopupName = "ConfirmationPopup";
    static constexpr std::string_view k_loadingPopup = "LoadingPopup";
    static constexpr std::string_view k_notEnoughPremiumPopupScreenName = "NotenoughPopupPremium";
    static constexpr std::string_view k_vipUnlockPopupName = "VIPUnlockPopup";
    static constexpr std::string_view k_endOfRunScreenName = "EndOfRunScreen";
    static constexpr std::string_view k_termsOfServicePopupName = "TermsOfServicePopup";
    static constexpr std::string_view k_ageGateScreenName = "AgeGateScreen";
    /// The shipped rewards, in the main scene too; the menus show them while no game lives.
    static constexpr std::int32_t k_defaultOvertakeWexelGhostRewards[] = {10, 25, 50};
    static constexpr std::int32_t k_defaultOvertakeFriendReward = 25;
    static constexpr std::int32_t k_defaultFbLoginIncentive = 50;
    static constexpr std::string_view k_targetedAdsPopupName = "TargetedAdsPopup";
    static constexpr std::string_view k_socialRefused = "SocialRefused";
    static constexpr std::string_view k_xpromoDispatchCacheFilename = "607OXV8IAY47";
    static constexpr std::string_view k_gdprShownKey = "gdprPopupShown";
    static constexpr std::string_view k_gdprStateKey = "gdprState";
    static constexpr std::string_view kTermsOfServiceVersionKey = "TermsOfServiceVersionKey";
    static constexpr std::string_view kTermsOfServiceAcceptanceKey = "TermsOfServiceAcceptanceKey";
    static constexpr std::string_view kShowAgeGateKey = "ShowAgeGateKey";
    static constexpr std::string_view kOptOutoPersonalizedAds = "OptOutOfPersonalizedAds";
    static constexpr std::string_view k_lastLoadedStageKey = "LastLoadedStage";
    static constexpr std::string_view k_defaultStageName = "Darodizud";
    /// Seconds of real time that start-up waits for the analytics dependency check.
    static constexpr float FIREBASE_DEPENDENCY_CHECK_TIMEOUT_SECONDS = 10.0f;

    Game();
    ~Game() override;

    // The managers. Each reads the live game and changes nothing; empty while no game lives.

    static Ref<Axle::ScreenManager> ScreenManager();
    /// Empty until a stage's level exists, and again from LoadStage until the next one is instantiated.
    static Ref<Axle::Level> Level();
    static Ref<Axle::Player> Player();
    static Ref<GameSettings> Settings();
    static Ref<Axle::ReplayManager> ReplayManager();
    static Ref<Axle::CloudProfileManager> CloudProfileManager();
    static GameState State();
    static Ref<Axle::Currency> Currency();
    static Ref<Axle::UpgradeLibrary> UpgradeLibrary();
    static Ref<Axle::StageLibrary> StageLibrary();
    static Ref<Axle::Dealer> Dealer();
    /// The mixer whose exposed music and effects volumes the settings drive.
    static Audio::MixerRef MasterAudioMixer();
    static Audio::SnapshotRef MenuAudioSnapshot();
    static Audio::SnapshotRef InGameAudioSnapshot();
    static Ref<Axle::FrontEndAudio> FrontEndAudio();
    /// The coin value of each coin kind.
    static std::vector<std::int32_t> CoinValues();
    /// The built-in ghosts' name keys, avatars and overtaking rewards, by the same index.
    static std::vector<std::string> GhostNames();
    static std::vector<std::shared_ptr<Texture>> GhostAvatars();
    static std::vector<std::int32_t> OvertakeWexelReward();
    static std::int32_t OvertakeFriendReward();
    static std::shared_ptr<Texture> DefaultAvatar();
    static std::int32_t FbLoginIncentive();
    /// Empty on TV devices, where there are no adverts.
    static Ref<Axle::AdsManager> AdsManager();
    static Ref<Axle::GameCamera> GameCamera();
    /// The race camera registers itself here.
    static void SetGameCamera(Ref<Axle::GameCamera> camera);
    static Ref<Axle::ProjectedShadow> ProjectedShadow();
    static void SetProjectedShadow(Ref<Axle::ProjectedShadow> shadow);
    static Ref<GamepadController> GameController();
    static Ref<Axle::AchievementManager> AchievementManager();
    static Ref<Axle::Products> Products();
    static bool IsPrestigeEnabled();
    static bool IsXPromoEnabled();
    static Ref<Axle::PoolManager> PoolManager();
    static Ref<Axle::PushNotificationManager> PushNotificationManager();
    static std::string FriendCode();
    static bool FriendCodesEnabled();
    static void SetFriendCodesEnabled(bool enabled);
    static bool AlwaysShowImportButton();
    static Ref<Axle::AppTrackingAuthorization> AppTrackingAuthorization();
    static Ref<Axle::VIPManager> VIPManager();
    /// What a part asks for as one of the getters above: the game's own manager; in a world without a game, such as a
    /// tool or a test of one part, the first one in the scene.
    template <class T>
    static Ref<T> Service(Ref<T> (*getter)()) {
        return Exists() ? getter() : FindByType<T>();
    }

    /// The persistent data folder followed by "/".
    static std::string DataPath();
    /// The truck sprite of that name; null when there is none.
    static std::shared_ptr<Sprite> GetTruckSprite(const std::string& spriteName);

    /// The player's id: the backend's, else the saved "userId", else the device's, else a fresh random one that is
    /// not kept.
    static std::string GetUserID();

    /// Raised after a stage's level has been instantiated.
    static Event<>& OnLevelLoaded();

    // Pausing, interstitials and stages.

    /// Stops the game clock and switches to the menu sound at once.
    static void Pause();
    /// Restarts the game clock and fades the in-game sound back over 0.1 s.
    static void Unpause();
    /// Enough races this session, no paying customer and no age restriction.
    static bool ShouldShowInterstitials();
    static std::int32_t InterstitialsPerMessage();
    static void IncNumRacesThisSession();

    /// Loads the "Environment" scene, then the stage's level template; Level() is empty until it stands.
    void LoadStage(Ref<StageInfo> stageInfo);
    void LoadLevel(const std::string& levelName);
    /// The stage named by the saved "LastLoadedStage", or the library's first.
    Ref<StageInfo> LastLoadedStage() const;
    /// An empty stage stores nothing.
    void SetLastLoadedStage(const Ref<StageInfo>& stage);
    /// The stage being or last loaded.
    Ref<StageInfo> CurrentStage() const { return m_stageInfo; }

    // Terms of service, the age gate and the targeted-adverts decision.

    bool ShouldShowTermsOfServicePopup() const;
    void ShowTermsOfServicePopups(bool force);
    void AcceptTermsOfService();
    void UpdateTermsOfServiceVersion(std::int32_t remoteTOSVersion);
    bool ShouldShowAgeGate(bool force) const;
    void SetAgeGateValue();
    void ShowGDPRPopup();
    void SaveGDPRDecision(GDPRConsent consent);
    std::int32_t AgeGateIndex() const { return m_ageGateIndex; }
    /// The screen that the age gate returns to.
    std::string PreviousScreen;

    // Remote tuning and the one-off bonus.

    /// Applies the remote values to the player, the upgrades, the elite opponents, the products and the game.
    void ApplyLatestABTestData();
    void ShowUpgradeRequiredPopup();
    /// Offers the one-off premium bonus; true when it was offered.
    bool CheckBonus();

    // Social pictures, cross-promotion and the social sign-in flag.

    /// Calls back with the cached or stored picture of the social id; an unsafe or empty id gets none.
    void GetFacebookProfilePic(const std::string& fbid, std::function<void(std::shared_ptr<Texture>)> callback);
    /// Empty for an id that cannot name a file.
    std::string GetFacebookPicPath(const std::string& fbid) const;
    void AddXPromoEvent(const std::string& eventName);
    void RemoveXPromoEvent(const std::string& eventName);
    bool HasXPromoEvent(const std::string& eventName) const;
    bool XPromoEventsReceived() const { return m_xpromoEvents.has_value(); }
    /// A click through one of our promotions counts as its cross-promotion event: a truck won by that event is
    /// recorded as won at once, so that it stays the player's after a restart.
    void ClaimCrossPromotion(const std::string& promotionId);
    /// No value until the player decides.
    std::optional<bool> IsSocialEnabled() const;
    void SetIsSocialEnabled(std::optional<bool> enabled);
    virtual void OnSocialLoginSuccess(const std::string& provider);
    virtual void OnSocialLoginFail(const std::string& provider);
    /// Signs in to one provider and waits for its answer, which decides the social flag.
    Routine SocialLogin(std::string provider);
    /// Heard from launch on: the first failed sign-in to a platform's game services is remembered as refused.
    void OnSocialLogInFail(const std::string& provider);
    /// Calls back with true after a frame.
    Routine ValidateClientTime(std::function<void(bool)> callback);

    // What a signed-in player's backend would call.

    void OnBackendStateChanged(bool connected);
    void OnBackendUserChanged(const std::string& userId);
    void OnBackendLoginSuccess(bool newPlayer);
    Routine PerformHandshake(std::function<void(bool)> callback);
    void HandshakeComplete(bool success);
    Routine GetXPromoEvents(bool startup);
    Routine DelayedOpenNewVersionPopup();

    /// Brings the services up in their fixed order, once per process.
    void StartGame();
    bool IsGameStarted() const { return m_gameStarted; }
    bool StartScreensPushed() const { return m_startScreensPushed; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    /// The live game's field, or the fallback while no game lives.
    template <class T>
    static T Read(T Game::* field, T fallback = {});
    void OnPlatformSetup();
    Routine WaitForScreensToLoad();
    Routine OfferTargetedAdsPopup();
    void InitSpriteManager();
    /// Core, preferences and notifications, with the cloud copy handed to the preferences.
    void StartCoreServices();
    std::string AnalyticsIdentifier() const;
    void StartAdverts();
    void StartAnalytics();
    void InitializeWexelSupport();
    void OnUpdateSupportMetadata(ValueMap& metadata, std::vector<std::string>& tags);
    /// One soft currency per truck, named after it.
    void RegisterTruckCurrencies();
    /// Gives every winnable truck the condition it is won by, its stage found in the stage library.
    void HandOverWinConditions();
    void OnRequestCloudPrefsInstance();
    /// The menus reach the game, and the race its player, coins and the cloud profile, through this object.
    void ConnectMenusAndRace();
    void DisconnectMenusAndRace();
    void CollectBonus();
    Routine WaitForProfilePic(std::string fbid, std::function<void(std::shared_ptr<Texture>)> callback);
    /// "ConfirmationPopup" with one button; the action may be empty.
    void OpenConfirmation(const std::string& title, const std::string& body, std::function<void()> onConfirm);
    void OpenTermsOfService(const std::string& titleKey, const std::string& bodyKey, std::function<void()> onConfirm);
    void OpenTargetedAds(const std::string& title, const std::string& body, std::function<void()> onConfirm,
                         std::function<void()> onCancel);
    void FirebaseCheckComplete(bool success);
    Routine FirebaseDependencyCheckTimeout();
    void RemoveSplashScreen();
    void OnSceneLoaded(const std::string& scene, SceneLoad mode);
    void OnLevelResourceLoaded(Ref<Axle::Level> levelResource);

    /// The end of the one-off premium bonus, local time.
    DateTime k_bonusEndDate;

    // The scene's values; code never writes them.
    GameState m_gameState = GameState::Beta;
    Ref<PrefabInstantiator> m_prefabInstantiator;
    Ref<Axle::Currency> m_currency;
    Ref<Axle::Player> m_player;
    Ref<Axle::StageLibrary> m_stageLibrary;
    Ref<Axle::Dealer> m_dealer;
    Audio::MixerRef m_masterAudioMixer;
    Audio::SnapshotRef m_menuAudioSnapshot;
    Audio::SnapshotRef m_inGameAudioSnapshot;
    Ref<GameSettings> m_settings;
    std::vector<std::int32_t> m_coinValues;
    std::vector<std::string> m_wexelGhostNames;
    std::vector<std::shared_ptr<Texture>> m_wexelGhostAvatars;
    std::vector<std::int32_t> m_overtakeWexelGhostRewards{std::begin(k_defaultOvertakeWexelGhostRewards),
                                                          std::end(k_defaultOvertakeWexelGhostRewards)};
    std::int32_t m_overtakeFriendReward = k_defaultOvertakeFriendReward;
    std::shared_ptr<Texture> m_defaultAvatar;
    std::int32_t m_fbLoginIncentive = k_defaultFbLoginIncentive;
    Ref<Axle::ReplayManager> m_replayManager;
    bool m_isPrestigeEnabled = true;
    std::vector<std::shared_ptr<Sprite>> m_allTruckSprites;
    Ref<Axle::PoolManager> m_poolManager;
    Ref<Axle::PushNotificationManager> m_pushNotificationManager;
    std::int32_t m_goldBonus = 0;
    Ref<Axle::AppTrackingAuthorization> m_appTrackingAuthorization;
    /// Created by StartGame when the scene gives none.
    Ref<GamepadController> m_gameController;
    Ref<Axle::CloudProfileManager> m_cloudProfileManager;
    Ref<Axle::ScreenManager> m_screenManager;

    // Services that their owners fill in once they exist.
    Ref<Axle::FrontEndAudio> m_frontEndAudio;
    Ref<Axle::AdsManager> m_adsManager;
    Ref<Axle::AchievementManager> m_achievementManager;
    Ref<Axle::Products> m_products;
    Ref<Axle::GameCamera> m_gameCamera;
    Ref<Axle::ProjectedShadow> m_projectedShadow;

    // Start-up and run-time state.
    Ref<Axle::Level> m_level;
    Ref<StageInfo> m_stageInfo;
    std::optional<std::string> m_levelToLoad;
    bool m_handshakeNeeded = true;
    bool m_validClientVersion = true;
    std::optional<std::vector<std::string>> m_xpromoEvents;
    bool m_xpromoEnabled = false;
    bool m_getXPromoEventsOnStartup = false;
    std::int32_t m_numRacesBeforeFirstInterstitial = 2;
    std::int32_t m_numInterstitialsPerMessage = 10;
    std::int32_t m_numRacesThisSession = 0;
    std::map<std::string, std::shared_ptr<Sprite>> m_spriteManager;
    /// Empty entries wait for a picture; no entry means none was asked for.
    std::map<std::string, std::shared_ptr<Texture>> m_facebookProfilePics;
    /// Ids whose picture is known to be missing or unreadable.
    std::set<std::string> m_missingProfilePics;
    bool m_startScreensPushed = false;
    std::string m_friendCode;
    bool m_friendCodesEnabled = false;
    bool m_alwaysShowImportButton = true;
    bool m_bonusEnabled = true;
    Ref<Axle::UpgradeLibrary> m_upgradeLibrary;
    Ref<Axle::VIPManager> m_vipManager;
    std::int32_t m_termsOfServiceVersion = 1;
    std::int32_t m_ageGateIndex = -1;
    bool m_gotRemoteConfigIndex = false;
    bool m_waitingForSocialLogin = false;
    bool m_gameStarted = false;
    /// Personalised adverts stay off.
    bool m_advertsOptOut = true;
};

} // namespace Axle
