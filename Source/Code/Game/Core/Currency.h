#pragma once

#include "Code/Game/Core/CurrencyAmount.h"
#include "Code/Game/Core/IWallet.h"
#include "Engine/Base/Colour.h"
#include "Engine/Base/Event.h"
#include "Engine/Scene/Component.h"
#include "Plugins/WexelStore/WexelCurrency.h"
#include "Plugins/WexelStore/WexelStoreAccess.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Axle {

/// The game's wallet over the SDK's balances: "Premium", bought and rewarded; "Free", a price that is always
/// affordable; and one soft currency per truck, its name followed by "Coins". What the wallet adds or sets stays
/// within 0 and the cap; store and notification grants go to the SDK balance uncapped. A spend may top up a
/// soft-currency shortfall from "Premium". Every balance change is routed as Event::BalanceChanged. It keeps one
/// real-money purchase at a time. One lives on the game's object and installs itself as the current wallet.
/// Currency.cpp holds balances and spending, CurrencyPurchases.cpp the store, focus and notification handlers.
class Currency : public Component, public IWallet {
public:
    AXLE_FIELDS(m_Currencies, m_maxCurrency)

    static constexpr std::string_view k_free = "Free";
    static constexpr std::string_view k_normal = "Coins";
    static constexpr std::string_view k_premium = "Premium";
    static constexpr std::string_view k_numProductsPurchased = "Purchases";
    static constexpr std::string_view k_lifetimeEarnings = "LifetimeEarnings";
    static constexpr std::int32_t k_defaultMaxCurrency = 10000000;

    /// A price, reward or spend, with what the menus show of it.
    struct Amount : CurrencyAmount {
        using CurrencyAmount::CurrencyAmount;
        Amount() = default;
        Amount(const CurrencyAmount& amount) : CurrencyAmount(amount) {}

        std::int32_t OriginalQuantity() const { return m_originalQuantity; }
        void SetOriginalQuantity(std::int32_t quantity) { m_originalQuantity = quantity; }
        std::string Symbol() const { return GetCurrencySymbol(m_sName); }
        /// The menu colour of the truck whose coins these are.
        Colour Color() const;
        /// The symbol followed by the quantity.
        std::string ToString() const;
        std::string AsString() const { return ToString(); }
    };

    /// The payload of Event::BalanceChanged.
    struct CurrencyChangeEventData {
        std::string currencyName;
        std::int32_t newBalance = 0;
        /// Negative for a spend.
        std::int32_t balanceChange = 0;
    };

    /// The wallet's events on the router.
    enum class Event {
        /// Every balance change, with a CurrencyChangeEventData.
        BalanceChanged = 0,
        /// Raised by the upgrade screen after an upgrade, with the truck's DealerItem; never by the wallet.
        BalanceUpdate = 1,
    };

    /// Where a spend asked to be logged is reported; the game's analytics installs one.
    class IAnalytics {
    public:
        virtual ~IAnalytics() = default;
        virtual void CurrencySpent(const std::string& itemType, const std::string& item, std::int32_t totalPremiumCost,
                                   std::int32_t premiumSpent, const Amount& amount) = 0;
    };

    /// The product id, when a real sale completes.
    Axle::Event<const std::string&> PurchaseSucceeded;
    /// The product id, when the pending purchase fails or the store refuses to start it.
    Axle::Event<const std::string&> PurchaseFailed;
    /// The product id, when the pending purchase is cancelled.
    Axle::Event<const std::string&> PurchaseCancelled;

    /// Registers a soft currency at run time. A name that is already known is a programming error and throws.
    void AddCurrency(const std::string& name, const std::string& symbol, Colour colour);

