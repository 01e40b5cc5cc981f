/*
 * Checks what the standard age properties hold at two points. Nothing is reported until age
 * signals exist, then just the store support flag. Once a player has picked a band in the started
 * consent scene, the band, its source and the region's rules join it.
 */
#include "Plugins/WexelConsent/Age/AgeGateAdultVerified.h"
#include "Plugins/WexelConsent/Age/AgeSignals.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentFlow.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentStandardAnalyticsProperties.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {

namespace {

using Properties = std::map<std::string, std::string>;

class ConsentPropertiesTest : public WorldTest {};

TEST_F(ConsentPropertiesTest, WithoutAManagerOnlyTheStoresSupportIsReported) {
    EXPECT_TRUE(ConsentStandardAnalyticsProperties::StandardAgeAnalyticsProperties().empty());
    AgeSignals::Create().Initialize();
    const Properties properties = ConsentStandardAnalyticsProperties::StandardAgeAnalyticsProperties();
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_TRUE(properties.at("AppStoreAgeSupportOnDevice") == "True" ||
                properties.at("AppStoreAgeSupportOnDevice") == "False");
}

TEST_F(ConsentPropertiesTest, AfterTheAgeGateTheBandAndTheRegionsRulesAreReported) {
    World::LoadSceneNow("Consent/Startup");
    // The gate object is used straight after these frames, so the flow must have reached the age
    // gate by then.
    Step(3);
    FindByType<ConsentFlow>()->m_ageGateObject->Find<AgeGateAdultVerified>()->AgeGroup3Selected();
    Step(4);
    Properties properties = ConsentStandardAnalyticsProperties::StandardAgeAnalyticsProperties();
    // The first test accepts either value for this flag, so it is taken out before the exact
    // comparison.
    properties.erase("AppStoreAgeSupportOnDevice");
    const Properties expected{{"AgeGateRequired", "true"},   {"AgeGroup", "AgeGroup3"},
                              {"AgeSource", "SelfDeclared"}, {"AgeGateType", "SelfDeclared"},
                              {"Minimum Age", "AgeGroup0"},  {"Adult Age", "None"}};
    EXPECT_EQ(properties, expected);
}

} // namespace

} // namespace Axle
