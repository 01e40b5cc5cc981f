/*
 * Drives animators with triggers, bools and floats, advances time, and reads the effect on state
 * names, canvas groups, object activity and event calls. Controllers come either from the
 * ScreenTransition resource or from JSON that a test provides before it spawns the object that
 * names it. The two small classes at the top are registered so that this JSON can reach them by
 * name: one as a state's behaviour, the other as the receiver of animation events.
 */
#include "Engine/UI/Animator.h"

#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Tests/Engine/UI/UiTest.h"

#include <functional>

namespace Axle::UI {

/// Counts what a state tells its behaviours.
class CountingBehaviour : public StateBehaviour {
public:
    // The class has no fields to read from JSON; the controller's text gives just its type.
    AXLE_FIELDS()
    void OnStateEnter(Animator&) override { ++entered; }
    void OnStateUpdate(Animator&) override { ++stepped; }
    void OnStateExit(Animator&) override { ++exited; }
    // The counters are static because the controller makes the behaviour and the test holds no
    // pointer to it. Nothing resets them, so the exact counts below hold only while a single test
    // uses this class.
    inline static int entered = 0;
    inline static int stepped = 0;
    inline static int exited = 0;
};
AXLE_REGISTER(CountingBehaviour, StateBehaviour);

/// Hears the animation events.
class EventListener : public Component {
public:
    // Makes Heard callable by name, which is how the event in the controller's JSON refers to it.
    AXLE_METHODS(Heard)
    void Heard(const std::string& what) { heard.push_back(what); }
    std::vector<std::string> heard;
};
AXLE_REGISTER(EventListener, Component);

namespace {

class AnimatorTest : public UiTest {};

TEST_F(AnimatorTest, AScreenTransitionFadesInOnUnscaledTimeAndTakesInputOnlyOnceIn) {
    const Ref<SceneObject> root = SpawnCanvas(R"({"Panel": {"RectTransform": {}, "Image": {}, "Button": {}}})",
                                              R"("CanvasGroup": {}, "Animator": {"controller": "ScreenTransition"},)");
    // With the scale at zero, scaled time stands still, so any progress of the fade below must
    // come from unscaled time.
    Time::SetScale(0.0f);
    Step();
    const Ref<Animator> animator = root->Find<Animator>();
    const Ref<CanvasGroup> group = root->Find<CanvasGroup>();
    EXPECT_EQ(animator->CurrentState(), "Hidden");
    // One step is enough for the default state to write its values to the group, before any
    // trigger is set.
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->Interactable());

    // The way in is triggered by hash and the way out by name, so both forms are covered.
    animator->SetTriggerByHash(Animator::StringToHash("TransitionIn"));
    Advance(0.1);
    EXPECT_EQ(animator->CurrentState(), "In");
    EXPECT_GT(group->Alpha(), 0.5f) << "eased: most of the fade comes early";
    EXPECT_LT(group->Alpha(), 1.0f);
    EXPECT_LT(root->GetTransform().LocalScale().x, 1.0f);
    Advance(0.3);
    EXPECT_EQ(animator->CurrentState(), "Shown");
    EXPECT_EQ(group->Alpha(), 1.0f);
    // Input comes back only with the Shown state, after the fade; a player cannot press a button
    // on a screen that is still coming in.
    EXPECT_TRUE(group->Interactable());
    EXPECT_EQ(root->GetTransform().LocalScale().x, 1.0f);

