/*
 * Draws the support sheets and the notification banner into an offscreen target at two screen
 * sizes and checks every text found in the scene. A test brings one sheet up and calls Picture,
 * which resizes, steps, checks and captures for each size in turn. The probe's update keeps the
 * desk and the notifications running during those steps. Where no offscreen target can be opened,
 * the tests are skipped.
 */
#include "Engine/Render/Context.h"
#include "Engine/Render/ScreenCapture.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Platform/Notifications/LocalNotifications.h"
#include "Platform/Sheets/SupportSheet.h"
#include "Tests/Support/Offscreen.h"
#include "Tests/Support/WorldTest.h"

#include <fmt/format.h>

namespace Axle {

/// Updates the desk each frame, as its facade does in the game.
class SheetPictureTestDesk : public Component {
protected:
    void OnUpdate() override {
        SupportDesk::Update();
        LocalNotifications::Update();
    }
};
AXLE_REGISTER(SheetPictureTestDesk, Component);

namespace {

constexpr std::array<std::pair<int, int>, 2> k_sizes{{{1280, 720}, {3840, 2160}}};

/// Draws each sheet and the banner at a small and a 4K screen: no text may overflow or lack a glyph, and the pictures
/// are left in the temporary folder to be looked at.
class SheetPictureTest : public WorldTest {
protected:
    // The skip has to stand in SetUp and not in a constructor: GTEST_SKIP returns from the
    // function it is in, and from SetUp it also keeps the test body from running.
    void SetUp() override {
        if (const std::optional<std::string> problem = OpenOffscreenOnce(k_sizes[0].first, k_sizes[0].second)) {
            GTEST_SKIP() << *problem;
        }
        SupportDesk::Install("app", "support.local", {});
        Make<SheetPictureTestDesk>();
    }

    static Path Folder() { return PictureFolder("axlebreak-sheet-pictures"); }

    void Picture(std::string_view name) {
        for (const auto& [width, height] : k_sizes) {
            // The display size and the offscreen target are set together, so that layout and
            // picture agree; the frames after that let the texts settle at the new size.
            Display::SetSize(width, height);
            GraphicsContext::ResizeOffscreen(width, height);
            Step(3);
            for (SceneObject* root : World::Roots()) {
                for (const Ref<UI::Text>& text : root->FindAllInChildren<UI::Text>()) {
                    EXPECT_FALSE(text->Overflows()) << text->Owner().FullName() << " at " << width << "x" << height;
                    EXPECT_TRUE(text->MissingGlyphs().empty()) << text->Owner().FullName();
                }
            }
            // The size is part of the name, as in SupportFaqs-1280x720.png, so the two pictures do
            // not overwrite each other.
            ScreenCapture::Request(Folder() / fmt::format("{}-{}x{}.png", name, width, height));
            // The capture must be finished before the next size is set. A failed assertion leaves
            // Picture only, and the calling test goes on.
            ASSERT_TRUE(StepUntil([] { return ScreenCapture::IsIdle(); }, 1.0));
        }
    }
};

TEST_F(SheetPictureTest, TheSupportSheetsFitASmallAndA4KScreen) {
    SupportDesk::ShowFaqs({});
    Picture("SupportFaqs");
    SupportDesk::ShowSingleFaq("new-device", {});
    Picture("SupportQuestion");
    SupportDesk::ShowConversation({{"conversationPrefillText", Value("My truck")}});
    // The conversation opens on a later frame, so it is given time to come up before the message
    // is sent.
    Step(2);
    SupportDesk::SendMessage("My truck flipped over on the second hill and will not turn back");
    Picture("SupportConversation");
}

} // namespace
} // namespace Axle

namespace Axle {
namespace {

TEST_F(SheetPictureTest, TheNotificationBannerFitsASmallAndA4KScreen) {
    LocalNotifications::Send(
        {"Your truck is refuelled", "The daily race on the Desert stage is ready to drive", "", "", "", 0.0}, "");
    Step(2);
    // Lets the banner slide in before it is drawn.
    Advance(0.4);
    Picture("NotificationBanner");
}

} // namespace
} // namespace Axle
