/*
 * Runs a local notification from sending to the end of its banner, both when it is left alone and
 * when it is pressed. The fixture sends one notification before any frame runs, and the probe's
 * update then drives the service as the frames are stepped. The tests look at both ends: the
 * service's current banner and the banner component in the scene, which have to go together.
 */
#include "Platform/Sheets/NotificationBanner.h"

#include "Engine/Input/Input.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Private/UiSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {

/// Stands for the game: updates the service each frame, as its facade does, and counts the presses it sees.
class BannerTestGameProbe : public Component {
public:
    int clicks = 0;

protected:
    void OnUpdate() override {
        LocalNotifications::Update();
        clicks += k_input.WasPressed(PointerButton::Left) ? 1 : 0;
    }
};
AXLE_REGISTER(BannerTestGameProbe, Component);

namespace {

class NotificationBannerTest : public WorldTest {
protected:
    NotificationBannerTest() {
        Display::SetSize(1920, 1080);
        m_game = Make<BannerTestGameProbe>();
        LocalNotifications::Send({"Fuel is full", "Your daily race is ready", "", "", "", 0.0}, "");
    }

    // Searches below each root as well as on it, and gives an empty reference when no banner is in
    // the scene.
    static Ref<NotificationBanner> Banner() {
        for (SceneObject* root : World::Roots()) {
            if (const Ref<NotificationBanner> banner = root->FindInChildren<NotificationBanner>()) {
                return banner;
            }
        }
        return {};
    }

    // Follows the banner and the child without a check, so a test must first assert that Banner()
    // is there.
    static std::string TextOf(std::string_view child) {
        return Banner()->Owner().FindChild(child)->Find<UI::Text>()->GetText();
    }

    Ref<BannerTestGameProbe> m_game;
};

TEST_F(NotificationBannerTest, ADueNotificationSlidesInWithItsTextsAndGoesAfterAFewSeconds) {
    Step(2);
    ASSERT_TRUE(Banner());
    EXPECT_EQ(TextOf("Title"), "Fuel is full");
    EXPECT_EQ(TextOf("Body"), "Your daily race is ready");
    EXPECT_THAT(TextOf("Note"), testing::HasSubstr("Local notification"));
    // Looks the banner up at each call, so the same lambda reads the position before and after the
    // slide. Positive y lies above the top edge, and the banner comes to rest at -24, just below
    // it.
    const auto top = [] { return Banner()->Owner().Find<UI::RectTransform>()->AnchoredPosition().y; };
    EXPECT_GT(top(), 0.0f) << "starts above the top edge";
    Advance(0.5);
    EXPECT_FLOAT_EQ(top(), -24.0f);

    Advance(5.0);
    EXPECT_FALSE(LocalNotifications::CurrentBanner());
    EXPECT_FALSE(Banner());
}

TEST_F(NotificationBannerTest, APressOnTheBannerDismissesItAndDoesNotReachTheGame) {
    Step(2);
    Advance(0.5);
    ASSERT_TRUE(Banner());
    // The rectangle is read outside the frame's own layout, so pending layout is done first;
    // otherwise the pointer could aim at an old place.
    World::Use<UI::UiSystem>().LayOutDirty();
    const Vec2 at = Banner()->Owner().Find<UI::RectTransform>()->ScreenRect().Centre();
    FeedInput(InputEvents::PointerMove{at});
    Step(2);
    FeedInput(InputEvents::PointerChange{PointerButton::Left, true});
    Step();
    FeedInput(InputEvents::PointerChange{PointerButton::Left, false});
    Step(2);
    EXPECT_FALSE(LocalNotifications::CurrentBanner());
    EXPECT_FALSE(Banner());
    EXPECT_EQ(m_game->clicks, 0);

    // The pointer has not moved since, so this press lands where the banner was.
    FeedInput(InputEvents::PointerChange{PointerButton::Left, true});
    Step();
    EXPECT_EQ(m_game->clicks, 1) << "the game has the pointer back once the banner is gone";
}

} // namespace
} // namespace Axle
