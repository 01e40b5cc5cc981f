/*
 * Exercises the screen manager's stack of screens and popups with small in-memory templates. A
 * parent screen stays at the bottom, switching replaces the screen above it, and popups pile on
 * top of that. RecordingElement notes the calls each screen or popup receives, so the tests can
 * compare their exact order. Other checks read the event system, the sort orders, the time scale
 * and the menu colours, which the manager changes as screens and popups come and go.
 */
#include "Code/Game/UI/ScreenManager.h"

#include "Code/Game/Level/LevelServices.h"
#include "Code/Game/UI/Screens/UIConfirmationPopup.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Tests/Code/Game/UI/ScreenFixture.h"

namespace Axle {

// The templates below name RecordingElement as a JSON key, which needs the type registered under
// that name.
AXLE_REGISTER(RecordingElement, UIElement);

namespace {

// Has no Animator, so a switch to or from it finishes inside the call and tests can check it
// without stepping.
constexpr const char* k_plainScreen = R"({"ScreenBase": {}, "RecordingElement": {}})";
// The back type None keeps the popup open on the back key, so a test has to close it explicitly.
constexpr const char* k_popup = R"({"PopupBase": {"backButtonSwitch": "None"}, "RecordingElement": {}})";
// Its Animator plays the transitions, so the calls after "refresh" arrive only once frames have
// run.
constexpr const char* k_animatedScreen = R"({"ScreenBase": {}, "RecordingElement": {}, "CanvasGroup": {},
    "Animator": {"controller": "ScreenAnimator"}})";

class ScreenManagerTest : public ScreenTest {
protected:
    // TestPopup is provided as a resource but not listed in the collection, since popups are
    // opened by template name. NoScreen is listed yet lacks a ScreenBase on purpose, to make a
    // push fail. Each test starts with First on top of Parent.
    void SetUp() override {
        Resources::Provide("TestPopup.object.json", k_popup);
        m_manager = StartManager({{"Parent", R"({"ScreenBase": {"backButtonSwitch": "None"}})"},
                                  {"First", k_plainScreen},
                                  {"Second", k_plainScreen},
                                  {"Animated", k_animatedScreen},
                                  {"Quitter", R"({"ScreenBase": {"backButtonSwitch": "Quit"}})"},
                                  {"NoScreen", R"({"RecordingElement": {}})"}});
        m_manager->PushScreen("Parent");
        m_manager->PushScreen("First");
    }

    Ref<ScreenBase> Screen(const std::string& name) const { return m_manager->GetScreenCollection()->FindScreen(name); }

    Ref<ScreenManager> m_manager;
};

TEST_F(ScreenManagerTest, SwitchingRemembersThePreviousScreenAndSwitchingBackRestoresItsParameter) {
    const Ref<ScreenBase> first = Screen("First");
    m_manager->SwitchTo("Second", 7);
    EXPECT_EQ(m_manager->TopScreen(), Screen("Second"));
    EXPECT_EQ(m_manager->PreviousScreen(), first);
    EXPECT_FALSE(first->Owner().IsActive());
    EXPECT_EQ(std::any_cast<int>(Screen("Second")->LastParameter()), 7);

    // Asking for the screen already on top is logged and ignored; were it carried out, Second
    // would become its own previous screen and the way back to First would be lost.
    m_manager->SwitchTo("Second");
    EXPECT_EQ(Logged("when the already showing!"), 1);
    EXPECT_EQ(m_manager->PreviousScreen(), first) << "nothing changes";

    m_manager->SwitchBack();
    EXPECT_EQ(m_manager->TopScreen(), first);
    EXPECT_TRUE(first->Owner().IsActive());
    // First was pushed without a parameter, so going back hands it the null parameter and not the
    // 7 given to Second. The pointer form of any_cast yields null on another type instead of
    // throwing.
    EXPECT_TRUE(std::any_cast<NullScreenParameter>(&first->LastParameter()));
    EXPECT_EQ(m_manager->Stack().front(), Screen("Parent")) << "the parent screen stays at the bottom";
    EXPECT_EQ(m_manager->Stack().size(), 2U);
}

