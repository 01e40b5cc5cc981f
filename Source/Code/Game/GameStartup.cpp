/*
 * Starts the game once, after the Firebase check answers or its time runs out, and brings the
 * services up in a fixed order. OnCreate starts the check and the time-out routine together; both
 * lead to StartGame, where m_gameStarted lets only the first through. StartGame sets up
 * preferences first, as the identifiers and the advert choice are read from them or their
 * neighbours, then adverts, analytics, support and the wallet. OnPlatformSetup comes last and
 * begins loading the screens and the level.
 */
#include "Code/Game/AchievementManager.h"
#include "Code/Game/AdsManager.h"
#include "Code/Game/AnalyticsCollector.h"
#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Code/Game/GameAnalytics.h"
#include "Code/Game/GameSettings.h"
#include "Code/Game/GamepadController.h"
#include "Code/Game/Player/CloudProfileManager.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Products.h"
#include "Code/Game/PromotionStartup.h"
#include "Code/Game/SocialStartup.h"
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Code/Game/VIPManager.h"
#include "Code/System/Utils/PrefabInstantiator.h"
#include "Engine/Base/Console.h"
#include "Engine/Base/Guid.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Preferences.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Resources.h"
#include "Engine/Scene/Time.h"
#include "Engine/Scene/World.h"
#include "Plugins/WexelAds/WexelAds.h"
#include "Plugins/WexelAnalytics/FirebaseCommon.h"
#include "Plugins/WexelBackend/WexelBackend.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentManager.h"
#include "Plugins/WexelCore/Components/AppTrackingAuthorization.h"
#include "Plugins/WexelCore/Components/UserDetails.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Plugins/WexelNotifications/WexelNotifications.h"
#include "Plugins/WexelStore/WexelStore.h"
#include "Plugins/WexelSupport/Providers/Helpshift/HelpshiftSupportStrategy.h"
#include "Plugins/WexelSupport/SupportProvider.h"
#include "Plugins/WexelSupport/WexelSupport.h"
#include "Plugins/WexelSupport/WexelSupportConfiguration.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

