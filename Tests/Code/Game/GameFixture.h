#pragma once

#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Engine/Base/Console.h"
#include "Tests/Plugins/WexelStore/LocalStoreDouble.h"
#include "Tests/Support/WorldTest.h"

#include <string>

namespace Axle {

/// A World with a small game object: the wallet, the player, the shipped dealer, stages and upgrade library, and
/// whatever scene values the test adds. The game starts as it does in the main scene.
class GameTest : public WorldTest {
protected:
    GameTest() {
        // The game switches the console off as it starts; the tests read its lines.
        Console::ForceEnabled(true);
    }
    ~GameTest() override {
        Console::ForceEnabled(false);
        Console::SetEnabled(true);
    }

    /// `sceneValues` are further fields of the Game component, as "key": value pairs; `components` further
    /// components of the game's object, in the same form.
    Ref<Game> Open(const std::string& sceneValues = "", const std::string& components = "") {
        const std::string extra = sceneValues.empty() ? "" : ", " + sceneValues;
        const std::string more = components.empty() ? "" : components + ", ";
        const Ref<SceneObject> root = Spawn(R"({
            "Game": {"currency": ".", "player": ".", "settings": ".", "stageLibrary": "StageLibrary",
                     "dealer": "Dealer", "menuAudioSnapshot": "Menu", "inGameAudioSnapshot": "InGame")" +
                                            extra + R"(},
            "Currency": {"Currencies": )" + wallet +
                                            R"(},
            "GameSettings": {}, "PlayerLevel": {}, "Player": {}, )" +
                                            more + R"(
            "children": {
                "UpgradeLibrary": {"extends": "Trucks/UpgradeLibrary"},
                "Dealer": {"extends": "Trucks/Dealer"},
                "StageLibrary": {"extends": "Stages/StageLibrary"}
            }})");
        return root->Find<Game>();
    }

    /// Opens the game and runs the frame at whose end it starts.
    Game& Started(const std::string& sceneValues = "") {
        const Ref<Game> game = Open(sceneValues);
        Step(2);
        EXPECT_TRUE(game->IsGameStarted());
        return *game;
    }

    /// The wallet's authored currencies, as a JSON list; set before Open.
    std::string wallet = R"([{"sName": "Premium"}, {"sName": "Free"}])";
    /// The balances need a store to register with.
    LocalStoreDouble store;
};

} // namespace Axle
