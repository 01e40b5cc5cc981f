/*
 * Drives the consent debugging tools through spawned scene objects and reads their results from a
 * text component or from the log. The panel shows mock player data, which the tests change through
 * static setters. The example service reports consent changes for the included data processors,
 * and the age range debugger appends its answers to a console text.
 */
#include "Plugins/WexelConsent/Testing/ConsentTools.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"
#include "Plugins/WexelConsent/Age/Plugins/Android/ConsentFlowDebugOptions.h"
#include "Plugins/WexelConsent/Age/Plugins/Android/MockPlayerData.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class ConsentToolsTest : public WorldTest {};

TEST_F(ConsentToolsTest, WithoutMockDataThePanelShowsTheDefaultsAndAResetBringsThemBack) {
    const Ref<SceneObject> panel = Spawn(R"({"WexelConsentDebugPanel": {"labels": "."}, "Text": {}})");
    Step(2);
    const auto shown = [&] { return panel->Find<UI::Text>()->GetText(); };
    EXPECT_NE(shown().find("Verification Status: declinedSharing\nLower Age: 0\n"), std::string::npos) << shown();

    MockPlayerData::SetVerificationStatus(AgeSignals::AgeRangeRequestState::sharing);
    MockPlayerData::SetLowerAge(16);
    panel->Find<WexelConsentDebugPanel>()->PrintLabels();
    EXPECT_NE(shown().find("Verification Status: sharing\nLower Age: 16\n"), std::string::npos);
    // No PrintLabels call follows, so the reset has to redraw the panel itself as well as remove
    // the mock data.
    panel->Find<WexelConsentDebugPanel>()->ResetMockPlayerData();
    EXPECT_FALSE(MockPlayerData::Exists());
    EXPECT_NE(shown().find("Verification Status: declinedSharing\nLower Age: 0\n"), std::string::npos);
}

TEST_F(ConsentToolsTest, TheExampleServiceSpeaksOnlyOfTheIncludedDataProcessors) {
    // This state is set before the service exists, and its name is not one of the included
    // processors, so starting the service logs nothing.
    PrivacyConsent::SetConsentStateFor("SomeAdNetwork", PrivacyConsent::ConsentTypes::GDPR, true);
    Spawn(R"({"PrivacyConsent": {}, "WexelPlatform.TestDPSService": {}})");
    EXPECT_EQ(Logged("TestDPSService consent Service"), 0) << "nothing to replay for the three names";

    PrivacyConsent::SetConsentStateFor("Amplitude", PrivacyConsent::ConsentTypes::CCPA, true);
    PrivacyConsent::SetConsentStateFor("SomeAdNetwork", PrivacyConsent::ConsentTypes::CCPA, false);
    EXPECT_EQ(Logged("TestDPSService consent Service Amplitude // CCPA // Allow True"), 1);
    // The shared prefix still occurs once after two changes, which shows that the one for
    // SomeAdNetwork was passed over.
    EXPECT_EQ(Logged("TestDPSService consent Service"), 1);
}

TEST_F(ConsentToolsTest, TheAgeRangeAnswersPileUpUntilTheConsoleIsCleared) {
    const Ref<SceneObject> scene = Spawn(R"({"AgeRangeDebugger": {"console": "."}, "Text": {}})");
    Step(2);
    const Ref<AgeRangeDebugger> debugger = scene->Find<AgeRangeDebugger>();
    for (int i = 0; i < 3; ++i) {
        debugger->CheckAgeRangeServicesState();
    }
    const std::string shown = scene->Find<UI::Text>()->GetText();
    // Each answer adds one line feed, so three calls give three if the earlier answers are kept.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 3);
    debugger->ClearConsole();
    EXPECT_EQ(scene->Find<UI::Text>()->GetText(), "");
}

} // namespace
} // namespace Axle
