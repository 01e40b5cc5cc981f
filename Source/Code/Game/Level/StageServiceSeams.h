#pragma once

namespace Axle {

class Dealer;
class Player;

/// The real dealer (with the upgrade library's prestige table) and player as the stages see them. Each
/// object installs its side when it starts; clearing leaves a side alone that another object has taken since.
namespace StageServiceSeams {

void InstallDealer(Dealer& dealer);
void RemoveDealer(const Dealer& dealer);
void InstallPlayer(Player& player);
void RemovePlayer(const Player& player);

} // namespace StageServiceSeams
} // namespace Axle
