/*
 * Tests the support desk without its sheet, calling Update by hand where a frame would. That makes
 * visible what happens at once and what waits for an update: opening a sheet and answering a
 * message both wait. The files in the Services folder are read directly to see what was logged and
 * kept.
 */
#include "Platform/Support/SupportDesk.h"

#include "Engine/Base/Settings.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class SupportDeskTest : public WorldTest {
protected:
    SupportDeskTest() { SupportDesk::Install("app", "support.local", {}); }
    std::string Log() const { return Files::ReadText(DataFolder() / "Services" / "support.jsonl").value_or(""); }
};

TEST_F(SupportDeskTest, AConversationIsAnsweredOnALaterFrameAndKeptAcrossRestarts) {
    SupportDesk::ShowConversation({{"conversationPrefillText", Value("My truck")}});
    // The request is only noted here; the sheet exists from the next update on.
    EXPECT_FALSE(SupportDesk::CurrentSheet());
    SupportDesk::Update();
    ASSERT_TRUE(SupportDesk::CurrentSheet());
    EXPECT_EQ(SupportDesk::CurrentSheet()->draft, "My truck");
    SupportDesk::SendMessage("My truck is stuck");
    // The player's own line is added at once, and the reply follows with the update, which makes
    // two.
    EXPECT_EQ(SupportDesk::Conversation().size(), 1U);
    SupportDesk::Update();
    ASSERT_EQ(SupportDesk::Conversation().size(), 2U);
    EXPECT_EQ(SupportDesk::Conversation()[1].author, "support");
    EXPECT_EQ(SupportDesk::CurrentSheet()->lines.size(), 2U);
    SupportDesk::LeaveBreadcrumb("Opened garage");

    // Installation, conversation and breadcrumbs outlive the restart, while the open sheet does
    // not.
    Restart();
    EXPECT_TRUE(SupportDesk::IsInstalled());
    EXPECT_EQ(SupportDesk::Conversation().size(), 2U);
    EXPECT_EQ(SupportDesk::Conversation()[0].text, "My truck is stuck");
    EXPECT_THAT(SupportDesk::Breadcrumbs(), testing::ElementsAre("Opened garage"));
    EXPECT_FALSE(SupportDesk::CurrentSheet());
}

TEST_F(SupportDeskTest, TheSettingMakesTheServiceFailOrNeverAnswer) {
    Settings::Set("support.answer", "Fail");
    SupportDesk::ShowFaqs({});
    SupportDesk::Update();
    EXPECT_FALSE(SupportDesk::CurrentSheet());
    EXPECT_NE(Log().find("showFailed"), std::string::npos);

    Settings::Set("support.answer", "Never");
    SupportDesk::ShowSingleFaq("fuel", {});
    // Several updates show that the request stays unanswered, and not merely late by one.
    for (int frame = 0; frame < 5; ++frame) {
        SupportDesk::Update();
    }
    EXPECT_FALSE(SupportDesk::CurrentSheet());
    // The waiting request was not dropped: with the setting changed, the next update opens it
    // without a second call.
    Settings::Set("support.answer", "Answer");
    SupportDesk::Update();
    ASSERT_TRUE(SupportDesk::CurrentSheet());
    EXPECT_EQ(SupportDesk::CurrentSheet()->title, "Why did my truck stop?");
    SupportDesk::DismissSheet();
    EXPECT_FALSE(SupportDesk::CurrentSheet());
}

TEST_F(SupportDeskTest, APushTokenIsKeptButNeverWrittenToTheLog) {
    SupportDesk::RegisterPushToken("secret-device-token");
    EXPECT_TRUE(SupportDesk::HasPushToken());
    // The call itself is logged by name; only its token is left out.
    EXPECT_NE(Log().find("registerPushToken"), std::string::npos);
    EXPECT_EQ(Log().find("secret-device-token"), std::string::npos);
    const std::string state = Files::ReadText(DataFolder() / "Services" / "support.json").value_or("");
    EXPECT_EQ(state.find("secret-device-token"), std::string::npos);
}

} // namespace
} // namespace Axle
