/*
 * Keeps the links between a race and the rest of the game in one Services record, reached through
 * g_services. Questions about the player, the coin values and the truck's colour are answered in a
 * fixed order of preference, each ending in a fallback of its own. Screen requests go to the
 * installed switcher, or else to the screen manager. The events are handed out by reference, so
 * whoever raises one and whoever listens share the same Event object.
 */
#include "Code/Game/Level/LevelServices.h"

#include "Code/Game/Game.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Engine/Base/WorldLocal.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

namespace {

/// The coin yellow of the pickups before a truck's colour is known.
constexpr Colour k_coinYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

struct Services {
    Level* level = nullptr;
    std::function<Player*()> player;
    /// The player found in the scene, kept so that the search runs once rather than at every question.
    Ref<Player> foundPlayer;
    std::function<void(const std::string&, std::optional<LevelServices::CauseOfDeath>)> switcher;
    std::array<int, 3> coinValues{5, 10, 20};
    std::function<Colour()> truckColour;
    Event<> raceStarted;
    Event<> raceFiveSeconds;
    Event<LevelServices::CauseOfDeath> raceAbandoned;
    Event<bool> profileSavesHeld;
    Event<> refuelledWhenEmpty;
};

WorldLocal<Services> g_services{};

} // namespace

Level* LevelServices::CurrentLevel() {
    return g_services->level;
}

void LevelServices::SetCurrentLevel(Level* level) {
    g_services->level = level;
}

// An installed source has the last word: its answer is returned even when it is null. Next comes
// Game::Player(), then a scene search whose hit is kept in foundPlayer. A miss leaves that empty,
// so the next call searches again.
Player* LevelServices::ThePlayer() {
    if (g_services->player) {
        return g_services->player();
    }
    if (const Ref<Player> player = Game::Player()) {
        return player.Get();
    }
    if (!g_services->foundPlayer) {
        g_services->foundPlayer = FindByType<Player>();
    }
    return g_services->foundPlayer.Get();
}

void LevelServices::SetPlayerSource(std::function<Player*()> source) {
    g_services->player = std::move(source);
}

void LevelServices::SwitchScreen(const std::string& screen, std::optional<CauseOfDeath> cause) {
    if (g_services->switcher) {
        g_services->switcher(screen, cause);
        return;
    }
    if (const Ref<ScreenManager> screens = Game::ScreenManager()) {
        // The any holds a plain CauseOfDeath, not an optional, so a reader must cast to that type.
        // Without a cause it is empty.
        screens->SwitchTo(screen, cause ? std::any(*cause) : std::any());
        return;
    }
    WexelCore::Log("Level: no screens to show " + screen);
}

void LevelServices::SetScreenSwitcher(std::function<void(const std::string&, std::optional<CauseOfDeath>)> switcher) {
    g_services->switcher = std::move(switcher);
}

std::array<int, 3> LevelServices::CoinValues() {
    // The game's own table, once the game stands and has one value for each coin.
    const std::vector<std::int32_t> values = Game::CoinValues();
    // The size check is what makes the three indices below valid. A table of another length, an
    // empty one included, gives way to the values held here.
    if (values.size() == g_services->coinValues.size()) {
        return {values[0], values[1], values[2]};
    }
    return g_services->coinValues;
}

void LevelServices::SetCoinValues(std::array<int, 3> values) {
    g_services->coinValues = values;
}

Colour LevelServices::TruckColour() {
    if (g_services->truckColour) {
        return g_services->truckColour();
    }
    const Ref<ScreenManager> screens = Game::ScreenManager();
    // The yellow is the answer only when there is neither a source nor a screen manager.
    return screens ? screens->TruckColour() : k_coinYellow;
}

void LevelServices::SetTruckColourSource(std::function<Colour()> source) {
    g_services->truckColour = std::move(source);
}

Event<>& LevelServices::RaceStarted() {
    return g_services->raceStarted;
}

Event<>& LevelServices::RaceFiveSeconds() {
    return g_services->raceFiveSeconds;
}

Event<LevelServices::CauseOfDeath>& LevelServices::RaceAbandoned() {
    return g_services->raceAbandoned;
}

Event<bool>& LevelServices::ProfileSavesHeld() {
    return g_services->profileSavesHeld;
}

Event<>& LevelServices::RefuelledWhenEmpty() {
    return g_services->refuelledWhenEmpty;
}

} // namespace Axle
