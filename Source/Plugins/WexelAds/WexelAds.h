#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Declare.h"
#include "Engine/Scene/Routine.h"
#include "Plugins/WexelCore/Privacy/PrivacyConsent.h"
#include "Plugins/WexelCore/WexelSingleton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Axle {

class IAdProviderStrategy;

/// The one place through which the game asks for rewarded videos, interstitials and banners. Its authored zones and
/// units go to the provider that Initialize chooses; every request after that is forwarded to it. The facade also
/// turns the consent registry's entries for advert networks into the provider's privacy settings and republishes
/// what the provider reports as static events. Main thread only, except where a provider raises its events.
class WexelAds : public WexelSingleton<WexelAds> {
public:
    enum class AdType { k_none = 0, k_rewardedVideo = 1, k_interstitial = 2, k_banner = 3, k_offerWall = 4 };
    enum class BannerPosition {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        Centered = 3,
        CenterLeft = 4,
        CenterRight = 5,
        BottomLeft = 6,
        BottomCenter = 7,
        BottomRight = 8,
        TopCenterShort = 9,
        BottomCenterShort = 10
    };
    enum class GDPRConsent { Unknown = 0, NotNeeded = 1, Pending = 2, Given = 3, NotGiven = 4 };
    enum class ShowAdResult {
        Success = 0,
        ZoneNotSpecified = 10001,
        NoCachedAd = 10002,
        ZoneNotCorrect = 10003,
        ZoneNotHandled = 10004,
        UnHandledAdType = 10005,
        AdProviderError = 10006,
        UnknownAdUnit = 10007,
        AdPlaybackInProgress = 10008
    };

    /// Zone indexes that stand for the first zone.
    static constexpr int k_nDefaultAdZone = -1;
    static constexpr int k_nCurrentAdZone = -2;

    /// One configured advert zone; its place in the facade's list is its zone index.
    struct AdZone {
        AXLE_FIELDS(m_name, m_adType, m_placementName, m_rewardMessage, m_rewardCurrency, m_rewardConfirm, m_unitId,
                    m_bannerPosition)

        std::string m_name;
        AdType m_adType = AdType::k_none;
        std::string m_placementName;
        std::string m_rewardMessage;
        std::string m_rewardCurrency;
        std::string m_rewardConfirm;
        std::string m_unitId;
        BannerPosition m_bannerPosition = BannerPosition::BottomCenter;

        const std::string& Name() const { return m_name; }
        AdType Type() const { return m_adType; }
        const std::string& PlacementName() const { return m_placementName; }
        const std::string& RewardMessage() const { return m_rewardMessage; }
        const std::string& RewardCurrencyType() const { return m_rewardCurrency; }
        const std::string& RewardMessageConfirmationMessage() const { return m_rewardConfirm; }
        BannerPosition Position() const { return m_bannerPosition; }
        bool IsValid() const { return !m_name.empty() && !m_placementName.empty() && m_adType != AdType::k_none; }
    };

    /// The mediation unit that serves one type of advert.
    struct AdUnit {
        AXLE_FIELDS(UnitId, AdType)

        std::string UnitId;
        WexelAds::AdType AdType = WexelAds::AdType::k_none;
    };

    struct ErrorDescription {
        int ErrorCode = 0;
        std::string ErrorName;
        std::string Description;
        std::string NetworkName;
        std::string NetworkPlacement;
        std::string Placement;
        std::string CreativeId;

        /// One "Name value" line per field, each ended by a new-line.
        std::string ToString() const;
    };

    /// One paid impression. Revenue is as the network reports it.
    struct RevenueInfo {
        WexelAds::AdType AdType = WexelAds::AdType::k_none;
        double Revenue = 0.0;
        std::string CountryCode;
        std::string NetworkName;
        std::string AdUnitIdentifier;
        std::string Placement;
        std::string AdFormat;
    };

    /// What Initialize hands the provider.
    struct Configuration {
        std::string ApiKey;
        std::string ApiSecret;
        std::vector<AdZone> AdZones;
        std::vector<AdUnit> AdUnits;
        bool PreloadInterstitial = true;
        bool VerboseLogging = false;
        bool OptOutPersonalizedAds = false;
    };

    AXLE_FIELDS(m_adZones, m_adUnits, m_appKey, m_verboseLogging, m_manageInterstitialCaching)

    std::vector<AdZone> m_adZones;
    std::vector<AdUnit> m_adUnits;
    std::string m_appKey;
    bool m_verboseLogging = false;
    bool m_manageInterstitialCaching = true;

    WexelAds();
    ~WexelAds() override;

    /// Chooses the provider (the editor mock in the editor, else the null one when useDefaultImpl, else mediation),
    /// configures it, replays the advert networks' consent entries and follows the registry and the user id.
    void Initialize(bool optOutOfPersonalizedAds, bool useDefaultImpl);
    /// Uses this provider in place of the one Initialize would choose; for the test screens and tests.
    void InitializeWith(std::unique_ptr<IAdProviderStrategy> provider, bool optOutOfPersonalizedAds);
    static bool HasInitialized() { return *m_hasInitialized; }
    /// False when no facade lives.
    static bool IsShowingAd();