TEST_F(ScreenManagerTest, UnknownNamesAndTemplatesWithoutAScreenChangeNothing) {
    m_manager->SwitchTo("Nowhere");
    // Here the name is known but the template has no screen at its root, so the failure is logged
    // with a different message from the unknown name above.
    m_manager->PushScreen("NoScreen");
    EXPECT_EQ(Logged("Unable to switch to screen Nowhere"), 1);
    EXPECT_EQ(Logged("Screen (NoScreen) does not have a ScreenBase derived behaviour at its root."), 1);
    EXPECT_EQ(m_manager->TopScreen(), Screen("First"));
    EXPECT_FALSE(m_manager->OpenPopup("NoSuchPopup"));
}

TEST_F(ScreenManagerTest, APlainScreenPassesThroughAllFourCallsAndFocusAtOnce) {
    const Ref<RecordingElement> first = RecorderOf(Screen("First"));
    // Drops what was recorded when SetUp pushed First, leaving just the round trip. The match
    // below is exact, so it also shows that a plain switch sends this element neither "focus" nor
    // "unfocus".
    first->calls.clear();
    m_manager->SwitchTo("Second");
    m_manager->SwitchTo("First");
    EXPECT_THAT(first->calls, testing::ElementsAre("willOut", "out", "refresh", "willIn", "in"));
}

TEST_F(ScreenManagerTest, AnAnimatedScreenKeepsInputOffUntilItsAnimationReportsItIn) {
    m_manager->SwitchTo("Animated");
    const Ref<RecordingElement> animated = RecorderOf(Screen("Animated"));
    // The content is refreshed at once, but "willIn" and "in" wait for the animation, and
    // navigation events stay off until then.
    EXPECT_THAT(animated->calls, testing::ElementsAre("refresh"));
    EXPECT_FALSE(UI::EventSystem::Current()->SendNavigationEvents());
    Advance(0.5);
    EXPECT_THAT(animated->calls, testing::ElementsAre("refresh", "willIn", "in"));
    EXPECT_TRUE(UI::EventSystem::Current()->SendNavigationEvents());

    m_manager->SwitchTo("First");
    EXPECT_TRUE(Screen("Animated")->Owner().IsActive()) << "it animates out first";
    Advance(0.5);
    EXPECT_THAT(animated->calls, testing::ElementsAre("refresh", "willIn", "in", "willOut", "out"));
    EXPECT_FALSE(Screen("Animated")->Owner().IsActive());
}

TEST_F(ScreenManagerTest, PopupsStackAndOnlyTheTopOneCloses) {
    // Declared before the subscription, so it is destroyed after it; the handler writes to it by
    // reference.
    std::vector<const PopupBase*> closed;
    RouterSubscription heard =
        Subscribe(EventRouter::Global(), EventRouter::Handler2([&](EventValue, const std::any& popup) {
                      // The event carries a plain PopupBase pointer, and any_cast throws unless
                      // the type matches exactly.
                      closed.push_back(std::any_cast<PopupBase*>(popup));
                  }),
                  std::vector<EventValue>{UIEventCode::Popup_Closed});
    const Ref<PopupBase> lower = m_manager->OpenPopup("TestPopup");
    const Ref<PopupBase> upper = m_manager->OpenPopup("TestPopup");
    ASSERT_TRUE(lower && upper);
    EXPECT_NE(lower, upper);
    EXPECT_EQ(m_manager->NumPopupsOpen(), 2);
    EXPECT_THAT(RecorderOf(Screen("First"))->calls, testing::Contains("unfocus"));

    m_manager->ClosePopup(*lower);
    EXPECT_EQ(m_manager->TopPopup(), upper) << "not on top: nothing happens";
    m_manager->ClosePopup(*upper);
    EXPECT_EQ(m_manager->TopPopup(), lower);
    EXPECT_EQ(RecorderOf(Ref<ScreenBase>(lower.Get()))->calls.back(), "focus");
    // Only the upper popup is listed, so the refused close of the lower one sent no event either.
    EXPECT_THAT(closed, testing::ElementsAre(upper.Get()));
    lower->ClosePopup();
    EXPECT_FALSE(m_manager->IsPopupShowing());
    EXPECT_EQ(RecorderOf(Screen("First"))->calls.back(), "focus");
    // Destruction takes effect by the next frame, after which the reference tests as empty.
    Step();
    EXPECT_FALSE(lower) << "a closed popup is destroyed";
}

