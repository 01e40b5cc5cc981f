/*
 * Feeds raw pointer, wheel, key and pad events into the input queue, steps the world, and checks
 * what the event system makes of them: clicks, drags, selection, navigation and scrolling.
 * Controls are spawned from JSON and call a recorder on their canvas root, so a test can count
 * what got through. Fed events have no effect until a step runs, which is why nearly every action
 * is followed by one. The later fixture adds a second canvas on top, to test input that is
 * confined to one part of the scene.
 */
#include "Engine/Input/Input.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Selectable.h"
#include "Tests/Engine/UI/UiTest.h"

namespace Axle::UI {

/// Counts the calls that controls bind to it.
class CallRecorder : public Component {
public:
    // Lets the JSON bind onClick and onValueChanged to these methods by name.
    AXLE_METHODS(Clicked, Changed)
    void Clicked() { ++clicks; }
    void Changed(float value) { values.push_back(value); }
    int clicks = 0;
    std::vector<float> values;
};
AXLE_REGISTER(CallRecorder, Component);

namespace {

class EventTest : public UiTest {
protected:
    // Feeds the whole tap at once, without stepping; the caller has to step before checking
    // anything. The move comes first, so that the press lands at the new place.
    static void Tap(Vec2 at) {
        FeedInput(InputEvents::PointerMove{at});
        FeedInput(InputEvents::PointerChange{PointerButton::Left, true});
        FeedInput(InputEvents::PointerChange{PointerButton::Left, false});
    }
    // Moves in equal parts, one per frame: with 6 steps the first move goes a sixth of the way and
    // the last ends exactly at the target. With no steps the button is released where it went
    // down. Unlike Tap, it steps the world itself.
    void Drag(Vec2 from, Vec2 to, int steps = 6) {
        FeedInput(InputEvents::PointerMove{from});
        FeedInput(InputEvents::PointerChange{PointerButton::Left, true});
        // Lets the press be handled at the starting point before the first move arrives.
        Step();
        for (int i = 1; i <= steps; ++i) {
            FeedInput(InputEvents::PointerMove{Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps))});
            Step();
        }
        FeedInput(InputEvents::PointerChange{PointerButton::Left, false});
        Step();
    }
    // Feeds down and up together, so the key is not left held and cannot start repeating. The
    // caller steps.
    static void Press(Key key) {
        FeedInput(InputEvents::KeyChange{key, true});
        FeedInput(InputEvents::KeyChange{key, false});
    }
    // Gives an empty string when nothing is selected. An event system must be on, as Current is
    // used directly.
    static std::string SelectedName() {
        const Ref<SceneObject> selected = EventSystem::Current()->Selected();
        return selected ? selected->Name() : "";
    }

    /// Two buttons side by side above a toggle, and a slider.
    Ref<SceneObject> SpawnControls() {
        // Left, Switch and Volume share the column at x -200, so Down walks through them in that
        // order. Right starts out disabled; the tests for taps and for navigation depend on it.
        // Check and Fill are not raycast targets, so a press over them reaches the control they
        // belong to.
        Ref<SceneObject> root = SpawnCanvas(R"({
            "Left": {"RectTransform": {"anchoredPosition": [-200, 100], "sizeDelta": [200, 80]}, "Image": {},
                     "Button": {"onClick": "Clicked"}},
            "Right": {"RectTransform": {"anchoredPosition": [200, 100], "sizeDelta": [200, 80]}, "Image": {},
                      "Button": {"onClick": "Clicked", "interactable": false}},
            "Switch": {"RectTransform": {"anchoredPosition": [-200, -100], "sizeDelta": [80, 80]}, "Image": {},
                       "Toggle": {"graphic": "Switch/Check"},
                       "children": {"Check": {"RectTransform": {}, "Image": {"raycastTarget": false}}}},
            "Volume": {"RectTransform": {"anchoredPosition": [-200, -300], "sizeDelta": [400, 40]}, "Image": {},
                       "Slider": {"maxValue": 10, "wholeNumbers": true, "onValueChanged": "Changed",
                                  "fillRect": "Volume/Fill"},
                       "children": {"Fill": {"RectTransform": {"sizeDelta": [0, 0]}, "Image": {"raycastTarget": false}}}}
        })",
                                            R"("CallRecorder": {},)");
        Step();
        return root;
    }
};

