/*
 * Listens to the store, adverts, social login, races, trucks and wallet, and turns their moments
 * into analytics events. A typical handler first updates its stored counters, then fills a payload
 * and passes it to Send, which gives it to the analytics hub. During a race the counters change in
 * memory only, governed by m_raceRunning, and are saved when the race ends or is reported. Some
 * events depend on earlier ones, such as the first spend after a purchase or the frame rate of a
 * race's first seconds.
 */
#include "Code/Game/AnalyticsCollector.h"

#include "Code/Diagnostics/Diagnostics.h"
#include "Code/Game/Core/Currency.h"
#include "Code/Game/Core/CurrencyAmount.h"
#include "Code/Game/Game.h"
#include "Code/Game/Level/LevelServices.h"
#include "Code/Game/Truck/TruckServices.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Base/Format.h"
#include "Engine/Base/NumberText.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Platform/Localisation/Localisation.h"
#include "Plugins/WexelAds/WexelAds.h"
#include "Plugins/WexelAnalytics/AnalyticsProviderNames.h"
#include "Plugins/WexelAnalytics/Logging/AnalyticsSources.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelCore/Prefs.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelSocial/WexelSocial.h"
#include "Plugins/WexelStore/WexelCurrency.h"
#include "Plugins/WexelStore/WexelStoreAccess.h"

