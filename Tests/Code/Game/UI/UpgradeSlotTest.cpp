#include "Code/Game/UI/Elements/UIUpgradeComponent.h"
#include "Code/Game/UI/Screens/UIUpgradePopup.h"
#include "Engine/Base/Settings.h"
#include "Tests/Code/Game/UI/MenusFixture.h"

#include <gmock/gmock.h>

namespace Axle {
namespace {

using Regularity = UIUpgradeComponent::UpgradeConfirmationRegularity;

class UpgradeSlotTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // The editor takes every press, so the presses below need not wait out the debounce between them.
        Settings::Set("device.platform", "Editor");
    }

    Ref<UIUpgradeComponent> Slot(Truck& truck, UpgradePart part, Regularity regularity, int interval = 1) {
        const Ref<UIUpgradeComponent> slot = Spawn(R"({"UIUpgradeComponent": {}})")->Find<UIUpgradeComponent>();
        slot->SetConfirmationRegularity(regularity, interval);
        slot->SetComponent(truck.UpgradeComponents().at(static_cast<std::size_t>(part)));
        return slot;
    }

    /// Presses the slot `presses` times, confirming the question whenever it comes; true for each press that asked.
    std::vector<bool> Press(UIUpgradeComponent& slot, int presses) {
        std::vector<bool> asked;
        for (int i = 0; i < presses; ++i) {
            slot.OnClicked();
            Step(2);
            const Ref<UIUpgradePopup> popup = TopPopup<UIUpgradePopup>();
            asked.push_back(static_cast<bool>(popup));
            if (popup) {
                popup->OnConfirmButtonClicked();
                Step(2);
            }
        }
        return asked;
    }

    Truck m_micro{"Micro"};
    Truck m_hauler{"Hauler"};
};

TEST_F(UpgradeSlotTest, EachRegularityAsksOnItsOwnUpgradesAndEveryPressUpgrades) {
    struct Case {
        Regularity regularity;
        int interval;
        std::vector<bool> asked;
    };
    const std::vector<Case> cases{
        {Regularity::Always, 1, {true, true}},
        {Regularity::OncePerSession, 1, {true, false, false}},
        {Regularity::Intervals, 1, {true, false, true, true}},
        // The first, the fifth, then every third.
        {Regularity::Intervals, 3, {true, false, false, false, true, false, false, true}},
    };
    for (const Case& each : cases) {
        UpgradeComponent& engine = m_micro.EngineUpgrade();
        engine.SetLevel(1, false);
        Give("MicroCoins", 1000000);
        const Ref<UIUpgradeComponent> slot = Slot(m_micro, UpgradePart::Engine, each.regularity, each.interval);
        const int presses = static_cast<int>(each.asked.size());
        EXPECT_EQ(Press(*slot, presses), each.asked) << static_cast<int>(each.regularity) << "/" << each.interval;
        EXPECT_EQ(engine.Level(), 1 + presses);
        slot->Owner().Destroy();
        Step();
    }
}

TEST_F(UpgradeSlotTest, AskingOnceCoversThePartOfEveryTruckAndOnlyThatPart) {
    Give("MicroCoins", 1000000);
    Give("HaulerCoins", 1000000);
    EXPECT_THAT(Press(*Slot(m_micro, UpgradePart::Engine, Regularity::Once), 2), testing::ElementsAre(true, false));
    // A slot made afresh, as after a restart, reads the saved answer.
    EXPECT_THAT(Press(*Slot(m_hauler, UpgradePart::Engine, Regularity::Once), 1), testing::ElementsAre(false));
    EXPECT_THAT(Press(*Slot(m_micro, UpgradePart::Tyres, Regularity::Once), 1), testing::ElementsAre(true));
}

TEST_F(UpgradeSlotTest, ASlotLetsGoOfAPartThatItsTruckMadeAnew) {
    // Loading the truck's controller again makes its four parts anew; a slot that still showed the old engine used
    // to read it after it was gone.
    Give("MicroCoins", 1000000);
    const Ref<UIUpgradeComponent> slot = Slot(m_micro, UpgradePart::Engine, Regularity::Always);
    ASSERT_NE(slot->UpgradeComp(), nullptr);
    m_micro.SetUpgradeComponents();
    EXPECT_EQ(slot->UpgradeComp(), nullptr);
    slot->UpdateButton();
    EXPECT_THAT(Press(*slot, 1), testing::ElementsAre(false));
    EXPECT_EQ(m_micro.EngineUpgrade().Level(), 1);
}

} // namespace
} // namespace Axle