TEST_F(EventTest, ATapClicksTheButtonUnderThePointerOnlyWhenItIsInteractable) {
    const Ref<SceneObject> root = SpawnControls();
    Tap(ScreenCentre(root, "Left"));
    Step(3);
    EXPECT_EQ(root->Find<CallRecorder>()->clicks, 1);
    EXPECT_EQ(SelectedName(), "Left");
    // The count must stay at one: a disabled button does not call its handler.
    Tap(ScreenCentre(root, "Right"));
    Step(3);
    EXPECT_EQ(root->Find<CallRecorder>()->clicks, 1);
    // A press beside every control takes the selection away.
    Tap({10, 10});
    Step(3);
    EXPECT_EQ(SelectedName(), "");
}

TEST_F(EventTest, ASheetFadedOutToNothingLetsTapsThroughToTheButtonBelow) {
    const Ref<SceneObject> root = SpawnControls();
    // The sheet lies above the controls and covers the whole reference area, so it would catch a
    // tap anywhere. It is not interactable at any point in the test; only its alpha decides
    // whether a tap passes through.
    const Ref<SceneObject> sheet = Spawn(R"({"Canvas": {"sortOrder": 3}, "children": {
        "Sheet": {"RectTransform": {"sizeDelta": [1920, 1080]}, "CanvasGroup": {"alpha": 0, "interactable": false},
                  "Image": {}}}})");
    Step();
    Tap(ScreenCentre(root, "Left"));
    Step(3);
    EXPECT_EQ(root->Find<CallRecorder>()->clicks, 1);
    // Nothing but the alpha changes. The sheet now blocks the tap, although it does nothing with
    // it itself.
    sheet->FindChild("Sheet")->Find<CanvasGroup>()->SetAlpha(0.5f);
    Step();
    Tap(ScreenCentre(root, "Left"));
    Step(3);
    EXPECT_EQ(root->Find<CallRecorder>()->clicks, 1) << "a sheet that shows takes the tap";
}

TEST_F(EventTest, APressThatBecomesADragIsNoClick) {
    const Ref<SceneObject> root = SpawnControls();
    const Vec2 centre = ScreenCentre(root, "Left");
    Drag(centre, centre + Vec2(0, 30));
    // A button has no drag of its own, so the press still ends on it and clicks.
    EXPECT_EQ(root->Find<CallRecorder>()->clicks, 1);
    // This drag ends beside the button, so the release is no longer over the control that was
    // pressed and the count does not move.
    Drag(centre, centre + Vec2(300, 0));
    EXPECT_EQ(root->Find<CallRecorder>()->clicks, 1);
}

TEST_F(EventTest, ToggleAndSliderAnswerThePointer) {
    const Ref<SceneObject> root = SpawnControls();
    const Ref<Toggle> toggle = root->FindChild("Switch")->Find<Toggle>();
    // The toggle shows its state by switching the check's graphic on and off, not the object that
    // carries it.
    EXPECT_FALSE(root->FindChild("Switch/Check")->Find<Graphic>()->IsEnabled());
    Tap(ScreenCentre(root, "Switch"));
    Step(3);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(root->FindChild("Switch/Check")->Find<Graphic>()->IsEnabled());

    // Settles pending layout, so that the rect read next is up to date.
    World::Use<UiSystem>().LayOutDirty();
    const Rect track = root->FindChild("Volume")->Find<RectTransform>()->ScreenRect();
    Drag({track.x + 10, track.Centre().y}, {track.x + track.width * 0.72f, track.Centre().y});
    const Ref<Slider> slider = root->FindChild("Volume")->Find<Slider>();
    // 0.72 of the track on a range of 0 to 10 is 7.2, which whole numbers round to 7.
    EXPECT_EQ(slider->Value(), 7.0f);
    // Only the last call is compared, since a drag over several frames may report values on the
    // way.
    EXPECT_EQ(root->Find<CallRecorder>()->values.back(), 7.0f);
    // The fill follows the rounded value: 400 * 0.7 = 280, not the 288 under the pointer.
    EXPECT_NEAR(RectOf(root, "Volume/Fill").width, 400.0f * 0.7f, 0.01f);
}

