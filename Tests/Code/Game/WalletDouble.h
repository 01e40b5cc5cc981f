#pragma once

#include "Code/Game/Core/IWallet.h"

namespace Axle {

/// A wallet that answers like none is installed; doubles override what their tests look at.
struct NeutralWallet : IWallet {
    bool CanAfford(const CurrencyAmount&) const override { return false; }
    bool CanAffordWithRainbow(const CurrencyAmount&) const override { return false; }
    std::int32_t GetBalance(const std::string&) const override { return -1; }
    void Credit(CurrencyAmount, bool, bool) override {}
    bool RemoveFromBalance(CurrencyAmount, const std::string&, const std::string&, bool, bool) override {
        return false;
    }
    void ResetBalance(const std::string&) override {}
    bool StartPurchase(const std::string&) override { return false; }
};

} // namespace Axle
