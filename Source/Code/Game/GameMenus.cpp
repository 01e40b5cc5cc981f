/*
 * Connects the menus, stages, player, trucks and level code to the running game, so that they
 * depend on small service interfaces and not on Game. Adapter objects and callbacks are installed
 * by ConnectMenusAndRace and taken out by DisconnectMenusAndRace. The adapters look up parts such
 * as the camera, level, settings and ads manager at the moment of a call and do not keep them,
 * because those may come and go while the connection stands. Where such a part is tested for and
 * missing, the call does nothing or gives a neutral answer.
 */
#include "Code/Game/AchievementManager.h"
#include "Code/Game/AdsManager.h"
#include "Code/Game/AnalyticsCollector.h"
#include "Code/Game/Audio/FrontEndAudio.h"
#include "Code/Game/Game.h"
#include "Code/Game/GameMenuAnalytics.h"
#include "Code/Game/GameSettings.h"
#include "Code/Game/Level/Level.h"
#include "Code/Game/Level/LevelServices.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Level/StageServices.h"
#include "Code/Game/Player/CloudProfileManager.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Player/PlayerServices.h"
#include "Code/Game/Rendering/ProjectedShadow.h"
#include "Code/Game/SocialMenuServices.h"
#include "Code/Game/Truck/DealerItem.h"
#include "Code/Game/Truck/TruckServices.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIConfirmationPopup.h"
#include "Code/Game/UI/Screens/UINotEnoughPopup.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Code/Game/UI/UIServices.h"
#include "Code/Game/Utilities/GameCamera.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Base/WorldLocal.h"
#include "Platform/Android/AndroidDevice.h"
#include "Plugins/WexelAds/WexelAds.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentManager.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelSupport/WexelSupport.h"

