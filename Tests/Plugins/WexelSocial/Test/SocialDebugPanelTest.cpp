/*
 * Checks the debug panel's text and size helpers as plain functions, then spawns the panel in a
 * world to see which providers it sets up on each platform. The platform setting must be in place
 * before the panel is spawned, and a few steps pass before its providers are read.
 */
#include "Plugins/WexelSocial/Test/SocialDebugPanel.h"

#include "Engine/Base/Settings.h"
#include "Plugins/WexelSocial/WexelSocial.h"
#include "Tests/Support/WorldTest.h"

#include <gtest/gtest.h>

namespace Axle {
namespace {

TEST(SocialDebugPanelTest, ACredentialIsMaskedWhenPresentAndLeftOutWhenAbsent) {
    const WexelUser user{.id = "42", .name = "Ada", .avatarURL = "", .provider = "GooglePlayGames"};
    // The helper receives flags, not the credentials, so it has no value it could print. The empty
    // avatar address leaves the blank before the bracket.
    EXPECT_EQ(SocialDebugPanel::UserLine(user, true, false),
              "Provider: GooglePlayGames, Name: Ada (ID: 42, ), AccessToken: ********, AuthCode: ");
}

TEST(SocialDebugPanelTest, TextAndButtonsFollowTheScreenHeight) {
    EXPECT_EQ(SocialDebugPanel::FontSize(1080.0f), 27);
    EXPECT_FLOAT_EQ(SocialDebugPanel::ButtonHeight(1080.0f), 108.0f);
    // A tenth of 300 would be 30, so the lower limit of 40 applies.
    EXPECT_FLOAT_EQ(SocialDebugPanel::ButtonHeight(300.0f), 40.0f);
}

class SocialDebugPanelWorldTest : public WorldTest {};

TEST_F(SocialDebugPanelWorldTest, TheEditorHasTheMockAndADeviceBothGameServicesWithApplesSignInLast) {
    const struct {
        const char* platform;
        std::vector<std::string> providers;
    } cases[] = {{"Editor", {"Default", "AppleSignIn"}},
                 {"Android", {"AppleGameCenter", "GooglePlayGames", "AppleSignIn"}}};
    for (const auto& each : cases) {
        // Restarting keeps the previous platform's setup from carrying over into the next case.
        Restart();
        Settings::Set("device.platform", each.platform);
        const Ref<SocialDebugPanel> panel = Spawn(R"({"SocialDebugPanel": {}})")->Find<SocialDebugPanel>();
        Step(3);
        EXPECT_EQ(panel->Providers(), each.providers) << each.platform;
    }
    // The mock's boards, with their seeded scores, open from the panel's leaderboard button.
    Restart();
    Settings::Set("device.platform", "Editor");
    Spawn(R"({"SocialDebugPanel": {}})");
    Step(3);
    WexelSingleton<WexelSocial>::Get()->ShowNativeLeaderboardUI("Default");
    EXPECT_EQ(Logged("Show Native Leaderboard UI"), 1);
}

} // namespace
} // namespace Axle