TEST_F(EventTest, ADirectionWithNothingSelectedPicksTheDefaultThenMovesSkippingDisabledControls) {
    const Ref<SceneObject> root = SpawnControls();
    // With nothing selected, the first press only picks a control; it does not also move on from
    // it.
    Press(Key::Down);
    Step(3);
    EXPECT_EQ(SelectedName(), "Left");
    Press(Key::Right); // the right button cannot be used: nothing else lies to the right
    Step(3);
    EXPECT_EQ(SelectedName(), "Left");
    Press(Key::Down);
    Step(3);
    EXPECT_EQ(SelectedName(), "Switch");
    Press(Key::Enter);
    Step(3);
    EXPECT_TRUE(root->FindChild("Switch")->Find<Toggle>()->IsOn());
    Press(Key::Down);
    Step(3);
    EXPECT_EQ(SelectedName(), "Volume");
    // A selected slider takes Right as a change of its value, here one whole step from 0 to 1.
    Press(Key::Right);
    Step(3);
    EXPECT_EQ(root->FindChild("Volume")->Find<Slider>()->Value(), 1.0f);
    Press(Key::Up);
    Step(3);
    Press(Key::Up);
    Step(3);
    // The two moves up lead from Volume over Switch to Left. The click that Enter causes there
    // proves where they ended.
    Press(Key::Enter);
    Step(3);
    EXPECT_EQ(root->Find<CallRecorder>()->clicks, 1);
}

TEST_F(EventTest, TheFirstSelectedControlIsSelectedEachTimeTheEventSystemComesOn) {
    // The canvas starts inactive and carries its own event system, so switching the root on is
    // what brings the event system on.
    const Ref<SceneObject> root = Spawn(R"({
        "active": false, "Canvas": {}, "CanvasScaler": {"referenceResolution": [1920, 1080]}, "CallRecorder": {},
        "EventSystem": {"firstSelected": "Right"}, "StandaloneInputModule": {},
        "children": {
            "Left": {"RectTransform": {"anchoredPosition": [-200, 0], "sizeDelta": [200, 80]}, "Image": {},
                     "Button": {"onClick": "Clicked"}},
            "Right": {"RectTransform": {"anchoredPosition": [200, 0], "sizeDelta": [200, 80]}, "Image": {},
                      "Button": {"onClick": "Clicked"}}}
    })");
    // The second round shows that the first selection is made again after hiding, and not just
    // once at creation.
    for (int shown = 0; shown < 2; ++shown) {
        root->SetActive(true);
        Step(2);
        EXPECT_EQ(SelectedName(), "Right");
        Press(Key::Enter);
        Step(2);
        EXPECT_EQ(root->Find<CallRecorder>()->clicks, shown + 1);
        // Moves the selection off Right before hiding. Otherwise the next round could pass merely
        // because the old selection was kept.
        Press(Key::Left);
        Step(2);
        EXPECT_EQ(SelectedName(), "Left");
        root->SetActive(false);
        Step();
    }
}

TEST_F(EventTest, ExplicitLinksWinAndTheTopmostCanvasOffersItsDefault) {
    SpawnControls();
    // This canvas sorts above the controls, so its default, B, must be offered instead of their
    // Left button.
    const Ref<SceneObject> over = Spawn(R"({"Canvas": {"sortOrder": 6, "defaultSelected": "B"},
        "children": {
            "A": {"RectTransform": {"anchoredPosition": [0, 0]}, "Image": {},
                  "Button": {"navigation": {"mode": "Explicit", "selectOnDown": "../B"}}},
            "B": {"RectTransform": {"anchoredPosition": [0, 400]}, "Image": {}, "Button": {}}}})");
    Step();
    // A pad direction takes the same route as an arrow key.
    FeedInput(InputEvents::PadChange{PadButton::Down, true});
    FeedInput(InputEvents::PadChange{PadButton::Down, false});
    Step(3);
    EXPECT_EQ(SelectedName(), "B");
    // A's link for Down leads to B, yet B lies 400 above it. A search by position could not give
    // this answer, so the link must have been followed.
    over->FindChild("A")->Find<Selectable>()->Select();
    Press(Key::Down);
    Step(3);
    EXPECT_EQ(SelectedName(), "B");
}

