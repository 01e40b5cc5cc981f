#pragma once

#include "Code/Game/Player/Player.h"
#include "Code/Game/Truck/Upgrades/UpgradeItem.h"
#include "Plugins/WexelAnalytics/TextDictionary.h"
#include "Plugins/WexelCore/WexelSingleton.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Axle {

class Prefs;
class Truck;
struct CurrencyAmount;
struct WexelStoreProduct;

/// The game's analytics vocabulary: one operation per moment worth measuring, each sent as one named event with a
/// flat text payload to every analytics service (or those a mask names), with the counters of "stats.dat" kept up
/// to date. It also hears store purchases and currency changes, and after each start, run and real-money purchase
/// it sends a summary of the player's whole state as user properties. While a race runs, counter changes stay in
/// memory: the file is written when the run is reported, at a pause and at quit. A persistent service, reached
/// through Get, which makes it. AnalyticsCollector.cpp holds the events, AnalyticsCollectorPayloads.cpp the payload
/// blocks, AnalyticsCollectorStats.cpp the counters. Main thread only.
class AnalyticsCollector : public WexelSingleton<AnalyticsCollector> {
public:
    using Payload = TextDictionary;
    using CauseOfDeath = Player::CauseOfDeath;

    static constexpr std::chrono::sys_days k_epoch{};

    // Events.

    void Status();
    void UserUpdateEvent();
    void RaceFinished(CauseOfDeath causeOfDeath, bool gotLeaderboard, int numFriends, bool isTopFriend);
    void TrackComplete(const std::string& trackName);
    /// Only "City1b", "City2" and "City3" send.
    void TrackFirstCompletion(const std::string& name);
    /// Seconds.
    void NewTimeRecord(float time);
    /// Metres.
    void NewDistanceRecord(float distance);
    void CurrencySpent(const std::string& itemType, const std::string& item, int totalPremiumCost, int premiumSpent,
                       const CurrencyAmount& amount);
    /// The part's name and new level ("Engine 3"), and the truck type.
    void UpgradePurchased(const std::string& upgradePurchased, const std::string& carType);
    void PrestigeLevelUp(const std::string& truckType, int prestigeLevel);
    void StageUnlock(const std::string& name, bool purchase);
    void TruckUnlock(const std::string& name, bool purchase);
    void GiftCollected(int normalCurrencyQuantity, const std::string& currencyVehicle, int premiumCurrencyQuanity);
    void GiftCollectedWithRemind(int normalCurrencyQuantity, const std::string& currencyVehicle,
                                 int premiumCurrencyQuanity);
    void StarterUpsellShown(bool wasPurchased);
    void ControlsInverted(bool isInverted);
    void AcceptTermsOfService(bool termsOfServiceURLClicked, bool privacyPolicyURLClicked, bool shownOnAgeGate);
    /// The intent and asset kind by their enumerator names.
    void XPromoPopupOpened(const std::string& id, const std::string& title, const std::string& intent,
                           const std::string& assetType, bool rewarded);
    void XPromoClickthrough(const std::string& id, const std::string& title, const std::string& intent,
                            const std::string& assetType, bool rewarded);
    void StorePurchaseStart(const WexelStoreProduct& product, bool bMini);
    void StorePurchaseComplete(const WexelStoreProduct& product, bool bMini);
    void LogInToGameCenter();
    void LogInToGPGS();
    void LogInToApple();
    /// A rewarded advert earned its reward: the placement and the amount.
    void VideoWatched(const std::string& reward, int quantity);
    void StoreVisitCash();
    void StoreVisitGold();
    void StoreVisitFree();
    void LogInToFacebook();
    void EnterPostScreenshotScreen();
    void ScreenshotShare();
    void RedeemedGiftCode(const std::string& sGift);
    void AdProbablyShown(bool isWatchToEarn, float secondsTaken, int eventsPlayedThisSession, const std::string& zone);
    void SocialFeedOpened(const std::string& feed);
    void SocialNotificationsOpened(int count);
    void SocialInviteOpened(const std::string& context);
    void SocialInvitesSent(const std::string& context, int count);
    void InviteFriend(const std::string& context, const std::string& result);
    void FriendOnboardingShown();
    void VIPUnlocked(bool purchased, int numberOfStamps);
    void OnSpend(const std::string& sSpendItemCompactName);

    // Moments that send nothing.

    void TrackStarted();
    /// The race clock reached 5 s.
    void TrackFiveSeconds();
    void InterstitialShown();

    // Listeners, public so that the facades that have no event of their own yet can call them.

    void OnPurchaseStart(const std::string& sProductId);
    void OnPurchaseComplete(const std::string& sProductId, bool bIsActualSale);
    void OnCurrencyBalanceChanged(const std::string& currency, std::int32_t balance, std::int32_t change);
    void OnSocialNetworkLogInSuccess(const std::string& provider);

    // Counters (AnalyticsCollectorStats.cpp).

    static int NumSessions();
    static int NumPurchases();
    static int NumInterstitialsSeen();
    /// Seconds.
    static float TotalGameTime();
    static int NumRunsComplete();
    static float CashSpent();
    int RunsThisSession() const { return m_runsThisSession; }

