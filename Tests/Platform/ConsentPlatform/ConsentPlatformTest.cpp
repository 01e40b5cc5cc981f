/*
 * Drives the consent dialog as a player would and checks what comes back: the interaction, the
 * consent per service and the framework data that follows from it. Start and Tcf step the world to
 * let their answers arrive, while a dialog left through Save, AcceptAll or Back has reported by
 * the time the call returns. The test for failures calls Initialize directly, because it also
 * listens for the error.
 */
#include "Platform/ConsentPlatform/ConsentPlatform.h"

#include "Engine/Base/Settings.h"
#include "Engine/UI/Graphic.h"
#include "Tests/Support/WorldTest.h"

#include <algorithm>

namespace Axle {

namespace {

using ConsentPlatform::Interaction;
using ConsentPlatform::ServiceConsent;

// Template ids, the keys under which SetConsent takes a choice and the consent lists report it.
constexpr const char* k_amplitude = "Sk9kb5VoOi-7";
constexpr const char* k_googleAds = "S1_9Vsuj-Q";

class ConsentPlatformTest : public WorldTest {
protected:
    /// Starts the platform; whether it still wants to ask, once it answered.
    std::optional<bool> Start() {
        // Stays empty when no answer comes within the two steps, which a test can tell from an
        // answer of false.
        std::optional<bool> shouldAsk;
        ConsentPlatform::Initialize([&](bool ask, const std::vector<ServiceConsent>&) { shouldAsk = ask; }, {});
        Step(2);
        return shouldAsk;
    }

    struct Dismissal {
        Interaction interaction;
        std::vector<ServiceConsent> consents;
    };

    /// Opens the dialog; how it was left, once it has closed.
    std::shared_ptr<std::optional<Dismissal>> Open() {
        // The callback runs after Open has returned, so it shares ownership of the result with the
        // caller instead of referring to a local.
        auto closed = std::make_shared<std::optional<Dismissal>>();
        ConsentPlatform::ShowFirstLayer([closed](Interaction interaction, std::vector<ServiceConsent> consents) {
            *closed = Dismissal{interaction, std::move(consents)};
        });
        return closed;
    }

    // A service missing from the list counts as not granted, the same as one listed with a
    // refusal.
    static bool Granted(const std::vector<ServiceConsent>& consents, const std::string& templateId) {
        const auto found = std::find_if(consents.begin(), consents.end(),
                                        [&](const ServiceConsent& c) { return c.templateId == templateId; });
        return found != consents.end() && found->status;
    }

