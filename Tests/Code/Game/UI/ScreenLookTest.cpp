#include "Code/Game/Player/Player.h"
#include "Engine/Scene/Application.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Platform/Notifications/LocalNotifications.h"
#include "Platform/Sheets/NotificationBanner.h"
#include "Tests/Code/Game/StageDoubles.h"
#include "Tests/Code/Game/UI/FakeRace.h"
#include "Tests/Code/Game/UI/ScreenFixture.h"

#include <functional>

namespace Axle {
namespace {

class ScreenLookTest : public ScreenTest {
protected:
    void SetUp() override {
        m_manager = StartManager({{"ParentScreen", ""}, {"HudScreen", ""}, {"EndOfRunScreen", ""}}, 2);
        m_manager->PushScreen("ParentScreen");
        m_manager->PushScreen("HudScreen");
        m_race.started = true;
        m_race.time = 125.4f;
        m_race.distance = 1999.0f;
    }

    /// Every text fits and every rectangle outside a scrolling list stays on screen, from 4:3 to 21:9 and at 4K.
    void ExpectFits(const Ref<SceneObject>& root) {
        for (const auto& [width, height] : {std::pair{1024, 768}, {1280, 720}, {2560, 1080}, {3840, 2160}}) {
            Display::SetSize(width, height);
            Step();
            for (const Ref<UI::Canvas>& canvas : root->FindAllInChildren<UI::Canvas>()) {
                canvas->Paint();
            }
            for (const Ref<UI::Text>& text : root->FindAllInChildren<UI::Text>()) {
                EXPECT_FALSE(text->Overflows()) << text->Owner().FullName() << " at " << width << "x" << height;
            }
            for (const Ref<UI::RectTransform>& rect : root->FindAllInChildren<UI::RectTransform>()) {
                if (rect->Owner().FindInParents<UI::Mask>()) {
                    continue;
                }
                const Rect r = rect->ScreenRect();
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= width + 0.5f &&
                            r.y + r.height <= height + 0.5f)
                    << rect->Owner().FullName() << " leaves the screen at " << width << "x" << height;
            }
        }
    }

    StageDoubles m_game;
    FakeRace m_race;
    Ref<ScreenManager> m_manager;
};

TEST_F(ScreenLookTest, TheRaceHudFitsEveryShapeOfScreen) {
    m_manager->GetScreenCollection()->FindScreen("HudScreen")->Owner().FindChild("Canvas/InRace")->SetActive(true);
    ExpectFits(Ref<SceneObject>(m_manager->GetScreenCollection()->FindScreen("HudScreen")->Owner()));
}

TEST_F(ScreenLookTest, TheResultsAndThePauseFitEveryShapeOfScreen) {
    m_manager->SwitchTo("EndOfRunScreen", Player::CauseOfDeath::Exploded);
    Step(30);
    ExpectFits(Ref<SceneObject>(m_manager->GetScreenCollection()->FindScreen("EndOfRunScreen")->Owner()));
    const Ref<PopupBase> pause = m_manager->OpenPopup("PauseScreen", std::function<void()>([] {}));
    Step(20);
    ExpectFits(Ref<SceneObject>(pause->Owner()));
}

// A notification that arrives in the garage comes down between the top bar's tabs and its buttons, so every one of
// them stays in reach while it shows.
TEST_F(ScreenLookTest, ANotificationBannerLeavesTheTopBarsButtonsClear) {
    m_manager->SwitchBack();
    LocalNotifications::Send({"Your gift is ready!", "Come back and collect it.", "", "", "", 0.0}, "");
    Ref<NotificationBanner> banner;
    ASSERT_TRUE(StepUntil([&] {
        LocalNotifications::Update();
        for (SceneObject* root : World::Roots()) {
            banner = banner ? banner : root->FindInChildren<NotificationBanner>();
        }
        return static_cast<bool>(banner);
    }));
    const Ref<SceneObject> bar =
        m_manager->GetScreenCollection()->FindScreen("ParentScreen")->Owner().FindChild("TopBar");
    ASSERT_TRUE(bar);
    // Without the gift and advert services the test's bar hides their buttons; a player sees them.
    for (const char* shown : {"Right/Gift", "Right/Video"}) {
        bar->FindChild(shown)->SetActive(true);
    }
    for (const auto& [width, height] : {std::pair{1024, 768}, {1280, 720}}) {
        Display::SetSize(width, height);
        Step(30);
        const Rect shown = banner->Owner().Find<UI::RectTransform>()->ScreenRect();
        int buttons = 0;
        for (const Ref<UI::Button>& button : bar->FindAllInChildren<UI::Button>()) {
            if (!button->Owner().IsActive()) {
                continue;
            }
            ++buttons;
            const Rect r = button->Owner().Find<UI::RectTransform>()->ScreenRect();
            EXPECT_TRUE(r.x + r.width <= shown.x || shown.x + shown.width <= r.x || r.y >= shown.y + shown.height ||
                        shown.y >= r.y + r.height)
                << button->Owner().FullName() << " is under the banner at " << width << "x" << height;
        }
        EXPECT_GE(buttons, 6) << "at " << width << "x" << height;
    }
}

} // namespace
} // namespace Axle
