/*
 * Opens the standard popups through a ScreenManager and answers them as a player would, by button
 * calls or the back key. Each test then reads back which callback ran, what the consent service
 * was handed and how many popups are left open. The fixture pushes two screens first, so every
 * popup opens over a filled screen stack. Popup data must be complete before it is handed over,
 * because the tests settle callbacks and the one-button choice first and open the popup
 * afterwards.
 */
#include "Code/Game/UI/Screens/UIConfirmationPopup.h"
#include "Code/Game/UI/Screens/UIStandardPopups.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/EventSystem.h"
#include "Tests/Code/Game/UI/ResultsDoubles.h"
#include "Tests/Code/Game/UI/ScreenFixture.h"

namespace Axle {
namespace {

/// The consent answers of a region that asks for the do-not-sell choice, or of one that does not.
class ConsentServices final : public UIServices::IServices {
public:
    // Installs itself as the global UI services for its lifetime, and the destructor clears that
    // pointer again. Only one may live at a time, since the end of either would leave none
    // installed. The global holds this object's address, which is why copying is deleted.
    explicit ConsentServices(bool ccpa) : ccpa(ccpa) { UIServices::SetServices(this); }
    ~ConsentServices() override { UIServices::SetServices(nullptr); }
    ConsentServices(const ConsentServices&) = delete;
    ConsentServices& operator=(const ConsentServices&) = delete;
    bool MustHaveCcpa() const override { return ccpa; }
    void EnableCCPA(bool doNotSell) override { handed.push_back(doNotSell); }
    bool ccpa;
    // Keeps every answer in the order it came, so an empty list (never asked) can be told from a
    // list holding one false (asked, and selling allowed).
    std::vector<bool> handed;
};

class StandardPopupsTest : public ScreenTest {
protected:
    void SetUp() override {
        m_manager = StartManager({{"ParentScreen", ""}, {"HomeScreen", ""}});
        m_manager->PushScreen("ParentScreen");
        m_manager->PushScreen("HomeScreen");
    }

    Ref<UIConfirmationPopup> Ask(std::shared_ptr<ConfirmationPopupData> data) {
        return m_manager->OpenPopupWith("ConfirmationPopup", std::move(data)).As<UIConfirmationPopup>();
    }

