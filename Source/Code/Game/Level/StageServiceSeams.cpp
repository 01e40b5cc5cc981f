/*
 * Adapts the dealer and the player to the interfaces that StageServices hands out. An install
 * function stores a reference to the real object in its adapter and then registers that adapter;
 * from then on a question asked through StageServices is passed to the object, with truck names
 * turned into dealer items on the way. The two sides are independent, and removal only takes back
 * the registration, leaving the stored reference as it was.
 */
#include "Code/Game/Level/StageServiceSeams.h"

#include "Code/Game/Level/StageServices.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/Truck/TruckServices.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Engine/Base/WorldLocal.h"

namespace Axle::StageServiceSeams {
namespace {

/// The dealer's catalogue, and the upgrade library for the prestige caps.
class DealerSeam : public StageServices::IDealer {
public:
    Ref<Dealer> m_dealer;

    std::vector<std::string> TruckNames() const override {
        std::vector<std::string> names;
        if (m_dealer) {
            for (const DealerItem& item : m_dealer->Items()) {
                names.push_back(item.Name());
            }
        }
        return names;
    }
    std::optional<std::int32_t> TruckId(const std::string& truckName) const override {
        const DealerItem* item = Item(truckName);
        return item ? std::optional(item->Id()) : std::nullopt;
    }
    std::optional<std::string> TruckName(std::int32_t id) const override {
        const DealerItem* item = m_dealer ? m_dealer->GetItemById(id) : nullptr;
        return item ? std::optional(item->Name()) : std::nullopt;
    }
    bool IsTruckUnlocked(const std::string& truckName) const override {
        const DealerItem* item = Item(truckName);
        return item && item->IsUnlocked();
    }
    void SetTruckPurchased(const std::string& truckName, bool purchased) override {
        if (const DealerItem* item = Item(truckName)) {
            item->SetIsPurchased(purchased);
        }
    }
    // An unknown truck, or a missing dealer, gives back the name passed in rather than an empty
    // string.
    std::string LocalisedTruckName(const std::string& truckName) const override {
        const DealerItem* item = Item(truckName);
        return item ? item->LocalisedName() : truckName;
    }
    // Asks the upgrade library and not the dealer, so the answer does not depend on m_dealer;
    // without a library it is -1, the same as for no prestige levels.
    int MaxPrestigeLevel(const std::string& truckName) const override {
        const Ref<UpgradeLibrary> library = TruckServices::Library();
        return library ? library->GetMaxPrestigeLevel(truckName) : -1;
    }

private:
    // Null both for an unknown name and for a missing dealer, so the callers need only one check.
    const DealerItem* Item(std::string_view truckName) const {
        return m_dealer ? m_dealer->GetItem(truckName) : nullptr;
    }
};

/// The truck the player has loaded.
class PlayerSeam : public StageServices::IPlayer {
public:
    Ref<Player> m_player;

    std::string CurrentTruckType() const override {
        const Truck* truck = LoadedTruck();
        return truck ? truck->TruckType() : std::string();
    }
    int CurrentPrestigeLevel() const override {
        const Truck* truck = LoadedTruck();
        return truck ? truck->SelectedPrestigeLevel() : 0;
    }
    bool HasVIPLeaderboardAccess() const override { return m_player && m_player->HasVIPLeaderboardAccess(); }

private:
    const Truck* LoadedTruck() const { return m_player ? m_player->GetTruck() : nullptr; }
};

// StageServices keeps plain pointers to these members, so they must stay in place while
// registered.
struct Seams {
    DealerSeam dealer;
    PlayerSeam player;
};

WorldLocal<Seams> g_seams{};

} // namespace

void InstallDealer(Dealer& dealer) {
    g_seams->dealer.m_dealer = Ref<Dealer>(&dealer);
    StageServices::SetDealer(&g_seams->dealer);
}

void RemoveDealer(const Dealer& dealer) {
    // A target on its way out may already read as empty.
    const auto* held = g_seams->dealer.m_dealer.Get();
    // If dealer A installs and then B, removing A finds B held and leaves it registered. The
    // second test spares another IDealer registered directly through SetDealer.
    if ((!held || held == &dealer) && StageServices::Dealer() == &g_seams->dealer) {
        StageServices::SetDealer(nullptr);
    }
}

void InstallPlayer(Player& player) {
    g_seams->player.m_player = Ref<Player>(&player);
    StageServices::SetPlayer(&g_seams->player);
}

void RemovePlayer(const Player& player) {
    // A target on its way out may already read as empty.
    const auto* held = g_seams->player.m_player.Get();
    // Clears the player side only while this adapter is the registered one and its target is the
    // given player or already gone.
    if ((!held || held == &player) && StageServices::Player() == &g_seams->player) {
        StageServices::SetPlayer(nullptr);
    }
}

} // namespace Axle::StageServiceSeams
