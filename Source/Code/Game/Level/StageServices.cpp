/*
 * Keeps the pointers through which the stage code reaches the rest of the game, and wraps some
 * common questions with a default for when no owner is installed. The setters replace the pointer
 * without a check, so the last caller wins and null uninstalls. The getters can return null, which
 * a caller using them directly must test for.
 */
#include "Code/Game/Level/StageServices.h"

#include "Code/Game/Core/IWallet.h"
#include "Engine/Base/WorldLocal.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle::StageServices {
namespace {

// Borrowed pointers: nothing here deletes them, so an owner must clear its side before its object
// goes away.
struct Installed {
    IDealer* dealer = nullptr;
    IPlayer* player = nullptr;
    IGame* game = nullptr;
    IPopups* popups = nullptr;
    IStore* store = nullptr;
};

WorldLocal<Installed> g_installed{};

} // namespace

IDealer* Dealer() {
    return g_installed->dealer;
}
void SetDealer(IDealer* dealer) {
    g_installed->dealer = dealer;
}
IPlayer* Player() {
    return g_installed->player;
}
void SetPlayer(IPlayer* player) {
    g_installed->player = player;
}
IGame* Game() {
    return g_installed->game;
}
void SetGame(IGame* game) {
    g_installed->game = game;
}
IPopups* Popups() {
    return g_installed->popups;
}
void SetPopups(IPopups* popups) {
    g_installed->popups = popups;
}
IStore* Store() {
    return g_installed->store;
}
void SetStore(IStore* store) {
    g_installed->store = store;
}

std::optional<std::int32_t> TruckId(const std::string& truckName) {
    return Dealer() ? Dealer()->TruckId(truckName) : std::nullopt;
}

std::optional<std::string> TruckName(std::int32_t id) {
    return Dealer() ? Dealer()->TruckName(id) : std::nullopt;
}

bool IsTruckUnlocked(const std::string& truckName) {
    return Dealer() && Dealer()->IsTruckUnlocked(truckName);
}

std::string CurrentTruckType() {
    return Player() ? Player()->CurrentTruckType() : std::string();
}

int CurrentPrestigeLevel() {
    return Player() ? Player()->CurrentPrestigeLevel() : 0;
}

bool CanAfford(const std::string& currency, std::int32_t quantity) {
    // The wallet comes from IWallet and not from an installed side; without one, not even a
    // quantity of 0 is affordable.
    const IWallet* wallet = IWallet::Current();
    return wallet && wallet->CanAfford(CurrencyAmount(currency, quantity));
}

std::int32_t GetABTestAttributeInt(const std::string& attribute, std::int32_t defaultValue) {
    return Game() ? Game()->GetABTestAttributeInt(attribute, defaultValue) : defaultValue;
}

std::string GhostName(int ghostIndex) {
    const std::string key = Game() ? Game()->GhostNameKey(ghostIndex) : std::string();
    // An empty key is returned as it is and never reaches Localise.
    return key.empty() ? key : WexelCore::Localise(key);
}

} // namespace Axle::StageServices
