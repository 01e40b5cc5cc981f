/*
 * Holds the state through which the trucks' code reaches the level, the remote tuning values and
 * the event listeners, and asks Game for the upgrade library and the dealer. The setters store
 * into one Services object that the getters read back. The event functions return references to
 * its members, so those who subscribe and those who raise meet on the same event.
 */
#include "Code/Game/Truck/TruckServices.h"

#include "Code/Game/Game.h"
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Engine/Base/WorldLocal.h"

namespace Axle {

namespace {

struct Services {
    // Not owned here: SetLevel(nullptr) has to come before the level is destroyed.
    ITruckLevel* level = nullptr;
    bool prestigeEnabled = true;
    std::function<float(const std::string&, float)> remoteFloats;
    Event<const std::string&, bool> truckUnlocked;
    Event<const std::string&, const std::string&> upgradePurchased;
    Event<const std::string&, int> prestigeLevelUp;
    Event<int> purchaseXPEarned;
    Event<const DealerItem&> itemPurchased;
};

WorldLocal<Services> g_services{};

} // namespace

ITruckLevel* TruckServices::Level() {
    return g_services->level;
}

void TruckServices::SetLevel(ITruckLevel* level) {
    g_services->level = level;
}

bool TruckServices::IsPrestigeEnabled() {
    // Once a game exists its answer wins, and the value stored by SetPrestigeEnabled is not
    // consulted.
    return Game::Exists() ? Game::IsPrestigeEnabled() : g_services->prestigeEnabled;
}

void TruckServices::SetPrestigeEnabled(bool enabled) {
    g_services->prestigeEnabled = enabled;
}

float TruckServices::RemoteFloat(const std::string& key, float fallback) {
    // Calling an empty std::function would throw, hence the test. Setting an empty source brings
    // the fallbacks back.
    return g_services->remoteFloats ? g_services->remoteFloats(key, fallback) : fallback;
}

void TruckServices::SetRemoteFloats(std::function<float(const std::string&, float)> source) {
    g_services->remoteFloats = std::move(source);
}

Ref<UpgradeLibrary> TruckServices::Library() {
    return Game::Service(&Game::UpgradeLibrary);
}

Ref<Dealer> TruckServices::TheDealer() {
    return Game::Service(&Game::Dealer);
}

Event<const std::string&, bool>& TruckServices::TruckUnlocked() {
    return g_services->truckUnlocked;
}

Event<const std::string&, const std::string&>& TruckServices::UpgradePurchased() {
    return g_services->upgradePurchased;
}

Event<const std::string&, int>& TruckServices::PrestigeLevelUp() {
    return g_services->prestigeLevelUp;
}

Event<int>& TruckServices::PurchaseXPEarned() {
    return g_services->purchaseXPEarned;
}

Event<const DealerItem&>& TruckServices::ItemPurchased() {
    return g_services->itemPurchased;
}

} // namespace Axle
