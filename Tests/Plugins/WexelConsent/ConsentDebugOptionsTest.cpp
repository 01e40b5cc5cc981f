#include "Plugins/WexelConsent/Age/AgeRangeDebugUtility.h"
#include "Plugins/WexelConsent/Age/Plugins/Android/ConsentFlowDebugOptions.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentFlow.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {

namespace {

using State = AgeSignals::AgeRangeRequestState;

class ConsentDebugOptionsTest : public WorldTest {};

TEST_F(ConsentDebugOptionsTest, AnAgeButtonStoresTheStatusAndTheLowerAgeOfItsRange) {
    EXPECT_FALSE(AgeRangeDebugUtility::HasMockPlayerData());
    const Ref<ConsentFlowDebugOptions> options = Make<ConsentFlowDebugOptions>();
    options->SetAgeSignalsVerificationStatus(static_cast<int>(State::sharing));
    options->SetAgeGroup(3);
    EXPECT_TRUE(options->IsDone());
    EXPECT_EQ(options->TestUpperAge(), 17);
    EXPECT_EQ(AgeRangeDebugUtility::MockPlayerLowerAge(), 16);
    EXPECT_EQ(AgeRangeDebugUtility::MockPlayerVerificationStatus(), State::sharing);

    // A number without a range keeps the ages but still stores them.
    options->SetAgeSignalsVerificationStatus(static_cast<int>(State::notAvailable));
    options->SetAgeGroup(0);
    EXPECT_EQ(AgeRangeDebugUtility::MockPlayerLowerAge(), 16);
    EXPECT_EQ(AgeRangeDebugUtility::MockPlayerVerificationStatus(), State::notAvailable);

    Restart();
    EXPECT_TRUE(AgeRangeDebugUtility::HasMockPlayerData());
    AgeRangeDebugUtility::DeleteMockPlayerData();
    EXPECT_FALSE(AgeRangeDebugUtility::HasMockPlayerData());
}

TEST_F(ConsentDebugOptionsTest, TheFlowShowsItsSwitchesOnThePanelAndDebugSetsAMockAgeOnce) {
    const Ref<ConsentFlow> flow = Make<ConsentFlow>();
    const Ref<ConsentFlowDebugOptions> options = Make<ConsentFlowDebugOptions>();
    options->Owner().SetActive(false);
    flow->m_consentDebugMenu = options;
    flow->m_applyRegionRestrictions = false;
    flow->m_forceAppstoreAgeRangeFlow = true;
    flow->SetConsentDebugMenu(true);
    EXPECT_TRUE(options->Owner().IsActive());
    EXPECT_FALSE(options->ApplyRegionRestrictions());
    EXPECT_TRUE(options->ForceAppstoreAgeRange());
    flow->SetConsentDebugMenu(false);
    EXPECT_FALSE(options->Owner().IsActive());

    flow->StartRoutine(flow->DoDebug());
    EXPECT_EQ(AgeRangeDebugUtility::MockPlayerLowerAge(), 0);
    EXPECT_TRUE(AgeRangeDebugUtility::HasMockPlayerData());
    AgeRangeDebugUtility::SetMockPlayerLowerAge(18);
    flow->StartRoutine(flow->DoDebug());
    EXPECT_EQ(AgeRangeDebugUtility::MockPlayerLowerAge(), 18);
}

} // namespace

} // namespace Axle
