#pragma once

#include "Code/Game/Core/CurrencyAmount.h"

#include <cstdint>
#include <string>

namespace Axle {

/// The wallet as the trucks, upgrades, prestige, dealer, stages, coins, leaderboards and elite opponents use it. The
/// game's wallet installs itself as the current one; without one nothing is affordable, every spend and purchase
/// fails and grants go nowhere.
class IWallet {
public:
    virtual ~IWallet() = default;
    virtual bool CanAfford(const CurrencyAmount& cost) const = 0;
    /// With the Premium balance topping up a shortfall.
    virtual bool CanAffordWithRainbow(const CurrencyAmount& cost) const = 0;
    /// -1 for a currency that is not registered.
    virtual std::int32_t GetBalance(const std::string& currency) const = 0;
    /// Earns the amount, which is the caller's copy; the wallet may trim it to its cap.
    virtual void Credit(CurrencyAmount amount, bool logAnalytics, bool isPurchase) = 0;
    /// False when nothing was spent. The amount is the caller's copy.
    virtual bool RemoveFromBalance(CurrencyAmount amount, const std::string& itemType, const std::string& item,
                                   bool useRainbow, bool logAnalytics) = 0;
    virtual void ResetBalance(const std::string& currency) = 0;
    /// Starts a real-money purchase; false when the store refused to start it.
    virtual bool StartPurchase(const std::string& productId) = 0;

    /// The installed wallet; null while none is.
    static IWallet* Current();
    /// The wallet must outlive its installation, or clear it with null.
    static void SetCurrent(IWallet* wallet);
};

} // namespace Axle
