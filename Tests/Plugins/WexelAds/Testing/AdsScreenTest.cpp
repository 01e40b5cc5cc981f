#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Graphic.h"
#include "Plugins/WexelAds/Testing/Ads.h"
#include "Tests/Support/WorldTest.h"

namespace Axle::WexelPlatform::Testing::Ads {
namespace {

class AdsScreenTest : public WorldTest {};

TEST_F(AdsScreenTest, TheTrackingButtonOptsOutFirstAndSaysWhatItWillDoNext) {
    const Ref<SceneObject> screen = Spawn(R"({"WexelPlatform.Testing.Ads.Ads": {"trackingButtonText": "Label",
        "optOutPersonalized": false}, "children": {"Label": {"Text": {}}}})");
    const Ref<Ads> ads = screen->Find<Ads>();
    ads->OnTrackingButtonPressed();
    EXPECT_TRUE(ads->IsOptedOut());
    EXPECT_EQ(screen->FindChild("Label")->Find<UI::Text>()->GetText(), "Opt In Personalized Ads");
    ads->OnTrackingButtonPressed();
    EXPECT_EQ(screen->FindChild("Label")->Find<UI::Text>()->GetText(), "Opt Out Personalized Ads");
}

TEST_F(AdsScreenTest, AZoneButtonWithAnEmptyListShowsNothing) {
    const Ref<SceneObject> screen = Spawn(R"({"WexelPlatform.Testing.Ads.Ads": {"rewardedVideoAdZone": "Zones"},
        "children": {"Zones": {"Dropdown": {}}}})");
    screen->FindChild("Zones")->Find<UI::Dropdown>()->SetOptions({});
    screen->Find<Ads>()->ShowRewardedVideoForPlacement();
    EXPECT_EQ(Logged("Attempting to show an ad"), 0);
}

TEST_F(AdsScreenTest, TheBannerMovesToTheTopThenHidesThereOnTheSecondPress) {
    const Ref<Ads> ads = Spawn(R"({"WexelPlatform.Testing.Ads.Ads": {}})")->Find<Ads>();
    ads->ShowBannerTop();
    EXPECT_TRUE(ads->IsShowingBanner());
    EXPECT_EQ(Logged("Show Banner on Create"), 1);
    ads->ShowBannerTop();
    EXPECT_FALSE(ads->IsShowingBanner());
    EXPECT_EQ(Logged("Hide Banner"), 1);
    ads->ShowBannerBottom();
    EXPECT_TRUE(ads->IsShowingBanner()) << "recreated at the bottom and shown";
}

} // namespace
} // namespace Axle::WexelPlatform::Testing::Ads