TEST_F(EventTest, AMoveKeepsToTheRowOrColumnBeforeItCutsAcrossToANearerControl) {
    // A bar of buttons along the top with a gap in the middle, and a wide panel just below and right of the first.
    const Ref<SceneObject> root = SpawnCanvas(R"({
        "Tab": {"RectTransform": {"anchoredPosition": [-700, 480], "sizeDelta": [160, 80]}, "Image": {}, "Button": {}},
        "Shop": {"RectTransform": {"anchoredPosition": [600, 480], "sizeDelta": [80, 80]}, "Image": {}, "Button": {}},
        "Panel": {"RectTransform": {"anchoredPosition": [0, 300], "sizeDelta": [1200, 200]}, "Image": {},
                  "Button": {}},
        "Race": {"RectTransform": {"anchoredPosition": [600, -400], "sizeDelta": [300, 100]}, "Image": {},
                 "Button": {}}
    })");
    Step();
    root->FindChild("Tab")->Find<Selectable>()->Select();
    // Tab ends at x -620 and the panel begins at -600, while Shop begins only at 560. The panel is
    // far nearer, but Shop is in Tab's row.
    Press(Key::Right);
    Step(3);
    EXPECT_EQ(SelectedName(), "Shop") << "along the bar, not down into the panel";
    // Shop spans x 560 to 640 and the panel reaches 600, so the two share a part of the column.
    Press(Key::Down);
    Step(3);
    EXPECT_EQ(SelectedName(), "Panel") << "the panel lies under the shop button";
    // Race's centre lies 600 to the right and 700 below the panel's. Its top edge at -350 is well
    // under the panel's bottom edge at 200, so it counts as below.
    Press(Key::Down);
    Step(3);
    EXPECT_EQ(SelectedName(), "Race") << "below the panel's edge, though off to the side";
}

TEST_F(EventTest, AScrollViewFollowsTheWheelAndSpringsBackInside) {
    // Two items of 400 make the content 800 high in a view of 300, which leaves 500 to scroll. The
    // content hangs from its top edge: y is 0 at the top and grows as the list scrolls down.
    const Ref<SceneObject> root = SpawnCanvas(R"({
        "View": {"RectTransform": {"sizeDelta": [400, 300]}, "Image": {}, "Mask": {},
                 "ScrollRect": {"content": "View/Content", "horizontal": false},
                 "children": {"Content": {
                     "RectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                     "VerticalLayoutGroup": {"expandChildWidth": true},
                     "ContentSizeFitter": {},
                     "children": {"A": {"RectTransform": {"sizeDelta": [0, 400]}, "Image": {}},
                                  "B": {"RectTransform": {"sizeDelta": [0, 400]}, "Image": {}}}}}}
    })");
    Step();
    const Ref<ScrollRect> scroll = root->FindChild("View")->Find<ScrollRect>();
    FeedInput(InputEvents::PointerMove{ScreenCentre(root, "View")});
    FeedInput(InputEvents::Wheel{{0, -2}});
    Step(2);
    // Two notches of the wheel move the content by 120, so one is worth 60.
    EXPECT_FLOAT_EQ(scroll->Content()->AnchoredPosition().y, 120.0f);
    // The normalised position runs from 1 at the top to 0 at the bottom: 1 - 120 / 500 = 0.76.
    EXPECT_NEAR(scroll->NormalisedPosition().y, 1.0f - 120.0f / 500.0f, 1e-4f);
    // Flung past the top, it glides, then the spring brings it back within a second.
    const Vec2 centre = ScreenCentre(root, "View");
    // A pull of 200 within two frames takes the content from 120 back past its top, where y turns
    // negative.
    Drag(centre, centre - Vec2(0, 200), 2);
    EXPECT_LT(scroll->Content()->AnchoredPosition().y, 0.0f);
    Advance(1.5);
    EXPECT_NEAR(scroll->Content()->AnchoredPosition().y, 0.0f, 0.5f);
    // A point inside the view but over masked-away content hits nothing of it.
    EXPECT_EQ(EventSystem::Raycast(centre - Vec2(0, 300)).Get(), nullptr);
}

} // namespace
} // namespace Axle::UI

