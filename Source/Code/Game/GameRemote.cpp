/*
 * Applies remotely tuned values to the game, asks for an upgrade when the app is too old, decides
 * whether adverts between races may be shown, and gives a one-time premium bonus.
 * ApplyLatestABTestData fills the fields that the other methods read: the race threshold for
 * ShouldShowInterstitials and the bonus switch for CheckBonus. CheckBonus only offers the bonus;
 * CollectBonus pays it and records that in the player preferences, which the next
 * ApplyLatestABTestData reads again.
 */
#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Products.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Code/Game/VIPManager.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Base/Settings.h"
#include "Engine/Base/Version.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Time.h"
#include "Platform/Android/AndroidDevice.h"
#include "Plugins/WexelAnalytics/AnalyticsProviderNames.h"
#include "Plugins/WexelAnalytics/TextDictionary.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentManager.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

#include <chrono>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"SYSTEM_APP_UPGRADE_REQUIRED_TITLE", "SYSTEM_APP_UPGRADE_REQUIRED_MESSAGE", "GIFT_TITLE",
                               "BONUS_MESSAGE", "BUTTON_COLLECT"});
} // namespace
} // namespace Axle

namespace Axle {

namespace {

const Setting<std::string> k_storePage{"game.storePage", "market://details?id=com.wexel.axlebreak",
                                       "The app's page in the store, opened when this version is too old"};

// The preference under this key records the bonus: 1 or no entry means still to be collected, 0
// means collected.
constexpr std::string_view k_storeEnabledKey = "StoreEnabled";
// Applies when the remote data names no minimum.
constexpr std::string_view k_defaultMinimumVersion = "2.0";

/// The local date and time, as the bonus end date is written.
DateTime LocalNow() {
    const auto now = Time::WallClock();
    const auto seconds = std::chrono::duration<double>(now.time_since_epoch()).count();
    return DateTime::FromUnixSeconds(seconds);
}

} // namespace

// The player, upgrades, VIP manager and products refresh themselves first and need no analytics
// object from here. The game's own fields come after the null test and keep their old values if
// analytics is missing.
void Game::ApplyLatestABTestData() {
    WexelCore::Log("Game: applying latest AB test data");
    if (m_player) {
        m_player->ApplyLatestABTestData();
    }
    if (m_upgradeLibrary) {
        m_upgradeLibrary->ApplyLatestABTestData();
    }
    if (m_vipManager) {
        m_vipManager->ApplyLatestABTestData();
    }
    if (m_products) {
        m_products->ApplyLatestABTestData();
    }
    const Ref<WexelAnalytics> analytics = WexelSingleton<WexelAnalytics>::Get();
    if (!analytics) {
        return;
    }
    m_xpromoEnabled = analytics->GetABTestAttributeBool("XPromoEnabled", false);
    m_getXPromoEventsOnStartup = analytics->GetABTestAttributeBool("XPromoOnStartup", false);
    // The present value is passed as the fallback, so a missing attribute leaves the number as it
    // is, whereas the two switches above fall back to false.
    m_numRacesBeforeFirstInterstitial =
        analytics->GetABTestAttributeInt("RacesBeforeFirstAd", m_numRacesBeforeFirstInterstitial);
    m_numInterstitialsPerMessage =
        analytics->GetABTestAttributeInt("AdsPerPurchaseMessage", m_numInterstitialsPerMessage);
    m_alwaysShowImportButton = analytics->GetABTestAttributeBool("AlwaysShowImportButton", m_alwaysShowImportButton);
    // A bonus once collected stays collected, whatever the remote switch says.
    m_bonusEnabled = analytics->GetABTestAttributeBool("StoreEnabled", true) &&
                     WexelPlayerPrefs::GetInt(std::string(k_storeEnabledKey), 1, true) == 1;
    m_gotRemoteConfigIndex = true;
    m_ageGateIndex = analytics->GetABTestAttributeInt("AgeGateIndex", -1);

    const std::string minimum =
        analytics->GetABTestAttributeString("MinimumAppVersion", std::string(k_defaultMinimumVersion));
    // Either text may fail to parse. The check is then logged and skipped, so a malformed remote
    // minimum does not lock players out.
    const std::optional<Version> app = Version::Parse(WexelCore::GetBundleVersion());
    const std::optional<Version> required = Version::Parse(minimum);
    if (!app || !required) {
        WexelCore::LogError("Game: cannot compare app version " + WexelCore::GetBundleVersion() + " with " + minimum);
        return;
    }
    // Only a strictly older app is stopped: with a minimum of 2.0, version 1.9 gets the popup and
    // 2.0 does not.
    if (*app < *required) {
        ShowUpgradeRequiredPopup();
    }
}

// The store address is read when the player confirms, not when the popup opens.
void Game::ShowUpgradeRequiredPopup() {
    OpenConfirmation("~" + WexelCore::Localise("SYSTEM_APP_UPGRADE_REQUIRED_TITLE"),
                     "~" + WexelCore::Localise("SYSTEM_APP_UPGRADE_REQUIRED_MESSAGE"),
                     [] { AndroidDevice::OpenAddress(k_storePage()); });
}

// The tests run in order, and the first that fails gives false. If the threshold is 3, the answer
// is false after 0, 1 or 2 races in this session, and the later tests count from the third race
// on. Without a currency object the paying-customer test is passed over.
bool Game::ShouldShowInterstitials() {
    const Game* game = Exists() ? Get().Get() : nullptr;
    if (!game || game->m_numRacesThisSession < game->m_numRacesBeforeFirstInterstitial) {
        return false;
    }
    if (game->m_currency && game->m_currency->IsPayingCustomer()) {
        return false;
    }
    // A child is never shown an advert; before the consent flow has settled a band nobody is restricted.
    return !ConsentManager::IsPlayerAgeRestricted();
}

// True means that the dialog was opened, not that the bonus was paid. The offer needs an amount
// left to give, the switch on, a premium balance of exactly 0 and a time before the end date.
bool Game::CheckBonus() {
    if (m_goldBonus == 0 || !m_bonusEnabled || !m_currency ||
        m_currency->GetBalance(std::string(Currency::k_premium)) != 0 || !(LocalNow() < k_bonusEndDate)) {
        return false;
    }
    const Ref<Game> self(this);
    WexelCore::ShowSystemDialog(WexelCore::Localise("GIFT_TITLE"), WexelCore::Localise("BONUS_MESSAGE"),
                                WexelCore::Localise("BUTTON_COLLECT"), "", [self](bool) {
                                    // The dialog answers later, when the game may be gone, so the
                                    // reference is tested first. The answer's bool is ignored: any
                                    // reply collects.
                                    if (Game* game = self.Get()) {
                                        game->CollectBonus();
                                    }
                                });
    return true;
}

// The amount is paid and logged before m_goldBonus is cleared, since both steps read it. Clearing
// it also makes a later CheckBonus return false in this session.
void Game::CollectBonus() {
    if (m_currency) {
        m_currency->AddToBalance(Currency::Amount(std::string(Currency::k_premium), m_goldBonus), false, false);
    }
    if (const Ref<WexelAnalytics> analytics = WexelSingleton<WexelAnalytics>::Get()) {
        TextDictionary parameters;
        parameters["Amount"] = std::to_string(m_goldBonus);
        analytics->Log("PremiumAward", &parameters);
    }
    m_bonusEnabled = false;
    m_goldBonus = 0;
    // Makes the collection last beyond this session: ApplyLatestABTestData then reads 0, finds it
    // unequal to 1 and leaves the bonus off even if the remote switch is true.
    WexelPlayerPrefs::SetInt(std::string(k_storeEnabledKey), 0, true);
    if (m_player) {
        m_player->SetIsFirstTimeUser(false);
    }
}

} // namespace Axle
