#pragma once

#include "Code/System/Kwendle/Events/RouterSubscription.h"
#include "Engine/Scene/Component.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Axle {

/// The placement names of the game's advert zones.
namespace AdPlacements {
constexpr std::string_view RainbowReward = "RainbowReward";
constexpr std::string_view GiftDoubler = "GiftDoubler";
constexpr std::string_view AfterRace = "AfterRace";
constexpr std::string_view Upgrade = "Upgrade";
constexpr std::string_view Banner = "Banner";
} // namespace AdPlacements

/// The game's advert rules: which facade zone serves each situation, whether an advert may show (never on a
/// television, never to an age-restricted player, interstitials after a race only for established players who have
/// not paid), the banner, and the premium reward of a rewarded video with its dialog. It lives on the game's object.
class AdsManager : public Component {
public:
    enum class ZoneType {
        DefaultRewardedVideo = 0,
        RainbowReward = 1,
        GiftDoubler = 2,
        AfterRace = 3,
        Upgrade = 4,
        Banner = 5
    };

    /// The rule of one situation.
    struct ZoneSettings {
        AXLE_FIELDS(ZoneType, UseFuse, AlwaysAllow, Index, rewardQuantity)

        AdsManager::ZoneType ZoneType = AdsManager::ZoneType::DefaultRewardedVideo;
        bool UseFuse = true;
        bool AlwaysAllow = false;
        /// The facade zone that serves it.
        int Index = 0;
        /// Premium currency paid for a rewarded video of this situation.
        int rewardQuantity = 0;
    };

    static constexpr int k_nInterstitialSkips = 0;
    static constexpr std::string_view k_sSuppressAdZone = "SuppressAdZone_";

    AXLE_FIELDS(m_zoneSettings, m_sessionsBeforeAdsAfterInstall)

    std::vector<ZoneSettings> m_zoneSettings;
    /// Interstitials after a race need more app starts than this.
    int m_sessionsBeforeAdsAfterInstall = 1;

    /// Asks for the situation's advert; true only when the advert really started to show. With
    /// shouldDisplayNonFuse false only the current zone changes.
    bool ShowAdIfRequired(ZoneType zoneType, bool shouldDisplayNonFuse);
    /// Shows the banner where adverts exist and the player may see one.
    void ShowBannerAd();
    void HideBannerAd();
    void CacheAd(ZoneType zoneType);
    bool IsAdCached(ZoneType zoneType);
    /// True when the situation's suppression key holds 1, and when the situation has no rule.
    bool IsAdZoneSuppressed(ZoneType zoneType);
    /// The same for the rule of the current facade zone.
    bool IsAdZoneSuppressed();
    bool ShouldShowAds();

    AdsManager();

    const ZoneSettings* GetZoneSettings(ZoneType zoneType) const;
    const ZoneSettings* GetZoneSettingsByIndex(int zoneIndex) const;
    ZoneType StringToZoneType(const std::string& text) const;

    /// The facade's reward: pays the situation's premium quantity (not the network's) and shows the dialog,
    /// unless a popup is open, which then pays its own reward.
    void OnIncentivePerformed(const std::string& reward, int quantity);
    void OnUpdateVideoDetails() {}
    void RegisterForCallbacks();
    /// Remote tuning written as "Name.integer".
    void SetAttribute(const std::string& text);

    int CurrentAdZone() const { return m_nCurrentAdZone; }
    void SetCurrentAdZone(int zone) { m_nCurrentAdZone = zone; }
    bool ForceShowAds() const { return m_bForceShowAds; }
    void SetForceShowAds(bool force) { m_bForceShowAds = force; }
    bool IsBannerShowing() const { return m_isBannerShowing; }
    int UpgradeVideoSkipSeconds() const { return m_upgradeVideoSkipSeconds; }
    int MaxRewardCurrency() const { return m_maxRewardCurrency; }
    static bool IsAdShowing();

    /// "AdsManager: " + message, as information or as a warning.
    static void AdsManagerLog(const std::string& message);
    static void AdsManagerLogWarning(const std::string& message);

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void DisplayIncentivizedAdRewardDialog(ZoneType zoneType, int rewardQuantity);
    void DebugPanelSection();
    void DrawDebugSection();
    static bool IsPlayerAgeRestricted();
    static bool IsPayingCustomer();

    int m_nCurrentAdZone = -1;
    int m_nInterstitialSkipsLeft = 0;
    bool m_bForceShowAds = false;
    bool m_isBannerShowing = false;
    int m_upgradeVideoSkipSeconds = 0;
    int m_maxRewardCurrency = 0;
    bool m_listening = false;
    /// The names under which rewards are reported; any other text is the default zone's.
    std::map<std::string, ZoneType> m_zoneNames;
    /// Released with the component.
    RouterSubscription m_subscriptionGUI;
};

} // namespace Axle
