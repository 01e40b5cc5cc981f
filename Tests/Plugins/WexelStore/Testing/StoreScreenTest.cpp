/*
 * Spawns store screens from small JSON scenes and drives them through store events or direct
 * calls. Results are read from the number of matching log lines and from the list's entry count.
 * The scenes hold only the objects that a test needs, and no test here adds a product to the
 * catalogue.
 */
#include "Engine/Scene/SceneObject.h"
#include "Plugins/WexelStore/Testing/Store.h"
#include "Plugins/WexelStore/WexelStore.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class StoreScreenTest : public WorldTest {};

TEST_F(StoreScreenTest, APurchaseOfAProductOutsideTheCatalogueAddsNoEntry) {
    const Ref<SceneObject> list = Spawn(R"({"PurchaseList": {"entryTemplate": "Entry", "contentObject": "Content"},
        "children": {"Entry": {"active": false, "PurchaseEntry": {}}, "Content": {}}})");
    // The event is raised by hand, without a purchase, so the list meets an id that it has no
    // product for.
    WexelSingleton<WexelStore>::Get()->Events().PurchaseComplete("not_in_the_catalogue", true);
    EXPECT_EQ(Logged("[PurchaseList] - Unable to find product id in cache"), 1);
    EXPECT_EQ(list->Find<PurchaseList>()->EntryCount(), 0);
}

TEST_F(StoreScreenTest, BuyingWithAnEmptyListDoesNothing) {
    const Ref<SceneObject> screen = Spawn(R"({"WexelPlatform.Testing.Store.Store": {"productDropdown": "Products"},
        "children": {"Products": {"Dropdown": {}}}})");
    Step(2);
    screen->Find<WexelPlatform::Testing::Store::Store>()->MakePurchase();
    Step(2);
    EXPECT_EQ(Logged("Purchase Start for product"), 0);
}

TEST_F(StoreScreenTest, TheFirstShowingLogsEachEventOnceAndEachLaterShowingOnceMore) {
    // As the test application's menu makes a screen: active, and hidden at once until its button is pressed.
    const Ref<SceneObject> screen = Spawn(R"({"WexelPlatform.Testing.Store.Store": {}})");
    // Hiding comes before the first step, so the screen passes its first frame inactive.
    screen->SetActive(false);
    Step();
    screen->SetActive(true);
    Step(2);
    WexelStoreEvents& events = WexelSingleton<WexelStore>::Get()->Events();
    events.PurchaseStart("p");
    EXPECT_EQ(Logged("Purchase Start for product p"), 1);
    screen->SetActive(false);
    screen->SetActive(true);
    // Two showings have left two listeners, so this one event is logged twice, where p was logged
    // once.
    events.PurchaseStart("q");
    EXPECT_EQ(Logged("Purchase Start for product q"), 2) << "a screen shown again piles its listeners up";
}

} // namespace
} // namespace Axle