    animator->SetTrigger("TransitionOut");
    Advance(0.4);
    EXPECT_EQ(animator->CurrentState(), "Hidden");
    EXPECT_EQ(group->Alpha(), 0.0f);
}

TEST_F(AnimatorTest, ATriggerOrAStateSetBeforeTheFirstStepIsKept) {
    const Ref<SceneObject> root =
        SpawnCanvas(R"({})", R"("CanvasGroup": {}, "Animator": {"controller": "ScreenTransition"},)");
    // No step has run yet, so the animator must hold on to the trigger through its own start. If
    // starting cleared it, the state would still be Hidden after the half second.
    root->Find<Animator>()->SetTrigger("TransitionIn");
    Advance(0.5);
    EXPECT_EQ(root->Find<Animator>()->CurrentState(), "Shown");

    const Ref<SceneObject> played =
        SpawnCanvas(R"({})", R"("CanvasGroup": {}, "Animator": {"controller": "ScreenTransition"},)");
    played->Find<Animator>()->Play("Out");
    Step();
    EXPECT_EQ(played->Find<Animator>()->CurrentState(), "Out") << "a state played before the first step stands";
}

TEST_F(AnimatorTest, ParametersEventsAndBehavioursDriveTheStates) {
    // Idle holds the lamp off. Blinking loops over one second, with the lamp on until 0.5 and off
    // from 0.51, and calls Heard at 0.25. Fast can be reached from any state once Speed is above
    // 2.
    Resources::Provide("Blink.asset.json", R"({
        "type": "AnimatorController",
        "parameters": [{"name": "On", "type": "Bool"}, {"name": "Speed", "type": "Float", "value": 0}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "tracks": [{"path": "Lamp", "property": "active", "keys": [[0, 0]]}]},
            {"name": "Blinking", "length": 1, "loop": true, "behaviours": [{"type": "CountingBehaviour"}],
             "tracks": [{"path": "Lamp", "property": "active", "keys": [[0, 1], [0.5, 1], [0.51, 0]]},
                        {"path": "Lamp", "property": "a", "keys": [[0, 1], [1, 0]]}],
             "events": [{"time": 0.25, "method": "Heard", "argument": "quarter"}]},
            {"name": "Fast", "tracks": []}
        ],
        "transitions": [
            {"from": "Idle", "to": "Blinking", "conditions": [{"parameter": "On"}]},
            {"from": "Blinking", "to": "Idle", "conditions": [{"parameter": "On", "mode": "IfNot"}]},
            {"from": "Any", "to": "Fast", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 2}]}
        ]
    })");
    const Ref<SceneObject> root = SpawnCanvas(R"({"Lamp": {"RectTransform": {}, "Image": {}}})",
                                              R"("Animator": {"controller": "Blink"}, "EventListener": {},)");
    Step();
    const Ref<Animator> animator = root->Find<Animator>();
    const Ref<SceneObject> lamp = root->FindChild("Lamp");
    EXPECT_FALSE(lamp->IsActiveSelf());
    animator->SetBool("On", true);
    // At 0.3 the state is past its event at 0.25 and still short of 0.5, so the lamp is on and the
    // event has been heard once.
    Advance(0.3);
    EXPECT_TRUE(lamp->IsActiveSelf());
    EXPECT_THAT(root->Find<EventListener>()->heard, testing::ElementsAre("quarter"));
    // At 0.7 the lamp's last key, 0 at 0.51, holds until the loop ends.
    Advance(0.4);
    EXPECT_FALSE(lamp->IsActiveSelf());
    Advance(1.0); // the loop comes round: the event again, the lamp on again for a while
    // The clock stands at about 1.7: it has passed 0.25 and 1.25 but not 2.25, which makes two
    // events.
    EXPECT_EQ(root->Find<EventListener>()->heard.size(), 2u);
    // Coming round the loop is not a new entry, so the count stays at one.
    EXPECT_EQ(CountingBehaviour::entered, 1);
    // Updates come with the frames, so only a lower bound is checked, not an exact number.
    EXPECT_GT(CountingBehaviour::stepped, 50);
    animator->SetBool("On", false);
    // A single step suffices: the transition is taken as soon as its condition holds, without
    // waiting for the one-second loop to finish.
    Step();
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(CountingBehaviour::exited, 1);
    // 3 is greater than the threshold of 2, and the transition from Any applies in Idle too.
    animator->SetFloat("Speed", 3.0f);
    Step();
    EXPECT_EQ(animator->CurrentState(), "Fast");
}

TEST_F(AnimatorTest, AControlWithTheAnimationStyleShowsItsStatesThroughItsAnimatorsTriggers) {
    // Each state can be reached from any other by its own trigger. The button below names only the
    // highlighted and disabled triggers, so its return to Idle depends on the default name,
    // Normal.
    Resources::Provide("Lit.asset.json", R"({
        "type": "AnimatorController",
        "parameters": [{"name": "Normal", "type": "Trigger"}, {"name": "Glow", "type": "Trigger"},
                       {"name": "Off", "type": "Trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "tracks": []}, {"name": "Glowing", "tracks": []}, {"name": "Dark", "tracks": []}],
        "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"parameter": "Normal"}]},
                        {"from": "Any", "to": "Glowing", "conditions": [{"parameter": "Glow"}]},
                        {"from": "Any", "to": "Dark", "conditions": [{"parameter": "Off"}]}]
    })");
    const Ref<SceneObject> root =
        SpawnCanvas(R"({"Lamp": {"RectTransform": {}, "Image": {}, "Animator": {"controller": "Lit"},
        "Button": {"transition": "Animation", "animationTriggers": {"highlightedTrigger": "Glow", "disabledTrigger": "Off"}}}})");
    Step();
    const Ref<SceneObject> lamp = root->FindChild("Lamp");
    const Ref<Animator> animator = lamp->Find<Animator>();
    const Ref<Button> button = lamp->Find<Button>();
    // The rows run in order on the same button, each starting from the state that the row before
    // left. The last one matters most: a pointer that enters a disabled button must not light it
    // up.
    const struct {
        std::function<void()> act;
        const char* state;
    } steps[] = {{[&] { button->OnPointerEnter({}); }, "Glowing"},
                 {[&] { button->OnPointerExit({}); }, "Idle"},
                 {[&] { button->SetInteractable(false); }, "Dark"},
                 {[&] { button->OnPointerEnter({}); }, "Dark"}};
    for (const auto& each : steps) {
        each.act();
        // The button only sets a trigger; the animator changes its state when it is stepped.
        Step();
        EXPECT_EQ(animator->CurrentState(), each.state);
    }
}

TEST_F(AnimatorTest, AControllerThatNamesAMissingStateFailsToLoad) {
    // B is not among the states. The load itself must fail, rather than the transition when it is
    // taken much later.
    Resources::Provide("Broken.asset.json", R"({"type": "AnimatorController", "states": [{"name": "A"}],
        "transitions": [{"from": "A", "to": "B"}]})");
    EXPECT_THROW(Resources::Load<AnimatorController>("Broken"), SetupError);
}

} // namespace
} // namespace Axle::UI