namespace Axle {

namespace {

constexpr std::string_view k_useAdIdKey = "UseAdId";
constexpr std::string_view k_userIdKey = "userId";
constexpr std::string_view k_numCarsOwnedKey = "NumCarsOwned";
constexpr int k_targetFrameRate = 30;

/// The player's choice of personalised adverts, as the consent records store it.
constexpr std::int32_t k_consentGiven = static_cast<std::int32_t>(Game::GDPRConsent::Given);
constexpr std::int32_t k_consentNotGiven = static_cast<std::int32_t>(Game::GDPRConsent::NotGiven);

std::string Key(std::string_view key) {
    return std::string(key);
}

/// Whether personalised adverts stay off: the tracking permission decides where the platform has one, otherwise an
/// earlier recorded consent does.
bool DecideAdvertsOptOut() {
    // Where a tracking permission exists, its present status overwrites the stored consent at each
    // start: a refusal stores NotGiven and returns true. Elsewhere the stored value is only read,
    // and whatever is not Given keeps personalised adverts off.
    if (AppTrackingAuthorization::IsAppTrackingPermissionRequired()) {
        const bool authorised = AppTrackingAuthorization::AuthorizationStatus() ==
                                AppTrackingAuthorization::ATTrackingManagerAuthorizationStatus::
                                    ATTrackingManagerAuthorizationStatusAuthorized;
        // The value under this key is a consent, not an opt-out: Given stands for personalised
        // adverts being allowed.
        Preferences::SetInt(Game::kOptOutoPersonalizedAds, authorised ? k_consentGiven : k_consentNotGiven);
        return !authorised;
    }
    return Preferences::GetInt(Game::kOptOutoPersonalizedAds, 0) != k_consentGiven;
}

} // namespace

void Game::OnCreate() {
    SetInstance();
    // Connected before StartGame can run, because the level load it leads to depends on this
    // event.
    World::SceneLoaded().Add(this, &Game::OnSceneLoaded);
    Console::SetEnabled(false);
    FirebaseCheckAndFixDependencies::StartDependencyCheck([this](bool success) { FirebaseCheckComplete(success); });
    StartRoutine(FirebaseDependencyCheckTimeout());
}

// Undoes the ConnectMenusAndRace call in StartGame. It also runs for a game destroyed before it
// ever started.
void Game::OnDestroy() {
    DisconnectMenusAndRace();
}

void Game::FirebaseCheckComplete(bool /*success*/) {
    // The answer may come on any thread, and at once when the check had finished before; the game always starts
    // from the main thread's queue at the end of a frame.
    const Ref<Game> self(this);
    // The queued call holds a Ref and checks it, as the game may be destroyed before the queue
    // gets to it.
    WexelCore::ExecuteOnMainThread([self] {
        if (Game* game = self.Get()) {
            game->StartGame();
        }
    });
}

// Measures real time, so the time scale has no influence on it. The loop ends quietly once the
// check's answer has started the game.
Routine Game::FirebaseDependencyCheckTimeout() {
    const double startedAt = Time::RealNow();
    while (!m_gameStarted) {
        if (Time::RealNow() - startedAt >= FIREBASE_DEPENDENCY_CHECK_TIMEOUT_SECONDS) {
            WexelCore::LogError(fmt::format("Game: Firebase dependency check did not complete within {}s - starting "
                                            "the game without it.",
                                            FIREBASE_DEPENDENCY_CHECK_TIMEOUT_SECONDS));
            StartGame();
            co_return;
        }
        co_await NextFrame();
    }
}

void Game::StartGame() {
    // The check's answer and the time-out can both arrive here; the later one must not create the
    // services a second time.
    if (m_gameStarted) {
        return;
    }
    m_gameStarted = true;
    // LoadLevel loads a scene later on, and this object, with the managers parented to it, has to
    // outlive that.
    Owner().MarkPersistent();
    InitSpriteManager();
    StartCoreServices();
    // Has to come after StartCoreServices, which creates the preferences it reads, and before
    // OnPlatformSetup, whose screen routine clears the first-time flag.
    const std::string analyticsId = AnalyticsIdentifier();
    UserDetails::SetId(GetUserID());
    PromotionStartup::Start(analyticsId, Path(DataPath()) / std::string(k_xpromoDispatchCacheFilename));
    // Maps the device's power index to the levels 0 to 2: 1 gives 0, 2 gives 1, and 3 or more
    // gives 2. An index of 0 would give -1 and is raised to 0.
    Application::SetQualityLevel(std::clamp(WexelCore::GetDevicePowerIndex() - 1, 0, 2));
    WexelSingleton<WexelStore>::Create();
    StartAdverts();
    StartAnalytics();
    InitializeWexelSupport();
    if (m_prefabInstantiator) {
        // Runs before the look-ups below, so that they can find whatever it puts under this
        // object.
        m_prefabInstantiator->Instantiate();
    }
    m_upgradeLibrary = Owner().FindInChildren<Axle::UpgradeLibrary>();
    m_vipManager = Owner().FindInChildren<Axle::VIPManager>();
    m_products = Owner().Find<Axle::Products>();
    m_achievementManager = Owner().Find<Axle::AchievementManager>();
    RegisterTruckCurrencies();
    HandOverWinConditions();
    ConnectMenusAndRace();
    // A gamepad already assigned is kept. A new one is parented to the game, so that it lives as
    // long as the game does.
    if (!m_gameController) {
        const Ref<SceneObject> controller = SceneObject::Create(std::string(GamepadController::k_objectName));
        controller->SetParent(&Owner());
        m_gameController = controller->Add<GamepadController>();
    }
    // The game services start last, once the wallet holds every truck's currency and the gamepad is in place.
    StartSocialServices(*this);
    // A player whose platform sign-in was never refused stays paused until the first screens are up.
    if (Preferences::GetInt(k_socialRefused, 0) == 0 && !Preferences::HasKey(k_socialRefused)) {
        // WaitForScreensToLoad lifts this pause after pushing the first screens, so it has to be
        // set before OnPlatformSetup starts that routine.
        Pause();
    }
    WexelSingleton<AnalyticsCollector>::Get()->Status();
    OnPlatformSetup();
}

// Builds the look-up by name. Empty slots are skipped, and of two sprites with the same name the
// first stays, since try_emplace does not replace.
void Game::InitSpriteManager() {
    for (const std::shared_ptr<Sprite>& sprite : m_allTruckSprites) {
        if (sprite) {
            m_spriteManager.try_emplace(sprite->Name(), sprite);
        }
    }
}

void Game::StartCoreServices() {
    // The consent flow may have created the preferences already, which is past their request for a cloud copy.
    if (WexelPlayerPrefs::Exists()) {
        OnRequestCloudPrefsInstance();
    } else {
        // Added before the preferences are created below, so that their request finds a listener.
        WexelPlayerPrefs::AddRequestCloudPrefsInstance(Delegate<>(this, &Game::OnRequestCloudPrefsInstance));
    }
    WexelSingleton<WexelCore>::Create();
    WexelSingleton<WexelPlayerPrefs>::Create();
    const Ref<WexelNotifications> notifications = WexelSingleton<WexelNotifications>::Create();
    if (!notifications) {
        return;
    }
    notifications->Initialize();
    // The answer may come after the settings have gone, so the callback holds a Ref to them and
    // checks it.
    const Ref<GameSettings> settings = m_settings;
    notifications->RequestAuthorization([settings](bool allowed) {
        WexelCore::Log(allowed ? "Notification Authorization Allowed" : "Notification Authorization Denied");
        if (GameSettings* held = settings.Get()) {
            held->ApplyNotificationPermission(allowed);
        }
    });
}

// Without a cloud profile manager nothing is handed over, and the preferences carry on without a
// cloud copy.
void Game::OnRequestCloudPrefsInstance() {
    if (!m_cloudProfileManager) {
        Console::Log("Game: cloud prefs instance requested, sending none");
        return;
    }
    Console::Log("Game: cloud prefs instance requested, sending " + m_cloudProfileManager->Name());
    WexelPlayerPrefs::SetCloudPrefsInstance(m_cloudProfileManager.Get());
}

// Picks the identifier by platform and by when the player joined. Off iOS it is the advertising
// one. On iOS a first-time player gets it too, while a returning player without a stored 1 keeps
// the device identifier.
std::string Game::AnalyticsIdentifier() const {
    bool useAdId = false;
    if (m_player && m_player->IsFirstTimeUser()) {
        // Stored so that later starts, when the player is no longer new, choose the same kind of
        // identifier and analytics goes on seeing one user.
        WexelPlayerPrefs::SetInt(Key(k_useAdIdKey), 1, true);
        useAdId = true;
    } else {
        useAdId = WexelPlayerPrefs::GetInt(Key(k_useAdIdKey), 0, true) == 1;
    }
    if (!WexelCore::IsDeviceIOS() || useAdId) {
        std::string id = WexelCore::AdvertisingIdentifierWithFallback();
        Console::Log("Analytics: New iOS or Android user - using Ad Id w/ Vendor id fallback as analytics user id -> " +
                     id);
        return id;
    }
    std::string id = WexelCore::DeviceIdentifier();
    Console::Log("Analytics: Existing iOS user - using Vendor id as analytics user id -> " + id);
    return id;
}

void Game::StartAdverts() {
    // The rules exist everywhere, so that callers need not ask; without a facade they show nothing.
    m_adsManager = Owner().FindInChildren<Axle::AdsManager>();
    if (!m_adsManager) {
        // Used when no rules object sits among the children; the copy is parented here and so
        // shares the game's lifetime.
        const Ref<SceneObject> rules = Resources::LoadTemplate("Ads/AdsManager")->Instantiate();
        rules->SetParent(&Owner());
        m_adsManager = rules->Find<Axle::AdsManager>();
    }
    if (WexelCore::IsDeviceTV()) {
        // A television has no adverts at all; later look-ups must not make a facade either.
        WexelSingleton<WexelAds>::SetLazyCreate(false);
        return;
    }
    // Decided before Initialize, which takes the result as its first argument.
    m_advertsOptOut = DecideAdvertsOptOut();
    const Ref<WexelAds> ads = WexelSingleton<WexelAds>::Get();
    ads->Initialize(m_advertsOptOut, ConsentManager::IsPlayerAgeRestricted());
    m_adsManager->RegisterForCallbacks();
    // Only the first banner zone gets a banner. Without such a zone none is created.
    const auto banner = std::ranges::find(ads->m_adZones, WexelAds::AdType::k_banner, &WexelAds::AdZone::Type);
    if (banner != ads->m_adZones.end()) {
        ads->CreateBanner(*banner, false);
    }
}

void Game::StartAnalytics() {
    // The callback can fire long after this method returns, so it reaches the game through a
    // checked Ref.
    const Ref<Game> self(this);
    GameAnalytics::StartAnalyticsHub(GetUserID(), [self] {
        if (Game* game = self.Get()) {
            game->ApplyLatestABTestData();
        }
    });
}

void Game::InitializeWexelSupport() {
    const Ref<WexelSupport> support = WexelSingleton<WexelSupport>::Create();
    if (!support) {
        return;
    }
    support->Initialize(SupportConfigurationBuilder()
                            .VerboseLogging(WexelCore::IsDevelopmentBuild())
                            .WithSupportProvider(std::make_shared<HelpShiftSupportProvider>())
                            .Build());
    HelpshiftSupportStrategy::AddMetadataListener(
        HelpshiftSupportStrategy::MetadataListener(this, &Game::OnUpdateSupportMetadata));
}

// Fills in details for a support request. Playtime is left out when there is no collector, and the
// tag when there is no wallet or the player has not paid.
void Game::OnUpdateSupportMetadata(ValueMap& metadata, std::vector<std::string>& tags) {
    metadata["version"] = Value(WexelCore::GetBundleVersion());
    if (WexelSingleton<AnalyticsCollector>::Exists()) {
        // Dividing by 3600 turns seconds into hours: 5400 becomes 1.5.
        metadata["playtime"] = Value(AnalyticsCollector::TotalGameTime() / 3600.0f);
    }
    if (m_currency && m_currency->IsPayingCustomer()) {
        tags.emplace_back("spender");
    }
}

// Gives each truck on sale a currency of its own, named after the item with the common suffix.
// Does nothing without a dealer or a wallet.
void Game::RegisterTruckCurrencies() {
    if (!m_dealer || !m_currency) {
        return;
    }
    for (const DealerItem& item : m_dealer->Items()) {
        const std::string name = item.Name() + std::string(Axle::Currency::k_normal);
        // A negative balance is taken as the sign that the wallet lacks this currency. A balance
        // of 0 counts as present, so an empty one is not added again.
        if (m_currency->GetBalance(name) < 0) {
            m_currency->AddCurrency(name, "", item.MenuColour());
        }
    }
}

// Tries the sources in a fixed order: the backend's id, a stored id, the device's id and last a
// fresh random one. The first that is not empty wins, so the result can change once the backend
// knows its user.
std::string Game::GetUserID() {
    if (const Ref<WexelBackend> backend = WexelSingleton<WexelBackend>::Get()) {
        if (std::string id = backend->UserId(); !id.empty()) {
            Console::Log("[USERID][WEXELID]: " + id);
            return id;
        }
    }
    // Ranks above the device id on purpose of order: after a random id has been stored, an App Set
    // ID that arrives later does not replace it.
    if (std::string id = WexelPlayerPrefs::GetString(Key(k_userIdKey), "", false); !id.empty()) {
        Console::Log("[USERID][PLAYERPREFS]: " + id);
        return id;
    }
    std::string deviceId;
    if (WexelCore::IsDeviceAndroid()) {
        if (const Ref<WexelCore> core = WexelSingleton<WexelCore>::Get()) {
            deviceId = core->AppSetId().value_or("");
        }
    } else {
        // The underscore keeps this from being empty, so only Android can reach the random id
        // below. It is part of the user's id, and changing it would make known players look new.
        deviceId = WexelCore::VendorIdentifier() + "_";
    }
    if (!deviceId.empty()) {
        Console::Log("[USERID][DEVICEID]: " + deviceId);
        return deviceId;
    }
    std::mt19937_64 generator(Random::Shared().Next());
    Console::Log("[USERID][RANDOMGUID]: ");
    // The App Set ID comes some frames after start-up, later than the first callers ask. A fresh id is kept, so
    // that analytics, consent and the cloud profile see one user across calls and restarts.
    std::string id = Guid::Random(generator).Text();
    // Written under the same key and with the same last argument as the read above, so the next
    // call finds it.
    WexelPlayerPrefs::SetString(Key(k_userIdKey), id, false);
    return id;
}

} // namespace Axle