    static int GetIntStat(const std::string& sStatKey, int nDefault);
    static float GetFloatStat(const std::string& sStatKey, float fDefault);
    static std::string GetStringStat(const std::string& sStatKey, const std::string& sDefault);
    void SetIntStat(const std::string& sStatKey, int nValue, bool bSave);
    void SetFloatStat(const std::string& sStatKey, float fValue, bool bSave);
    void SetStringStat(const std::string& sStatKey, const std::string& sValue, bool bSave);
    void IncrementIntStat(const std::string& sStatKey, int nInc, bool bSave);
    void IncrementFloatStat(const std::string& sStatKey, float fInc, bool bSave);
    void AppendStringStat(const std::string& sStatKey, const std::string& sAppend, bool bSave);
    Payload& AddChangeInIntStat(Payload& payload, const std::string& statKey, int newStat);
    Payload& AddChangeInFloatStat(Payload& payload, const std::string& statKey, float newStat);
    /// Days, hours, minutes, seconds and hundredths as the arguments {0} to {4} of the format.
    static std::string MakeTimeString(float fSeconds, std::string_view sFormat);
    static std::string MakePurchaseRecord(const std::string& sStatPrefix);
    static std::string MakeRacesRecord(const std::string& sStatPrefix);
    /// Empties the open file in memory.
    static void ClearStats();

    // Payload blocks (AnalyticsCollectorPayloads.cpp); each adds its keys, never replacing one.

    static Payload& AddBasicPayload(Payload& payload);
    static Payload& AddTruckTypePayload(Payload& payload);
    static Payload& AddPurchaseStartPayload(Payload& payload, const WexelStoreProduct& product);
    static Payload& AddPurchaseCompletePayload(Payload& payload, const WexelStoreProduct& product);
    static Payload& AddVehiclesOwnedPayload(Payload& payload);
    static Payload& AddStatusPayload(Payload& payload);
    static Payload& AddUserUpdatePayload(Payload& payload);
    Payload& AddRaceFinishedPayload(Payload& payload, CauseOfDeath causeOfDeath, bool gotLeaderboard, int numFriends,
                                    bool isTopFriend);
    static Payload& AddTrackCompletePayload(Payload& payload, const std::string& trackName);
    static Payload& AddUpgradePurchasedPayLoad(Payload& payload, const std::string& upgradePurchased,
                                               const std::string& carType);
    static Payload& AddTrackStartedPayload(Payload& payload);
    // One event's own block (AnalyticsCollectorBlocks.cpp), after the basic block where the event has one.
    static Payload& AddGiftPayload(Payload& payload, int normalCurrencyQuantity, const std::string& currencyVehicle,
                                   int premiumCurrencyQuanity);
    static Payload& AddPrestigePayload(Payload& payload, const std::string& truckType, int prestigeNumber);
    static Payload& AddUnlockPayload(Payload& payload, const std::string& name, bool purchase);
    static Payload& AddTimeRecordPayload(Payload& payload, float time);
    static Payload& AddDistanceRecordPayload(Payload& payload, float distance);
    static Payload& AddCurrencySpentPayLoad(Payload& payload, const std::string& itemType, const std::string& item,
                                            int totalPremiumCost, int premiumSpent);
    static Payload& AddUpsellPayload(Payload& payload, bool isPurchased);
    static Payload& AddAdCalledPayload(Payload& payload, bool isWatchToEarn, float secondsTaken,
                                       int eventsPlayedThisSession, const std::string& zone);
    static Payload& AddFirstSpendAfterPurchasePayload(Payload& payload, const std::string& productId,
                                                      const std::string& itemName);
    // Blocks that no event sends.
    static Payload& AddUpgradePayload(Payload& payload, const std::string& truckType, UpgradePart part, int nLevel);
    static Payload& AddMultiplayerServiceChosen(Payload& payload, const std::string& service);
    static Payload& AddAvatarChosen(Payload& payload, const std::string& avatar);
    static Payload& AddStringPayload(Payload& payload, const std::string& name, const std::string& data);
    /// "H" and the product's place among the Premium packs, or its id when it is none of them.
    static std::string GetProductSoftHardCode(const std::string& productId);
    /// The engine, tyres, suspension and tilt levels, less one when asked, as concatenated hexadecimal digits.
    static std::string CarUpgradesText(const Truck& truck, bool lessOne);
    /// Whole days from the epoch to the time.
    static int DayNumber(std::chrono::system_clock::time_point time);
    static int Today();
    /// Wall-clock seconds since the last race started.
    double SecondsSinceLevelStart() const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void Send(const std::string& eventName, Payload& payload, const std::vector<std::string>& mask = {});
    void SubscribeListeners();
    void CountTheStart();
    /// An unforced save, put off while a race runs.
    void SaveStats();
    void OnPurchaseCompleteInternal(const std::string& sProductId, bool bIsActualSale);
    /// A Premium pack of the wallet with a reference price above 0, and that price.
    static std::optional<std::pair<WexelStoreProduct, float>> PricedPremiumProduct(const std::string& productId);
    void SendPromotion(const std::string& eventName, const std::string& id, const std::string& title,
                       const std::string& intent, const std::string& assetType, bool rewarded);
    void SendGift(const std::string& eventName, int normal, const std::string& vehicle, int premium);

    double m_lastFrameRealTimeSinceStartup = 0.0;
    /// The playing time summed at full precision; the file keeps it as a float.
    double m_gameTime = 0.0;
    std::int64_t m_trackStartFrameCount = 0;
    std::chrono::system_clock::time_point m_trackStartTime{};
    float m_frameRateFirst5Seconds = 0.0f;
    bool m_bLastPurchaseStartFromMiniStore = false;
    std::optional<std::string> m_sPreSpendPurchaseProductId;
    int m_runsThisSession = 0;
    /// Between a race's start and its report.
    bool m_raceRunning = false;
    bool m_subscribedToStore = false;

    /// The counters file "stats", open for the life of the process.
    static Prefs& Stats();
};

} // namespace Axle