namespace Axle {

namespace {

/// The game object as the menus see it.
class MenusSide : public UIServices::IGame {
public:
    void Pause() override { Game::Pause(); }
    void Unpause() override { Game::Unpause(); }
    // Camera and projected shadow are switched together but tested separately, so a scene that has
    // only one of them still gets that one switched.
    void SetGameRendering(bool enabled) override {
        if (const Ref<GameCamera> camera = Game::GameCamera()) {
            enabled ? camera->EnableCamera() : camera->DisableCamera();
        }
        if (const Ref<ProjectedShadow> shadow = Game::ProjectedShadow()) {
            enabled ? shadow->EnableShadow() : shadow->DisableShadow();
        }
    }
    bool IsBeta() const override { return Game::State() == Game::GameState::Beta; }
    // Both the sounds object and its click source may be missing, in which case the button is
    // silent.
    void PlayButtonClick() override {
        const Ref<FrontEndAudio> sounds = Game::FrontEndAudio();
        if (sounds && sounds->buttonClicked) {
            sounds->buttonClicked->Play();
        }
    }
    // Without settings the answer is false, so the menus treat the sound as on.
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

/// The game object, its level and remote tuning as the stages, ghosts and elite opponents see them.
class StagesSide : public StageServices::IGame {
public:
    void AddXPromoEvent(const std::string& eventName) override {
        if (const Ref<Game> game = Game::Get()) {
            game->AddXPromoEvent(eventName);
        }
    }
    void RemoveXPromoEvent(const std::string& eventName) override {
        if (const Ref<Game> game = Game::Get()) {
            game->RemoveXPromoEvent(eventName);
        }
    }
    // An index outside the list gives an empty string: with three names, 0 to 2 return a name,
    // while -1 and 3 return "". The sign is tested first, before the index is used on the vector.
    std::string GhostNameKey(int ghostIndex) const override {
        const std::vector<std::string> names = Game::GhostNames();
        return ghostIndex >= 0 && ghostIndex < static_cast<int>(names.size()) ? names[ghostIndex] : std::string();
    }
    // No value means either that no level is loaded or that the level has no stage info; the
    // caller cannot tell the two apart. The version is copied out, so the stage pointer is not
    // needed after the call.
    std::optional<std::int32_t> LevelStageVersion() const override {
        const Ref<Level> level = Game::Level();
        const StageInfo* stage = level ? level->GetStageInfo() : nullptr;
        return stage ? std::optional(stage->m_version) : std::nullopt;
    }
    // An empty optional keeps "no level" distinct from a level whose distance is 0.
    std::optional<float> LevelDistance() const override {
        const Ref<Level> level = Game::Level();
        return level ? std::optional(level->GetLevelDistance()) : std::nullopt;
    }
    void ReportStageUnlock(const std::string& stageName, bool purchased) override {
        WexelSingleton<AnalyticsCollector>::Get()->StageUnlock(stageName, purchased);
    }
    void ReportGhostBeaten() override {
        if (const Ref<AchievementManager> achievements = Game::AchievementManager()) {
            achievements->WexelGhostBeaten();
        }
    }
    // The caller's default comes back both when there is no analytics object and, through the call
    // itself, when the attribute has no value.
    std::int32_t GetABTestAttributeInt(const std::string& attribute, std::int32_t defaultValue) const override {
        const Ref<WexelAnalytics> analytics = WexelSingleton<WexelAnalytics>::Get();
        return analytics ? analytics->GetABTestAttributeInt(attribute, defaultValue) : defaultValue;
    }
};

/// The popups that the elite opponents and the recording open, through the menus. Without menus nobody could answer
/// them, so the way out runs at once: the confirm action of a notice, the cancel action of a shortfall.
class StagePopups : public StageServices::IPopups {
public:
    // Exactly one of two things happens: the popup opens and takes over both callbacks, or
    // onCancel runs before this returns. Callers must therefore be ready for onCancel to run
    // inside the call. Either callback may be empty.
    void OpenNotEnoughPremium(const std::string& title, std::int32_t missingNormal, std::int32_t missingPremium,
                              std::function<void()> onConfirm, std::function<void()> onCancel,
                              const std::string& confirmTextKey) override {
        const Ref<Axle::ScreenManager> screens = Game::ScreenManager();
        if (!screens) {
            if (onCancel) {
                onCancel();
            }
            return;
        }
        // The callbacks are moved into the popup's data, so they must not be used below this line.
        // The branch without menus comes first for that reason.
        auto data = std::make_shared<NotEnoughPopupData>(title, "", missingNormal, missingPremium, std::string(),
                                                         std::move(onConfirm), std::move(onCancel));
        data->SetConfirmationText(confirmTextKey);
        screens->OpenPopupWith(std::string(Game::k_notEnoughPremiumPopupScreenName), std::move(data));
    }
    // As with the shortfall popup, the callback may run before this returns, but here it is
    // onConfirm, because a notice has no other way on.
    void OpenConfirmation(const std::string& title, const std::string& body, std::function<void()> onConfirm) override {
        const Ref<Axle::ScreenManager> screens = Game::ScreenManager();
        if (!screens) {
            if (onConfirm) {
                onConfirm();
            }
            return;
        }
        auto data = std::make_shared<ConfirmationPopupData>(title, body, std::move(onConfirm));
        // A single button leaves confirming as the one choice offered, which matches there being
        // no cancel callback to pass.
        data->SetOneButton(true);
        screens->OpenPopupWith(std::string(Game::k_confirmationPopupName), std::move(data));
    }
};

/// The remote tuning values as the player reads them.
class PlayerRemoteValues : public PlayerServices::IRemoteValues {
public:
    // The fallback is returned when analytics is missing, so the player's code can read its tuning
    // values at any time, even before analytics exists.
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        const Ref<WexelAnalytics> analytics = WexelSingleton<WexelAnalytics>::Get();
        return analytics ? analytics->GetABTestAttributeString(key, fallback) : fallback;
    }
    std::int32_t GetInt(const std::string& key, std::int32_t fallback) const override {
        const Ref<WexelAnalytics> analytics = WexelSingleton<WexelAnalytics>::Get();
        return analytics ? analytics->GetABTestAttributeInt(key, fallback) : fallback;
    }
};

/// The outside services that the game itself answers for the menus (links, adverts, support and the consent
/// records), over the analytics and game-services answers.
class MenuServices : public SocialMenuServices {
public:
    void OpenUrl(const std::string& url) override { AndroidDevice::OpenAddress(url); }
    // This says whether adverts may be shown to this player at all; IsInterstitialAvailable says
    // whether one can be shown now.
    bool ShouldShowInterstitials() const override { return Game::ShouldShowInterstitials(); }
    void ShowBannerAd() override {
        if (const Ref<AdsManager> ads = Game::AdsManager()) {
            ads->ShowBannerAd();
        }
    }
    void HideBannerAd() override {
        if (const Ref<AdsManager> ads = Game::AdsManager()) {
            ads->HideBannerAd();
        }
    }
    // Exists() is asked before Get(), and the restrictions may still be null after that. In both
    // cases the answer is false, as if no such rule applied.
    bool MustHaveCcpa() const override {
        const IRegionRestrictions* region =
            ConsentManager::Exists() ? ConsentManager::Get()->RegionRestrictions() : nullptr;
        return region && region->MustHaveCcpa();
    }
    void EnableCCPA(bool doNotSell) override {
        if (ConsentManager::Exists()) {
            ConsentManager::Get()->EnableCCPA(doNotSell);
        }
    }
    // Without an ads manager the result is false, the same as when no advert was required, so the
    // caller needs no separate case.
    bool ShowAfterRaceAd() override {
        const Ref<AdsManager> ads = Game::AdsManager();
        return ads && ads->ShowAdIfRequired(AdsManager::ZoneType::AfterRace, true);
    }
    // The order matters: WexelAds::Get() is reached only once HasInitialized() is true, and a TV
    // is ruled out before the adverts are asked at all.
    bool IsInterstitialAvailable() const override {
        return !WexelCore::IsDeviceTV() && WexelAds::HasInitialized() && WexelAds::Get()->IsInterstitialAvailable();
    }
    void ShowSupportConversation() override {
        if (const Ref<WexelSupport> support = WexelSingleton<WexelSupport>::Get()) {
            support->ShowConversation();
        }
    }
};

// The addresses of these objects serve as identity: ConnectMenusAndRace installs them, and
// DisconnectMenusAndRace compares against them to see whether they are still the ones in use.
WorldLocal<MenusSide> g_menusSide{};
WorldLocal<MenuServices> g_menuServices{};
WorldLocal<StagesSide> g_stagesSide{};
WorldLocal<StagePopups> g_stagePopups{};
WorldLocal<PlayerRemoteValues> g_remoteValues{};

} // namespace

// The callbacks capture nothing and find their targets when they run, so they hold no pointer to
// this game. The event listeners are registered under this, which is the key that
// DisconnectMenusAndRace later needs to remove them.
void Game::ConnectMenusAndRace() {
    UIServices::SetGame(&*g_menusSide);
    UIServices::SetServices(&*g_menuServices);
    StageServices::SetGame(&*g_stagesSide);
    StageServices::SetPopups(&*g_stagePopups);
    PlayerServices::SetRemoteValues(&*g_remoteValues);
    TruckServices::SetRemoteFloats([](const std::string& key, float fallback) {
        const Ref<WexelAnalytics> analytics = WexelSingleton<WexelAnalytics>::Get();
        return analytics ? analytics->GetABTestAttributeFloat(key, fallback) : fallback;
    });
    // White stands in for the menu colour while there is no screen manager.
    PlayerServices::SetMenuColourSource([] {
        const Ref<Axle::ScreenManager> screens = Game::ScreenManager();
        return screens ? screens->MenuColour1() : Colour(1.0f, 1.0f, 1.0f, 1.0f);
    });
    // A replay that arrives while no level is loaded is dropped, not kept for the next one.
    PlayerServices::SetReplayReceiver([](const Bytes& replay) {
        if (const Ref<Axle::Level> level = Game::Level()) {
            level->ApplyReplayToPlayer(replay);
        }
    });
    // The source returns a raw pointer, but fetches it anew each time it is asked, so a replaced
    // player is picked up without connecting again.
    LevelServices::SetPlayerSource([] { return Game::Player().Get(); });
    // Starts from the values already set and overwrites only those that m_coinValues provides.
    // With two entries there, the first two coins change and the third keeps its value; a fourth
    // entry would be ignored.
    std::array<int, 3> coins = LevelServices::CoinValues();
    for (std::size_t i = 0; i < coins.size() && i < m_coinValues.size(); ++i) {
        coins[i] = m_coinValues[i];
    }
    LevelServices::SetCoinValues(coins);
    // Profile saves wait while a race runs, so that a save never competes with the race for a frame.
    LevelServices::ProfileSavesHeld().Add(this, [](bool held) {
        // The same listener handles both ends of the hold: true pauses the sync and false lets it
        // run again.
        if (const Ref<Axle::CloudProfileManager> cloud = Game::CloudProfileManager()) {
            cloud->SetSyncPaused(held);
        }
    });
    // A truck bought in the garage refreshes the menus as a granted one does.
    TruckServices::ItemPurchased().Add(
        this, [](const DealerItem& item) { EventRouter::Global().RouteEvent(UIEventCode::ItemPurchased, &item); });
    LevelServices::RefuelledWhenEmpty().Add(this, [] {
        if (const Ref<Axle::AchievementManager> achievements = Game::AchievementManager()) {
            achievements->RefuelWhenEmpty();
        }
    });
}

// Each service object is cleared only if it is still the one installed by this code, so a
// replacement set by someone else in the meantime stays in place.
void Game::DisconnectMenusAndRace() {
    if (UIServices::Game() == &*g_menusSide) {
        UIServices::SetGame(nullptr);
    }
    // Services() returns a reference where the other getters return pointers, hence the comparison
    // of its address.
    if (&UIServices::Services() == &*g_menuServices) {
        UIServices::SetServices(nullptr);
    }
    if (StageServices::Game() == &*g_stagesSide) {
        StageServices::SetGame(nullptr);
    }
    if (StageServices::Popups() == &*g_stagePopups) {
        StageServices::SetPopups(nullptr);
    }
    if (PlayerServices::RemoteValues() == &*g_remoteValues) {
        PlayerServices::SetRemoteValues(nullptr);
    }
    // These callbacks are emptied without asking who set them, unlike the objects above, so one
    // installed later by other code goes too.
    TruckServices::SetRemoteFloats({});
    PlayerServices::SetMenuColourSource({});
    PlayerServices::SetReplayReceiver({});
    // RemoveAll takes the same key that was given to Add, so listeners registered under other
    // objects remain.
    LevelServices::ProfileSavesHeld().RemoveAll(this);
    LevelServices::RefuelledWhenEmpty().RemoveAll(this);
    TruckServices::ItemPurchased().RemoveAll(this);
}

} // namespace Axle
