// The gallery's pages of the garage, the shop and their popups, over a small game with the shipped trucks: a player
#include "Code/Wexel/Text/ShownTexts.h"
// part way into the game, with coins, Gold and a few upgrades.
#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Code/Game/Level/Leaderboard.h"
#include "Code/Game/Level/Level.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Products.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Code/Game/UI/Elements/MenuCommon.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIConfirmationPopup.h"
#include "Code/Game/UI/Screens/UINotEnoughPopup.h"
#include "Code/Game/UI/Screens/UIUpgradePopup.h"
#include "Code/Game/UI/Screens/UIUpsellPopup.h"
#include "Code/Game/UI/Screens/UIVIPUnlockPopup.h"
#include "Code/Game/UI/Screens/UIVehicleSelectScreen.h"
#include "Code/Game/VIPManager.h"
#include "Code/System/Utils/PrefabUtils.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/UI/GalleryPages.h"
#include "Platform/Notifications/LocalNotifications.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelStore/WexelStoreAccess.h"

#include <functional>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"UPGRADES_SPEED_TITLE", "UPGRADES_SPEED_DESC", "BUTTON_UPGRADE", "BUTTON_USE",
                               "BUTTON_GOTO_STORE", "POPUP_YOU_NEED", "POPUP_UNLOCK_TITLE", "POPUP_UNLOCK_BODY",
                               "VIP_UNLOCK_TITLE", "VIP_UNLOCK_BODY"});
} // namespace
} // namespace Axle

