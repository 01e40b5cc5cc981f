#include "Plugins/WexelAds/PrivacyConsentComponent.h"

#include "Engine/Scene/SceneObject.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {

namespace {

class PrivacyConsentComponentTest : public WorldTest {};

TEST_F(PrivacyConsentComponentTest, EachLaunchCountsAndThePromptIsAnnouncedFromTheSecond) {
    int asked = 0;
    PrivacyConsentComponent::AskForConsent().Add([&] { ++asked; });
    const struct {
        int stored;
        int asked;
    } launches[] = {{1, 0}, {2, 1}, {3, 2}};
    for (const auto& launch : launches) {
        const Ref<SceneObject> object = Spawn(R"({"PrivacyConsentComponent": {}})");
        EXPECT_EQ(WexelPlayerPrefs::GetInt("AdSessions", 0, true), launch.stored);
        EXPECT_EQ(object->Find<PrivacyConsentComponent>()->CanAskForConsent(), launch.asked > 0);
        EXPECT_EQ(asked, launch.asked);
    }
}

} // namespace

} // namespace Axle
