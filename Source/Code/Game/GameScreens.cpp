/*
 * Brings the first screens up once both the screen collection and the level are ready, and opens
 * the popups the game asks for. WaitForScreensToLoad runs over several frames, pushes the parent
 * screen with either the age gate or the HUD on top, sets m_startScreensPushed and then awaits
 * OfferTargetedAdsPopup. The popup openers pack texts and callbacks into a data object and hand it
 * to the screen manager.
 */
#include "Code/Game/Game.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/UI/PopupBase.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIConfirmationPopup.h"
#include "Code/Game/UI/Screens/UIParentScreen.h"
#include "Code/Game/UI/Screens/UIStandardPopups.h"
#include "Engine/Scene/Preferences.h"
#include "Plugins/WexelAnalytics/TextDictionary.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentManager.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

namespace Axle {

namespace {

constexpr std::string_view k_hasSeenTargetedAdsKey = "HasSeenTargetedAdsPopup";

// A string_view does not convert to std::string by itself, so name constants pass through here on
// their way to calls that take a string.
std::string Text(std::string_view text) {
    return std::string(text);
}

} // namespace

Routine Game::WaitForScreensToLoad() {
    const Ref<Axle::ScreenManager> screens = ScreenManager();
    if (!screens) {
        co_return;
    }
    const Ref<ScreenCollection> collection = screens->GetScreenCollection();
    if (!collection) {
        co_return;
    }
    // AnalyticsIdentifier also reads this flag; StartGame calls it before OnPlatformSetup starts
    // this routine, so clearing the flag here comes late enough.
    if (m_player && m_player->IsFirstTimeUser()) {
        m_player->SetIsFirstTimeUser(false);
    }
    while (collection && !collection->AreScreensLoaded()) {
        co_await NextFrame();
    }
    // The level is asked for just after this routine starts and arrives in the background; the first screens wait
    // for it rather than giving up when the screens happen to load first. A game started late, by the dependency
    // check's time-out, finds the screens loaded before the level is even asked for.
    if (!m_level && !m_levelToLoad) {
        // One frame is enough: OnPlatformSetup calls LoadStage right after starting this routine,
        // and LoadLevel fills m_levelToLoad within that call.
        co_await NextFrame();
    }
    // OnLevelResourceLoaded resets m_levelToLoad on success and on failure, so the wait ends
    // either way and m_level tells which it was.
    while (!m_level && m_levelToLoad) {
        co_await NextFrame();
    }
    // The manager is tested again because it may have gone during the waits above.
    if (!m_level || !screens || !screens->HasScreen(Text(k_parentScreenName)) ||
        !screens->HasScreen(Text(k_hudScreenName))) {
        co_return;
    }
    PreviousScreen = k_hudScreenName;
    screens->PushScreen(Text(k_parentScreenName));
    if (ShouldShowAgeGate(false)) {
        screens->PushScreen(Text(k_ageGateScreenName), std::any(m_ageGateIndex));
        // Releases DelayedOpenNewVersionPopup, which polls this flag every frame.
        m_startScreensPushed = true;
        Unpause();
        RemoveSplashScreen();
    } else {
        // No gate is due here, so an index still at -1 is set without asking the player, and the
        // event below reports the value that SetAgeGateValue left.
        if (!WexelPlayerPrefs::GetBool(Text(kShowAgeGateKey), false, true) && m_ageGateIndex == -1) {
            SetAgeGateValue();
            if (const Ref<WexelAnalytics> analytics = WexelSingleton<WexelAnalytics>::Get()) {
                TextDictionary parameters;
                parameters["RemoteConfigValue"] = std::to_string(m_ageGateIndex);
                parameters["GotRemoteValue"] = m_gotRemoteConfigIndex ? "True" : "False";
                analytics->Log("Flow.AgeGateComplete ", &parameters);
            }
        }
        screens->PushScreen(Text(k_hudScreenName));
        m_startScreensPushed = true;
        Unpause();
        RemoveSplashScreen();
        // Comes after the HUD push, so that the popups open over it. The age gate branch does not
        // ask for them.
        ShowTermsOfServicePopups(false);
    }
    co_await OfferTargetedAdsPopup();
}

// Gives up at the first reason not to ask, and waits for other popups only when none applies. With
// group None, nothing seen and a consent screen count of 0 the question goes on to the stored
// consent checks; a count of 1 ends it.
Routine Game::OfferTargetedAdsPopup() {
    // Without a consent manager the age group is unknown, which lets the question through.
    const bool hasConsent = ConsentManager::Exists() && ConsentManager::Get()->Age();
    const AgeGroup group = hasConsent ? ConsentManager::Get()->Age()->GetAgeGroup() : AgeGroup::None;
    WexelCore::Log("$$ Requesting Ad Tracking");
    const bool seen = WexelPlayerPrefs::GetBool(Text(k_hasSeenTargetedAdsKey), false, true);
    const int consentScreensSeen = ConsentManager::CMPSeenCount();
    if (group == AgeGroup::AgeGroup0 || group == AgeGroup::AgeGroup1) {
        WexelCore::Log("User underage for Targeted Ads Popup");
        co_return;
    }
    const bool askable = group == AgeGroup::None || group == AgeGroup::AgeGroup2 || group == AgeGroup::AgeGroup3;
    if (seen || consentScreensSeen > 0 || !askable) {
        co_return;
    }
    if (Preferences::GetInt(k_gdprStateKey, 0) == static_cast<int>(GDPRConsent::NotNeeded) ||
        Preferences::GetInt(k_gdprShownKey, 0) == 1) {
        co_return;
    }
    // The manager is looked up afresh each frame, so the wait also ends when it goes away.
    while (ScreenManager() && ScreenManager()->IsPopupShowing()) {
        co_await NextFrame();
    }
    ShowGDPRPopup();
}

void Game::RemoveSplashScreen() {
    if (const Ref<UISplashScreen> splash = FindByType<UISplashScreen>()) {
        // Switching the object off first takes it out of play at once, whenever the destruction
        // itself takes effect.
        splash->Owner().SetActive(false);
        splash->Owner().Destroy();
    }
}

// Without a screen manager the texts go to the log and onConfirm is dropped uncalled.
void Game::OpenConfirmation(const std::string& title, const std::string& body, std::function<void()> onConfirm) {
    const Ref<Axle::ScreenManager> screens = ScreenManager();
    if (!screens) {
        WexelCore::LogWarning("Game: no menus to show \"" + title + "\": " + body);
        return;
    }
    auto data = std::make_shared<ConfirmationPopupData>(title, body, std::move(onConfirm));
    data->SetOneButton(true);
    screens->OpenPopupWith(Text(k_confirmationPopupName), data);
}

void Game::OpenTermsOfService(const std::string& titleKey, const std::string& bodyKey,
                              std::function<void()> onConfirm) {
    if (const Ref<Axle::ScreenManager> screens = ScreenManager()) {
        screens->OpenPopupWith(Text(k_termsOfServicePopupName),
                               std::make_shared<TermsOfServicePopupData>(titleKey, bodyKey, std::move(onConfirm)));
    }
}

// Either callback may fire later than this call, so both are moved into the popup's data. Without
// a screen manager neither is called.
void Game::OpenTargetedAds(const std::string& title, const std::string& body, std::function<void()> onConfirm,
                           std::function<void()> onCancel) {
    if (const Ref<Axle::ScreenManager> screens = ScreenManager()) {
        screens->OpenPopupWith(
            Text(k_targetedAdsPopupName),
            std::make_shared<TargetedAdsPopupData>(title, body, std::move(onConfirm), std::move(onCancel)));
    }
}

} // namespace Axle
