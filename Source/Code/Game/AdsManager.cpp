/*
 * Decides when adverts may show and pays for rewarded videos. A request names a situation, whose
 * rule gives the zone index; that index becomes the current zone, which ShouldShowAds then judges
 * before the facade is asked to show anything. Rewards travel the other way: the facade reports a
 * name, the name is mapped back to a situation, and the rule found there sets the payment and the
 * dialog. RegisterForCallbacks must have succeeded for rewards to arrive here.
 */
#include "Code/Game/AdsManager.h"

#include "Code/Game/AnalyticsCollector.h"
#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Code/Game/GameSettings.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIConfirmationPopup.h"
#include "Code/Game/UI/Screens/UITutorialPopup.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Base/Names.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelAds/WexelAds.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentManager.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"CURRENCY_COINS", "REWARDED_AD_MESSAGE_GIFT", "REWARDED_AD_MESSAGE_TITLE",
                               "REWARDED_AD_MESSAGE_UPGRADE"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(AdsManager, Component);

namespace {

/// The names under which rewards are reported. "Rainbow Reward" has a space, unlike its placement name, so a reward
/// reported as "RainbowReward" counts as the default zone's.
const std::map<std::string, AdsManager::ZoneType>& RewardNames() {
    static const std::map<std::string, AdsManager::ZoneType> names{
        {"Rainbow Reward", AdsManager::ZoneType::RainbowReward},
        {"GiftDoubler", AdsManager::ZoneType::GiftDoubler},
        {"AfterRace", AdsManager::ZoneType::AfterRace},
        {"Upgrade", AdsManager::ZoneType::Upgrade},
        {"Banner", AdsManager::ZoneType::Banner},
    };
    return names;
}

/// The facade, where one lives; a television never has one.
WexelAds* Facade() {
    // Null on a television or when no instance exists, so callers test the result before using it.
    return !WexelCore::IsDeviceTV() && WexelAds::Exists() ? WexelAds::Get().Get() : nullptr;
}

std::string Upper(std::string text) {
    // The character goes in as unsigned because std::toupper is undefined for negative values,
    // which the bytes of accented letters can have. The conversion works byte by byte.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

AdsManager::AdsManager() : m_zoneNames(RewardNames()) {}

void AdsManager::AdsManagerLog(const std::string& message) {
    WexelCore::Log("AdsManager: " + message);
}

void AdsManager::AdsManagerLogWarning(const std::string& message) {
    WexelCore::LogWarning("AdsManager: " + message);
}

void AdsManager::OnFirstFrame() {
    if (DebugPanel::Exists()) {
        DebugPanelSection();
    }
}

void AdsManager::OnDestroy() {
    m_subscriptionGUI.Dispose();
    // Handlers are removed only if they were added and the facade still exists.
    if (m_listening && WexelAds::Exists()) {
        WexelAds::IncentivePerformed().Remove(this, &AdsManager::OnIncentivePerformed);
        WexelAds::UpdateVideoDetails().Remove(this, &AdsManager::OnUpdateVideoDetails);
    }
}

void AdsManager::RegisterForCallbacks() {
    // A second subscription would pay each reward twice, so later calls do nothing. If there is no
    // facade yet the flag stays false, and a later call can still subscribe.
    if (!Facade() || m_listening) {
        return;
    }
    WexelAds::IncentivePerformed().Add(this, &AdsManager::OnIncentivePerformed);
    WexelAds::UpdateVideoDetails().Add(this, &AdsManager::OnUpdateVideoDetails);
    m_listening = true;
}

const AdsManager::ZoneSettings* AdsManager::GetZoneSettings(ZoneType zoneType) const {
    const auto found = std::ranges::find(m_zoneSettings, zoneType, &ZoneSettings::ZoneType);
    // The pointer leads into m_zoneSettings and holds only until that vector changes. If two rules
    // share a situation, the first one wins.
    return found == m_zoneSettings.end() ? nullptr : &*found;
}

const AdsManager::ZoneSettings* AdsManager::GetZoneSettingsByIndex(int zoneIndex) const {
    const auto found = std::ranges::find(m_zoneSettings, zoneIndex, &ZoneSettings::Index);
    return found == m_zoneSettings.end() ? nullptr : &*found;
}

AdsManager::ZoneType AdsManager::StringToZoneType(const std::string& text) const {
    const auto found = m_zoneNames.find(text);
    return found == m_zoneNames.end() ? ZoneType::DefaultRewardedVideo : found->second;
}

bool AdsManager::ShowAdIfRequired(ZoneType zoneType, bool shouldDisplayNonFuse) {
    if (WexelCore::IsDeviceTV()) {
        return false;
    }
    const ZoneSettings* settings = GetZoneSettings(zoneType);
    if (!settings) {
        WexelCore::LogError("[AdManager] ShowAdIfRequired - Couldn't get zone settings for " + EnumName(zoneType));
        return false;
    }
    // The zone changes before the display flag is looked at, so a call with the flag false still
    // selects the zone for later checks.
    m_nCurrentAdZone = settings->Index;
    if (!shouldDisplayNonFuse) {
        return false;
    }
    // The counter is lowered first and blocks while it is above zero. With k_nInterstitialSkips at
    // 0 it goes from 0 to -1 and every call passes; with 3, the first call passes, the next two
    // are held back and the one after them passes.
    if (--m_nInterstitialSkipsLeft > 0) {
        return false;
    }
    // Restarted before the remaining checks, so a request that they refuse, or that the facade
    // can't serve, also uses up its turn.
    m_nInterstitialSkipsLeft = k_nInterstitialSkips;
    WexelAds* ads = Facade();
    // The caller mutes the sound and waits for the close only when the advert really started.
    return ShouldShowAds() && ads && ads->ShowAd(m_nCurrentAdZone);
}

// Judges the current zone, so that zone must be set first; while it matches no rule, the answer is
// false. The checks run in order and the first that applies decides. Situations other than
// AfterRace are done once the age check passes, while AfterRace also needs both tutorial popups
// shown, a player who has not paid and enough sessions.
bool AdsManager::ShouldShowAds() {
    if (WexelCore::IsDeviceTV()) {
        return false;
    }
    const ZoneSettings* settings = GetZoneSettingsByIndex(m_nCurrentAdZone);
    if (!settings) {
        WexelCore::LogError("[AdManager] ShouldShowAds - Couldn't get zone settings for " +
                            std::to_string(m_nCurrentAdZone));
        return false;
    }
    if (m_bForceShowAds) {
        return true;
    }
    if (IsPlayerAgeRestricted()) {
        return false;
    }
    if (settings->ZoneType != ZoneType::AfterRace) {
        return true;
    }
    if (!UITutorialPopup::IsShown(0) || !UITutorialPopup::IsShown(1) || IsPayingCustomer()) {
        return false;
    }
    // The comparison is strict: with the default of 1, the first session shows nothing and the
    // second may.
    return AnalyticsCollector::NumSessions() > m_sessionsBeforeAdsAfterInstall;
}

void AdsManager::ShowBannerAd() {
    WexelAds* ads = Facade();
    if (!ads || WexelCore::IsDeviceTablet() || m_isBannerShowing || !WexelCore::IsInternetAvailable() ||
        IsPlayerAgeRestricted() || IsPayingCustomer()) {
        return;
    }
    if (ads->ShowBanner()) {
        // Set only when the facade confirms the banner, so a failed attempt can be repeated and
        // HideBannerAd has nothing to hide.
        m_isBannerShowing = true;
    }
}

void AdsManager::HideBannerAd() {
    if (!m_isBannerShowing) {
        return;
    }
    if (WexelAds* ads = Facade()) {
        ads->HideBanner();
    }
    // Cleared even when the facade has gone, or ShowBannerAd would take the banner as still
    // showing and refuse.
    m_isBannerShowing = false;
}

void AdsManager::CacheAd(ZoneType zoneType) {
    if (WexelCore::IsDeviceTV()) {
        return;
    }
    const ZoneSettings* settings = GetZoneSettings(zoneType);
    if (!settings) {
        WexelCore::LogError("[AdManager] CacheAd - Couldn't get zone settings for " + EnumName(zoneType));
        return;
    }
    // Caching also moves the current zone, whereas IsAdCached leaves it alone.
    m_nCurrentAdZone = settings->Index;
    if (WexelAds* ads = Facade()) {
        ads->CacheAd(m_nCurrentAdZone);
    }
}

bool AdsManager::IsAdCached(ZoneType zoneType) {
    if (WexelCore::IsDeviceTV()) {
        return false;
    }
    const ZoneSettings* settings = GetZoneSettings(zoneType);
    if (!settings) {
        WexelCore::LogError("[AdManager] IsAdCached - Couldn't get zone settings for " + EnumName(zoneType));
        return false;
    }
    WexelAds* ads = Facade();
    return ads && ads->IsAdCached(settings->Index);
}

bool AdsManager::IsAdZoneSuppressed(ZoneType zoneType) {
    const ZoneSettings* settings = GetZoneSettings(zoneType);
    if (!settings) {
        WexelCore::LogError("[AdManager] IsAdZoneSuppressed - Couldn't get zone settings for " + EnumName(zoneType));
        return true;
    }
    // The key is the prefix followed by the situation's enum name. A key that was never stored
    // reads as 0, which means not suppressed.
    return WexelPlayerPrefs::GetInt(std::string(k_sSuppressAdZone) + EnumName(settings->ZoneType), 0, true) == 1;
}

bool AdsManager::IsAdZoneSuppressed() {
    // The current zone is a facade zone index: its rule is found by that index.
    const ZoneSettings* settings = GetZoneSettingsByIndex(m_nCurrentAdZone);
    if (!settings) {
        WexelCore::LogError("[AdManager] IsAdZoneSuppressed - Couldn't get zone settings for " +
                            std::to_string(m_nCurrentAdZone));
        return true;
    }
    return IsAdZoneSuppressed(settings->ZoneType);
}

void AdsManager::OnIncentivePerformed(const std::string& reward, int /*quantity*/) {
    const Ref<ScreenManager> screens = Game::ScreenManager();
    if (screens && screens->IsPopupShowing()) {
        return;
    }
    if (const Ref<GameSettings> settings = Game::Settings()) {
        // Sound comes back before the rule is looked up, so a reward without a rule still ends the
        // silence.
        settings->MuteAllSounds(false);
    }
    const ZoneType zoneType = StringToZoneType(reward);
    const ZoneSettings* settings = GetZoneSettings(zoneType);
    if (!settings) {
        // Every reported reward is expected to have a rule; without one nothing is paid.
        AdsManagerLogWarning("no zone settings for the reward " + reward);
        return;
    }
    const int quantity = settings->rewardQuantity;
    // Only these two situations pay premium currency here. The others get just the dialog, and
    // AfterRace not even that.
    if (zoneType == ZoneType::DefaultRewardedVideo || zoneType == ZoneType::RainbowReward) {
        WexelCore::Log(fmt::format("[AdManager]Adding Coins: {} after watching: {}", quantity, reward));
        if (const Ref<Currency> wallet = Game::Currency()) {
            wallet->AddToBalance(Currency::Amount("Premium", quantity), false, false);
        }
    }
    DisplayIncentivizedAdRewardDialog(zoneType, quantity);
}

void AdsManager::DisplayIncentivizedAdRewardDialog(ZoneType zoneType, int rewardQuantity) {
    const Ref<ScreenManager> screens = Game::ScreenManager();
    if (zoneType == ZoneType::AfterRace || !screens) {
        return;
    }
    std::string body;
    switch (zoneType) {
    case ZoneType::GiftDoubler: body = WexelCore::Localise("REWARDED_AD_MESSAGE_GIFT"); break;
    case ZoneType::Upgrade: body = WexelCore::Localise("REWARDED_AD_MESSAGE_UPGRADE"); break;
    case ZoneType::Banner: body = WexelCore::Localise("REWARDED_AD_MESSAGE_TITLE"); break;
    // Reached by the two situations that pay currency, so the text names the amount.
    default:
        body = WexelCore::LocaliseFormat("REWARDED_AD_MESSAGE_CURRENCY", rewardQuantity,
                                         Upper(WexelCore::Localise("CURRENCY_COINS")));
        break;
    }
    auto data =
        std::make_shared<ConfirmationPopupData>("~" + WexelCore::Localise("REWARDED_AD_MESSAGE_TITLE"), "~" + body);
    data->SetOneButton(true).SetConfirmationText("BUTTON_OK");
    screens->OpenPopupWith("ConfirmationPopup", std::move(data));
}

// Splits at the first dot: "MaxCurrency.50" sets the maximum to 50. The whole rest must be an
// integer, so "MaxCurrency.5.0" and an empty value are logged and change nothing. Text without a
// dot and unknown names are ignored silently.
void AdsManager::SetAttribute(const std::string& text) {
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos) {
        return;
    }
    const std::string name = text.substr(0, dot);
    const std::string valueText = text.substr(dot + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(valueText.data(), valueText.data() + valueText.size(), value);
    if (error != std::errc() || end != valueText.data() + valueText.size()) {
        WexelCore::LogError("Error parsing int for " + name + " from " + valueText);
        return;
    }
    if (name == "MaxCurrency") {
        m_maxRewardCurrency = value;
    } else if (name == "UpgradeVideoSkipSeconds") {
        m_upgradeVideoSkipSeconds = value;
    }
}

bool AdsManager::IsAdShowing() {
    return !WexelCore::IsDeviceTV() && WexelAds::IsShowingAd();
}

bool AdsManager::IsPlayerAgeRestricted() {
    return ConsentManager::IsPlayerAgeRestricted();
}

bool AdsManager::IsPayingCustomer() {
    const Ref<Currency> wallet = Game::Currency();
    // Without a wallet the player counts as not having paid.
    return wallet && wallet->IsPayingCustomer();
}

} // namespace Axle
