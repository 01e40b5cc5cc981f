/*
 * Tests the analytics hub against strategies that write each call into one shared list. Hub()
 * creates the hub with two services, and Heard() takes what was written so far and empties the
 * list, so a test can compare exact sequences. Init itself adds entries, which is why many tests
 * call Heard() once right after Hub() and drop the result. Consent, user ids and remote settings
 * are put in place before Hub() where the test is about what the hub picks up at start.
 */
#include "Plugins/WexelAnalytics/WexelAnalytics.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Settings.h"
#include "Plugins/WexelCore/Components/UserDetails.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Tests/Plugins/WexelAnalytics/AnalyticsTestProvider.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

using Calls = std::vector<std::string>;
using Types = PrivacyConsent::ConsentTypes;

class WexelAnalyticsTest : public WorldTest {
protected:
    // The call list is static, so entries from an earlier test would show up in this one if it
    // were not emptied here.
    WexelAnalyticsTest() { TestAnalyticsStrategy::Calls().clear(); }

    /// A hub with two services, "TestAnalytics" (TestProcessor) then "OtherAnalytics" (OtherProcessor).
    WexelAnalytics& Hub(bool init = true) {
        // Passing false leaves Init uncalled, for tests that bring their own configuration or
        // check calls made too early.
        WexelAnalytics& hub = *WexelSingleton<WexelAnalytics>::Create();
        if (init) {
            AnalyticsConfigurationBuilder builder;
            builder.WithAnalyticsProvider(std::make_shared<TestAnalyticsProvider>())
                .WithAnalyticsProvider(
                    std::make_shared<BasicTestAnalyticsProvider<OtherTestAnalyticsStrategy>>("OtherAnalytics"));
            hub.Init(builder.Build());
        }
        return hub;
    }
    // The exchange leaves an empty list behind, so each result covers just the calls made since
    // the previous Heard().
    static Calls Heard() { return std::exchange(TestAnalyticsStrategy::Calls(), {}); }
    static TestAnalyticsStrategy& Strategy(const std::string& name = "TestAnalytics") {
        // The lookup result is dereferenced unchecked, so the name must belong to a registered
        // provider. It is the descriptor name, such as "TestAnalytics", and not the
        // "TestProcessor" seen in the call strings.
        return *WexelAnalytics::GetProvider<TestAnalyticsStrategy>(name);
    }
    void UseAdvertisingId(const std::string& id) {
        // A result that converts to true means the write failed, hence the ASSERT_FALSE.
        ASSERT_FALSE(Files::Write(DataFolder() / "Device" / "advertising_id", id));
    }
};

TEST_F(WexelAnalyticsTest, ProvidersAreRegisteredUnderTheirDescriptorNamesAndDuplicatesOrFailuresAreLeftOut) {
    WexelAnalytics& hub = Hub(false);
    AnalyticsConfigurationBuilder builder;
    // Three candidates: a working A, a B whose strategy fails, and a second A. The missing
    // configuration is logged once for each of them but does not keep a provider out, since the
    // first A is registered.
    builder.WithAnalyticsProvider(std::make_shared<BasicTestAnalyticsProvider<TestAnalyticsStrategy>>("A", false))
        .WithAnalyticsProvider(std::make_shared<BasicTestAnalyticsProvider<BrokenTestAnalyticsStrategy>>("B", false))
        .WithAnalyticsProvider(std::make_shared<BasicTestAnalyticsProvider<OtherTestAnalyticsStrategy>>("A", false));
    hub.Init(builder.Build());

    // The active list shows the provider's own name, "Tester", while GetProvider looks up the
    // descriptor name. That is why "A" is found and "Tester" is not.
    EXPECT_EQ(hub.GetActiveProviderNames(), Calls{"Tester"});
    EXPECT_NE(WexelAnalytics::GetProvider<TestAnalyticsStrategy>("A"), nullptr);
    EXPECT_EQ(WexelAnalytics::GetProvider<TestAnalyticsStrategy>("Tester"), nullptr);
    EXPECT_EQ(Logged("WexelAnalytics: AddAndInitializeProvider No configuration for provider Tester"), 3);
    EXPECT_EQ(Logged("AddAndInitializeProvider Error adding analytics provider no key"), 1);
    EXPECT_EQ(Logged("AddAndInitializeProvider Error adding analytics provider a provider named A is already"), 1);
    // The rejected duplicate was still made and started before it was turned away.
    EXPECT_EQ(Heard(), (Calls{"TestProcessor:Initialize(none)", "OtherProcessor:Initialize(none)"}));
    EXPECT_EQ(Strategy("A").m_sessionId, hub.Session()->SessionID());
}

