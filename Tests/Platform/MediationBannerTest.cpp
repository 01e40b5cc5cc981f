/*
 * Checks a banner from its creation to its destruction, both as the service describes it and as
 * the scene shows it. Positions from the service are in its own screen units and can be read at
 * once, while the strip is checked after steps and uses canvas units, with y pointing up.
 */
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/RectTransform.h"
#include "Platform/Mediation/BannerSheet.h"
#include "Platform/Mediation/Mediation.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {

namespace {

class MediationBannerTest : public WorldTest {
protected:
    // Looked up afresh on each call and found even while inactive; null when no sheet exists.
    Ref<SceneObject> Strip() {
        const Ref<BannerSheet> sheet = FindByType<BannerSheet>();
        return sheet ? sheet->Owner().FindChild("Banner") : Ref<SceneObject>();
    }
};

TEST_F(MediationBannerTest, AStandardPositionShowsInItsOwnPlaceOnlyWhileVisible) {
    Mediation::CreateBanner("unit", 0);
    EXPECT_EQ(Mediation::CurrentBanner()->x, 0.0f);
    EXPECT_EQ(Mediation::CurrentBanner()->y, 0.0f);
    Mediation::CreateBanner("unit", 8);
    const std::optional<Mediation::Banner> banner = Mediation::CurrentBanner();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->x, Mediation::k_screenWidth - Mediation::k_bannerWidth);
    EXPECT_EQ(banner->y, Mediation::k_screenHeight - Mediation::k_bannerHeight);
    Step(2);
    ASSERT_TRUE(Strip());
    EXPECT_FALSE(Strip()->IsActive());
    Mediation::ShowBanner("unit");
    Step(1);
    EXPECT_TRUE(Strip()->IsActive());
    const Ref<UI::RectTransform> rect = Strip()->Find<UI::RectTransform>();
    EXPECT_EQ(rect->AnchoredPosition(), Vec2(960.0f, -930.0f)) << "the bottom right corner, in canvas units";
    EXPECT_LE(rect->SizeDelta().x, 960.0f);
    Mediation::HideBanner("unit");
    Step(1);
    EXPECT_FALSE(Strip()->IsActive());
    Mediation::DestroyBanner("unit");
    Step(2);
    EXPECT_FALSE(FindByType<BannerSheet>());
}

TEST_F(MediationBannerTest, ABannerAtAPointKeepsItsCornerThere) {
    Mediation::CreateBannerAt("unit", 20.0f, 30.0f);
    Mediation::ShowBanner("unit");
    Step(2);
    const Ref<UI::RectTransform> rect = Strip()->Find<UI::RectTransform>();
    // One unit of the service is three canvas units, and y turns negative going down: 20 and 30
    // give 60 and -90.
    EXPECT_EQ(rect->AnchoredPosition(), Vec2(60.0f, -90.0f));
}

} // namespace

} // namespace Axle