namespace Axle::UI {
namespace {

class InputRootTest : public EventTest {
protected:
    /// The controls, and over them a layer of two buttons on a backdrop that leaves the screen's corner free.
    void SetUp() override {
        EventTest::SetUp();
        m_screen = SpawnControls();
        // The layer brings its own recorder, so its clicks are counted apart from the screen's. It
        // has no event system of its own; both canvases answer to the same one.
        m_layer = Spawn(R"({"Canvas": {"sortOrder": 6}, "CallRecorder": {}, "children": {
            "Backdrop": {"RectTransform": {"anchoredPosition": [500, 0], "sizeDelta": [800, 600]}, "Image": {}},
            "No": {"RectTransform": {"anchoredPosition": [400, 300], "sizeDelta": [200, 80]}, "Image": {},
                   "Button": {"onClick": "Clicked"}},
            "Yes": {"RectTransform": {"anchoredPosition": [700, 300], "sizeDelta": [200, 80]}, "Image": {},
                    "Button": {"onClick": "Clicked"}}}})");
        Step();
    }

    int ScreenClicks() const { return m_screen->Find<CallRecorder>()->clicks; }
    int LayerClicks() const { return m_layer->Find<CallRecorder>()->clicks; }

    Ref<SceneObject> m_screen;
    Ref<SceneObject> m_layer;
};

TEST_F(InputRootTest, WhileALayerOwnsTheInputNoKeyPadOrPointerReachesWhatLiesOutsideIt) {
    const Ref<EventSystem> events = EventSystem::Current();
    m_screen->FindChild("Left")->Find<Selectable>()->Select();
    // The selection is dropped at once, within this call; no step runs before the check.
    events->SetInputRoot(m_layer);
    EXPECT_EQ(SelectedName(), "") << "the selection outside goes";
    m_screen->FindChild("Left")->Find<Selectable>()->Select();
    EXPECT_EQ(SelectedName(), "") << "nor can code select outside";
    // The button's own interactable flag was not touched: being outside the root alone makes it
    // unusable.
    EXPECT_FALSE(m_screen->FindChild("Left")->Find<Selectable>()->IsUsable());

    // A direction with nothing selected picks a control of the layer, and every direction stays in it.
    for (const Key key : {Key::Down, Key::Left, Key::Left, Key::Down, Key::Up, Key::Right, Key::Right, Key::Down}) {
        // No exact route is required, only that the selection never leaves the layer. Left is the
        // likeliest way out, as the screen's own controls lie on that side.
        Press(key);
        Step(3);
        EXPECT_TRUE(SelectedName() == "No" || SelectedName() == "Yes") << SelectedName();
    }
    // The pad as the keys.
    for (const PadButton button : {PadButton::Left, PadButton::Down, PadButton::Left}) {
        FeedInput(InputEvents::PadChange{button, true});
        FeedInput(InputEvents::PadChange{button, false});
        Step(3);
        EXPECT_TRUE(SelectedName() == "No" || SelectedName() == "Yes") << SelectedName();
    }
    Press(Key::Enter);
    Step(3);
    // Either button may be selected by now; both report to the same recorder, so the count is one
    // in each case.
    EXPECT_EQ(LayerClicks(), 1);

    // The screen's left button lies in the corner that the layer leaves free: a tap there reaches nothing.
    Tap(ScreenCentre(m_screen, "Left"));
    Step(3);
    EXPECT_EQ(ScreenClicks(), 0);
    Tap(ScreenCentre(m_layer, "Yes"));
    Step(3);
    EXPECT_EQ(LayerClicks(), 2);

    // An empty root hands the input back to everything, and the very tap that did nothing before
    // now clicks.
    events->SetInputRoot({});
    Tap(ScreenCentre(m_screen, "Left"));
    Step(3);
    EXPECT_EQ(ScreenClicks(), 1);
}