TEST_F(ScreenManagerTest, ASwitchOverOpenPopupsTakesThemAwaySoThatNoneCountsAsShowing) {
    const Ref<PopupBase> popup = m_manager->OpenPopup("TestPopup");
    m_manager->OpenPopup("TestPopup");
    m_manager->SwitchTo("Second");
    EXPECT_FALSE(m_manager->IsPopupShowing());
    EXPECT_EQ(m_manager->NumPopupsOpen(), 0);
    EXPECT_EQ(m_manager->TopScreen(), Screen("Second"));
    // The previous screen is First, not a popup, so switching back would not lead to a closed
    // popup.
    EXPECT_EQ(m_manager->PreviousScreen(), Screen("First"));
    EXPECT_EQ(m_manager->Stack().size(), 2U) << "the parent and the new screen";
    Step();
    EXPECT_FALSE(popup);
}

// The sort orders are chosen to clash: the screen draws at 8, the popup at 6 and its frame at 7,
// so an unshifted popup would be hidden. The popup must be lifted above 8 with its frame still
// above it, and a second copy above the first one's frame.
TEST_F(ScreenManagerTest, PopupsDrawAboveEveryScreenNewestOnTopAndTheTopOneOwnsTheInput) {
    Resources::Provide("Ahead.object.json", R"({"Canvas": {"sortOrder": 8}, "CanvasScaler": {},
        "ScreenBase": {"firstSelectedUIObject": "Go"},
        "children": {"Go": {"RectTransform": {}, "Image": {}, "Button": {}}}})");
    Resources::Provide("LayeredPopup.object.json", R"({"Canvas": {"sortOrder": 6}, "CanvasScaler": {},
        "PopupBase": {"backButtonSwitch": "None", "firstSelectedUIObject": "Frame/Ok"},
        "children": {"Frame": {"RectTransform": {}, "Canvas": {"sortOrder": 7, "overrideSorting": true},
            "children": {"Ok": {"RectTransform": {}, "Image": {}, "Button": {}}}}}})");
    // The empty JSON for Ahead makes StartManager skip providing it, so the template provided just
    // above is used. This manager takes the place of the one from SetUp.
    m_manager = StartManager({{"Parent", R"({"ScreenBase": {"backButtonSwitch": "None"}})"}, {"Ahead", ""}});
    m_manager->PushScreen("Parent");
    m_manager->PushScreen("Ahead");
    const Ref<UI::EventSystem> events = UI::EventSystem::Current();
    const Ref<SceneObject> go = Screen("Ahead")->Owner().FindChild("Go");
    ASSERT_EQ(events->Selected(), go);

    // The two popups are opened through different calls, so both ways of opening are held to the
    // same layering.
    const Ref<PopupBase> lower = m_manager->OpenPopupWith("LayeredPopup", std::make_shared<PopupData>("", ""));
    const Ref<PopupBase> upper = m_manager->OpenPopup("LayeredPopup");
    ASSERT_TRUE(lower && upper);
    // An empty path reads the popup's root canvas; otherwise the canvas of the named child is
    // read.
    const auto order = [](const Ref<PopupBase>& popup, std::string_view path = {}) {
        const Ref<SceneObject> at = path.empty() ? Ref<SceneObject>(popup->Owner()) : popup->Owner().FindChild(path);
        return at->Find<UI::Canvas>()->SortOrder();
    };
    EXPECT_GT(order(lower), 8) << "above the screen that draws highest";
    EXPECT_GT(order(lower, "Frame"), order(lower)) << "its own canvases keep their order";
    EXPECT_GT(order(upper), order(lower, "Frame")) << "the newest on top";
    EXPECT_EQ(events->InputRoot().Get(), &upper->Owner());
    EXPECT_EQ(events->Selected(), upper->Owner().FindChild("Frame/Ok"));
    // The button belongs to the screen below, outside the input root, so selecting it has no
    // effect.
    go->Find<UI::Selectable>()->Select();
    EXPECT_EQ(events->Selected(), upper->Owner().FindChild("Frame/Ok")) << "nothing outside takes the selection";

    m_manager->ClosePopup(*upper);
    EXPECT_EQ(events->InputRoot().Get(), &lower->Owner());
    EXPECT_EQ(events->Selected(), lower->Owner().FindChild("Frame/Ok"));
    m_manager->ClosePopup(*lower);
    EXPECT_FALSE(events->InputRoot());
    EXPECT_EQ(events->Selected(), go) << "the screen has its own selection back";

    // A switch that takes popups away gives the input back as well.
    m_manager->OpenPopup("LayeredPopup");
    m_manager->SwitchTo("Parent");
    EXPECT_FALSE(events->InputRoot());
}

