#include "Code/Game/Player/Player.h"
#include "Engine/Scene/Application.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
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

} // namespace
} // namespace Axle
