#pragma once

#include "Code/Game/Core/CurrencyAmount.h"
#include "Code/Game/Core/IWallet.h"
#include "Engine/Base/Event.h"
#include "Engine/Base/Ref.h"

#include <functional>
#include <string>

namespace Axle {

class Dealer;
class DealerItem;
class UpgradeLibrary;

/// What the trucks' code needs of the loaded level.
class ITruckLevel {
public:
    virtual ~ITruckLevel() = default;
    /// "Desert", "Darodizud", "Snow", "Stadium", "City" or "Lava".
    virtual std::string EnvironmentName() const = 0;
    /// Refreshes props, drawbridges, crumbling bridges and boosters for the player's truck.
    virtual void UpdatePerTruckValues() = 0;
    /// Gives every coin the player truck's currency and icon.
    virtual void SetupCoinsForPlayerTruck() = 0;
};

/// Where the trucks' code meets the rest of the game: the level, the game's switches, and the
/// happenings that analytics, the player's level and the menus hear.
namespace TruckServices {

/// The level in play; null while none is loaded.
ITruckLevel* Level();
void SetLevel(ITruckLevel* level);

/// The game's switch for the prestige loop; in a world without a game, the one set here, on unless turned off.
bool IsPrestigeEnabled();
void SetPrestigeEnabled(bool enabled);

/// A remote tuning value, or the fallback until remote values are served.
float RemoteFloat(const std::string& key, float fallback);
void SetRemoteFloats(std::function<float(const std::string&, float)> source);

/// The game's upgrade library (the scene's in a world without a game), or empty.
Ref<UpgradeLibrary> Library();
/// The game's dealer (the scene's in a world without a game), or empty.
Ref<Dealer> TheDealer();

/// A truck became the player's: its name and whether it was bought.
Event<const std::string&, bool>& TruckUnlocked();
/// A level was bought: the part's name and level ("Engine 3") and the truck type.
Event<const std::string&, const std::string&>& UpgradePurchased();
/// A truck reached a new prestige level: the type and the level.
Event<const std::string&, int>& PrestigeLevelUp();
/// XP that a purchase gives the player.
Event<int>& PurchaseXPEarned();
/// A truck was bought or granted; the menus refresh.
Event<const DealerItem&>& ItemPurchased();

} // namespace TruckServices

} // namespace Axle
