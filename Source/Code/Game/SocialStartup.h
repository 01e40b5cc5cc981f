#pragma once

namespace Axle {

class Game;

/// Starts the game services at launch: the facade with the Android sign-in, achievement and board strategies, whose
/// sign-in outcomes reach the game. The silent sign-in starts as the facade does.
void StartSocialServices(Game& game);

} // namespace Axle
