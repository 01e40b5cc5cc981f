#include "Plugins/WexelConsent/ConsentFlow/ConsentManagementPlatform.h"

#include "Engine/Base/Settings.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Selectable.h"
#include "Platform/ConsentPlatform/ConsentDialogSheet.h"
#include "Plugins/WexelCore/Privacy/PrivacyConsent.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {

namespace {

using Types = PrivacyConsent::ConsentTypes;

class ConsentManagementPlatformTest : public WorldTest {
protected:
    ConsentManagementPlatformTest() { Make<PrivacyConsent>(); }

    /// Runs the driver once over the game's processors; the completion, once it came.
    std::shared_ptr<std::optional<std::pair<bool, bool>>> Run(bool force) {
        auto completion = std::make_shared<std::optional<std::pair<bool, bool>>>();
        ConsentConfigurationBuilder builder;
        m_driver.StartConsentFlow(builder.ForceCMPDialog(force).Vendors(std::make_shared<DataProcessors>()).Build(),
                                  [completion](bool changed, bool shown) { *completion = {changed, shown}; }, {});
        Step(3);
        return completion;
    }

    static bool LimitsTracking(const std::string& name) {
        for (const auto& state : PrivacyConsent::GetStatusesForDps(name)) {
            if (state && state->Consent == Types::NoTracking) {
                return state->Allow;
            }
        }
        return false;
    }

    ConsentManagementPlatform m_driver;
};

TEST_F(ConsentManagementPlatformTest, EachServicesSwitchOnTheDialogReachesItsProcessorsEntry) {
    const auto first = Run(false);
    ASSERT_TRUE(m_driver.IsDialogActive());
    const Ref<ConsentDialogSheet> sheet = FindByType<ConsentDialogSheet>();
    ASSERT_TRUE(sheet);
    const Ref<SceneObject> dialog(&sheet->Owner());
    const Ref<SceneObject> amplitude = dialog->FindChild("Panel/Body/Services/Amplitude");
    const Ref<SceneObject> appLovin = dialog->FindChild("Panel/Body/Services/AppLovin");
    ASSERT_TRUE(amplitude && appLovin);
    EXPECT_EQ(dialog->FindChild("Panel/Body/Services")->Children().size(), 11u);
    appLovin->Find<UI::Toggle>()->SetIsOn(true);
    ConsentPlatform::Save();
    Step(3);
    EXPECT_EQ(*first, std::make_pair(true, true));
    EXPECT_TRUE(LimitsTracking("Amplitude"));
    EXPECT_FALSE(LimitsTracking("AppLovin"));
    // The advert vendor's own service was refused, so neither advert flag is given.
    EXPECT_FALSE(PrivacyConsent::ConsentData().AllowPersonalizedAds);

    // A returning player: no dialog, the stored answers applied again.
    Restart();
    Make<PrivacyConsent>();
    m_driver.ClearInitialized();
    const auto again = Run(false);
    EXPECT_FALSE(m_driver.IsDialogActive());
    EXPECT_EQ(*again, std::make_pair(false, false));
    EXPECT_TRUE(LimitsTracking("Amplitude"));
}

TEST_F(ConsentManagementPlatformTest, ClosingWithoutAnswerCountsAsShownWithoutChanges) {
    const auto closed = Run(true);
    ConsentPlatform::Back();
    EXPECT_EQ(*closed, std::make_pair(false, true));
}

TEST_F(ConsentManagementPlatformTest, TheFrameworksDataDecidesTheTwoAdvertFlags) {
    using ConsentPlatform::TcfEntry;
    const TcfEntry vendor{ConsentPlatform::k_advertVendorId, true, std::nullopt};
    const TcfEntry byInterest{7, false, true};
    const struct {
        std::vector<TcfEntry> purposes;
        std::vector<TcfEntry> vendors;
        bool personalised;
        bool dataAccess;
    } cases[] = {
        {{{1, true, {}}, {3, true, {}}, {4, true, {}}, byInterest}, {vendor}, true, true},
        {{{1, true, {}}, {3, true, {}}, {4, true, {}}, byInterest}, {}, false, false},
        {{{1, true, {}}, {3, true, {}}, {4, false, {}}, byInterest}, {vendor}, false, true},
        {{{1, std::nullopt, {}}, {3, true, {}}, {4, true, {}}}, {vendor}, true, false},
    };
    for (const auto& c : cases) {
        ConsentManagementPlatform::ApplyTcfData({c.purposes, c.vendors});
        EXPECT_EQ(PrivacyConsent::ConsentData().AllowPersonalizedAds, c.personalised);
        EXPECT_EQ(PrivacyConsent::ConsentData().AllowAdUserDataAccess, c.dataAccess);
    }
}

TEST_F(ConsentManagementPlatformTest, AnAbsentOrFailingPlatformReportsAFailure) {
    for (const char* answer : {"Absent", "Fail"}) {
        Settings::Set("consent.platform", answer);
        bool failed = false;
        ConsentConfigurationBuilder builder;
        m_driver.StartConsentFlow(builder.Vendors(std::make_shared<DataProcessors>()).Build(), {},
                                  [&failed] { failed = true; });
        Step(3);
        EXPECT_TRUE(failed) << answer;
    }
    EXPECT_EQ(Logged("WP Consent init error The consent platform could not start"), 1);
}

} // namespace

} // namespace Axle
