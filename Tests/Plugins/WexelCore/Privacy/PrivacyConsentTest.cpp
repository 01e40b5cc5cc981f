/*
 * Tests the consent registry and the small static services around it. Static calls change shared
 * state and then notify the components that are enabled and have subscribers. Heard subscribes to
 * one such component and writes down each event, so a test can compare the order and content of
 * what arrived. The later tests cover the helpers that set one rule for a list of processors, the
 * CCPA decision, the user id and the tracking permission.
 */
#include "Plugins/WexelCore/Components/AppTrackingAuthorization.h"
#include "Plugins/WexelCore/Components/CCPAConsent.h"
#include "Plugins/WexelCore/Components/UserDetails.h"
#include "Plugins/WexelCore/Privacy/Privacy.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

using Types = PrivacyConsent::ConsentTypes;

/// A registry listener that writes down what it heard.
struct Heard {
    // An update is noted as name, rule and 1 or 0, for example "Amplitude/CCPA/1".
    std::vector<std::string> updates;
    std::vector<PrivacyConsent::PrivacyConsentData> snapshots;

    // The callbacks keep a pointer to this object, so it must stay in place for as long as the
    // component can notify. With privacy false, the component has no subscriber for snapshots.
    void Listen(PrivacyConsent& consent, bool privacy = true) {
        consent.OnUpdated.Add([this](const std::string& name, Types type, bool allow) {
            updates.push_back(name + "/" + EnumName(type) + "/" + (allow ? "1" : "0"));
        });
        if (privacy) {
            consent.OnPrivacyUpdated.Add(
                [this](const PrivacyConsent::PrivacyConsentData& data) { snapshots.push_back(data); });
        }
    }
};

// Supplies two fixed processors, NetA and NetB, made anew on each call. A name set on one of them
// is therefore gone at the next call.
class TestProcessors : public IDataProcessingServices {
public:
    struct Named : IDataProcessor {
        explicit Named(std::string name) : m_name(std::move(name)) {}
        std::string GetName() const override { return m_name; }
        void SetName(std::string name) override { m_name = std::move(name); }
        std::string GetTemplateId() const override { return "id-" + m_name; }
        void SetTemplateId(std::string /*templateId*/) override {}
        std::string m_name;
    };
    std::vector<std::shared_ptr<IDataProcessor>> GetDataProcessingServices() const override {
        return {std::make_shared<Named>("NetA"), std::make_shared<Named>("NetB")};
    }
};

using PrivacyConsentTest = WorldTest;

TEST_F(PrivacyConsentTest, AnEntryIsKeptPerNameAndRuleAndEverySetNotifies) {
    Heard heard;
    heard.Listen(*Make<PrivacyConsent>());
    PrivacyConsent::SetConsentStateFor("Amplitude", Types::NoTracking, true);
    // The same name and rule overwrite the first entry, while CCPA below adds a second. That makes
    // three notifications but two entries, with NoTracking now false.
    PrivacyConsent::SetConsentStateFor("Amplitude", Types::NoTracking, false);
    PrivacyConsent::SetConsentStateFor("Amplitude", Types::CCPA, true);

    EXPECT_EQ(heard.updates,
              (std::vector<std::string>{"Amplitude/NoTracking/1", "Amplitude/NoTracking/0", "Amplitude/CCPA/1"}));
    const auto entries = PrivacyConsent::GetStatusesForDps("Amplitude");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->Consent, Types::NoTracking);
    EXPECT_FALSE(entries[0]->Allow);
    EXPECT_EQ(entries[1]->Consent, Types::CCPA);
    EXPECT_EQ(Logged("Privacy :: SetConsentStateFor Amplitude // CCPA // True"), 1);
}

TEST_F(PrivacyConsentTest, PermissionTestsLookForANameOnlyAndCaseCounts) {
    const Ref<PrivacyConsent> consent = Make<PrivacyConsent>();
    PrivacyConsent::SetConsentStateFor("Firebase", Types::GDPR, false);
    // The recorded answer is false and the result is still true: the test asks whether an entry
    // exists for the name, not what it allows. The answer itself is in the entry's Allow.
    EXPECT_TRUE(consent->HasConsentPersmisionForDPS("Firebase"));
    EXPECT_FALSE(consent->HasConsentPersmisionForDPS("firebase"));
    // One known name in the list is enough.
    EXPECT_TRUE(consent->HasConsentPersmisionForDPSs({"Amplitude", "Firebase"}));
    EXPECT_FALSE(consent->HasConsentPersmisionForDPSs({"Amplitude"}));
    EXPECT_TRUE(consent->GetConsentsForDps("Nobody").empty());
}

TEST_F(PrivacyConsentTest, RegulationsAreAddedOnceAndSnapshotsShareTheLiveLists) {
    Heard heard;
    const Ref<PrivacyConsent> consent = Make<PrivacyConsent>();
    heard.Listen(*consent);
    EXPECT_FALSE(consent->HasRegulations());
    PrivacyConsent::SetAdUserSettings(true, false);
    PrivacyConsent::AddActiveRegulation({Types::GDPR, Types::TCF});
    // GDPR is already in the list, so the list stays as it is, but listeners are still notified.
    // That is why four calls give four snapshots.
    PrivacyConsent::AddActiveRegulation({Types::GDPR});
    PrivacyConsent::SetAllowAdUserDataAccess(true);

    ASSERT_EQ(heard.snapshots.size(), 4u);
    const auto& first = heard.snapshots[0];
    EXPECT_TRUE(first.AllowPersonalizedAds);
    // The flags are copied when the snapshot is taken, so the later change to true does not show
    // here, unlike in the shared list of regulations.
    EXPECT_FALSE(first.AllowAdUserDataAccess);
    // The first snapshot was taken before any regulation, yet its list is the live one.
    EXPECT_EQ(*first.ActiveRegulations, (std::vector<Types>{Types::GDPR, Types::TCF}));
    EXPECT_TRUE(heard.snapshots[3].AllowAdUserDataAccess);
    EXPECT_TRUE(consent->HasRegulations());
    EXPECT_TRUE(PrivacyConsent::IsPrivacyRegulationActive(Types::TCF));
    EXPECT_FALSE(PrivacyConsent::IsPrivacyRegulationActive(Types::CCPA));
}

