/*
 * Fires game-side events by hand (a store receipt, advert revenue, a deep link) and checks which
 * analytics calls come out, then checks the console text of the editor's logger. Results are read
 * back from the service journal, from the calls recorded by a test strategy, or from the console
 * log. The store source and the recorded calls are static state, so the fixture sets them up
 * afresh for each test. Tests that need a running hub start it before they fire the event.
 */
#include "Plugins/WexelAnalytics/AnalyticsProviderDescriptors.h"
#include "Plugins/WexelAnalytics/Logging/LogAdRevenue.h"
#include "Plugins/WexelAnalytics/Providers/WexelSupportStrategy.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Tests/Plugins/WexelAnalytics/AnalyticsTestProvider.h"
#include "Tests/Support/ServiceJournal.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

/// A store with one priced product.
class TestStore : public IStoreAnalyticsSource {
public:
    Event<const StoreReceipt&>& PurchaseReceiptReceived() override { return m_receipts; }
    Event<>& StoreSetup() override { return m_setup; }
    // Only premium_1 has prices, so a receipt for another product meets the empty answer.
    std::optional<StoreProductPrices> GetProduct(const std::string& productId) const override {
        if (productId != "premium_1") {
            return std::nullopt;
        }
        return StoreProductPrices{"Premium", "1.19", "0.99", "EUR"};
    }
    std::string ReferenceCurrencyCode() const override { return "USD"; }

    Event<const StoreReceipt&> m_receipts;
    Event<> m_setup;
};

class LoggingComponentsTest : public WorldTest {
protected:
    LoggingComponentsTest() {
        // The call list is static and would otherwise carry over from an earlier test in the same
        // process.
        TestAnalyticsStrategy::Calls().clear();
        AnalyticsSources::SetStore(&m_store);
    }
    // Runs before m_store is destroyed, so the static source is not left pointing at a dead store.
    ~LoggingComponentsTest() override { AnalyticsSources::SetStore(nullptr); }

    WexelAnalytics& Hub(AnalyticsProviders descriptors) {
        WexelAnalytics& hub = *WexelSingleton<WexelAnalytics>::Get();
        AnalyticsConfigurationBuilder builder;
        hub.Init(builder.WithAnalyticsProviders(std::move(descriptors)).Build());
        Step(2);
        return hub;
    }
    static StoreReceipt Receipt(std::string transaction, bool sale) {
        return {"premium_1", std::move(transaction), "cmVjZWlwdA==", {}, "signed", sale, true};
    }

    TestStore m_store;
};

TEST_F(LoggingComponentsTest, AReceiptIsReportedOnceAndOnlyWhenItIsASale) {
    Hub({std::make_shared<AmplitudeAnalyticsProvider>()});
    // Five receipts leave one IAP event. tx-1 counts once although it comes twice. tx-2 arrives
    // first as no sale, and its later sale is expected to stay unreported, so an id is used up by
    // its first receipt. tx-3 is a sale, but of a product the store cannot price.
    m_store.m_receipts(Receipt("tx-1", true));
    m_store.m_receipts(Receipt("tx-1", true));
    m_store.m_receipts(Receipt("tx-2", false));
    m_store.m_receipts(Receipt("tx-2", true));
    StoreReceipt unknown = Receipt("tx-3", true);
    unknown.m_sProductID = "elsewhere";
    m_store.m_receipts(unknown);

    std::vector<ValueMap> purchases;
    for (const ValueMap& call : ServiceJournal("productanalytics", "logEvent")) {
        if (call.Find("event")->AsText() == "IAP") {
            purchases.push_back(call.Find("properties")->AsMap());
        }
    }
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].Find("LocalPrice")->AsDouble(), 1.19);
    EXPECT_EQ(purchases[0].Find("Price")->AsDouble(), 0.99);
    EXPECT_EQ(purchases[0].Find("Item")->AsText(), "Premium");
}

TEST_F(LoggingComponentsTest, AdvertRevenueGoesToAttributionWithItsTypeName) {
    Make<LogAdRevenue>();
    AnalyticsSources::RevenuePaid()({"DE", "banner-1", "k_banner", "Garage", "SomeNetwork", "BANNER", 0.002});
    const std::vector<ValueMap> reports = ServiceJournal("attribution", "logAdRevenue");
    ASSERT_EQ(reports.size(), 1u);
    // The type name is the third field of the event, k_banner, and not the later BANNER text.
    EXPECT_EQ(reports[0].Find("additional")->AsMap().Find("ad_type")->AsText(), "k_banner");
    EXPECT_EQ(reports[0].Find("currency")->AsText(), "USD");
}

TEST_F(LoggingComponentsTest, ADeepLinkCopiesItsKnownKeysAndAdditionalPropertiesWin) {
    Hub({std::make_shared<TestAnalyticsProvider>()});
    // Starting the hub may record calls of its own; clearing them makes index 0 the deep link.
    TestAnalyticsStrategy::Calls().clear();
    LogDeepLink& link = *Make<LogDeepLink>();
    // Campaign is set twice: c gives summer, then this callback's winter replaces it without
    // moving it from first place. Extra is a new key and is added behind the copied ones.
    link.GetAdditionalEventProperties = [] { return ValueMap{{"Campaign", Value("winter")}, {"Extra", Value(1)}}; };
    (*WexelAnalytics::OnAppOpenAttribution)(
        true, ValueMap{{"c", Value("summer")}, {"af_sub1", Value("one")}, {"af_sub5", Value("five")}});
    ASSERT_FALSE(TestAnalyticsStrategy::Calls().empty());
    EXPECT_THAT(
        TestAnalyticsStrategy::Calls()[0],
        testing::StartsWith(
            R"(TestProcessor:LogTyped(DeepLink.Received;{"Campaign":"winter","SubscriberParameter 1":"one","Extra":1,)"));
}

TEST_F(LoggingComponentsTest, TheEditorLoggerIsSilentWithoutItsRecordAndListsStampsAsLines) {
    EditorAnalyticStrategy silent;
    silent.Initialize(nullptr);
    silent.Log("Quiet");
    EXPECT_EQ(Logged("Analytics event: (Quiet)"), 0);

    EditorProviderConfiguration settings;
    settings.LogEventsToConsole = true;
    EditorAnalyticStrategy editor;
    editor.Initialize(&settings);
    // The stamps must be listed in the order given here, which is not alphabetical.
    editor.Log("Race", TextDictionary{{"session_id", "s"}, {"event_order", "0"}});
    editor.LogCurrencySpent("Premium", 5, "Car", "Tank", 0.5f);
    EXPECT_EQ(Logged("Analytics Event: Race\n\tsession_id => s\n\tevent_order => 0\n"), 1);
    EXPECT_EQ(Logged("LogCurrencySpent Spent: Premium, Amount: 5, Type: Car, Name: Tank, Discount: 0.5)"), 1);
}

} // namespace
} // namespace Axle
