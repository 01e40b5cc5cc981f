/*
 * Loads object templates from JSON and checks how the calls listed under onClick find their
 * receivers. The calls bind by method name, and a copy made with Instantiate has to call its own
 * objects and not those of the template. Calls that cannot be bound must fail the load with a
 * message that gives the path to the fault.
 */
#include "Tests/Engine/Scene/TemplateTestParts.h"

namespace Axle::TemplateTesting {
namespace {

using BoundCallsTest = ContentTest;

TEST_F(BoundCallsTest, CallsBindTheNearestDeclarerOrTheTargetAndFollowTheCopy) {
    Write({{"Panel.object.json", R"({
        "Spinner": { "speed": 2 },
        "children": {
            "Door": { "Spinner": { "speed": 5 } },
            "Lamp": {},
            "Row": { "children": { "Play": { "Clicker": { "onClick": [
                "Reverse",
                { "method": "SetSpeed", "target": "Door", "argument": 7 },
                { "method": "SetActive", "target": "Lamp", "argument": false },
                { "method": "Count", "argument": 2 },
                "Count"
            ] } } } }
        }
    })"}});
    const Ref<SceneObject> template_ = Resources::LoadTemplate("Panel");
    ASSERT_TRUE(template_);
    const Ref<SceneObject> panel = template_->Instantiate();
    const Ref<Clicker> button = panel->FindChild("Row/Play")->Find<Clicker>();
    ASSERT_FALSE(button->m_onClick.IsEmpty());

    // The calls run in turn. Reverse names no target and goes up from Play to the Spinner of the
    // panel, turning 2 into -2. Door gets 7 and Lamp is switched off. Count adds its constant 2,
    // and the bare Count then adds the 10 passed here.
    button->m_onClick.Invoke(Value(10));
    EXPECT_EQ(panel->Find<Spinner>()->m_speed, -2.0f);
    EXPECT_EQ(panel->FindChild("Door")->Find<Spinner>()->m_speed, 7.0f);
    EXPECT_FALSE(panel->FindChild("Lamp")->IsActiveSelf());
    EXPECT_EQ(button->m_count, 12) << "a constant argument, then the one given";

    // The template's own objects are untouched.
    EXPECT_EQ(template_->Find<Spinner>()->m_speed, 2.0f);
    EXPECT_EQ(template_->FindChild("Door")->Find<Spinner>()->m_speed, 5.0f);
    EXPECT_TRUE(template_->FindChild("Lamp")->IsActiveSelf());

    // A receiver that is gone is skipped.
    panel->FindChild("Door")->DestroyNow();
    // Reverse runs again and turns -2 back into 2, although the call bound to Door no longer has a
    // receiver.
    button->m_onClick.Invoke(Value(1));
    EXPECT_EQ(panel->Find<Spinner>()->m_speed, 2.0f);
}

TEST_F(BoundCallsTest, ACallThatNothingDeclaresFailsTheLoad) {
    Write({{"Lost.object.json", R"({ "children": { "Lamp": {}, "Play": { "Clicker": { "onClick": [
                "Count", { "method": "Reverse", "target": "Lamp" } ] } } } })"},
           {"Odd.object.json", R"({ "Clicker": { "onClick": { "method": "Count", "when": 1 } } })"}});
    // Calls are numbered from 0, so 1 is the second.
    EXPECT_EQ(FailureOf("Lost"),
              "Lost.object.json: children/Play/Clicker/onClick/1/target: nothing on \"Lamp\" declares Reverse");
    EXPECT_EQ(FailureOf("Odd"), "Odd.object.json: Clicker/onClick/when: no such field");
}

} // namespace
} // namespace Axle::TemplateTesting
