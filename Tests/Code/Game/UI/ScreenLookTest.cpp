#include "Code/Game/Player/Player.h"
#include "Code/Game/UI/Elements/MenuCommon.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Resources.h"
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
#include <regex>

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

// The race camera keeps the truck left of the screen's middle; a truck that ran dry, often tipped over or rolled
// back into a dip, stays in view beside the out-of-fuel panel rather than under it.
TEST_F(ScreenLookTest, TheOutOfFuelPanelLeavesTheLeftOfTheScreenToTheTruck) {
    const Ref<SceneObject> hud = m_manager->GetScreenCollection()->FindScreen("HudScreen")->Owner().FindChild("Canvas");
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {2560, 1080}}) {
        Display::SetSize(width, height);
        Step();
        hud->FindChild("OutOfFuel")->SetActive(true);
        for (const Ref<UI::Canvas>& canvas : hud->Parent()->FindAllInChildren<UI::Canvas>()) {
            canvas->Paint();
        }
        const Rect panel = hud->FindChild("OutOfFuel/Panel")->Find<UI::RectTransform>()->ScreenRect();
        EXPECT_GE(panel.x, 0.5f * static_cast<float>(width)) << width << "x" << height;
        EXPECT_LE(panel.x + panel.width, static_cast<float>(width)) << width << "x" << height;
    }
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

// Each currency has one picture wherever it is drawn: Gold its coin of gold, a truck's coins the coin icon. Prices
// made by the code and every text of the menus' templates keep to them.
TEST_F(ScreenLookTest, GoldAndTheTrucksCoinsEachHaveOnePictureEverywhere) {
    EXPECT_EQ(Menus::PriceText("Premium", 50), "<image=CoinGold> 50");
    EXPECT_EQ(Menus::PriceText("MicroCoins", 1200), "<icon=coin> 1200");
    const std::regex retired(R"(<icon=(diamond|diamond-stone|cash|cash-multiple|currency-usd|gold|hand-coin)>)");
    const std::regex picture(R"(<image=([^>]+)>)");
    int checked = 0;
    for (const std::string& name : Resources::List(".object.json", "UI")) {
        const Ref<SceneObject> root =
            name.find("/_") == std::string::npos ? Resources::LoadTemplate(name) : Ref<SceneObject>();
        if (!root) {
            continue;
        }
        for (const Ref<UI::Text>& text : root->FindAllInChildren<UI::Text>(Inactive::Include)) {
            const std::string& markup = text->GetText();
            ++checked;
            EXPECT_FALSE(std::regex_search(markup, retired))
                << name << ": " << text->Owner().FullName() << ": " << markup;
            for (auto it = std::sregex_iterator(markup.begin(), markup.end(), picture); it != std::sregex_iterator();
                 ++it) {
                EXPECT_EQ((*it)[1].str(), "CoinGold") << name << ": " << text->Owner().FullName();
            }
        }
    }
    EXPECT_GT(checked, 100) << "the menus' templates were found";
}

} // namespace
} // namespace Axle
