/*
 * Drives the analytics screens through scenes spawned from JSON and reads back their masks, label
 * colours and texts. StartHub builds the hub with two providers and steps the world, and the tests
 * that need live providers call it before they spawn a panel. The remaining tests check text
 * formatting, or what a screen does when the hub was not started.
 */
#include "Plugins/WexelAnalytics/Testing/AnalyticsScreens.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Graphic.h"
#include "Plugins/WexelAnalytics/AnalyticsProviderDescriptors.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelAnalytics/WexelAnalyticsConfiguration.h"
#include "Tests/Support/WorldTest.h"

namespace Axle::WexelPlatform::Testing::Analytics {
namespace {

class AnalyticsScreensTest : public WorldTest {
protected:
    void StartHub() {
        AnalyticsConfigurationBuilder builder;
        builder.WithAnalyticsProviders(
            {std::make_shared<AmplitudeAnalyticsProvider>(), std::make_shared<FirebaseAnalyticsProvider>()});
        WexelSingleton<WexelAnalytics>::Get()->Init(builder.Build());
        Step();
    }
};

TEST_F(AnalyticsScreensTest, EachProviderButtonTurnsItsDescriptorInAndOutOfTheMask) {
    StartHub();
    // Button is an inactive child with its own Label. The buttons for the two providers are found
    // later under Root by provider name, as in Root/Amplitude.
    const Ref<SceneObject> panel = Spawn(R"({"WexelPlatform.Testing.Analytics.LogUserProperty": {
        "providerButton": "Button", "providersRoot": "Root"},
        "children": {"Button": {"active": false, "Button": {}, "children": {"Label": {"Text": {}}}}, "Root": {}}})");
    Step(2);
    const Ref<LogUserProperty> events = panel->Find<LogUserProperty>();
    EXPECT_EQ(events->ActiveProviders(), (std::vector<std::string>{"Amplitude", "Firebase"}));
    // The mask holds descriptor names, which differ from the provider names used for the buttons
    // and for ToggleProvider.
    EXPECT_EQ(events->Mask(), (std::vector<std::string>{"AmplitudeAnalytics", "FirebaseAnalytics"}));

    panel->FindChild("Root/Amplitude")->Find<UI::Button>()->Press();
    EXPECT_EQ(events->Mask(), (std::vector<std::string>{"FirebaseAnalytics"}));
    EXPECT_EQ(panel->FindChild("Root/Amplitude/Label")->Find<UI::Text>()->GetColour(), Colour(1, 0, 0, 1));
    events->ToggleProvider("Firebase");
    // Both providers are now off, yet the mask still has one entry, and it is not Firebase's. The
    // mask therefore does not become empty.
    EXPECT_EQ(events->Mask().size(), 1u);
    EXPECT_NE(events->Mask().front(), "FirebaseAnalytics") << "no provider left means no provider, never all";
}

TEST_F(AnalyticsScreensTest, ARemoteIntegerWithADefaultThatIsNoNumberShowsNothing) {
    StartHub();
    const Ref<SceneObject> panel = Spawn(R"({"WexelPlatform.Testing.Analytics.RemoteConfig": {
        "parameterName": "Name", "defaultValue": "Default", "parameterType": "Type", "output": "Output"},
        "children": {"Name": {"InputField": {"text": "Speed"}}, "Default": {"InputField": {"text": "abc"}},
                     "Type": {"Dropdown": {"options": ["int", "float", "text", "bool"]}},
                     "Output": {"Text": {"text": "before"}}}})");
    const Ref<RemoteConfig> remote = panel->Find<RemoteConfig>();
    // "abc" cannot be read as an integer, so the output keeps "before". With "7" as the default
    // and no remote value for Speed, the default itself is shown.
    remote->GetAndLogAttribute();
    EXPECT_EQ(panel->FindChild("Output")->Find<UI::Text>()->GetText(), "before");
    panel->FindChild("Default")->Find<UI::InputField>()->SetText("7");
    remote->GetAndLogAttribute();
    EXPECT_EQ(panel->FindChild("Output")->Find<UI::Text>()->GetText(), "7");
}

TEST_F(AnalyticsScreensTest, AttributionDataReadsAsOneLinePerEntry) {
    // Entries keep the order given here, so campaign stays last, and its empty value prints as
    // nothing after the colon. The success flag is written "True", while a bool inside the data is
    // written "true".
    EXPECT_EQ(Attribution::Describe(
                  "Appsflyer Conversion response successful: ", true,
                  ValueMap{{"af_status", Value("Organic")}, {"is_first_launch", Value(true)}, {"campaign", Value()}}),
              "Appsflyer Conversion response successful: True. Data: \naf_status: Organic\nis_first_launch: "
              "true\ncampaign: \n");
}

TEST_F(AnalyticsScreensTest, TheUtilityValuesAreSortedByLabel) {
    const std::string lines = UtilitiesTest::Lines();
    EXPECT_TRUE(lines.starts_with("ATT Indication: ")) << lines;
    EXPECT_LT(lines.find("Advertising Id: "), lines.find("Device Description: "));
    EXPECT_LT(lines.find("IP Address: "), lines.find("OS Version: "));
}

TEST_F(AnalyticsScreensTest, DataPlatformEventsNeedTheHub) {
    // StartHub is not called here, so the event is refused with one message and the "sent" line
    // must be absent.
    Spawn(R"({"WexelPlatform.Testing.Analytics.SDP": {}})")->Find<SDP>()->SendDisconnectEvent();
    EXPECT_EQ(Logged("WexelAnalytics not found! Please ensure it's initialized."), 1);
    EXPECT_EQ(Logged("SDP Disconnect event sent"), 0);
}

} // namespace
} // namespace Axle::WexelPlatform::Testing::Analytics