TEST_F(PrivacyConsentTest, ListenersAreVisitedInOrderAndOnlyWhileEnabled) {
    Heard adverts, analytics, late;
    const Ref<PrivacyConsent> first = Make<PrivacyConsent>();
    adverts.Listen(*first, false);
    const Ref<PrivacyConsent> second = Make<PrivacyConsent>();
    analytics.Listen(*second);
    PrivacyConsent::InformListenersOfChange();
    // The first component has no snapshot subscriber. It is passed over without ending the round,
    // so the second one still hears.
    EXPECT_EQ(analytics.snapshots.size(), 1u);

    PrivacyConsent::SetConsentStateFor("Appsflyer", Types::COPPA, true);
    const Ref<PrivacyConsent> third = Make<PrivacyConsent>();
    late.Listen(*third);
    // A component made after a change is not told of it. It hears the next one.
    EXPECT_TRUE(late.updates.empty());
    // The subscription stays, but a disabled component is skipped, so of the two changes the
    // second component hears the first, the third component hears the second, and the first
    // component hears both.
    second->SetEnabled(false);
    PrivacyConsent::SetConsentStateFor("Appsflyer", Types::COPPA, false);
    EXPECT_EQ(adverts.updates.size(), 2u);
    EXPECT_EQ(analytics.updates.size(), 1u);
    EXPECT_EQ(late.updates, std::vector<std::string>{"Appsflyer/COPPA/0"});
}

TEST_F(PrivacyConsentTest, HelpersSetTheirRuleForEachProcessor) {
    Heard heard;
    heard.Listen(*Make<PrivacyConsent>());
    const TestProcessors processors;
    Privacy::EnableCoppa(processors, true);
    Privacy::EnableFullPrivacy(processors, false);
    Privacy::EnableCCPA(processors, true);
    Privacy::EnableLimitTracking(processors, true);
    // This helper takes a single name instead of the list, so NetB gets no GDPR entry.
    Privacy::SetGDPREnabled("NetA", true);
    EXPECT_EQ(heard.updates, (std::vector<std::string>{"NetA/COPPA/1", "NetB/COPPA/1", "NetA/FullPrivacy/0",
                                                       "NetB/FullPrivacy/0", "NetA/CCPA/1", "NetB/CCPA/1",
                                                       "NetA/NoTracking/1", "NetB/NoTracking/1", "NetA/GDPR/1"}));
    EXPECT_EQ(Logged("Toggling COPPA for NetB. Enabled: True"), 1);
    EXPECT_EQ(Logged("Toggling privacy for NetA. Enabled: False"), 1);
    // The processors handed to the helpers above do not join the included names.
    EXPECT_EQ(IncludedDataProcessors::GetDPSNames(), (std::vector<std::string>{"Amplitude", "Firebase", "Appsflyer"}));
}

TEST_F(PrivacyConsentTest, CcpaDecisionAndUserIdReachEnabledSubscribers) {
    // The decision is shared static state, so this has to be checked before either of the calls
    // below.
    EXPECT_FALSE(CCPAConsent::HasCCPADecision());
    std::vector<CCPAConsent::CCPADecision> decisions;
    Make<CCPAConsent>()->CCPAConsentUpdated.Add([&](CCPAConsent::CCPADecision d) { decisions.push_back(d); });
    Make<CCPAConsent>(); // no subscriber: passed over
    CCPAConsent::LimitDataUse();
    CCPAConsent::DontLimitDataUse();
    EXPECT_EQ(decisions,
              (std::vector{CCPAConsent::CCPADecision::LimitedDataUse, CCPAConsent::CCPADecision::DontLimitDataUse}));
    // Declining the limit is a decision as well: the last call was DontLimitDataUse and the result
    // is still true.
    EXPECT_TRUE(CCPAConsent::HasCCPADecision());

    EXPECT_FALSE(UserDetails::HasUserId());
    std::vector<std::string> ids;
    Make<UserDetails>()->OnUserIdUpdated.Add([&](const std::string& id) { ids.push_back(id); });
    // An empty id is passed on to subscribers, yet it does not count as having one.
    UserDetails::SetId("");
    EXPECT_FALSE(UserDetails::HasUserId());
    UserDetails::SetId("player-7");
    EXPECT_EQ(ids, (std::vector<std::string>{"", "player-7"}));
    EXPECT_EQ(UserDetails::UserId(), "player-7");
}

TEST_F(PrivacyConsentTest, TrackingPermissionIsNeverAskedOnAndroid) {
    bool called = false;
    AppTrackingAuthorization::RequestAppTrackingAuthorization([&](auto) { called = true; });
    // The frames give a delayed callback the chance to arrive before its absence is checked.
    Step(2);
    EXPECT_FALSE(called);
    EXPECT_FALSE(AppTrackingAuthorization::IsAppTrackingPermissionRequired());
    EXPECT_EQ(AppTrackingAuthorization::AuthorizationStatus(),
              AppTrackingAuthorization::ATTrackingManagerAuthorizationStatus::
                  ATTrackingManagerAuthorizationStatusNotDetermined);
}

} // namespace
} // namespace Axle