namespace Axle {
namespace {

// The two root objects that the pages share. `game` is set when StandUp had to make the game
// itself, and it stays from page to page. `menus` is made anew by each StandUp and destroyed by
// TakeDown.
struct Stand {
    Ref<SceneObject> game;
    Ref<SceneObject> menus;
};

WorldLocal<Stand> s_stand{};

// Runs for each page, because the game and its player carry over from the page before. The popups'
// amounts, such as the shortfalls of 260 and 130, are passed in by their pages and not worked out
// from these balances.
void SetUpPlayer() {
    const Ref<Currency> wallet = Game::Currency();
    if (wallet) {
        wallet->SetBalance("MicroCoins", 1840);
        wallet->SetBalance("Premium", 120);
    }
    Truck micro("Micro");
    micro.EngineUpgrade().SetLevel(4, false);
    micro.TyresUpgrade().SetLevel(3, false);
    micro.SuspensionUpgrade().SetLevel(2, false);
}

// Brings up the game, its level and the store, then the player, then the menus, since each step
// uses what the earlier ones made. The waits for the game, the level and the store are limited in
// frames, so a page still goes on when one of them does not get ready.
Routine StandUp() {
    Stand& stand = *s_stand;
    // The game loads its last stage as it starts, which replaces the scene: the page's driver and the game stay.
    if (const Ref<SceneObject> driver = SceneObject::FindActive("GalleryDriver")) {
        driver->MarkPersistent();
    }
    // TakeDown leaves the game alive, so a later page finds it here and must not make a second
    // one.
    if (!WexelSingleton<Game>::Exists()) {
        stand.game = PrefabUtils::InstantiatePrefab("Gallery/GalleryGame", {});
        if (stand.game) {
            stand.game->MarkPersistent();
        }
    }
    // Stays empty when the prefab could not be made. The wait below then ends at once instead of
    // running its 120 frames.
    const Ref<Game> game = WexelSingleton<Game>::Exists() ? WexelSingleton<Game>::Get() : Ref<Game>();
    for (int frame = 0; game && !game->IsGameStarted() && frame < 120; ++frame) {
        co_await NextFrame();
    }
    for (int frame = 0; !Game::Level() && frame < 300; ++frame) {
        co_await NextFrame();
    }
    // The shop and the offers show the prices that the store has from the purchase service.
    const IWexelStore* store = WexelStoreAccess::Store();
    // Without a store this wait is skipped. With one it ends at setup or after 300 frames,
    // whichever comes first.
    for (int frame = 0; store && !store->IsStoreSetup() && frame < 300; ++frame) {
        co_await NextFrame();
    }
    // Must come before the menus are made, so that the garage finds these balances and upgrade
    // levels when it opens.
    SetUpPlayer();
    stand.menus = PrefabUtils::InstantiatePrefab("UI/ScreenManager", {});
    const Ref<ScreenManager> manager = stand.menus ? stand.menus->Find<ScreenManager>() : Ref<ScreenManager>();
    // The screens are pushed by name below, so the collection has to be loaded first. This wait
    // has no frame limit. A manager without a collection passes straight through.
    while (manager && manager->GetScreenCollection() && !manager->GetScreenCollection()->AreScreensLoaded()) {
        co_await NextFrame();
    }
    if (manager) {
        // The order matters: the garage is pushed last so that it is the top screen, which is
        // where Garage looks for it.
        manager->PushScreen("ParentScreen");
        manager->PushScreen("VehicleSelectScreen");
    }
    // Gives the pushed screens 20 frames to settle before a page's setup presses buttons or opens
    // popups on them.
    for (int frame = 0; frame < 20; ++frame) {
        co_await NextFrame();
    }
}

/// The game stays for the next page: it ends the run when it goes.
void TakeDown() {
    // The game outlives the page, so a prestige flag left set here would carry over into the next
    // page.
    if (const Ref<UpgradeLibrary> library = Game::UpgradeLibrary()) {
        library->SetPrestigeInProgress(false);
    }
    if (s_stand->menus) {
        s_stand->menus->Destroy();
    }
    // Only `menus` is cleared. `game` keeps its reference because the object is still in use.
    s_stand->menus = {};
}

using Setup = std::function<void(ScreenManager&)>;

// Wraps a setup in the steps common to all pages: StandUp, the setup, a pause, and TakeDown at the
// end. The routine reads `setup` through the lambda object and holds no copy of its own, so the
// page's lambda must stay alive until the routine has finished.
UI::GalleryPage Page(std::string name, Setup setup) {
    return {std::move(name),
            [setup]() -> Routine {
                co_await StandUp();
                // Looked up only after StandUp, which is what creates the menus. If there is no
                // manager, the setup is skipped and the page still completes.
                if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
                    setup(*manager);
                }
                // Lets whatever the setup opened run for 20 frames before the page counts as
                // ready.
                for (int frame = 0; frame < 20; ++frame) {
                    co_await NextFrame();
                }
            },
            &TakeDown};
}

// Empty when there is no top screen or when the top one is not the garage. The pages that use it
// then leave the menus as they are.
Ref<UIVehicleSelectScreen> Garage(ScreenManager& menus) {
    const Ref<ScreenBase> top = menus.TopScreen();
    return top ? top->Owner().Find<UIVehicleSelectScreen>() : Ref<UIVehicleSelectScreen>();
}

// The same amount fills both number arguments of the popup's data. The title goes in already
// localised behind a "~", while the confirm text is passed as a bare key such as "BUTTON_USE".
std::shared_ptr<NotEnoughPopupData> Shortfall(int amount, std::string truck, std::string confirm) {
    auto data = std::make_shared<NotEnoughPopupData>("~" + WexelCore::Localise("POPUP_YOU_NEED"), "", amount, amount,
                                                     std::move(truck));
    data->SetConfirmationText(std::move(confirm));
    return data;
}

/// The game's first truck offer, as its products hold it with the store's price.
Products::Product ClassicOffer() {
    if (const Ref<Products> products = Game::Products()) {
        for (const Products::Product& product : products->AllProducts()) {
            // Matched by the item that the product gives in the game. The first match is returned
            // as a copy, so it does not depend on the product list afterwards.
            if (product.GameItem() == "OpenClassic") {
                return product;
            }
        }
    }
    // With no products or no match the upsell pages get a default product and still open their
    // popup.
    return {};
}

// Building the list only stores the setups. Each one runs later, inside its page's routine, when
// the game and the menus are up. The first page needs no setup, because StandUp already ends on
// the garage.
std::vector<UI::GalleryPage> Pages() {
    return {
        Page("VehicleSelectScreen", [](ScreenManager&) {}),
        // The gift's notification as it arrives while the game runs: it must leave the top bar's controls clear.
        Page("GiftNotification",
             [](ScreenManager&) {
                 LocalNotifications::Notification gift;
                 gift.title = WexelCore::Localise("GIFT_NOTIFICATION_TITLE");
                 gift.text = WexelCore::Localise("GIFT_NOTIFICATION_BODY");
                 LocalNotifications::Send(gift, "");
             }),
        Page("VehicleSelectScreen-Prestige",
             [](ScreenManager& menus) {
                 if (const Ref<UIVehicleSelectScreen> garage = Garage(menus)) {
                     garage->OnPrestigeClicked(nullptr);
                 }
             }),
        Page("VehicleSelectScreen-Locked",
             [](ScreenManager& menus) {
                 if (const Ref<UIVehicleSelectScreen> garage = Garage(menus)) {
                     garage->OnNextTruckClicked();
                 }
             }),
        Page("UpgradePopup",
             [](ScreenManager& menus) {
                 // Without a player or a selected truck the popup's data gets a null component.
                 // When there is a truck, `at` throws if it has no component at the engine's
                 // place.
                 const Player* player = Game::Player().Get();
                 Truck* truck = player ? player->SelectedTruck() : nullptr;
                 auto data = std::make_shared<UpgradePopupData>(
                     "~" + WexelCore::Localise("UPGRADES_SPEED_TITLE"),
                     "~" + WexelCore::Localise("UPGRADES_SPEED_DESC"),
                     truck ? truck->UpgradeComponents().at(static_cast<std::size_t>(UpgradePart::Engine)) : nullptr,
                     "UPGRADES_SPEED_TITLE", true);
                 data->SetConfirmationText("BUTTON_UPGRADE");
                 menus.OpenPopupWith("UpgradePopup", data);
             }),
        Page(
            "NotenoughPopup",
            [](ScreenManager& menus) { menus.OpenPopupWith("NotenoughPopup", Shortfall(260, "Micro", "BUTTON_USE")); }),
        Page("NotenoughPopupPremium",
             [](ScreenManager& menus) {
                 menus.OpenPopupWith("NotenoughPopupPremium", Shortfall(130, "", "BUTTON_GOTO_STORE"));
             }),
        Page("PurchasePopup",
             [](ScreenManager& menus) {
                 auto data = std::make_shared<ConfirmationPopupData>(
                     "~" + WexelCore::LocaliseFormat("POPUP_UNLOCK_TITLE", std::string("Hauler")),
                     "~" + WexelCore::LocaliseFormat("POPUP_UNLOCK_BODY", std::string("Hauler")));
                 // The price is finished text and not a key, hence the "~". The 250 is set here
                 // for the page and is more than the 120 Premium that SetUpPlayer gives.
                 data->SetConfirmationText("~" + Menus::PriceText(Menus::k_premium, 250));
                 menus.OpenPopupWith("PurchasePopup", data);
             }),
        Page("UpsellPopup",
             [](ScreenManager& menus) {
                 // This page and the next give the same offer to two popup layouts, so the two can
                 // be compared directly.
                 menus.OpenPopupWith("UpsellPopup", std::make_shared<UpsellPopupData>(ClassicOffer()));
             }),
        Page("UpsellPopup_ver2",
             [](ScreenManager& menus) {
                 menus.OpenPopupWith("UpsellPopup_ver2", std::make_shared<UpsellPopupData>(ClassicOffer()));
             }),
        Page("ShopScreen", [](ScreenManager& menus) { menus.PushScreen("ShopScreen"); }),
        Page("UpgradeReminderPopup", [](ScreenManager& menus) { menus.OpenPopup("UpgradeReminderPopup"); }),
        Page("VIPUnlockPopup",
             [](ScreenManager& menus) {
                 if (const Ref<VIPManager> vip = Game::VIPManager()) {
                     // 2 days, 5 hours and 42 minutes: 172800 + 18000 + 2520 = 193320 seconds.
                     constexpr double k_seasonLeft = 2 * 86400.0 + 5 * 3600.0 + 42 * 60.0;
                     // The end is counted from the present moment, so the page shows about the
                     // same time left whenever it is opened.
                     vip->SetTimer(DateTime::FromUnixSeconds(Menus::UtcNow().UnixSeconds() + k_seasonLeft));
                 }
                 // The entry is filled in by hand, so the page does not depend on a leaderboard
                 // having loaded.
                 Leaderboard::LeaderboardEntry entry;
                 entry.m_rank = 3;
                 entry.m_name = "DuneRunner";
                 menus.OpenPopupWith("VIPUnlockPopup", std::make_shared<VIPUnlockPopupData>("VIP_UNLOCK_TITLE",
                                                                                            "VIP_UNLOCK_BODY", entry));
             }),
    };
}

// Registered while the program's static objects are set up. It hands over the function itself, not
// a finished list.
const UI::GalleryPageRegistration k_menuPages{&Pages};

} // namespace
} // namespace Axle
