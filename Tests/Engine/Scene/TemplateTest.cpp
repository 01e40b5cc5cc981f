/*
 * Checks how JSON content becomes templates of scene objects, and what is reported when it cannot.
 * The tests take the same path: content goes into memory under a file name, a template or scene is
 * loaded by name, and the resulting objects and fields are compared. Content has to be provided
 * before the load that reads it, along with the bases, constants and nested templates it names. A
 * base comes first, what extends it is laid over it, and parameters are filled in.
 */
#include "Tests/Engine/Scene/TemplateTestParts.h"

namespace Axle::TemplateTesting {
namespace {

using testing::ElementsAre;

class TemplateTest : public ContentTest {
protected:
    static std::vector<std::string> ChildNames(const SceneObject& object) {
        std::vector<std::string> names;
        for (const SceneObject* child : object.ChildSpan()) {
            names.push_back(child->Name());
        }
        return names;
    }
};

TEST_F(TemplateTest, ExtendingLaysOverridesOverTheBase) {
    // The upper file is the base, and the lower one is laid over it key by key. A null takes away
    // what the base had (Label, Mat), a key with "#2" adds a second component or child of that
    // name, and "Frame/Sign" reaches a grandchild without repeating its parent. Keys that the
    // lower file leaves out, such as tag and layer, keep the base's value.
    Write({{"Doors/_Door.object.json", R"({
               "tag": "Door", "layer": "Pickups", "position": [1, 2, 3],
               "Spinner": { "speed": 2, "mode": "Fast", "steps": [1, 2], "limits": { "a": 1 } },
               "Label": { "text": "base" },
               "children": {
                   "Frame": { "children": { "Sign": { "Label": { "text": "sign" } } } },
                   "Mat": {}, "Bolt": {}
               }
           })"},
           {"Doors/Door.object.json", R"({
               "extends": "_Door", // a comment
               "position": [5, 6],
               "Spinner": { "speed": 5, "steps": [9], "limits": { "b": 2 } },
               "Spinner#2": { "enabled": false },
               "Label": null,
               "children": {
                   "Frame/Sign": { "active": false },
                   "Mat": null,
                   "Bolt#2": { "rotation": 90 }
               }
           })"}});

    const Ref<SceneObject> door = Resources::LoadTemplate("Door");
    ASSERT_TRUE(door);
    EXPECT_TRUE(door->IsTemplate());
    EXPECT_EQ(door->Name(), "Door");
    EXPECT_EQ(door->Tag(), "Door");
    EXPECT_EQ(Layers::Name(door->Layer()), "Pickups");
    // The new position has two numbers, so x and y become 5 and 6 while z stays 3 from the base.
    EXPECT_EQ(door->GetTransform().LocalPosition(), Vec3(5.0f, 6.0f, 3.0f));

    const std::vector<Ref<Spinner>> spinners = door->FindAll<Spinner>();
    ASSERT_EQ(spinners.size(), 2u);
    EXPECT_EQ(spinners[0]->m_speed, 5.0f);
    EXPECT_EQ(spinners[0]->m_mode, Mode::Fast);
    EXPECT_THAT(spinners[0]->m_steps, ElementsAre(9));                                  // a list replaces
    EXPECT_EQ(spinners[0]->m_limits, (std::map<std::string, int>{{"a", 1}, {"b", 2}})); // a map adds
    EXPECT_TRUE(spinners[0]->IsEnabled());
    EXPECT_FALSE(spinners[1]->IsEnabled());
    EXPECT_FALSE(door->Find<Label>());

    // Mat is gone, and the second Bolt bears the name without its "#2"; as the third child, it is
    // the one turned by 90 degrees.
    EXPECT_THAT(ChildNames(*door), ElementsAre("Frame", "Bolt", "Bolt"));
    const Ref<SceneObject> sign = door->FindChild("Frame/Sign");
    EXPECT_FALSE(sign->IsActiveSelf());
    EXPECT_EQ(sign->Find<Label>()->m_text, "sign");
    EXPECT_NEAR(door->Child(2)->GetTransform().LocalEuler().z, 90.0f, 1e-3f);

    // The base is read, and cached, apart from what extends it.
    EXPECT_EQ(Resources::LoadTemplate("_Door")->Find<Spinner>()->m_speed, 2.0f);
    // The path and the bare name lead to the same cached object.
    EXPECT_EQ(Resources::LoadTemplate("Doors/Door"), door);
}

TEST_F(TemplateTest, ParametersReachIntoExtendedAndNestedTemplates) {
    // A value that is just "$name" takes the parameter with its type, so speed becomes a number;
    // "${name}" is put into the surrounding text, and "$$" gives a plain "$". Constants are
    // reached through their file's name, so "$ui.sizes.big" reads 3 from ui.json.
    Write({{"Constants/ui.json", R"({ "accent": "#00ff00", "sizes": { "big": 3 } })"},
           {"_Knob.object.json", R"({
               "params": { "tint": "#ff0000", "label": "knob", "speed": 1 },
               "Label": { "text": "${label}: $$5 ${speed}", "tint": "$tint" },
               "Spinner": { "speed": "$speed" }
           })"},
           {"_Panel.object.json", R"({
               "params": { "side": "Left", "label": "panel" },
               "children": { "${side}Knob": { "extends": "_Knob", "params": { "tint": "$ui.accent" } } }
           })"},
           {"Panel.object.json", R"({
               "extends": "_Panel", "params": { "side": "Right", "speed": "$ui.sizes.big" },
               "Label": { "text": "$$label" }
           })"}});

    const Ref<SceneObject> panel = Resources::LoadTemplate("Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Find<Label>()->m_text, "$label");
    const Ref<SceneObject> knob = panel->FindChild("RightKnob");
    ASSERT_TRUE(knob);
    // The label is "panel" from _Panel, which wins over the knob's own default, and speed is 3,
    // set in Panel and passed on through _Panel, which does not declare it. "${label}: $$5
    // ${speed}" thus becomes "panel: $5 3".
    EXPECT_EQ(knob->Find<Label>()->m_text, "panel: $5 3");
    EXPECT_EQ(knob->Find<Label>()->m_tint, (Colour{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(knob->Find<Spinner>()->m_speed, 3.0f);

    // Without values from outside, the defaults hold.
    const Ref<SceneObject> alone = Resources::LoadTemplate("_Knob");
    EXPECT_EQ(alone->Find<Label>()->m_text, "knob: $5 1");
    EXPECT_EQ(alone->Find<Label>()->m_tint, (Colour{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(TemplateTest, ReferencesResolveInEveryFormAndPointIntoTheCopy) {
    Write({{"Other.object.json", R"({})"}, {"_Rig.object.json", R"({ "children": { "Grip": { "Spinner": {} } } })"}});
    struct Case {
        std::string_view reference;
        std::string_view expected; // the target's path below the root, or a template's name after "@"
    };
    // The Spinner sits on Body/Seat, so "." is the Seat, ".." goes up from there, and a leading
    // "/" starts at the root. There are two Wheels, hence they are named by a path; Grip is unique
    // and comes from the nested _Rig. An "@" leads to another template.
    const Case cases[] = {
        {"Seat", "Body/Seat"},
        {"Body/Wheel", "Body/Wheel"},
        {".", "Body/Seat"},
        {"./..", "Body"},
        {"../Wheel", "Body/Wheel"},
        {"/", ""},
        {"/Trailer/Wheel", "Trailer/Wheel"},
        {"Grip", "Arm/Grip"},
        {"@Other", "@Other"},
    };
    int number = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.reference);
        const std::string name = fmt::format("Truck{}", ++number);
        // In a fmt format string doubled braces stand for single ones, so the lone {} is the one
        // place filled in: the reference under test.
        Resources::Provide(name + ".object.json", fmt::format(R"({{
            "children": {{
                "Body": {{ "children": {{ "Wheel": {{}}, "Seat": {{
                    "Spinner": {{ "target": "{}", "partner": "Seat#2" }}, "Spinner#2": {{}} }} }} }},
                "Trailer": {{ "children": {{ "Wheel": {{}} }} }},
                "Arm": {{ "extends": "_Rig", "children": {{ "Hinge": {{}} }} }}
            }}
        }})",
                                                              test.reference));
        const Ref<SceneObject> truck = Resources::LoadTemplate(name);
        ASSERT_TRUE(truck);
        const Ref<Spinner> spinner = truck->FindChild("Body/Seat")->Find<Spinner>();
        const bool isOther = test.expected.starts_with('@');
        if (isOther) {
            EXPECT_EQ(spinner->m_target, Resources::LoadTemplate(test.expected.substr(1)));
        } else {
            EXPECT_EQ(spinner->m_target->FullName(),
                      test.expected.empty() ? name : name + "/" + std::string(test.expected));
        }
        // "Seat#2" in a field for a Spinner means the second Spinner on the Seat, not a second
        // Seat.
        EXPECT_EQ(spinner->m_partner, truck->FindChild("Body/Seat")->FindAll<Spinner>()[1]);

        const Ref<SceneObject> copy = truck->Instantiate();
        const Ref<Spinner> copied = copy->FindChild("Body/Seat")->Find<Spinner>();
        // In a copy, references into the tree must lead to the copy's own objects, or a change
        // made through them would hit the template. A reference to another template stays as it
        // is.
        EXPECT_EQ(copied->m_target->IsTemplate(), isOther);
        EXPECT_TRUE(isOther || copied->m_target->IsInside(*copy));
        EXPECT_EQ(copied->m_partner, copy->FindChild("Body/Seat")->FindAll<Spinner>()[1]);
    }
}

TEST_F(TemplateTest, ReferencesInANestedTemplateLookThereFirst) {
    // Both the board and the knob have a Cap. The knob's reference is looked up inside the knob
    // first, so the board's Cap, though it comes earlier, neither wins nor makes the name
    // ambiguous.
    Write({{"_Knob.object.json", R"({ "Spinner": { "target": "Cap" }, "children": { "Cap": {} } })"},
           {"Board.object.json", R"({
               "children": {
                   "Cap": {},
                   "Knob": { "extends": "_Knob", "Label": {} },
                   "Pointer": { "Spinner": { "target": "Knob/Cap" } }
               }
           })"}});
    const Ref<SceneObject> board = Resources::LoadTemplate("Board");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->FindChild("Knob")->Find<Spinner>()->m_target->FullName(), "Board/Knob/Cap");
    EXPECT_EQ(board->FindChild("Pointer")->Find<Spinner>()->m_target->FullName(), "Board/Knob/Cap");
}

TEST_F(TemplateTest, SetsNameTheirTemplatesWithTheirParameters) {
    // Desert includes _Track and gives world the value "Desert", so the key "${world}Gate" becomes
    // DesertGate. The set's own DesertGate is then laid over that one: text and tint come from
    // _Track, and speed 3 from Desert in place of the 1 in _Gate.
    Write({{"_Gate.object.json", R"({ "Spinner": { "speed": 1 }, "Label": { "text": "gate" } })"},
           {"Tracks/_Track.set.json", R"({
               "params": { "world": "Nowhere", "colour": "#000000" },
               "templates": {
                   "${world}Gate": { "extends": "_Gate", "Label": { "text": "${world}", "tint": "$colour" } },
                   "${world}Sign": { "Label": { "text": "sign" } }
               }
           })"},
           {"Tracks/Desert.set.json", R"({
               "include": ["_Track"], "params": { "world": "Desert", "colour": "#ffffff" },
               "templates": { "DesertGate": { "Spinner": { "speed": 3 } }, "Cactus": {} }
           })"}});

    EXPECT_THAT(Resources::List(".set.json", "Tracks"), ElementsAre("Tracks/Desert", "Tracks/_Track"));
    const Ref<SceneObject> gate = Resources::LoadTemplate("DesertGate");
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->Name(), "DesertGate");
    EXPECT_EQ(gate->Find<Label>()->m_text, "Desert");
    EXPECT_EQ(gate->Find<Label>()->m_tint, k_white);
    EXPECT_EQ(gate->Find<Spinner>()->m_speed, 3.0f);
    EXPECT_EQ(Resources::LoadTemplate("Tracks/DesertSign")->Find<Label>()->m_text, "sign");
    EXPECT_TRUE(Resources::LoadTemplate("Cactus"));
    // The default world yields no template, and a name that is not found gives an empty reference
    // here instead of an exception.
    EXPECT_FALSE(Resources::LoadTemplate("NowhereGate"));
}

TEST_F(TemplateTest, ScenesHoldTheirRootsAsChildren) {
    // The "#1" and "#2" keep the two keys apart; just the first takes its content from the Lamp
    // template.
    Write({{"Lamp.object.json", R"({ "Label": { "text": "lamp" } })"},
           {"Scenes/Garage.scene.json", R"({ "children": { "Lamp#1": { "extends": "Lamp" }, "Lamp#2": {} } })"}});
    World::LoadSceneNow("Garage");
    ASSERT_EQ(World::Roots().size(), 2u);
    EXPECT_EQ(World::Roots()[0]->Find<Label>()->m_text, "lamp");
    EXPECT_FALSE(World::Roots()[1]->Find<Label>());
    EXPECT_THROW(World::LoadSceneNow("Cellar"), SetupError);
}

TEST_F(TemplateTest, EachFaultIsOneLineNamingFileAndField) {
    // These stay in place for the whole table. Faults in them show that a message names the file
    // holding the fault and adds "(loading Bad)" when that is not the file asked for.
    Write({{"_Cycle.object.json", R"({ "extends": "Cycle" })"},
           {"Cycle.object.json", R"({ "extends": "_Cycle" })"},
           {"_Broken.object.json", R"({ "Spinner": { "sped": 1 } })"},
           {"Shelf/Knob.object.json", R"({ "children": { "Cap": { "Label": { "text": 5 } } } })"}});
    struct Case {
        std::string_view content;
        std::string_view line;
    };
    // Paths lead from the file's root to the faulty key, with list entries counted from 0: in [1,
    // "2"] the text is steps/1. Children are taken in order, so "B/W" fails when B comes after it.
    // The cycle is reported in _Cycle.object.json, whose extends closes the loop. For the repeated
    // key, column 26 is the closing quote of the second "Spinner", which begins in column 18.
    const Case cases[] = {
        {R"({ "children": { "Handle": { "Spinner": { "speeed": 1 } } } })",
         "Bad.object.json: children/Handle/Spinner/speeed: no such field"},
        {R"({ "Spinnr": {} })", "Bad.object.json: Spinnr: there is no component class \"Spinnr\""},
        {R"({ "colour": 1 })", "Bad.object.json: colour: no such field"},
        {R"({ "Spinner": { "target": "Nowhere" } })",
         "Bad.object.json: Spinner/target: there is no object \"Nowhere\""},
        {R"({ "Spinner": { "target": "W" }, "children": { "A": { "children": { "W": {} } }, "B/W": {}, "B": {} } })",
         "Bad.object.json: children/B/W: there is no child \"B\""},
        {R"({ "Spinner": { "target": "W" }, "children": { "A": { "children": { "W": {} } }, "B": { "children": { "W": {} } } } })",
         "Bad.object.json: Spinner/target: 2 objects are named \"W\": give a path that only one has"},
        {R"({ "Spinner": { "partner": "Cap" }, "children": { "Cap": {} } })",
         "Bad.object.json: Spinner/partner: \"Cap\" has no TemplateTesting.Spinner"},
        {R"({ "extends": "Cycle" })",
         "_Cycle.object.json: extends: the templates extend each other: Bad -> Cycle -> _Cycle -> Cycle (loading Bad)"},
        {R"({ "extends": "_Missing" })", "Bad.object.json: extends: there is no template \"_Missing\""},
        {R"({ "extends": "_Broken" })", "_Broken.object.json: Spinner/sped: no such field (loading Bad)"},
        {R"({ "children": { "Shelf": { "extends": "Knob" } } })",
         "Shelf/Knob.object.json: children/Cap/Label/text: expected a text, found int (loading Bad)"},
        {R"({ "Spinner": { "speed": "fast" } })", "Bad.object.json: Spinner/speed: expected a number, found text"},
        {R"({ "Spinner": { "steps": [1, "2"] } })", "Bad.object.json: Spinner/steps/1: expected a long, found text"},
        {R"({ "Spinner": { "mode": "Reverse" } })", "Bad.object.json: Spinner/mode: \"Reverse\" is none of Slow, Fast"},
        {R"({ "Spinner": { "speed": "$nope" } })",
         "Bad.object.json: Spinner/speed: there is no parameter or constant \"nope\""},
        {R"({ "Clicker": { "onClick": "Fly" } })",
         "Bad.object.json: Clicker/onClick: nothing here or above declares Fly"},
        {R"({ "Spinner#2": {} })", "Bad.object.json: Spinner#2: there is no \"Spinner\" before it"},
        {R"({ "children": { "Frame/Sign": {} } })",
         "Bad.object.json: children/Frame/Sign: there is no child \"Frame\""},
        {R"({ "layer": "Attic" })", "Bad.object.json: layer: there is no layer \"Attic\""},
        {R"({ "Spinner": {}, "Spinner": {} })", "Bad.object.json: JSON line 1, column 26: repeated key \"Spinner\""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.content);
        // Each round replaces the same file, so a load must read it anew after the failure before.
        Resources::Provide("Bad.object.json", std::string(test.content));
        EXPECT_EQ(FailureOf("Bad"), test.line);
    }
}

TEST_F(TemplateTest, LoadsInTheBackgroundAFewEachFrame) {
    constexpr int k_loads = 6;
    for (int i = 0; i < k_loads; ++i) {
        Resources::Provide(fmt::format("Crate{}.object.json", i), R"({ "Label": {} })");
    }
    // Sized up front, since each routine fills its own slot through a reference; growing the
    // vector later could move the slots.
    std::vector<Ref<SceneObject>> loaded(k_loads);
    const Ref<Label> owner = Make<Label>();
    for (int i = 0; i < k_loads; ++i) {
        owner->StartRoutine(Resources::LoadInBackground<SceneObject>(fmt::format("Crate{}", i), loaded[i]));
    }
    const auto count = [&] { return std::ranges::count_if(loaded, [](const auto& crate) { return !!crate; }); };
    // Starting the routines loads nothing yet. One frame must then bring some but not all six; how
    // many is left open.
    EXPECT_EQ(count(), 0);
    Step();
    const auto firstFrame = count();
    EXPECT_GT(firstFrame, 0);
    EXPECT_LT(firstFrame, k_loads);
    ASSERT_TRUE(StepUntil([&] { return count() == k_loads; }, 1.0));
    EXPECT_TRUE(loaded[0]->Find<Label>());
}

} // namespace
} // namespace Axle::TemplateTesting
