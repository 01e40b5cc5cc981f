/*
 * Takes a purchase up to its open sheet and then answers it from the pad, once by paying and once
 * by closing. The fixture's constructor does the common part, so each test starts with the sheet
 * up and the listeners already counting. The outcome is read from the service's events, and the
 * sheet itself must be gone afterwards.
 */
#include "Platform/Sheets/PurchaseSheet.h"

#include "Engine/Input/Input.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Private/UiSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {

/// Stands for the store under the sheet: updates the purchase service each frame, as the store does.
class PurchaseSheetProbe : public Component {
protected:
    void OnUpdate() override { PurchaseService::Update(); }
};
AXLE_REGISTER(PurchaseSheetProbe, Component);

namespace {

class PurchaseSheetTest : public WorldTest {
protected:
    // The order matters: listeners come first so that no event is missed, and the product is
    // fetched and given a frame before it is bought. The last two frames let the sheet appear.
    PurchaseSheetTest() {
        Display::SetSize(1920, 1080);
        Make<PurchaseSheetProbe>();
        PurchaseService::Listeners().OrderPending.Add([this](const PurchaseService::Order&) { ++paid; });
        PurchaseService::Listeners().PurchaseFailed.Add(
            [this](const std::string&, PurchaseService::FailureReason reason) { failures.push_back(reason); });
        PurchaseService::FetchProducts({{"premium_pack_500", PurchaseService::ProductKind::Consumable}});
        Step();
        PurchaseService::Purchase("premium_pack_500");
        Step(2);
    }

    // Only an active root counts, so a sheet that is switched off but still in the scene is taken
    // as closed.
    static Ref<PurchaseSheet> Sheet() {
        for (SceneObject* root : World::Roots()) {
            if (const Ref<PurchaseSheet> sheet = root->Find<PurchaseSheet>(); sheet && root->IsActive()) {
                return sheet;
            }
        }
        return {};
    }

    std::string TextAt(std::string_view path) const {
        return Sheet()->Owner().FindChild(path)->Find<UI::Text>()->GetText();
    }

    // Press and release fall in different frames, so the input is seen as a full press. The two
    // further frames let the service answer and the sheet close.
    void Press(PadButton button) {
        FeedInput(InputEvents::PadChange{button, true});
        Step();
        FeedInput(InputEvents::PadChange{button, false});
        Step(2);
    }

    int paid = 0;
    std::vector<PurchaseService::FailureReason> failures;
};

TEST_F(PurchaseSheetTest, TheSheetShowsTheProductAndPaysFromThePad) {
    ASSERT_TRUE(Sheet());
    EXPECT_EQ(TextAt("Panel/Title"), "Sack of Gold");
    EXPECT_EQ(TextAt("Panel/Body/Price"), "$4.99");
    EXPECT_THAT(TextAt("Panel/Note"), testing::HasSubstr("no money moves"));
    Press(PadButton::South);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(Sheet());
}

TEST_F(PurchaseSheetTest, ClosingTheSheetCancels) {
    ASSERT_TRUE(Sheet());
    Press(PadButton::East);
    EXPECT_EQ(paid, 0);
    // Exactly one failure is expected, so a cancel reported twice would fail here too.
    EXPECT_THAT(failures, testing::ElementsAre(PurchaseService::FailureReason::UserCancelled));
    EXPECT_FALSE(Sheet());
}

} // namespace
} // namespace Axle
