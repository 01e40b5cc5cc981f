#include "Engine/Render/Context.h"
#include "Engine/Render/ScreenCapture.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"
#include "Platform/GameServices/GameServices.h"
#include "Platform/Purchases/PurchaseService.h"
#include "Tests/Support/Offscreen.h"
#include "Tests/Support/WorldTest.h"

#include <fmt/format.h>

namespace Axle {

/// Updates the purchase and game services each frame, as the store and the social facade do in the game.
class StoreSheetPictureDesk : public Component {
protected:
    void OnUpdate() override {
        PurchaseService::Update();
        GameServices::Update();
    }
};
AXLE_REGISTER(StoreSheetPictureDesk, Component);

namespace {

constexpr std::array<std::pair<int, int>, 2> k_sizes{{{1280, 720}, {3840, 2160}}};

/// Draws the purchase sheet and the game services' sheets at a small and a 4K screen: no text may overflow or lack
/// a glyph, and the pictures are left in the temporary folder to be looked at.
class StoreSheetPictureTest : public WorldTest {
protected:
    void SetUp() override {
        if (const std::optional<std::string> problem = OpenOffscreenOnce(k_sizes[0].first, k_sizes[0].second)) {
            GTEST_SKIP() << *problem;
        }
        Make<StoreSheetPictureDesk>();
    }

    void Picture(std::string_view name) {
        const Path folder = PictureFolder("axlebreak-sheet-pictures");
        for (const auto& [width, height] : k_sizes) {
            Display::SetSize(width, height);
            GraphicsContext::ResizeOffscreen(width, height);
            Step(3);
            for (SceneObject* root : World::Roots()) {
                for (const Ref<UI::Text>& text : root->FindAllInChildren<UI::Text>()) {
                    EXPECT_FALSE(text->Overflows()) << text->Owner().FullName() << " at " << width << "x" << height;
                    EXPECT_TRUE(text->MissingGlyphs().empty()) << text->Owner().FullName();
                }
            }
            ScreenCapture::Request(folder / fmt::format("{}-{}x{}.png", name, width, height));
            ASSERT_TRUE(StepUntil([] { return ScreenCapture::IsIdle(); }, 1.0));
        }
    }
};

TEST_F(StoreSheetPictureTest, ThePurchaseAndGameServicesSheetsFitASmallAndA4KScreen) {
    PurchaseService::FetchProducts({{"premium_pack_1200", PurchaseService::ProductKind::Consumable}});
    Step(2);
    PurchaseService::Purchase("premium_pack_1200");
    Picture("PurchaseSheet");
    PurchaseService::Choose(PurchaseService::SheetChoice::Cancel);
    Step(2);

    GameServices::SignInSilently({});
    Step(2);
    GameServices::UnlockAchievement("CgkIaxle0001", {});
    GameServices::UnlockAchievement("CgkIaxle0006", {});
    GameServices::SubmitScore("CgkIaxleB001", 65430, {});
    Step(2);
    GameServices::ShowAchievements();
    Picture("AchievementsSheet");
    GameServices::DismissSheet();
    GameServices::ShowLeaderboard("CgkIaxleB001");
    Picture("LeaderboardSheet");
}

} // namespace
} // namespace Axle