TEST_F(WexelAnalyticsTest, AMaskSelectsProvidersButEveryProviderHearsTheNewEventId) {
    WexelAnalytics& hub = Hub();
    Heard();
    // The unregistered name in the mask matches nothing and is passed over without stopping
    // delivery to OtherAnalytics.
    hub.Log("Boot", {"OtherAnalytics", "NotRegistered"});
    const std::string session = hub.Session()->SessionID();
    EXPECT_EQ(Heard(), Calls{"OtherProcessor:Log(Boot;session_id=" + session + ",event_order=0)"});
    // TestAnalytics did not get the Boot event but still holds its id, 0. Ids thus stay equal
    // across providers whatever the mask, and the next event moves on to 1.
    EXPECT_EQ(Strategy().m_eventId, 0);
    EXPECT_EQ(Strategy("OtherAnalytics").m_eventId, 0);
    hub.Log("Again");
    EXPECT_EQ(Strategy().m_eventId, 1);
}

TEST_F(WexelAnalyticsTest, StampsGoIntoTheCallersDictionaryAndEmptyPayloadsSendTheBareEvent) {
    WexelAnalytics& hub = Hub();
    Heard();
    TextDictionary empty;
    // Empty and Null use up ids 0 and 1 although no stamp is sent with them, so First is the event
    // that gets 2.
    hub.Log("Empty", &empty, {"TestAnalytics"});
    hub.Log("Null", static_cast<TextDictionary*>(nullptr), {"TestAnalytics"});
    TextDictionary reused{{"stage", "Desert"}};
    hub.Log("First", &reused, {"TestAnalytics"});
    // Second takes id 3, but the dictionary still holds the session_id and event_order that First
    // wrote into it. Keys already present are kept, so event_order=2 goes out again. A caller that
    // wants new stamps has to pass a new dictionary.
    hub.LogWithPayload("Second", &reused, {"TestAnalytics"});
    // A typed payload travels by LogTyped and keeps its types, so event_order appears as the
    // number 4 and not as text.
    ValueMap typed{{"coins", Value(std::int32_t{3})}};
    hub.Log("Typed", &typed, {"TestAnalytics"});

    const std::string stamps = "session_id=" + hub.Session()->SessionID() + ",event_order=2";
    EXPECT_EQ(Heard(), (Calls{"TestProcessor:Log(Empty)", "TestProcessor:Log(Null)",
                              "TestProcessor:Log(First;stage=Desert," + stamps + ")",
                              "TestProcessor:Log(Second;stage=Desert," + stamps + ")",
                              "TestProcessor:LogTyped(Typed;{\"coins\":3,\"session_id\":\"" +
                                  hub.Session()->SessionID() + "\",\"event_order\":4})"}));
    // An empty dictionary is left empty: stamps are added just to payloads that already have an
    // entry.
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(Strategy().m_eventId, 4);
}

