/*
 * Follows analytics events from the game to the services that receive them. Each test starts the
 * hub or a whole game, raises an event through the hub, the menus, the store or the adverts, and
 * then reads the journal of calls that reached a service. Most of the checks look at the last
 * journal entry, so the order in which events are raised matters. The collector's running totals
 * are checked beside the journal where a race or a sale should change them.
 */
#include "Code/Game/GameAnalytics.h"

#include "Code/Game/AnalyticsCollector.h"
#include "Code/Game/GameMenuAnalytics.h"
#include "Code/Game/UI/UIServices.h"
#include "Engine/Base/Settings.h"
#include "Plugins/WexelAds/WexelAds.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelStore/WexelStore.h"
#include "Tests/Code/Game/GameFixture.h"
#include "Tests/Support/ServiceJournal.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class GameAnalyticsTest : public WorldTest {};

TEST_F(GameAnalyticsTest, ALaunchOnADeviceRegistersTheFiveServicesInOrderAndStampsTheirEvents) {
    int applied = 0;
    // The callback counts its calls; the check for 1 after five frames shows that it runs, and
    // does not run again.
    GameAnalytics::StartAnalyticsHub("player-1", [&] { ++applied; });
    Step(5);
    WexelAnalytics& hub = *WexelSingleton<WexelAnalytics>::Get();
    EXPECT_EQ(hub.GetActiveProviderNames(),
              (std::vector<std::string>{"Amplitude", "Appsflyer", "Firebase", "Crashlytics", "WexelSupport"}));
    EXPECT_EQ(applied, 1);

    TextDictionary payload{{"TrackName", "City1"}};
    hub.Log("Race.Finished", &payload);
    const std::vector<ValueMap> events = ServiceJournal("productanalytics", "logEvent");
    ASSERT_FALSE(events.empty());
    const ValueMap& properties = events.back().Find("properties")->AsMap();
    // The payload held the track name alone, so the session id and the event order were added on
    // the way through the hub. The order starts at 0 and travels as text.
    EXPECT_EQ(properties.Find("session_id")->AsText(), hub.Session()->SessionID());
    EXPECT_EQ(properties.Find("event_order")->AsText(), "0");
    EXPECT_EQ(ServiceJournal("appanalytics", "setUserId").back().Find("userId")->AsText(), "player-1");
}

TEST_F(GameAnalyticsTest, AnUnsampledDeviceSendsNoTextEvents) {
    Settings::Set("remote.EventSamplingRate", "2");
    // The sampling rate and the advertising id are both in place before the hub starts, and
    // together they leave this device outside the sample. The assert on EventsSampled confirms
    // that before anything is logged.
    ASSERT_FALSE(Files::Write(DataFolder() / "Device" / "advertising_id", "00000000-0000-0000-0000-000000000001"));
    GameAnalytics::StartAnalyticsHub("player-1", {});
    Step(5);
    WexelAnalytics& hub = *WexelSingleton<WexelAnalytics>::Get();
    ASSERT_FALSE(hub.EventsSampled());
    hub.Log("Race.Finished");
    // Other events may still be in the journal, and it may also be empty; the loop bars just the
    // one logged above.
    for (const ValueMap& event : ServiceJournal("productanalytics", "logEvent")) {
        EXPECT_NE(event.Find("event")->AsText(), "Race.Finished");
    }
}

TEST_F(GameAnalyticsTest, TheMenusMomentsReachTheCollector) {
    GameAnalytics::StartAnalyticsHub("player-1", {});
    MenuAnalyticsServices services;
    // The address of a local object is handed over here, so it has to be replaced with null before
    // the test ends, or the global would point at a dead object.
    UIServices::SetServices(&services);
    UIServices::Services().RaceFinished(static_cast<int>(Player::CauseOfDeath::Restart), false, 0, false);
    UIServices::Services().AcceptTermsOfService(true, false, false);
    // A race ended by a restart, and not by reaching the finish, still counts as a completed run.
    EXPECT_EQ(AnalyticsCollector::NumRunsComplete(), 1);
    // The terms were accepted after the race was reported, which is why their event is the last in
    // the journal.
    EXPECT_EQ(ServiceJournal("productanalytics", "logEvent").back().Find("event")->AsText(), "TermsOfService.Popup");
    UIServices::SetServices(nullptr);
}