    /// -1 for a currency that is not registered.
    std::int32_t GetBalance(const std::string& name) const override;
    /// Clamped into 0..cap. False for an unregistered currency.
    bool SetBalance(const std::string& name, std::int32_t amount);
    bool SetBalance(const Amount& amount) { return SetBalance(amount.Name(), amount.Quantity()); }
    /// Earns money, trimmed so that the balance stays within 0..cap. The answer is the amount as granted (the
    /// trimmed quantity, the asked-for one as OriginalQuantity); empty for an unregistered currency. Soft-currency
    /// grants count towards "LifetimeEarnings". isPurchase has no effect.
    std::optional<Amount> AddToBalance(Amount amount, bool logAnalytics = false, bool isPurchase = false);
    void Credit(CurrencyAmount amount, bool logAnalytics, bool isPurchase) override {
        AddToBalance(Amount(amount), logAnalytics, isPurchase);
    }
    /// Spends money, with a Premium top-up of a soft-currency shortfall when useRainbow is set. False, with
    /// nothing spent, when the balances fall short or the currency is unregistered.
    bool RemoveFromBalance(CurrencyAmount amount, const std::string& itemType, const std::string& item, bool useRainbow,
                           bool logAnalytics) override;
    void ResetBalance(const std::string& name) override;
    bool CanAfford(const CurrencyAmount& cost) const override;
    bool CanAffordWithRainbow(const CurrencyAmount& cost) const override;
    /// A developer option: every listed currency at the cap.
    void MaxAllCurrencies();
    bool IsPayingCustomer() const;
    std::int32_t MaxCurrency() const { return m_maxCurrency; }

    const std::vector<WexelCurrency::Currency>& Currencies() const { return m_Currencies; }
    /// The packs of the first listed currency of that name; null when none is listed.
    const std::vector<WexelStoreProduct>* GetProducts(const std::string& name) const;
    /// Null when the currency or the product is absent.
    const WexelStoreProduct* GetProductForId(const std::string& name, const std::string& productId) const;
    /// Empty when the currency has none.
    static std::string GetCurrencySymbol(const std::string& name);
    /// White when the currency has none.
    static Colour GetCurrencyColor(const std::string& name);

    /// Starts a real-money purchase. False while another is pending, or when the store refuses it.
    bool StartPurchase(const std::string& productId) override;
    /// The product id of the purchase in progress; empty when none is.
    const std::string& PendingPurchase() const { return m_purchaseProductId; }

    static void SetAnalytics(IAnalytics* analytics);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    void OnUpdate() override;

    bool Register(WexelCurrency::Currency& currency);
    void ClampInMemory(const std::string& name) const;
    void OnStoreAvailable();
    void ListenToStore();
    void OnBalanceChanged(const std::string& name, std::int32_t newBalance, std::int32_t change);
    void OnNotificationReceived(const std::vector<std::pair<std::string, std::string>>& parameters);
    void OnStoreSetup();
    void OnPurchaseStart(const std::string& productId);
    void OnPurchaseComplete(const std::string& productId, bool isActualSale);
    void OnPurchaseFailed(const std::string& reason);
    void OnPurchaseCancelled();
    void OnPurchaseDeferred(const std::string& productId);
    /// Starts the pending purchase; a refusal clears it and tells the listeners.
    bool StartPendingPurchase();
    const WexelCurrency::Currency* Listed(const std::string& name) const;
    void RegisterDebugSection();
    void UnregisterDebugSection();
    void DrawDebugSection();

    std::vector<WexelCurrency::Currency> m_Currencies;
    std::int32_t m_maxCurrency = k_defaultMaxCurrency;
    std::string m_purchaseProductId;
    bool m_purchasePossiblyInterrupted = false;
    bool m_lastPurchaseFailed = false;
    /// The listed currencies that waited for the store.
    std::vector<std::size_t> m_waitingForStore;
    /// The store whose events the wallet hears, so that one store is never heard twice.
    const IWexelStore* m_heardStore = nullptr;
    bool m_hadFirstFrame = false;

    static std::map<std::string, std::string>& Symbols();
    static std::map<std::string, Colour>& Colours();
    inline static WorldLocal<IAnalytics*> g_analytics{nullptr};
};

} // namespace Axle