namespace Axle {

AXLE_REGISTER(AnalyticsCollector, Component);

namespace {

const std::vector<std::string> k_attributionMask{std::string(AnalyticsProviderNames::k_amplitude),
                                                 std::string(AnalyticsProviderNames::k_appsflyer)};

/// Hands the wallet's logged spends to the collector.
class WalletAnalytics : public Currency::IAnalytics {
public:
    void CurrencySpent(const std::string& itemType, const std::string& item, std::int32_t totalPremiumCost,
                       std::int32_t premiumSpent, const Currency::Amount& amount) override {
        // A spend logged while no collector exists is dropped.
        if (const Ref<AnalyticsCollector> collector = WexelSingleton<AnalyticsCollector>::Get()) {
            collector->CurrencySpent(itemType, item, totalPremiumCost, premiumSpent, amount);
        }
    }
};

WorldLocal<WalletAnalytics> g_walletAnalytics;

// Upper-case text for the promotion and elite events; other flags in this code go through
// BoolText.
const char* Caps(bool flag) {
    return flag ? "TRUE" : "FALSE";
}

} // namespace

void AnalyticsCollector::OnCreate() {
    SetInstance();
    // The collector outlives scene changes, so its subscriptions and session counts carry on from
    // one scene to the next.
    Owner().MarkPersistent();
    Stats();
    SubscribeListeners();
    CountTheStart();
    if (WexelSingleton<DebugPanel>::Exists()) {
        DebugPanel::RegisterSection("Analytics", 100, [] {});
    }
}

void AnalyticsCollector::SubscribeListeners() {
    const auto attachStore = [this] {
        // Runs at once and again whenever a store is announced, since the store may appear before
        // or after the collector. The flag lets only the first success subscribe; a second one
        // would count each purchase twice.
        if (IWexelStore* store = WexelStoreAccess::Store(); store && !m_subscribedToStore) {
            m_subscribedToStore = true;
            store->Events().PurchaseStart.Add(this, &AnalyticsCollector::OnPurchaseStart);
            store->Events().PurchaseComplete.Add(this, &AnalyticsCollector::OnPurchaseComplete);
        }
    };
    attachStore();
    WexelStoreAccess::StoreAvailable().Add(this, [attachStore] { attachStore(); });
    WexelAds::IncentivePerformed().Add(this, &AnalyticsCollector::VideoWatched);
    if (const Ref<WexelSocial> social = WexelSingleton<WexelSocial>::Get()) {
        social->NetworkLoginSuccess.Add(this, &AnalyticsCollector::OnSocialNetworkLogInSuccess);
    }
    WexelSingleton<WexelCurrency>::Get()->CurrencyBalanceChanged.Add(this,
                                                                     &AnalyticsCollector::OnCurrencyBalanceChanged);
    // The race, the trucks and the wallet announce their moments; the collector hears them all.
    LevelServices::RaceStarted().Add(this, &AnalyticsCollector::TrackStarted);
    LevelServices::RaceFiveSeconds().Add(this, &AnalyticsCollector::TrackFiveSeconds);
    // An abandoned race is reported like a finished one, but with no leaderboard and no friends to
    // compare with.
    LevelServices::RaceAbandoned().Add(this, [this](CauseOfDeath cause) { RaceFinished(cause, false, 0, false); });
    // A race that ends by a quit is never reported: its end still lets the counters go to the file.
    LevelServices::ProfileSavesHeld().Add(this, [this](bool held) {
        m_raceRunning = held;
        if (!held) {
            SaveStats();
        }
    });
    TruckServices::TruckUnlocked().Add(this, &AnalyticsCollector::TruckUnlock);
    TruckServices::UpgradePurchased().Add(this, &AnalyticsCollector::UpgradePurchased);
    TruckServices::PrestigeLevelUp().Add(this, &AnalyticsCollector::PrestigeLevelUp);
    // The wallet gets a pointer to the forwarding object, which looks the collector up at each
    // spend instead of holding on to it.
    Currency::SetAnalytics(&*g_walletAnalytics);
}

void AnalyticsCollector::CountTheStart() {
    // Counts every start, while DaysBooted below rises only once a day: three starts on one date
    // add 3 here and 1 there.
    IncrementIntStat("NumSessions", 1, true);
    const int today = Today();
    // A stored 0 means no install date yet, so the date is written on the first start and then
    // kept.
    if (GetIntStat("InstallDate", 0) == 0) {
        SetIntStat("InstallDate", today, true);
    }
    if (GetIntStat("LastBootDate", 0) != today) {
        SetIntStat("LastBootDate", today, true);
        IncrementIntStat("DaysBooted", 1, true);
    }
    // Continues from the stored total, so play time adds up over sessions.
    m_gameTime = GetFloatStat("GameTime", 0.0f);
}

void AnalyticsCollector::OnFirstFrame() {
    UserUpdateEvent();
}

void AnalyticsCollector::OnUpdate() {
    // Summed at full precision: a float total stops growing once a frame falls below its step.
    const double now = Time::RealNow();
    // From 524288 seconds on, neighbouring float values lie 0.0625 s apart, so adding a frame of
    // 1/60 s to a float would change nothing. The double keeps the sum, and only the stored copy
    // is rounded.
    m_gameTime += now - m_lastFrameRealTimeSinceStartup;
    m_lastFrameRealTimeSinceStartup = now;
    Stats().SetFloat("GameTime", static_cast<float>(m_gameTime));
}

void AnalyticsCollector::OnApplicationPause(bool paused) {
    if (paused) {
        // A mobile system can end a paused application without a quit call, so this may be the
        // last chance to save.
        Stats().Save(true);
    }
}

void AnalyticsCollector::OnApplicationQuit() {
    Stats().Save(true);
}

void AnalyticsCollector::OnDestroy() {
    if (WexelSingleton<DebugPanel>::Exists()) {
        DebugPanel::UnregisterSection("Analytics");
    }
}

void AnalyticsCollector::Send(const std::string& eventName, Payload& payload, const std::vector<std::string>& mask) {
    // Without a hub the event is lost, but counters that the caller has already changed are kept.
    if (const Ref<WexelAnalytics> hub = WexelSingleton<WexelAnalytics>::Get()) {
        hub->Log(eventName, &payload, mask);
    }
}

void AnalyticsCollector::Status() {
    Payload payload;
    AddStatusPayload(AddBasicPayload(payload));
    Send("Status", payload);
}

// Goes out through LogUserUpdate, not as a named event like the others.
void AnalyticsCollector::UserUpdateEvent() {
    Payload payload;
    AddUserUpdatePayload(AddBasicPayload(payload));
    if (const Ref<WexelAnalytics> hub = WexelSingleton<WexelAnalytics>::Get()) {
        hub->LogUserUpdate(payload);
    }
}

void AnalyticsCollector::RaceFinished(CauseOfDeath causeOfDeath, bool gotLeaderboard, int numFriends,
                                      bool isTopFriend) {
    // The block's counters join those of the race in memory, and the run's end writes them all at once.
    m_raceRunning = true;
    Payload payload;
    AddRaceFinishedPayload(AddTruckTypePayload(AddBasicPayload(payload)), causeOfDeath, gotLeaderboard, numFriends,
                           isTopFriend);
    // Cleared once the payload is built and before SaveStats, so the counters of the race and of
    // the payload are saved together. The event and the user update follow after that.
    m_raceRunning = false;
    SaveStats();
    Send("Race.Finished", payload);
    UserUpdateEvent();
}

void AnalyticsCollector::TrackComplete(const std::string& trackName) {
    Payload payload;
    AddTrackCompletePayload(AddTruckTypePayload(payload), trackName);
    // The stage name is part of the event name: City2 gives "Track.City2.Complete".
    Send("Track." + trackName + ".Complete", payload);
}

// Sends an extra event with an empty payload for three chosen stages, using the attribution mask.
// Other stages match nothing and send nothing.
void AnalyticsCollector::TrackFirstCompletion(const std::string& name) {
    static constexpr std::pair<std::string_view, std::string_view> k_engaged[] = {
        {"City1b", "Engage10BeatCity1"}, {"City2", "Engage30BeatCity2"}, {"City3", "Engage60BeatCity3"}};
    for (const auto& [stage, event] : k_engaged) {
        if (name == stage) {
            Payload payload;
            Send(std::string(event), payload, k_attributionMask);
        }
    }
}

void AnalyticsCollector::NewTimeRecord(float time) {
    // Counts the upgrades bought since the last record. Time and distance records both reset this
    // one counter, and UpgradePurchased raises it.
    SetIntStat("PerRecordUpgrades", 0, true);
    Payload payload;
    AddBasicPayload(payload);
    AddTimeRecordPayload(payload, time);
    Send("NewRecord", payload);
}

void AnalyticsCollector::NewDistanceRecord(float distance) {
    SetIntStat("PerRecordUpgrades", 0, true);
    Payload payload;
    AddBasicPayload(payload);
    AddDistanceRecordPayload(payload, distance);
    Send("NewRecord", payload);
}

void AnalyticsCollector::CurrencySpent(const std::string& itemType, const std::string& item, int totalPremiumCost,
                                       int premiumSpent, const CurrencyAmount& amount) {
    // Each currency has its own total: spending 30 of "Premium" adds 30 to "CurrencySpentPremium".
    // The total is raised before Status goes out below.
    IncrementIntStat("CurrencySpent" + amount.m_sName, amount.m_nQuantity, true);
    Payload payload;
    AddCurrencySpentPayLoad(payload, itemType, item, totalPremiumCost, premiumSpent);
    Send("SpendCurrency", payload);
    Status();
}

void AnalyticsCollector::UpgradePurchased(const std::string& upgradePurchased, const std::string& carType) {
    IncrementIntStat("PerRecordUpgrades", 1, true);
    Payload payload;
    AddUpgradePurchasedPayLoad(payload, upgradePurchased, carType);
    Send("Upgrade.Purchase", payload);
}

void AnalyticsCollector::PrestigeLevelUp(const std::string& truckType, int prestigeLevel) {
    IncrementIntStat("TotalNumberPrestiges", 1, true);
    Payload payload;
    AddBasicPayload(payload);
    AddPrestigePayload(payload, truckType, prestigeLevel);
    Send("Car.Prestige", payload);
}

void AnalyticsCollector::StageUnlock(const std::string& name, bool purchase) {
    Payload payload;
    AddBasicPayload(payload);
    AddUnlockPayload(payload, name, purchase);
    Send("Track.Unlock", payload);
    IncrementIntStat("StagesUnlocked", 1, true);
    // The count has just been raised, so 1 here means the first stage ever unlocked.
    if (GetIntStat("StagesUnlocked", 0) == 1 && Today() - GetIntStat("LastBootDate", 0) <= 1) {
        WexelCore::Log("Sending engaged event to MAT/Singular...");
        Payload engaged;
        Send("Engaged", engaged, k_attributionMask);
    }
}

void AnalyticsCollector::TruckUnlock(const std::string& name, bool purchase) {
    Payload payload;
    AddBasicPayload(payload);
    AddUnlockPayload(payload, name, purchase);
    Send("Car.Unlock", payload);
}

// Shared by both ways of collecting a gift, so GiftCollected rises for either and only the event
// name tells them apart.
void AnalyticsCollector::SendGift(const std::string& eventName, int normal, const std::string& vehicle, int premium) {
    IncrementIntStat("GiftCollected", 1, true);
    Payload payload;
    AddBasicPayload(payload);
    AddGiftPayload(payload, normal, vehicle, premium);
    Send(eventName, payload);
}

void AnalyticsCollector::GiftCollected(int normalCurrencyQuantity, const std::string& currencyVehicle,
                                       int premiumCurrencyQuanity) {
    SendGift("Gift.Collect", normalCurrencyQuantity, currencyVehicle, premiumCurrencyQuanity);
}

void AnalyticsCollector::GiftCollectedWithRemind(int normalCurrencyQuantity, const std::string& currencyVehicle,
                                                 int premiumCurrencyQuanity) {
    SendGift("Gift.RemindMe", normalCurrencyQuantity, currencyVehicle, premiumCurrencyQuanity);
}

void AnalyticsCollector::StarterUpsellShown(bool wasPurchased) {
    IncrementIntStat("StarterUpsellViews", 1, true);
    Payload payload;
    AddUpsellPayload(payload, wasPurchased);
    Send("StarterUpsellShown", payload);
}

void AnalyticsCollector::ControlsInverted(bool isInverted) {
    Payload payload{{"Inverted", BoolText(isInverted)}};
    Send("ControlsInverted", payload);
}

void AnalyticsCollector::AcceptTermsOfService(bool termsOfServiceURLClicked, bool privacyPolicyURLClicked,
                                              bool shownOnAgeGate) {
    Payload payload;
    AddBasicPayload(payload);
    payload["ToSURLClicked"] = BoolText(termsOfServiceURLClicked);
    payload["PrivacyURLClicked"] = BoolText(privacyPolicyURLClicked);
    payload["ShownOnAgeGAte"] = BoolText(shownOnAgeGate);
    payload["Language"] = EnumName(Localisation::CurrentLanguage());
    Send("TermsOfService.Popup", payload);
}

// Opening a promotion and clicking through it send the same fields under different event names.
void AnalyticsCollector::SendPromotion(const std::string& eventName, const std::string& id, const std::string& title,
                                       const std::string& intent, const std::string& assetType, bool rewarded) {
    Payload payload;
    AddStringPayload(payload, "Rewarded", Caps(rewarded));
    AddStringPayload(payload, "Title", title);
    AddStringPayload(payload, "Intent", intent);
    AddStringPayload(payload, "AssetType", assetType);
    AddStringPayload(payload, "Id", id);
    AddBasicPayload(payload);
    Send(eventName, payload);
}

void AnalyticsCollector::XPromoPopupOpened(const std::string& id, const std::string& title, const std::string& intent,
                                           const std::string& assetType, bool rewarded) {
    SendPromotion("promoButtonPushed", id, title, intent, assetType, rewarded);
}

void AnalyticsCollector::XPromoClickthrough(const std::string& id, const std::string& title, const std::string& intent,
                                            const std::string& assetType, bool rewarded) {
    SendPromotion("promoButtonClickthrough", id, title, intent, assetType, rewarded);
}

void AnalyticsCollector::StorePurchaseStart(const WexelStoreProduct& product, bool bMini) {
    Payload payload;
    AddPurchaseStartPayload(AddBasicPayload(payload), product);
    Send("Store.PurchaseStart", payload);
    m_bLastPurchaseStartFromMiniStore = bMini;
}

void AnalyticsCollector::StorePurchaseComplete(const WexelStoreProduct& product, bool) {
    IncrementIntStat("NumPurchases", 1, true);
    Payload payload;
    AddPurchaseCompletePayload(AddBasicPayload(payload), product);
    Send("Store.PurchaseComplete", payload);
    // Arms OnSpend, which reports the next spend against this product. A further purchase before
    // that spend replaces the identifier.
    m_sPreSpendPurchaseProductId = product.m_sProductIdentifier;
    UserUpdateEvent();
    Status();
}

// Finds a premium product together with its reference price. The result is empty without a wallet,
// a product list, a matching product, a store source or a price above zero, so callers never
// handle an unpriced product. The product is copied into the result and does not depend on the
// wallet's list.
std::optional<std::pair<WexelStoreProduct, float>>
AnalyticsCollector::PricedPremiumProduct(const std::string& productId) {
    const Ref<Currency> wallet = Game::Currency();
    const std::vector<WexelStoreProduct>* products = wallet ? wallet->GetProducts("Premium") : nullptr;
    if (!products) {
        return std::nullopt;
    }
    const auto found = std::ranges::find(*products, productId, &WexelStoreProduct::m_sProductIdentifier);
    IStoreAnalyticsSource* store = AnalyticsSources::Store();
    // The store is asked only when the product is in the wallet's list and a source exists;
    // otherwise the price stays empty.
    const std::optional<StoreProductPrices> prices =
        found != products->end() && store ? store->GetProduct(productId) : std::nullopt;
    if (!prices || prices->m_sReferencePrice.empty()) {
        return std::nullopt;
    }
    // Store prices are invariant texts: read with "." whatever the device's locale.
    const float price = ParseFloat(prices->m_sReferencePrice).value_or(0.0f);
    // Written as a negated comparison so that a value that is not a number is refused along with
    // zero and negative prices.
    if (!(price > 0.0f)) {
        return std::nullopt;
    }
    return std::pair{*found, price};
}

void AnalyticsCollector::OnPurchaseStart(const std::string& sProductId) {
    if (const auto priced = PricedPremiumProduct(sProductId)) {
        StorePurchaseStart(priced->first, false);
    }
}

// Stops standard exceptions here, so a failure while recording a purchase does not travel back
// into the store's event.
void AnalyticsCollector::OnPurchaseComplete(const std::string& sProductId, bool bIsActualSale) {
    try {
        OnPurchaseCompleteInternal(sProductId, bIsActualSale);
    } catch (const std::exception& failure) {
        WexelCore::LogError(
            Format("[AnalyticsCollector] OnPurchaseComplete threw for product {0}: {1}", sProductId, failure.what()));
    }
}

void AnalyticsCollector::OnPurchaseCompleteInternal(const std::string& sProductId, bool bIsActualSale) {
    if (!bIsActualSale) {
        return;
    }
    // Counted for every actual sale, even when no price is found. The money totals below need one:
    // a product at 0.99 holding 50 adds 0.99 to CashSpentTotal and 50 to HardCurrencyBought.
    IncrementIntStat("NumPurchased_" + sProductId, 1, true);
    if (const auto priced = PricedPremiumProduct(sProductId)) {
        IncrementFloatStat("CashSpentTotal", priced->second, true);
        IncrementIntStat("HardCurrencyBought", priced->first.m_nQuantity, true);
        // Comes last, because it sends the user update and the status after all the totals have
        // been raised.
        StorePurchaseComplete(priced->first, m_bLastPurchaseStartFromMiniStore);
    }
}

// Maps the provider's name to its login event. Names other than these three send nothing from
// here.
void AnalyticsCollector::OnSocialNetworkLogInSuccess(const std::string& provider) {
    if (provider == "AppleGameCenter") {
        LogInToGameCenter();
    } else if (provider == "GooglePlayGames") {
        LogInToGPGS();
    } else if (provider == "AppleSignIn") {
        LogInToApple();
    }
}

namespace {

/// The events whose payload is the basic block alone.
void SendBasic(const std::string& eventName, bool withTruckType = false) {
    AnalyticsCollector::Payload payload;
    AnalyticsCollector::AddBasicPayload(payload);
    if (withTruckType) {
        AnalyticsCollector::AddTruckTypePayload(payload);
    }
    if (const Ref<WexelAnalytics> hub = WexelSingleton<WexelAnalytics>::Get()) {
        hub->Log(eventName, &payload);
    }
}

} // namespace

void AnalyticsCollector::LogInToGameCenter() {
    SendBasic("LogIn.GameCenter");
}
void AnalyticsCollector::LogInToGPGS() {
    SendBasic("LogIn.GPGS");
}
void AnalyticsCollector::LogInToApple() {
    SendBasic("LogIn.Apple");
}
void AnalyticsCollector::StoreVisitCash() {
    SendBasic("Store.VisitCash");
}
void AnalyticsCollector::StoreVisitGold() {
    SendBasic("Store.VisitRainbow");
}
void AnalyticsCollector::StoreVisitFree() {
    SendBasic("Store.VisitFree");
}
void AnalyticsCollector::LogInToFacebook() {
    SendBasic("LogIn.FaceBook");
}
void AnalyticsCollector::EnterPostScreenshotScreen() {
    SendBasic("Screenshot.EnteredScreenshotScreen", true);
}
void AnalyticsCollector::ScreenshotShare() {
    SendBasic("Screenshot.Share", true);
}
void AnalyticsCollector::RedeemedGiftCode(const std::string& sGift) {
    // The gift's name becomes part of the event name, so different gifts give different events.
    SendBasic("GiftCodeRedeemed." + sGift);
}

// Receives the same facade event as the advert manager. The quantity sent here is the one
// reported, whereas the manager pays the amount in its own rule. An empty reward name leaves just
// the basic block.
void AnalyticsCollector::VideoWatched(const std::string& reward, int quantity) {
    Payload payload;
    AddBasicPayload(payload);
    if (!reward.empty()) {
        AddStringPayload(payload, "Reward", reward);
        AddStringPayload(payload, "Quantity", std::to_string(quantity));
    }
    Send("VideoWatched", payload);
}

void AnalyticsCollector::AdProbablyShown(bool isWatchToEarn, float secondsTaken, int eventsPlayedThisSession,
                                         const std::string& zone) {
    Payload payload;
    AddBasicPayload(payload);
    AddAdCalledPayload(payload, isWatchToEarn, secondsTaken, eventsPlayedThisSession, zone);
    Send("Ad.Called", payload);
}

void AnalyticsCollector::SocialFeedOpened(const std::string& feed) {
    // The social, invite and onboarding events from here on carry only their own fields, without
    // the basic block.
    Payload payload{{"SocialThread", feed}};
    Send("Social.ViewFeed", payload);
}

void AnalyticsCollector::SocialNotificationsOpened(int count) {
    Payload payload{{"NotificationCount", std::to_string(count)}};
    Send("Social.ViewNotifications", payload);
}

void AnalyticsCollector::SocialInviteOpened(const std::string& context) {
    Payload payload{{"InviteLocation", context}};
    Send("Social.InviteStart", payload);
}

void AnalyticsCollector::SocialInvitesSent(const std::string& context, int count) {
    Payload payload{{"InviteLocation", context}, {"InviteCount", std::to_string(count)}};
    Send("Social.InviteComplete", payload);
}

void AnalyticsCollector::InviteFriend(const std::string& context, const std::string& result) {
    // Raised before the payload reads it back, so the third invite reports 3.
    IncrementIntStat("NumInvitesSent", 1, true);
    Payload payload{
        {"NumInvitesSent", std::to_string(GetIntStat("NumInvitesSent", 0))}, {"Context", context}, {"Result", result}};
    Send("InviteFriend", payload);
}

void AnalyticsCollector::FriendOnboardingShown() {
    IncrementIntStat("FriendOnboardingViews", 1, true);
    Payload payload{{"NumberOfTimesViewed", std::to_string(GetIntStat("FriendOnboardingViews", 0))}};
    Send("FriendOnboardingShown", payload);
}

void AnalyticsCollector::VIPUnlocked(bool purchased, int numberOfStamps) {
    Payload payload;
    AddBasicPayload(payload);
    AddStringPayload(payload, "Purchased", Caps(purchased));
    AddStringPayload(payload, "NumberOfStamps", std::to_string(numberOfStamps));
    Send("Elite.Unlocked", payload);
}

// Reports only the first spend after a purchase. The identifier is read into the payload and then
// cleared, so further spends return at the top until another purchase completes.
void AnalyticsCollector::OnSpend(const std::string& sSpendItemCompactName) {
    if (!m_sPreSpendPurchaseProductId) {
        return;
    }
    Payload payload;
    AddBasicPayload(payload);
    AddFirstSpendAfterPurchasePayload(payload, *m_sPreSpendPurchaseProductId, sSpendItemCompactName);
    m_sPreSpendPurchaseProductId.reset();
    Send("Spend.FirstAfterPurchase", payload);
}

void AnalyticsCollector::TrackStarted() {
    m_trackStartFrameCount = Time::FrameCount();
    // Stays 0 if the run ends before TrackFiveSeconds is called.
    m_frameRateFirst5Seconds = 0.0f;
    m_trackStartTime = Time::WallClock();
    if (WexelSingleton<Diagnostics>::Exists()) {
        // Makes the lowest and highest frame rate count from the start of this race.
        WexelSingleton<Diagnostics>::Get()->ResetFPS();
    }
    // From here until the run is reported the counters change in memory only.
    m_raceRunning = true;
    const int today = Today();
    // Another run on the same date adds to RunsToday. The first run on a new date sets it back to
    // 1 and adds a day to DaysPlaying.
    if (today == GetIntStat("LastPlayDate", 0)) {
        IncrementIntStat("RunsToday", 1, true);
    } else {
        SetIntStat("LastPlayDate", today, true);
        IncrementIntStat("DaysPlaying", 1, true);
        SetIntStat("RunsToday", 1, true);
    }
    ++m_runsThisSession;
}

void AnalyticsCollector::TrackFiveSeconds() {
    const double seconds = SecondsSinceLevelStart();
    if (seconds > 0.0) {
        // Averages over the time that really passed: 300 frames in 5.0 seconds give 60. The check
        // above avoids dividing by zero.
        m_frameRateFirst5Seconds =
            static_cast<float>(static_cast<double>(Time::FrameCount() - m_trackStartFrameCount) / seconds);
    }
}

void AnalyticsCollector::InterstitialShown() {
    IncrementIntStat("InterstitialsSeen", 1, true);
}

} // namespace Axle
