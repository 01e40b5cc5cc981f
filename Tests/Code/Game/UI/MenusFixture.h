/*
 * Gives menu tests a running game, a screen manager with its screens loaded and short access to
 * the wallet, the upgrades and the player. The helpers dereference what SetUp creates, so a
 * derived fixture has to run this SetUp before it uses them.
 */
#pragma once

#include "Code/Game/Core/Currency.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Code/Game/UI/Elements/MenuCommon.h"
#include "Code/Game/UI/PopupBase.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Tests/Code/Game/GameFixture.h"

#include <string>
#include <vector>

namespace Axle {

/// A started game with its shipped trucks, and the menus with the shipped parent screen and garage. The menu
/// sounds are written down.
class MenusTest : public GameTest {
protected:
    void SetUp() override {
        Started();
        Menus::SetSoundPlayer([this](Menus::Sound sound) { sounds.push_back(sound); });
        Resources::Provide("MenusTestCollection.object.json",
                           R"({"ScreenCollection": {"screenNames": ["ParentScreen", "VehicleSelectScreen"]}})");
        const Ref<SceneObject> root = Spawn(R"({"EventSystem": {}, "StandaloneInputModule": {},
            "ScreenManager": {"screenCollectionName": "MenusTestCollection"}})");
        manager = root->Find<ScreenManager>();
        // Loading takes several steps, and a screen can be pushed once the collection has it, so
        // the push waits for the whole collection.
        ASSERT_TRUE(StepUntil([&] { return manager->GetScreenCollection()->AreScreensLoaded(); }));
        manager->PushScreen("ParentScreen");
    }
    // The sound player captures this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { Menus::SetSoundPlayer({}); }

    Currency& Wallet() { return *Game::Currency(); }
    UpgradeLibrary& Library() { return *Game::UpgradeLibrary(); }
    Player& ThePlayer() { return *Game::Player(); }
    void Give(const std::string& currency, int amount) { Wallet().SetBalance(currency, amount); }
    /// Every part of the truck at its cap for its saved prestige level.
    static void Complete(const std::string& truckType) {
        Truck truck(truckType);
        for (const auto& part : truck.UpgradeComponents()) {
            part->SetLevel(UpgradeLibrary::k_absoluteMaximumUpgradeLevel, false);
        }
    }
    template <class T>
    Ref<T> TopPopup() {
        // The result is null both without a popup and when the top popup has no T, so a test can
        // also use it to check that a popup is absent.
        return manager->TopPopup() ? manager->TopPopup()->Owner().Find<T>() : Ref<T>();
    }

    Ref<ScreenManager> manager;
    std::vector<Menus::Sound> sounds;
};

} // namespace Axle
