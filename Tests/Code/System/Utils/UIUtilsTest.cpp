/*
 * Checks helpers for game UI: telling a double tap, finding what lies under the pointer, building
 * event trigger entries, looking up calls bound in content, and moving one rectangle over another.
 * Most tests spawn a small layout from JSON and ask the helpers about its objects by path. Pointer
 * tests work in screen positions, while rectangles are moved by their anchored positions, so the
 * conversion between the two is part of what is checked.
 */
#include "Code/System/Utils/UIUtils.h"

#include "Engine/Scene/BoundCalls.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/RectTransform.h"
#include "Tests/Engine/UI/UiTest.h"

namespace Axle {

/// Holds calls bound in content, and two methods to bind them to.
class TapTarget : public Component {
public:
    // Content fills this field under the key "onTap", with the name of a method as its value.
    AXLE_FIELDS(m_onTap)
    AXLE_METHODS(Tapped, Other)
    void Tapped() {}
    // A real method that no content binds, so a lookup can fail because of the binding and not
    // because the name is unknown.
    void Other() {}
    BoundCalls m_onTap;
};
AXLE_REGISTER(TapTarget, Component);

namespace {

class UIUtilsUiTest : public UI::UiTest {
protected:
    /// A framed panel with a badge inside it, and a marker elsewhere, at a screen twice the layout's size.
    UIUtilsUiTest() : UiTest(3840, 2160) {}