    ConsentPlatform::TcfData Tcf() {
        ConsentPlatform::TcfData data;
        ConsentPlatform::GetTCFData([&](const ConsentPlatform::TcfData& answer) { data = answer; });
        Step(2);
        return data;
    }
};

TEST_F(ConsentPlatformTest, ChoicesPerServiceAreKeptAcrossLaunchesByTemplateId) {
    EXPECT_EQ(Start(), true);
    const auto closed = Open();
    EXPECT_TRUE(ConsentPlatform::IsDialogShowing());
    ConsentPlatform::SetConsent(k_googleAds, true);
    ConsentPlatform::Save();
    ASSERT_TRUE(*closed);
    EXPECT_EQ((*closed)->interaction, Interaction::Granular);
    EXPECT_TRUE(Granted((*closed)->consents, k_googleAds));
    EXPECT_FALSE(ConsentPlatform::IsDialogShowing());

    // After the restart the saved choice is enough: the platform no longer wants to ask, and
    // Amplitude, which was left alone, is still refused, though all 11 services are listed.
    Restart();
    EXPECT_EQ(Start(), false);
    EXPECT_TRUE(Granted(ConsentPlatform::Consents(), k_googleAds));
    EXPECT_FALSE(Granted(ConsentPlatform::Consents(), k_amplitude));
    EXPECT_EQ(ConsentPlatform::Consents().size(), 11u);
}

// The player reads each service's name as people write it; the answers still go back under the configured names.
TEST_F(ConsentPlatformTest, TheDialogsRowsShowTheServicesNamesForPeople) {
    EXPECT_EQ(Start(), true);
    const auto closed = Open();
    // The rows are looked up as scene objects, so the dialog first gets two frames to build them.
    Step(2);
    for (const auto& [row, shown] : {std::pair{"GoogleAds", "Google Ads"},
                                     {"FacebookAudienceNetwork", "Facebook Audience Network"},
                                     {"Amplitude", "Amplitude"}}) {
        const Ref<SceneObject> found = SceneObject::FindActive(row);
        ASSERT_TRUE(found) << row;
        EXPECT_EQ(found->FindChild("Label")->Find<UI::Text>()->GetText(), shown);
    }
    ConsentPlatform::AcceptAll();
    ASSERT_TRUE(*closed);
    EXPECT_TRUE(std::any_of((*closed)->consents.begin(), (*closed)->consents.end(),
                            [](const ServiceConsent& c) { return c.dataProcessor == "GoogleAds"; }));
}

TEST_F(ConsentPlatformTest, TheFrameworksPurposesAndVendorFollowTheServicesAccepted) {
    Start();
    EXPECT_TRUE(Tcf().purposes.empty());
    Open();
    ConsentPlatform::AcceptAll();
    ConsentPlatform::TcfData all = Tcf();
    ASSERT_EQ(all.vendors.size(), 1u);
    EXPECT_EQ(all.vendors[0].id, ConsentPlatform::k_advertVendorId);
    EXPECT_EQ(all.vendors[0].consent, true);
    EXPECT_TRUE(std::all_of(all.purposes.begin(), all.purposes.end(), [](const auto& p) { return *p.consent; }));

    // Only the analytics service: the advert purposes and the vendor are refused.
    Open();
    // Refusing everything first withdraws the grants of AcceptAll; SetConsent changes one service,
    // so without this step the adverts would stay accepted.
    ConsentPlatform::DenyAll();
    Open();
    ConsentPlatform::SetConsent(k_amplitude, true);
    ConsentPlatform::Save();
    const ConsentPlatform::TcfData some = Tcf();
    EXPECT_EQ(some.vendors[0].consent, false);
    for (const ConsentPlatform::TcfEntry& purpose : some.purposes) {
        // With analytics alone, purposes 1 and 8 upwards are granted and 2 to 7 refused: 7 meets
        // neither condition, 9 meets the second.
        EXPECT_EQ(*purpose.consent, purpose.id == 1 || purpose.id >= 8) << purpose.id;
    }
}

TEST_F(ConsentPlatformTest, TheBackButtonClosesWithoutInteractionOnlyWhenAllowed) {
    Start();
    ConsentPlatform::SetAndroidBackButtonDisabled(true);
    const auto closed = Open();
    // While the button is disabled, Back leaves the dialog open; once it is allowed, the same call
    // closes it, with NoInteraction because no choice was made.
    ConsentPlatform::Back();
    EXPECT_TRUE(ConsentPlatform::IsDialogShowing());
    ConsentPlatform::SetAndroidBackButtonDisabled(false);
    ConsentPlatform::Back();
    ASSERT_TRUE(*closed);
    EXPECT_EQ((*closed)->interaction, Interaction::NoInteraction);
}

TEST_F(ConsentPlatformTest, AFailingSilentOrAbsentPlatformSaysSoOrNothing) {
    // Fail reports an error, Never stays silent with an instance present, and Absent stays silent
    // without one. No case gets as far as being initialised, so they can follow one another in one
    // world.
    const struct {
        const char* answer;
        bool failed;
        bool instance;
    } cases[] = {{"Fail", true, true}, {"Never", false, true}, {"Absent", false, false}};
    for (const auto& c : cases) {
        Settings::Set("consent.platform", c.answer);
        std::string error;
        bool ready = false;
        ConsentPlatform::Initialize([&](bool, const auto&) { ready = true; }, [&](const std::string& e) { error = e; });
        Step(5);
        EXPECT_FALSE(ready) << c.answer;
        EXPECT_EQ(!error.empty(), c.failed) << c.answer;
        EXPECT_EQ(ConsentPlatform::HasInstance(), c.instance) << c.answer;
        EXPECT_FALSE(ConsentPlatform::IsInitialized()) << c.answer;
    }
}

} // namespace

} // namespace Axle
