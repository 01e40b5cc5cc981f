#pragma once

#include "Code/Game/Player/Player.h"
#include "Engine/Base/Colour.h"
#include "Engine/Base/Event.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace Axle {

class Level;

/// Where the race meets the rest of the game: the screens it switches to, the listeners of its happenings (analytics,
/// the cloud profile, achievements) and the game's tuning of pickups. Each owner installs its side when it starts;
/// until then the race runs on its own with the neutral answers below.
namespace LevelServices {

using CauseOfDeath = Player::CauseOfDeath;

/// The level in play; null while none is loaded.
Level* CurrentLevel();
void SetCurrentLevel(Level* level);

/// The player, found in the scene unless a source is installed.
Player* ThePlayer();
void SetPlayerSource(std::function<Player*()> source);

/// Shows a screen by its template name, with the cause of the run's end as its parameter when given. Until the
/// screens install a switcher the request is only logged.
void SwitchScreen(const std::string& screen, std::optional<CauseOfDeath> cause = std::nullopt);
void SetScreenSwitcher(std::function<void(const std::string&, std::optional<CauseOfDeath>)> switcher);

/// Soft currency per coin of value 1, 2 and 3.
std::array<int, 3> CoinValues();
void SetCoinValues(std::array<int, 3> values);
/// The colour that coins take: the truck's menu colour once the screens install it.
Colour TruckColour();
void SetTruckColourSource(std::function<Colour()> source);

/// A race began (after the start was counted).
Event<>& RaceStarted();
/// The race clock passed five seconds.
Event<>& RaceFiveSeconds();
/// A run ended with this cause before the end-of-run screen, by the restart key.
Event<CauseOfDeath>& RaceAbandoned();
/// True while profile saves must wait: from the start of a race to its end or the quit.
Event<bool>& ProfileSavesHeld();
/// A fuel can was taken with an empty tank.
Event<>& RefuelledWhenEmpty();

} // namespace LevelServices

} // namespace Axle