TEST_F(InputRootTest, ADirectionHeldWhenALayerTakesTheInputMovesNothingUntilItIsLetGo) {
    const Ref<EventSystem> events = EventSystem::Current();
    // Only the key-down is fed, so the key counts as held until its release below.
    FeedInput(InputEvents::KeyChange{Key::Right, true});
    Step(3);
    events->SetInputRoot(m_layer);
    // Yes lies to the right of No, so a repeat of the held key would show as a move to it.
    m_layer->FindChild("No")->Find<Selectable>()->Select();
    Step(60); // past the repeat delay
    EXPECT_EQ(SelectedName(), "No");
    FeedInput(InputEvents::KeyChange{Key::Right, false});
    // The release needs a frame of its own before the next press, which then counts as a fresh one
    // and moves.
    Step();
    Press(Key::Right);
    Step(3);
    EXPECT_EQ(SelectedName(), "Yes");
}

TEST_F(InputRootTest, TheRootGoesWithTheLayer) {
    const Ref<EventSystem> events = EventSystem::Current();
    events->SetInputRoot(m_layer);
    // The root is not cleared by hand. If it outlived its layer, the tap below would still be kept
    // from the screen.
    m_layer->SetActive(false);
    Step();
    EXPECT_FALSE(events->InputRoot());
    Tap(ScreenCentre(m_screen, "Left"));
    Step(3);
    EXPECT_EQ(ScreenClicks(), 1);
}

TEST_F(EventTest, AControlLooksDisabledExactlyWhileItOrAGroupAboveItKeepsInputFromIt) {
    // Without a fade the tint jumps straight to its final colour, so it can be compared exactly
    // after a few frames.
    const Ref<SceneObject> root = SpawnCanvas(R"({
        "Group": {"RectTransform": {}, "CanvasGroup": {}, "children": {
            "Inner": {"RectTransform": {}, "CanvasGroup": {}, "children": {
                "Buy": {"RectTransform": {"sizeDelta": [200, 80]}, "Image": {},
                        "Button": {"colours": {"fadeDuration": 0}}}}}}}})");
    Step();
    const Ref<Button> buy = root->FindChild("Group/Inner/Buy")->Find<Button>();
    const Ref<Graphic> look = root->FindChild("Group/Inner/Buy")->Find<Graphic>();
    const Colour normal = buy->Colours().normal;
    const Colour disabled = buy->Colours().disabled;
    // If both colours were equal, the comparisons below would hold whatever the button did.
    ASSERT_NE(normal, disabled);
    const Ref<CanvasGroup> outer = root->FindChild("Group")->Find<CanvasGroup>();
    const Ref<CanvasGroup> inner = root->FindChild("Group/Inner")->Find<CanvasGroup>();
    struct Case {
        // The first three are the interactable flags of the outer group, the inner group and the
        // button. The fourth switches the outer group component itself, and the last is the
        // expected look. An outer group that is switched off no longer counts: outer false with
        // outerEnabled false still gives the normal look.
        bool outer, inner, own, outerEnabled;
        bool disabled;
    };
    // Switched in this order, each from the one before, as screens and their panels do.
    for (const Case c :
         {Case{false, true, true, true, true}, Case{true, true, true, true, false}, Case{true, false, true, true, true},
          Case{true, true, true, true, false}, Case{true, true, false, true, true}, Case{true, true, true, true, false},
          Case{false, true, true, true, true}, Case{false, true, true, false, false},
          Case{false, true, true, true, true}, Case{true, true, true, true, false}}) {
        outer->SetInteractable(c.outer);
        inner->SetInteractable(c.inner);
        buy->SetInteractable(c.own);
        outer->SetEnabled(c.outerEnabled);
        Step(2);
        EXPECT_EQ(look->StateTint(), c.disabled ? disabled : normal)
            << "outer " << c.outer << " inner " << c.inner << " own " << c.own << " outer group on " << c.outerEnabled;
    }
    // Shown again while its group is off, as a screen that comes back mid-way through its transition.
    outer->SetInteractable(false);
    root->SetActive(false);
    Step();
    root->SetActive(true);
    Step();
    // The button came back while its group kept input from it. It must notice this later change
    // too, or it would stay in its disabled colour though it can be used.
    outer->SetInteractable(true);
    Step(2);
    EXPECT_EQ(look->StateTint(), normal);
}

} // namespace
} // namespace Axle::UI
