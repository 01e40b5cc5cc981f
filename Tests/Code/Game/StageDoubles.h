/*
 * Stands in for the dealer, the player, the wallet and the game at once, so that stage code
 * calling those services reaches one object a test can fill and inspect. Its constructor puts it
 * into all four service slots and its destructor empties them. Queries answer from the public
 * fields, and commands change those fields or append to them, so a test sets fields before the
 * call and reads them after it.
 */
#pragma once

#include "Code/Game/Level/StageServices.h"
#include "Tests/Code/Game/WalletDouble.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Axle {

/// The rest of the game as the stage tests need it: two trucks, a player in one of them, a Premium-only wallet and
/// a game that writes down what it was told. Installed for the life of the double.
struct StageDoubles : StageServices::IDealer, StageServices::IPlayer, NeutralWallet, StageServices::IGame {
    StageDoubles() {
        StageServices::SetDealer(this);
        StageServices::SetPlayer(this);
        IWallet::SetCurrent(this);
        StageServices::SetGame(this);
    }
    // Empties the slots whoever holds them, without restoring an earlier double. With two alive,
    // the one made last is in use, and destroying either leaves no services.
    ~StageDoubles() override {
        StageServices::SetDealer(nullptr);
        StageServices::SetPlayer(nullptr);
        IWallet::SetCurrent(nullptr);
        StageServices::SetGame(nullptr);
    }
    // The service slots hold this object's address, so a copy would be a second double that nobody
    // calls.
    StageDoubles(const StageDoubles&) = delete;
    StageDoubles& operator=(const StageDoubles&) = delete;

    // Dealer: "Micro" is id 1, "Monster" id 2.
    std::vector<std::string> TruckNames() const override { return {"Micro", "Monster"}; }
    std::optional<std::int32_t> TruckId(const std::string& name) const override {
        if (name == "Micro") {
            return 1;
        }
        if (name == "Monster") {
            return 2;
        }
        return std::nullopt;
    }
    std::optional<std::string> TruckName(std::int32_t id) const override {
        if (id == 1) {
            return "Micro";
        }
        if (id == 2) {
            return "Monster";
        }
        return std::nullopt;
    }
    bool IsTruckUnlocked(const std::string& name) const override { return unlockedTrucks.contains(name); }
    void SetTruckPurchased(const std::string& name, bool purchased) override {
        if (purchased) {
            unlockedTrucks.insert(name);
        } else {
            unlockedTrucks.erase(name);
        }
    }
    std::string LocalisedTruckName(const std::string& name) const override { return "~" + name; }
    int MaxPrestigeLevel(const std::string& name) const override {
        const auto found = maxPrestige.find(name);
        // A truck without an entry has 3 as its highest level; a test adds an entry just for the
        // trucks that should differ.
        return found == maxPrestige.end() ? 3 : found->second;
    }

    // Player.
    std::string CurrentTruckType() const override { return truckType; }
    int CurrentPrestigeLevel() const override { return prestigeLevel; }
    bool HasVIPLeaderboardAccess() const override { return vipAccess; }

    // Wallet.
    bool CanAfford(const CurrencyAmount& cost) const override { return GetBalance(cost.Name()) >= cost.Quantity(); }
    std::int32_t GetBalance(const std::string& currency) const override {
        const auto found = balances.find(currency);
        return found == balances.end() ? -1 : found->second;
    }
    // The entry is created at 0 if it is missing: crediting 5 of an unknown currency gives 5, not
    // the 4 that adding to GetBalance's -1 would give.
    void Credit(CurrencyAmount amount, bool, bool) override { balances[amount.Name()] += amount.Quantity(); }
    bool RemoveFromBalance(CurrencyAmount amount, const std::string& itemType, const std::string& item, bool,
                           bool) override {
        // A refused spend returns before anything changes, so neither the balance nor the list of
        // spends shows it. With 10 Premium, a cost of 4 leaves 6 and adds one "type:item" entry.
        if (!CanAfford(amount)) {
            return false;
        }
        balances[amount.Name()] -= amount.Quantity();
        spends.push_back(itemType + ":" + item);
        return true;
    }
    // Notes the product and reports success, but credits and unlocks nothing; a test that needs
    // the outcome has to bring it about itself.
    bool StartPurchase(const std::string& productId) override {
        purchasesStarted.push_back(productId);
        return true;
    }

    // Game.
    void AddXPromoEvent(const std::string& name) override { xpromoEvents.insert(name); }
    void RemoveXPromoEvent(const std::string& name) override { xpromoEvents.erase(name); }
    std::string GhostNameKey(int index) const override { return "GHOST_NAME_" + std::to_string(index); }
    std::optional<std::int32_t> LevelStageVersion() const override { return levelVersion; }
    std::optional<float> LevelDistance() const override { return levelDistance; }
    void ReportStageUnlock(const std::string& stage, bool purchased) override {
        // The suffix keeps the flag in the text: a bought stage "Hills" is noted as
        // "Hills:bought", otherwise as "Hills:unlocked".
        unlockReports.push_back(stage + (purchased ? ":bought" : ":unlocked"));
    }
    void ReportGhostBeaten() override { ++ghostsBeaten; }
    // Gives the caller's own fallback unless a test has put the attribute into remoteInts, so the
    // default tuning applies untouched.
    std::int32_t GetABTestAttributeInt(const std::string& attribute, std::int32_t fallback) const override {
        const auto found = remoteInts.find(attribute);
        return found == remoteInts.end() ? fallback : found->second;
    }

    std::set<std::string> unlockedTrucks{"Micro"};
    std::map<std::string, int> maxPrestige;
    std::string truckType = "Micro";
    int prestigeLevel = 0;
    bool vipAccess = false;
    std::map<std::string, std::int32_t> balances{{"Premium", 0}};
    std::vector<std::string> spends;
    std::vector<std::string> purchasesStarted;
    // A set, so adding the same event twice counts once and removing it once clears it. The
    // vectors around it keep repeats and order.
    std::set<std::string> xpromoEvents;
    // Empty until a test fills it in, which callers see as the game having no version to report;
    // the distance below works the same way.
    std::optional<std::int32_t> levelVersion;
    std::optional<float> levelDistance;
    std::vector<std::string> unlockReports;
    int ghostsBeaten = 0;
    std::map<std::string, std::int32_t> remoteInts;
};

} // namespace Axle
