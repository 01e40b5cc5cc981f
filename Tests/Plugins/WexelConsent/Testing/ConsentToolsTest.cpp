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
    panel->Find<WexelConsentDebugPanel>()->ResetMockPlayerData();
    EXPECT_FALSE(MockPlayerData::Exists());
    EXPECT_NE(shown().find("Verification Status: declinedSharing\nLower Age: 0\n"), std::string::npos);
}

TEST_F(ConsentToolsTest, TheExampleServiceSpeaksOnlyOfTheIncludedDataProcessors) {
    PrivacyConsent::SetConsentStateFor("SomeAdNetwork", PrivacyConsent::ConsentTypes::GDPR, true);
    Spawn(R"({"PrivacyConsent": {}, "WexelPlatform.TestDPSService": {}})");
    EXPECT_EQ(Logged("TestDPSService consent Service"), 0) << "nothing to replay for the three names";

    PrivacyConsent::SetConsentStateFor("Amplitude", PrivacyConsent::ConsentTypes::CCPA, true);
    PrivacyConsent::SetConsentStateFor("SomeAdNetwork", PrivacyConsent::ConsentTypes::CCPA, false);
    EXPECT_EQ(Logged("TestDPSService consent Service Amplitude // CCPA // Allow True"), 1);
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
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 3);
    debugger->ClearConsole();
    EXPECT_EQ(scene->Find<UI::Text>()->GetText(), "");
}

TEST_F(ConsentToolsTest, AnAgeButtonStoresTheStatusAndTheLowerAgeOnly) {
    const Ref<ConsentFlowDebugOptions> options =
        Spawn(R"({"ConsentFlowDebugOptions": {}})")->Find<ConsentFlowDebugOptions>();
    options->SetAgeSignalsVerificationStatus(1);
    options->SetAgeGroup(3);
    EXPECT_EQ(MockPlayerData::LowerAge(), 16);
    EXPECT_EQ(MockPlayerData::VerificationStatus(), AgeSignals::AgeRangeRequestState::sharing);
    EXPECT_EQ(options->TestUpperAge(), 17);
    EXPECT_TRUE(options->IsDone());

    options->SetAgeSignalsVerificationStatus(2);
    options->SetAgeGroup(0);
    EXPECT_EQ(options->TestLowerAge(), 16) << "an unknown band keeps the ages";
    EXPECT_EQ(MockPlayerData::VerificationStatus(), AgeSignals::AgeRangeRequestState::notAvailable);
}

TEST_F(ConsentToolsTest, TheTestAgeResultNamesWhatCameBack) {
    ConsentFlowDebugOptions::HandleTestAgeResult(nullptr);
    EXPECT_EQ(Logged("Game Logic: Age signals test failed or returned null."), 1);
    const ConsentFlowDebugOptions::AgeSignalsResultData data{true, "install", "VERIFIED", 13, std::nullopt};
    ConsentFlowDebugOptions::HandleTestAgeResult(&data);
    EXPECT_EQ(Logged("Game Logic: We confirmed the user data [success: True, installID: install, userStatus: "
                     "VERIFIED, ageLower: 13, ageUpper: ]"),
              1);
}

} // namespace
} // namespace Axle