// Feeds press and release together; the tests step a few frames afterwards so that the key is
// handled before they check.
void PressBack() {
    FeedInput(InputEvents::KeyChange{Key::Escape, true});
    FeedInput(InputEvents::KeyChange{Key::Escape, false});
}

TEST_F(ScreenManagerTest, TheBackKeyGoesToTheTopPopupAndAQuitScreenAsksTheQuitQuestion) {
    const Ref<PopupBase> popup = m_manager->OpenPopup("TestPopup");
    PressBack();
    Step(3);
    EXPECT_EQ(m_manager->TopPopup(), popup) << "a popup with back type None takes the key and stays";
    // The popup must go first, or it would take the next back key instead of the Quitter screen.
    popup->ClosePopup();

    m_manager->SwitchTo("Quitter");
    PressBack();
    Step(3);
    const Ref<PopupBase> question = m_manager->TopPopup();
    ASSERT_TRUE(question && question->Owner().Find<UIConfirmationPopup>());
    EXPECT_EQ(question->Owner().Find<UIConfirmationPopup>()->Data()->m_title, "PAUSE_QUIT");
    // The game stands still while the question is open, and cancelling it brings the scale back to
    // 1.
    EXPECT_EQ(Time::Scale(), 0.0f);

    PressBack();
    Step(3);
    EXPECT_FALSE(m_manager->IsPopupShowing()) << "the back key cancels the two-button question";
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(m_manager->TopScreen(), Screen("Quitter"));

    // The same screen asked the question a moment ago, so its absence now comes from the switch
    // being off.
    m_manager->SetAllowBackButton(false);
    PressBack();
    Step(3);
    EXPECT_FALSE(m_manager->IsPopupShowing());
}

// The ending of a child's name picks its colour: _Tint the first menu colour, _Tint2 the second,
// _TintComplement the complement of the first. A name without such an ending is left alone.
TEST_F(ScreenManagerTest, TheVehicleColoursTintMarkedGraphicsAndTheirComplement) {
    m_manager->SetMenuColours({1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, k_white);
    const Ref<SceneObject> element = Spawn(R"({"RecordingElement": {}, "children": {
        "Back_Tint": {"Image": {"colour": "#ffffff80"}}, "Edge_Tint2": {"Image": {}},
        "Glow_TintComplement": {"Image": {}}, "Plain": {"Image": {}}}})");
    element->Find<RecordingElement>()->TintFromScreenManager();
    const auto colour = [&](const char* child) { return element->FindChild(child)->Find<UI::Image>()->GetColour(); };
    // The colour's last byte is hex 80, or 128 of 255, and survives while red, green and blue are
    // replaced.
    EXPECT_EQ(colour("Back_Tint"), (Colour{1.0f, 0.0f, 0.0f, 128.0f / 255.0f})) << "alpha is kept";
    EXPECT_EQ(colour("Edge_Tint2"), (Colour{0.0f, 0.0f, 1.0f, 1.0f}));
    // Each channel is taken from 1, so (1, 0, 0) turns into (0, 1, 1).
    EXPECT_EQ(colour("Glow_TintComplement"), (Colour{0.0f, 1.0f, 1.0f, 1.0f})) << "red's complement is cyan";
    EXPECT_EQ(colour("Plain"), k_white);
}

TEST_F(ScreenManagerTest, TheRacesCoinsTakeThePaintOfTheVehicleInViewNotItsMenuColour) {
    // Differs from both menu colours passed below, so returning either of those would fail the
    // check.
    const Colour paint{0.9f, 0.3f, 0.2f, 1.0f};
    m_manager->SetMenuColours({0.2f, 0.5f, 0.9f, 1.0f}, {0.1f, 0.3f, 0.5f, 1.0f}, paint);
    EXPECT_EQ(LevelServices::TruckColour(), paint);
}

} // namespace
} // namespace Axle
