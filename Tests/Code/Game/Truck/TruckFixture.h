/*
 * Gives the truck tests a world with the shipped upgrade library and dealer, and a wallet whose
 * balances and spends they can set and read directly. Open instantiates the templates and installs
 * the wallet, and Reopen repeats that after a restart, so a test can check what was saved. The
 * wallet belongs to the fixture and keeps its balances across a restart.
 */
#pragma once

#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/Truck/TruckServices.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Tests/Code/Game/WalletDouble.h"
#include "Tests/Support/WorldTest.h"

#include <fmt/format.h>

#include <map>

namespace Axle {

/// A wallet with the spending rules that trucks rely on: "Free" is always affordable, and a spend with the top-up
/// pays a soft-currency shortfall from "Premium" or spends nothing.
class TestWallet : public NeutralWallet {
public:
    std::map<std::string, std::int32_t> balances;
    std::vector<std::string> spends;

    bool CanAfford(const CurrencyAmount& cost) const override {
        return cost.Name() == "Free" || GetBalance(cost.Name()) >= cost.Quantity();
    }
    bool CanAffordWithRainbow(const CurrencyAmount& cost) const override {
        // A price in Premium must not count that balance twice: 10 Premium would otherwise seem to
        // cover a price of 15.
        const std::int32_t own = cost.Name() == "Premium" ? 0 : GetBalance(cost.Name());
        return GetBalance("Premium") + own >= cost.Quantity();
    }
    std::int32_t GetBalance(const std::string& currency) const override {
        const auto found = balances.find(currency);
        return found == balances.end() ? 0 : found->second;
    }
    bool RemoveFromBalance(CurrencyAmount amount, const std::string& itemType, const std::string& item, bool useRainbow,
                           bool /*logAnalytics*/) override {
        // The reference stays valid when the lines below insert "Premium", because std::map does
        // not move its entries.
        std::int32_t& own = balances[amount.Name()];
        std::int32_t fromPremium = 0;
        if (useRainbow && amount.Name() != "Premium" && own < amount.Quantity()) {
            fromPremium = amount.Quantity() - own;
            // Checked before any balance changes, so a refused spend takes nothing.
            if (balances["Premium"] < fromPremium) {
                return false;
            }
        }
        if (own + fromPremium < amount.Quantity()) {
            return false;
        }
        // With 50 coins, 60 Premium and a price of 100, Premium pays 50 and keeps 10, and the
        // coins drop to 0. For a price in Premium both lines touch the same entry, and the first
        // takes 0.
        balances["Premium"] -= fromPremium;
        own -= amount.Quantity() - fromPremium;
        spends.push_back(fmt::format("{} {} {} {}", itemType, item, amount.Quantity(), amount.Name()));
        return true;
    }
    void ResetBalance(const std::string& currency) override { balances[currency] = 0; }
};

/// A World with the shipped upgrade library and dealer, and the test wallet installed.
class TruckTest : public WorldTest {
protected:
    TruckTest() { Open(); }
    // The current wallet is a plain pointer to the member below, so it is cleared before that
    // member is destroyed.
    ~TruckTest() override { IWallet::SetCurrent(nullptr); }

    void Open() {
        WexelPlayerPrefs::Get();
        Resources::LoadTemplate("Trucks/UpgradeLibrary")->Instantiate();
        Resources::LoadTemplate("Trucks/Dealer")->Instantiate();
        IWallet::SetCurrent(&wallet);
    }
    void Reopen() {
        Restart();
        Open();
    }

    UpgradeLibrary& Library() { return *TruckServices::Library(); }
    // The fallback of -100 is no real level, so a missing key can be told from a saved 0 or 1.
    static int Saved(const std::string& key) { return WexelPlayerPrefs::GetInt(key, -100, true); }

    TestWallet wallet;
};

} // namespace Axle
