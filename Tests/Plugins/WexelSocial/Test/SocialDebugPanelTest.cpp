#include "Plugins/WexelSocial/Test/SocialDebugPanel.h"

#include <gtest/gtest.h>

namespace Axle {
namespace {

TEST(SocialDebugPanelTest, ACredentialIsMaskedWhenPresentAndLeftOutWhenAbsent) {
    const WexelUser user{.id = "42", .name = "Ada", .avatarURL = "", .provider = "GooglePlayGames"};
    EXPECT_EQ(SocialDebugPanel::UserLine(user, true, false),
              "Provider: GooglePlayGames, Name: Ada (ID: 42, ), AccessToken: ********, AuthCode: ");
}

TEST(SocialDebugPanelTest, TextAndButtonsFollowTheScreenHeight) {
    EXPECT_EQ(SocialDebugPanel::FontSize(1080.0f), 27);
    EXPECT_FLOAT_EQ(SocialDebugPanel::ButtonHeight(1080.0f), 108.0f);
    EXPECT_FLOAT_EQ(SocialDebugPanel::ButtonHeight(300.0f), 40.0f);
}

} // namespace
} // namespace Axle