    // The badge and the marker differ in parent, size and pivot, so one's position can't simply be
    // copied to the other. The marker has no Image and so takes no part in pointer hits.
    Ref<SceneObject> SpawnPanel() {
        return SpawnCanvas(R"({
            "Panel": {"RectTransform": {"anchoredPosition": [-400, 200], "sizeDelta": [400, 300]}, "Image": {},
                      "children": {"Badge": {"RectTransform": {"anchoredPosition": [50, -30], "sizeDelta": [60, 60],
                                                               "pivot": [0, 1]},
                                             "Image": {}}}},
            "Marker": {"RectTransform": {"anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-100, 100],
                                         "sizeDelta": [20, 20], "pivot": [0.25, 0.75]}}
        })");
    }
};

TEST_F(UIUtilsUiTest, ASecondQuickTapOfAFingerIsADoubleClickButNeverAMouse) {
    // The first number is the finger and the last is its tap count. Fingers 7 and 8 sit at places
    // 0 and 1, so a lookup by finger instead of by place would fail.
    const Touch touches[] = {{7, Touch::Phase::Began, {}, {}, 1}, {8, Touch::Phase::Began, {}, {}, 2}};
    EXPECT_FALSE(UIUtils::IsPointerDoubleClick(0, touches));
    EXPECT_TRUE(UIUtils::IsPointerDoubleClick(1, touches)) << "the id is the touch's place in the list";
    // An id past the end of the list or below zero belongs to no touch, and both must give false
    // without reading outside the list.
    EXPECT_FALSE(UIUtils::IsPointerDoubleClick(2, touches));
    EXPECT_FALSE(UIUtils::IsPointerDoubleClick(-1, touches));

    const Touch triple[] = {{0, Touch::Phase::Began, {}, {}, 3}};
    EXPECT_FALSE(UIUtils::IsPointerDoubleClick(0, triple)) << "exactly two taps";
}

TEST_F(UIUtilsUiTest, ThePointerIsOverTheTopmostHitOnly) {
    const Ref<SceneObject> root = SpawnPanel();
    const Vec2 badge = ScreenCentre(root, "Panel/Badge");
    // A point just inside the panel's lowest corner. The badge covers only 60 by 60 of the panel's
    // 400 by 300 and doesn't reach this far.
    const Vec2 panelOnly = root->FindChild("Panel")->Find<UI::RectTransform>()->ScreenRect().Min() + Vec2(4.0f);

    EXPECT_TRUE(UIUtils::IsPointerOverUIObject(badge));
    EXPECT_TRUE(UIUtils::IsPointerOverUIObject(badge, root->FindChild("Panel/Badge").Get()));
    // The panel contains this point as well, but only the topmost hit is compared with the given
    // object.
    EXPECT_FALSE(UIUtils::IsPointerOverUIObject(badge, root->FindChild("Panel").Get())) << "covered by the badge";
    EXPECT_TRUE(UIUtils::IsPointerOverUIObject(panelOnly, root->FindChild("Panel").Get()));
    EXPECT_FALSE(UIUtils::IsPointerOverUIObject({3800.0f, 2100.0f})) << "a marker without a graphic is no hit";

    root->Find<UI::EventSystem>()->SetEnabled(false);
    EXPECT_FALSE(UIUtils::IsPointerOverUIObject(badge)) << "no event system, no ray";
}

TEST_F(UIUtilsUiTest, TriggerEntriesRunTheirActionForTheirTypeOnly) {
    const Ref<EventTrigger> trigger = SceneObject::Create("Trigger")->Add<EventTrigger>();
    int plain = 0;
    Vec2 seen{0.0f};
    // One entry takes an action without arguments and the other takes the event, so both forms of
    // the factory are covered.
    trigger->Triggers().push_back(
        UIUtils::CreateEventTriggerDelegate(EventTriggerType::PointerClick, [&] { ++plain; }));
    trigger->Triggers().push_back(UIUtils::CreateEventTriggerDelegate(
        EventTriggerType::PointerDown, [&](const UI::PointerEvent& event) { seen = event.position; }));

    UI::PointerEvent event;
    event.position = {12.0f, 34.0f};
    // The handlers are called directly, without a pointer or a frame. Each call must run the entry
    // of its own type and leave the other's result as it was.
    trigger->OnPointerClick(event);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(seen, Vec2(0.0f));
    trigger->OnPointerDown(event);
    EXPECT_EQ(seen, Vec2(12.0f, 34.0f)) << "the second form passes the event on";
    EXPECT_EQ(plain, 1);
}

TEST_F(UIUtilsUiTest, APersistentEventMatchesItsTargetAndExactMethodName) {
    // The root's call is bound to its own component by method name alone; the child has a
    // component of the same type with nothing bound.
    const Ref<SceneObject> root =
        Spawn(R"({"TapTarget": {"onTap": "Tapped"}, "children": {"Other": {"TapTarget": {}}}})");
    const Ref<TapTarget> target = root->Find<TapTarget>();
    const Ref<TapTarget> other = root->FindChild("Other")->Find<TapTarget>();

    EXPECT_TRUE(UIUtils::DoesPersistentEventExist(target->m_onTap, *target, "Tapped"));
    // Three near misses follow: a name differing only in case, an existing method that isn't
    // bound, and the right name on another instance.
    EXPECT_FALSE(UIUtils::DoesPersistentEventExist(target->m_onTap, *target, "tapped"));
    EXPECT_FALSE(UIUtils::DoesPersistentEventExist(target->m_onTap, *target, "Other"));
    EXPECT_FALSE(UIUtils::DoesPersistentEventExist(target->m_onTap, *other, "Tapped"));
}

TEST_F(UIUtilsUiTest, SwitchingRectanglesPutsThePivotOverTheOther) {
    const Ref<SceneObject> root = SpawnPanel();
    RectOf(root, "Panel/Badge");
    auto& badge = *root->FindChild("Panel/Badge")->Find<UI::RectTransform>();
    auto& marker = *root->FindChild("Marker")->Find<UI::RectTransform>();

    // The first argument is the rectangle to match and the second is the one to move. The result
    // is an anchored position for the second, so it means nothing for another rectangle.
    marker.SetAnchoredPosition(UIUtils::SwitchToUIRect(badge, marker));
    RectOf(root, "Marker");
    const auto pivotOnScreen = [](const UI::RectTransform& rect) {
        // The pivot is a fraction of the rectangle's size counted from its lowest corner. For the
        // marker, 20 wide with a pivot of 0.25, that is 5 layout units from the left edge.
        return rect.ScreenRect().Min() + rect.ScreenRect().Size() * rect.Pivot();
    };
    // Pivots are compared because the two sizes differ, so corners and centres would not coincide;
    // the tolerance takes up rounding.
    EXPECT_NEAR(pivotOnScreen(marker).x, pivotOnScreen(badge).x, 0.01f);
    EXPECT_NEAR(pivotOnScreen(marker).y, pivotOnScreen(badge).y, 0.01f);
}

} // namespace
} // namespace Axle