    /// True when the provider started the show. No placement shows the provider's advert of that type directly.
    bool ShowAd(AdType type, const std::optional<std::string>& placement);
    bool ShowAd(int adZoneIndex);
    bool ShowRewardedVideo(const std::optional<std::string>& placement) {
        return ShowAd(AdType::k_rewardedVideo, placement);
    }
    bool ShowInterstitial(const std::optional<std::string>& placement) {
        return ShowAd(AdType::k_interstitial, placement);
    }
    bool ShowBanner(const std::optional<std::string>& placement = std::nullopt) {
        return ShowAd(AdType::k_banner, placement);
    }
    bool ShowOfferWall(const std::optional<std::string>& placement) { return ShowAd(AdType::k_offerWall, placement); }
    /// Waits up to timeoutSeconds (real frames' time) for the zone, shows its rewarded video and reports; each
    /// callback may be empty.
    void ShowAd(const std::string& placement, float timeoutSeconds, std::function<void()> adDisplayed,
                std::function<void()> complete, std::function<void()> error);

    void TryCacheAd(AdType type);
    void CacheRewardedVideo() { TryCacheAd(AdType::k_rewardedVideo); }
    void CacheInterstitial() { TryCacheAd(AdType::k_interstitial); }
    void CacheBanner() { TryCacheAd(AdType::k_banner); }
    void CacheOfferWall() { TryCacheAd(AdType::k_offerWall); }
    void CacheAd(int adZoneIndex);
    void CachePlacement(const std::string& placement);
    /// The first zone with this placement name; a warning is logged when there is none or it is invalid.
    const AdZone* GetAdInfo(const std::string& placementName) const;

    bool IsAdTypeAvailable(AdType type) const;
    bool IsInterstitialAvailable() const { return IsAdTypeAvailable(AdType::k_interstitial); }
    bool IsRewardedVideoAvailable() const { return IsAdTypeAvailable(AdType::k_rewardedVideo); }
    bool IsBannerAvailable() const { return IsAdTypeAvailable(AdType::k_banner); }
    bool IsOfferWallAvailable() const { return IsAdTypeAvailable(AdType::k_offerWall); }
    bool IsAdZoneAvailable(const AdZone& zone) const { return IsAdZoneAvailable(zone.PlacementName()); }
    bool IsAdZoneAvailable(const std::string& placementName) const;
    bool IsAdCached(int adZoneIndex) const;
    bool IsVideoIncentiveAvailable(int /*index*/) const { return IsAdTypeAvailable(AdType::k_rewardedVideo); }
    bool IsBannerCached(int /*index*/) const { return IsAdTypeAvailable(AdType::k_banner); }
    bool OfferWallAvailable(int /*index*/) const { return IsAdTypeAvailable(AdType::k_offerWall); }

    void CreateBanner(const AdZone& zone, bool isAdaptive);
    void CreateCustomBannerAd(const AdZone& zone, bool isAdaptive, float x, float y);
    void DestroyBanner();
    void HideBanner();

    void SetGDPRConsent(GDPRConsent consent);
    GDPRConsent GetGDPRConsent() const;
    void OptOutOfPersonalizedAds(bool optOut);
    void SetUserId(const std::string& userId);
    /// The registry's listener: enable true means the rule's restriction is in force for that network.
    void OnProcessConsent(const std::string& dpsName, PrivacyConsent::ConsentTypes consentType, bool enable);

    /// The zone at an index, where -1 and -2 stand for the first; nothing outside the list.
    const AdZone* ZoneAt(int adZoneIndex) const;
    IAdProviderStrategy* Provider() const { return m_adProvider.get(); }

    static Event<const std::string&, int>& IncentivePerformed() { return *s_incentivePerformed; }
    static Event<>& AdClosed() { return *s_adClosed; }
    static Event<>& InterstitialClosed() { return *s_interstitialClosed; }
    static Event<AdType, bool>& AdAvailabilityChanged() { return *s_adAvailabilityChanged; }
    static Event<ShowAdResult, const ErrorDescription&>& ErrorOccured() { return *s_errorOccured; }
    static Event<>& UpdateVideoDetails() { return *s_updateVideoDetails; }
    static Event<const RevenueInfo&>& RevenuePaid() { return *s_revenuePaid; }

    /// What a provider reports; each raises its event only when it has listeners.
    static void RaiseIncentivePerformed(const std::string& reward, int quantity);
    static void RaiseAdClosed();
    static void RaiseInterstitialClosed();
    static void RaiseAdAvailabilityChanged(AdType type, bool available);
    static void RaiseErrorOccured(ShowAdResult result, const ErrorDescription& description);
    static void RaiseRevenuePaid(const RevenueInfo& info);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void ReplayConsent(PrivacyConsent& registry);
    void FollowUserId();
    Routine WaitAndShow(std::string placement, float timeoutSeconds, std::function<void()> adDisplayed,
                        std::function<void()> complete, std::function<void()> error);

    /// The null provider until Initialize chooses one.
    std::unique_ptr<IAdProviderStrategy> m_adProvider;

    inline static WorldLocal<bool> m_hasInitialized{false};
    inline static WorldLocal<Event<const std::string&, int>> s_incentivePerformed{};
    inline static WorldLocal<Event<>> s_adClosed{};
    inline static WorldLocal<Event<>> s_interstitialClosed{};
    inline static WorldLocal<Event<AdType, bool>> s_adAvailabilityChanged{};
    inline static WorldLocal<Event<ShowAdResult, const ErrorDescription&>> s_errorOccured{};
    inline static WorldLocal<Event<>> s_updateVideoDetails{};
    inline static WorldLocal<Event<const RevenueInfo&>> s_revenuePaid{};
};

} // namespace Axle
