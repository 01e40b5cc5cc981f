#include "Engine/Base/Settings.h"
#include "Engine/Scene/Resources.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Plugins/WexelConsent/Age/AgeGateAppStoreDeclaredStrategy.h"
#include "Plugins/WexelConsent/Age/AgeGateTheme.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {

namespace {

class AgeGateTest : public WorldTest {
protected:
    AgeGateTest() { AgeSignals::Create().Initialize(); }

    /// A stand-in for the picker that takes over.
    struct Contingency : IAgeGate {
        bool ShouldShowAgeGate() const override { return true; }
        bool HasSelectedAge() const override { return shown; }
        AgeGroup GetAgeGroup() const override { return AgeGroup::AgeGroup2; }
        void Dismiss() override {}
        void Show() override { shown = true; }
        std::string GetAgeSource() const override { return "SelfDeclared"; }
        bool ForceDisplay() const override { return false; }
        bool shown = false;
    };

    /// Shows the gate and waits until it has a band.
    AgeGroup Settle(AgeGateAppStoreDeclaredStrategy& gate) {
        gate.Show();
        EXPECT_TRUE(StepUntil([&] { return gate.HasSelectedAge(); }, 5.0));
        return gate.GetAgeGroup();
    }
};

TEST_F(AgeGateTest, TheStoreDeclaredGateCountsOnlyEighteenAsAdultWhenEnforced) {
    const struct {
        bool enforced;
        int lowerAge;
        AgeGroup group;
    } cases[] = {{true, 16, AgeGroup::AgeGroup0}, {true, 18, AgeGroup::AgeGroup3}, {false, 13, AgeGroup::AgeGroup3}};
    for (const auto& c : cases) {
        Settings::Set("agesignals.lowerAge", std::to_string(c.lowerAge));
        AgeGateAppStoreDeclaredStrategy gate(c.enforced);
        EXPECT_EQ(Settle(gate), c.group) << c.enforced << " " << c.lowerAge;
        EXPECT_TRUE(gate.ForceDisplay());
    }
}

TEST_F(AgeGateTest, WithoutAnAnswerTheContingencyGateTakesOverOrTheYoungestBandApplies) {
    Settings::Set("agesignals.answer", "Declined");
    AgeGateAppStoreDeclaredStrategy alone(true);
    EXPECT_EQ(Settle(alone), AgeGroup::AgeGroup0);

    AgeGateAppStoreDeclaredStrategy withContingency(true);
    const auto contingency = std::make_shared<Contingency>();
    withContingency.SetContingencyStrategy(contingency);
    EXPECT_EQ(Settle(withContingency), AgeGroup::AgeGroup2);
    EXPECT_TRUE(contingency->shown);
    EXPECT_EQ(Logged("AgeGateAppStoreDeclaredStrategy::No contingency strategy available, falling back."), 1);
}

TEST_F(AgeGateTest, AThemeLayersEachButtonUnderItsLabelAndLeavesWhatItDoesNotName) {
    Resources::Provide("PlainTheme.asset.json", R"({"type": "AgeGateTheme", "buttonNormal": "Face",
                                                    "buttonShadow": "Shade", "titleTextFont": "Display"})");
    const Ref<SceneObject> screen = Resources::LoadTemplate("Consent/AgeGate")->Instantiate();
    const Ref<AgeGateAdultVerified> gate = screen->Find<AgeGateAdultVerified>();
    gate->SetTheme(Resources::Load<AgeGateTheme>("PlainTheme"));
    gate->AgeGateThemeInit();

    const Ref<SceneObject> button = screen->FindChild("Panel/Ask/Buttons/Adult");
    std::vector<std::string> order;
    for (const Ref<SceneObject>& child : button->Children()) {
        order.push_back(child->Name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"DropShadow", "ButtonImage", "Label"}));
    EXPECT_EQ(button->Find<UI::Image>()->GetColour().a, 0.0f);
    // The normal face sits 8 units above the button's bottom edge; the shadow reaches past three edges.
    const Ref<UI::RectTransform> face = button->FindChild("ButtonImage")->Find<UI::RectTransform>();
    EXPECT_EQ(face->SizeDelta(), Vec2(0.0f, -8.0f));
    EXPECT_EQ(face->AnchoredPosition(), Vec2(0.0f, 4.0f));
    EXPECT_EQ(button->FindChild("DropShadow")->Find<UI::RectTransform>()->SizeDelta(), Vec2(8.0f, 8.0f));
    EXPECT_EQ(screen->FindChild("Panel/Ask/Title")->Find<UI::Text>()->Font(), "Display");
    EXPECT_EQ(screen->FindChild("Panel/Ask/Title")->Find<UI::Text>()->GetText(), "How old are you?");
}

} // namespace

} // namespace Axle