TEST_F(GameAnalyticsTest, StorePurchasesAndAdvertRevenueReachTheirServices) {
    const Ref<WexelStore> store = WexelSingleton<WexelStore>::Get();
    auto product = std::make_shared<WexelStore::Product>();
    product->m_sProductIdentifier = "vip_access";
    product->m_sReferencePrice = "1.99";
    store->AddProduct(product);
    store->RequestProductList(false);
    // The catalogue has to be loaded before the purchase, since the price reported below is looked
    // up there and is not part of the transaction.
    ASSERT_TRUE(StepUntil([&] { return store->IsStoreSetup(); }));
    GameAnalytics::StartAnalyticsHub("player-1", {});
    Step(5);

    store->TransactionComplete("vip_access", "transaction-1", "cmVjZWlwdA==", "signature", true, true);
    const std::vector<ValueMap> revenue = ServiceJournal("productanalytics", "logRevenue");
    // The size is asserted, not just expected, because the next lines index the first entry.
    ASSERT_EQ(revenue.size(), 1U) << "the hub heard the store's receipt";
    EXPECT_EQ(revenue[0].Find("productId")->AsText(), "vip_access");
    EXPECT_EQ(revenue[0].Find("price")->AsDouble(), 1.99) << "priced from the store's catalogue";

    WexelAds::RevenueInfo impression;
    impression.AdType = WexelAds::AdType::k_banner;
    impression.Revenue = 0.25;
    impression.NetworkName = "Local";
    WexelAds::RaiseRevenuePaid(impression);
    const std::vector<ValueMap> paid = ServiceJournal("attribution", "logAdRevenue");
    ASSERT_EQ(paid.size(), 1U);
    EXPECT_EQ(paid[0].Find("revenue")->AsDouble(), 0.25);
    // The advert type is sent as the name of its enumerator, not as a number.
    EXPECT_EQ(paid[0].Find("additional")->AsMap().Find("ad_type")->AsText(), "k_banner");
}

TEST_F(GameTest, APremiumPackSoldInTheGameIsReportedAtItsReferencePrice) {
    // The wallet is read when the game opens, so the pack has to be added before Started. Its
    // quantity of 500 and price of 4.99 are the numbers expected further down.
    wallet = R"([{"sName": "Premium", "products": [{"sProductIdentifier": "premium_pack_500", "nQuantity": 500,
                                                     "sReferencePrice": "4.99"}]}, {"sName": "Free"}])";
    Started();
    WexelStoreEvents& sales = WexelSingleton<WexelStore>::Get()->Events();
    sales.PurchaseStart("premium_pack_500");
    sales.PurchaseComplete("premium_pack_500", true);
    // The last argument is what tells a restored purchase from a new one. Of these three calls,
    // the first two should be reported.
    sales.PurchaseComplete("premium_pack_500", false);

    std::vector<std::pair<std::string, ValueMap>> reported;
    for (const ValueMap& call : ServiceJournal("productanalytics", "logEvent")) {
        const std::string& event = call.Find("event")->AsText();
        if (event.starts_with("Store.Purchase")) {
            reported.emplace_back(event, call.Find("properties")->AsMap());
        }
    }
    ASSERT_EQ(reported.size(), 2U) << "the start and the sale; a restored purchase is no sale";
    EXPECT_EQ(reported[0].first, "Store.PurchaseStart");
    EXPECT_EQ(reported[1].first, "Store.PurchaseComplete");
    for (const auto& [event, properties] : reported) {
        EXPECT_EQ(properties.Find("IAPType")->AsText(), "Premium");
        EXPECT_EQ(properties.Find("IAPItem")->AsText(), "500");
    }
    EXPECT_EQ(reported[1].second.Find("NumPurchases")->AsText(), "1");
    // Had the restored purchase been counted as well, the totals would be 9.98 and 1000.
    EXPECT_FLOAT_EQ(AnalyticsCollector::CashSpent(), 4.99f);
    EXPECT_EQ(AnalyticsCollector::GetIntStat("HardCurrencyBought", 0), 500);
}

TEST_F(GameAnalyticsTest, TheEditorHasItsConsoleLoggerAlone) {
    Settings::Set("device.platform", "Editor");
    GameAnalytics::StartAnalyticsHub("player-1", {});
    // The names are read without stepping a frame, so the editor's logger must be registered
    // during the start itself.
    EXPECT_EQ(WexelSingleton<WexelAnalytics>::Get()->GetActiveProviderNames(), (std::vector<std::string>{"Editor"}));
}

} // namespace
} // namespace Axle