    Ref<ScreenManager> m_manager;
};

TEST_F(StandardPopupsTest, ConfirmRunsOnceAndAnActionMayOpenTheNextQuestion) {
    int confirmed = 0;
    // Declared before the data because the confirm action captures it by reference and fills it
    // while the first popup is handling its click.
    Ref<UIConfirmationPopup> second;
    auto data = std::make_shared<ConfirmationPopupData>("~One", "~Sure?", [&] {
        ++confirmed;
        second = Ask(std::make_shared<ConfirmationPopupData>("~Two", "~Really?"));
    });
    const Ref<UIConfirmationPopup> first = Ask(data);
    Step(20);
    first->OnConfirmButtonClicked();
    // The second click lands on a popup that has already been answered. If it ran the action
    // again, the count would be 2 and another question would open.
    first->OnConfirmButtonClicked();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(m_manager->TopPopup(), second) << "the first closed before its action ran";
    EXPECT_EQ(m_manager->NumPopupsOpen(), 1);
}

TEST_F(StandardPopupsTest, APopupOpenedUnderTheDeveloperOverlayTakesItsFirstSelectionOnceTheOverlayCloses) {
    const Ref<DebugPanel> panel = Spawn(R"({"DebugPanel": {}})")->Find<DebugPanel>();
    panel->SetEnabled(true);
    Step(2);
    panel->PressOpenClose();
    ASSERT_TRUE(DebugPanel::IsOpen());
    auto data = std::make_shared<ConfirmationPopupData>("~T", "~B");
    // A notice with one button hides Cancel, which leaves Confirm as the control expected to take
    // the selection.
    data->SetOneButton(true);
    const Ref<UIConfirmationPopup> popup = Ask(data);
    // This time passes while the overlay is still open, so the selection checked below has to come
    // after the overlay closes, not from the popup's opening alone.
    Advance(0.3);
    panel->PressOpenClose();
    Step();
    const Ref<UI::EventSystem> events = UI::EventSystem::Current();
    ASSERT_TRUE(events);
    EXPECT_EQ(events->Selected(), popup->Owner().FindChild("Frame/Panel/Buttons/Confirm"));
}

TEST_F(StandardPopupsTest, TheBackKeyConfirmsANoticeAndCancelsAQuestion) {
    const struct {
        bool oneButton;
        const char* heard;
    } cases[] = {{true, "confirm"}, {false, "cancel"}};
    for (const auto& each : cases) {
        std::string heard;
        auto data =
            std::make_shared<ConfirmationPopupData>("~T", "~B", [&] { heard = "confirm"; }, [&] { heard = "cancel"; });
        // With one button Escape must act as Confirm, as there is no Cancel to press; with two it
        // must pick Cancel, so a question is never agreed to by backing out.
        data->SetOneButton(each.oneButton);
        const Ref<UIConfirmationPopup> popup = Ask(data);
        Advance(0.3);
        EXPECT_EQ(popup->Owner().FindChild("Frame/Panel/Buttons/Cancel")->IsActive(), !each.oneButton);
        FeedInput(InputEvents::KeyChange{Key::Escape, true});
        // The release is fed too, so the next round starts with the key up and its press counts as
        // a new one.
        FeedInput(InputEvents::KeyChange{Key::Escape, false});
        Step(3);
        EXPECT_EQ(heard, each.heard);
        EXPECT_FALSE(m_manager->IsPopupShowing());
    }
}

TEST_F(StandardPopupsTest, TheDoNotSellChoiceGoesToConsentOnlyWhereTheRegionAsksForIt) {
    // Without the region rule a tap hands over nothing. With it, confirming untouched hands over
    // false, and one tap flips the choice so that true is handed over.
    const struct {
        bool ccpa;
        int taps;
        std::vector<bool> handed;
    } cases[] = {{false, 1, {}}, {true, 0, {false}}, {true, 1, {true}}};
    for (const auto& each : cases) {
        // Built before the popup opens, so the popup meets this round's region answer, and
        // destroyed at the end of the round, so the next case starts with an empty list.
        ConsentServices consent(each.ccpa);
        const Ref<UITargetedAdsPopup> popup =
            m_manager
                ->OpenPopupWith("TargetedAdsPopup", std::make_shared<TargetedAdsPopupData>(
                                                        "~Ads", "~Body", [] {}, [] {}))
                .As<UITargetedAdsPopup>();
        EXPECT_EQ(popup->Owner().FindChild("Frame/Panel/DoNotSell")->IsActiveSelf(), each.ccpa);
        for (int i = 0; i < each.taps; ++i) {
            popup->OnClickDataToggle();
        }
        popup->OnConfirmButtonClicked();
        EXPECT_EQ(consent.handed, each.handed);
    }
}

TEST_F(StandardPopupsTest, TheBetaNoticeConfirmedOnceIsNeverDueAgain) {
    EXPECT_FALSE(UIBetaPopup::IsShown());
    const Ref<UIBetaPopup> beta = m_manager->OpenPopup("BetaPopup").As<UIBetaPopup>();
    // Confirming does two things at once: it closes the popup and records the notice as shown,
    // which is what stops it from being due later.
    beta->OnConfirmButtonClicked();
    EXPECT_TRUE(UIBetaPopup::IsShown());
    EXPECT_FALSE(m_manager->IsPopupShowing());
    EXPECT_FALSE(UIBetaPopup::ShouldShow());
}

TEST_F(StandardPopupsTest, TheLoadingPopupShowsOnceAndTakesThePointerWhileItShows) {
    const Ref<UILoadingPopup> shown = UILoadingPopup::Show();
    // A second Show while the popup is up returns the same instance instead of stacking another,
    // so a single Close is enough to leave no popup open.
    EXPECT_EQ(UILoadingPopup::Show(), shown);
    EXPECT_EQ(m_manager->NumPopupsOpen(), 1);
    UILoadingPopup::Close();
    EXPECT_FALSE(UILoadingPopup::IsShowing());
    EXPECT_FALSE(m_manager->IsPopupShowing());
}

} // namespace
} // namespace Axle