TEST_F(WexelAnalyticsTest, BeforeInitEventsAreWarnedAboutAndReachNoProvider) {
    WexelAnalytics& hub = Hub(false);
    hub.Log("Early");
    ValueMap none;
    // This one call gives two of the warnings below, one for "balance" and one for
    // "CurrencyBalance".
    hub.LogCurrencyBalance("Premium", 5);
    hub.LogCurrencySpent("Free", 1, "Upgrade", "Engine", 0.0f);
    hub.LogUserUpdate(TextDictionary{{"a", "b"}});
    // Of the two user updates, one with an entry and one empty, a single warning results.
    hub.LogUserUpdate(none);
    EXPECT_EQ(Logged("WexelAnalytics::Attempting to log event Early before calling Init()"), 1);
    EXPECT_EQ(Logged("WexelAnalytics::Attempting to log event balance before calling Init()"), 1);
    EXPECT_EQ(Logged("WexelAnalytics::Attempting to log event CurrencyBalance before calling Init()"), 1);
    EXPECT_EQ(Logged("WexelAnalytics::Attempting to log event spend before calling Init()"), 1);
    EXPECT_EQ(Logged("WexelAnalytics::Attempting to user properties before calling Init()"), 1);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(WexelAnalyticsTest, OtherCallsReachTheirProvidersAsTheyCame) {
    WexelAnalytics& hub = Hub();
    Heard();
    hub.LogUserUpdate(TextDictionary{{"level", "3"}}, {"TestAnalytics"});
    hub.LogCurrencyGiven("Free", 5, "Gift", 0.0f, {"TestAnalytics"});
    hub.LogCurrencySpent("Premium", 2, "Tyres", "Micro", 0.0f, {"OtherAnalytics"});
    hub.LogJsonObject("Record", Value(ValueMap{}), {"TestAnalytics"});
    // The balance is sent as a typed event named CurrencyBalance, with the amount as the text
    // "40". Its event_order is 0 because the four calls before it, user update, given, spent and
    // JSON object, use up no event id and carry no stamps.
    hub.LogCurrencyBalance("Premium", 40, {"TestAnalytics"});
    EXPECT_EQ(Heard(), (Calls{"TestProcessor:UserProperties({\"level\":\"3\"})", "TestProcessor:Given(Free,5)",
                              "OtherProcessor:Spent(Premium,2)", "TestProcessor:LogObject(Record)",
                              "TestProcessor:LogTyped(CurrencyBalance;{\"Currency\":\"Premium\",\"Balance\":\"40\","
                              "\"session_id\":\"" +
                                  hub.Session()->SessionID() + "\",\"event_order\":0})"}));
}

TEST_F(WexelAnalyticsTest, ATransactionIsReportedOnceAndOnlyWhenItsFirstSightingIsASale) {
    WexelAnalytics& hub = Hub();
    Heard();
    WexelAnalytics::PurchaseData restore;
    restore.TransactionID = "T1";
    // T1 is first seen without the sale flag, so nothing is sent, but its id is remembered.
    // Setting the flag and trying again therefore sends nothing either.
    hub.LogPurchaseAttempt(restore);
    restore.IsActualSale = true;
    hub.LogPurchaseAttempt(restore);
    WexelAnalytics::PurchaseData sale;
    sale.TransactionID = "T2";
    sale.IsActualSale = true;
    // T2 is a sale at first sight and goes to both services. The repeat is dropped because the id
    // is known by then.
    hub.LogPurchaseAttempt(sale);
    hub.LogPurchaseAttempt(sale);
    EXPECT_EQ(Heard(), (Calls{"TestProcessor:Purchase(T2)", "OtherProcessor:Purchase(T2)"}));
}

TEST_F(WexelAnalyticsTest, ConsentIsReplayedAtInitAndCoppaReachesOnlyTheProcessorsServices) {
    // Consent is keyed by the processor name, unlike the masks, which take descriptor names. Both
    // settings are made before the hub exists, so they can reach the services by replay alone.
    PrivacyConsent::SetConsentStateFor("OtherProcessor", Types::COPPA, true);
    PrivacyConsent::AddActiveRegulation({Types::GDPR});
    Hub();
    // Both services are initialized before any consent is passed on. The COPPA state goes to
    // OtherProcessor alone, while the privacy call goes to both.
    EXPECT_EQ(Heard(), (Calls{"TestProcessor:Initialize(none)", "OtherProcessor:Initialize(none)",
                              "OtherProcessor:AgeRestricted(1)", "TestProcessor:Privacy", "OtherProcessor:Privacy"}));
    // After Init a COPPA change is passed on at once. NoTracking makes no provider call and is
    // just logged, and "Nobody" matches no service, so one entry is heard in total.
    PrivacyConsent::SetConsentStateFor("TestProcessor", Types::COPPA, false);
    PrivacyConsent::SetConsentStateFor("TestProcessor", Types::NoTracking, true);
    PrivacyConsent::SetConsentStateFor("Nobody", Types::COPPA, true);
    EXPECT_EQ(Heard(), Calls{"TestProcessor:AgeRestricted(0)"});
    EXPECT_EQ(Logged("WexelAnalytics Privacy settings: Service TestProcessor // NoTracking // Enabled True"), 1);
}

TEST_F(WexelAnalyticsTest, UserIdsAndSessionsReachEveryProvider) {
    // An id set before the hub exists is handed over during Init, and a later change in
    // UserDetails reaches the providers without a call on the hub.
    UserDetails::SetId("early");
    WexelAnalytics& hub = Hub();
    UserDetails::SetId("later");
    // An empty id is refused with a warning, so "later" stays in force.
    hub.SetUserID("");
    hub.StartSession();
    std::vector<std::string> started;
    // Added between the two StartSession calls, so the listener hears the second one only: two
    // names, one per service. Both are "Tester" because the event passes the provider's name, not
    // the descriptor's.
    WexelAnalytics::ProviderStarted->Add([&](const std::string& name) { started.push_back(name); });
    hub.StartSession();
    Calls heard = Heard();
    // Drops the two Initialize entries that Init wrote first. The early user id follows them and
    // is part of what is checked.
    heard.erase(heard.begin(), heard.begin() + 2);
    EXPECT_EQ(heard, (Calls{"TestProcessor:User(early)", "OtherProcessor:User(early)", "TestProcessor:User(later)",
                            "OtherProcessor:User(later)", "TestProcessor:StartSession", "OtherProcessor:StartSession",
                            "TestProcessor:StartSession", "OtherProcessor:StartSession"}));
    EXPECT_EQ(started, (Calls{"Tester", "Tester"}));
    EXPECT_EQ(hub.GetUserId(), "later");
    EXPECT_EQ(Logged("WexelAnalytics attempting to set a user id that is empty or null"), 1);
}

TEST_F(WexelAnalyticsTest, RemoteSamplingRateDecidesFromTheAdvertisingIdWhetherSampledEventsGoOut) {
    struct Case {
        std::string id;
        bool sampled;
    };
    // The two ids differ in the last digit alone, a against b, and at a rate of 10 the first is
    // sampled and the second is not.
    for (const Case& c :
         {Case{"5e0f7a6b-1c2d-4e5f-8a9b-00000000000a", true}, Case{"5e0f7a6b-1c2d-4e5f-8a9b-00000000000b", false}}) {
        // Each case starts over, so that the hub reads its advertising id and rate afresh and
        // keeps no decision from the case before.
        RestartAfterKill();
        UseAdvertisingId(c.id);
        Settings::Set("remote.EventSamplingRate", "10");
        WexelAnalytics& hub = Hub();
        // The rate is a remote value and arrives while the world steps, so the decision can be
        // checked only after this wait.
        ASSERT_TRUE(StepUntil([&] { return hub.HasReceivedABTestData(); }, 1.0));
        EXPECT_EQ(hub.EventsSampled(), c.sampled) << c.id;
        Heard();
        hub.Log("Sampled", {"TestAnalytics"});
        ValueMap typed{{"x", Value(true)}};
        hub.Log("Typed", &typed, {"TestAnalytics"});
        // A device outside the sample still sends one of the two events, while a sampled one sends
        // both.
        EXPECT_EQ(Heard().size(), c.sampled ? 2u : 1u) << c.id;
    }
}

TEST_F(WexelAnalyticsTest, FreshRemoteValuesRaiseTheThreeEventsInOrderAndFeedTheTypedGetters) {
    Settings::Set("remote.Speed", "2.5");
    // An item attribute is stored under item and attribute joined by a dot, so "Truck" and "Price"
    // read this key.
    Settings::Set("remote.Truck.Price", "1200");
    Settings::Set("remote.Flag", "True");
    Settings::Set("remote.Broken", "lots");
    WexelAnalytics& hub = Hub();
    std::vector<std::string> raised;
    // The listeners are added before the world steps, otherwise the events could pass unheard.
    hub.ABTestDataPrepare.Add([&] { raised.push_back("Prepare"); });
    hub.ABTestDataReceived.Add([&] { raised.push_back("Received"); });
    hub.ABTestDataFinished.Add([&] { raised.push_back("Finished"); });
    EXPECT_EQ(hub.GetABTestAttributeFloat("Speed", 1.5f), 1.5f) << "nothing is active yet";
    ASSERT_TRUE(StepUntil([&] { return !raised.empty(); }, 1.0));
    // The wait ends as soon as one event was heard, yet the full list is expected here, so the
    // three are raised within the same step.
    EXPECT_EQ(raised, (Calls{"Prepare", "Received", "Finished"}));
    EXPECT_EQ(hub.GetABTestAttributeFloat("Speed", 1.5f), 2.5f);
    EXPECT_EQ(hub.GetABTestItemAttributeInt("Truck", "Price", 7), 1200);
    EXPECT_TRUE(hub.GetABTestAttributeBool("Flag", false));
    // "lots" is not an integer, so the caller's default of 9 comes back, just as for a key that
    // has no value.
    EXPECT_EQ(hub.GetABTestAttributeInt("Broken", 9), 9);
    EXPECT_EQ(hub.GetABTestAttributeFloat("Missing", 0.1f), 0.1f);
    EXPECT_EQ(hub.GetABTestAttributeString("Missing", "dflt"), "dflt");
    EXPECT_EQ(Logged("[WexelAnalytics] ProcessABTestData : ABTestDataReceived"), 1);
}

} // namespace
} // namespace Axle
