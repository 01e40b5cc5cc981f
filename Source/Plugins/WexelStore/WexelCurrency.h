#pragma once

#include "Engine/Base/Event.h"
#include "Plugins/WexelCore/WexelSingleton.h"
#include "Plugins/WexelStore/WexelStoreProduct.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Axle {

class IWexelStore;

/// The SDK's registry of named currency balances. Each balance is kept in the preferences under the currency's own
/// name, marked for the cloud copy. Completed store purchases of a currency's packs grant their quantity; every
/// stored change is announced; grants and spends asked to be logged go to analytics with the context set before.
/// Balances have no bounds here beyond the 32-bit range, at which sums saturate; caps belong to the game. The
/// operations are static and create the registry on first use. Main thread only.
class WexelCurrency : public WexelSingleton<WexelCurrency> {
public:
    /// One currency: its name, which is also its preference key, and the packs that buy it.
    class Currency {
    public:
        AXLE_FIELDS(m_sName, m_products)

        Currency() = default;
        Currency(std::string name, std::vector<WexelStoreProduct> products = {})
            : m_sName(std::move(name)), m_products(std::move(products)) {}
        /// A copy holds a balance of its own; a move takes the balance along, so that a registered currency stays
        /// registered when the list that holds it grows.
        Currency(const Currency& other)
            : m_sName(other.m_sName),
              m_products(other.m_products),
              m_balance(std::make_shared<std::int32_t>(other.Balance())) {}
        Currency& operator=(const Currency& other) {
            if (this != &other) {
                m_sName = other.m_sName;
                m_products = other.m_products;
                m_balance = std::make_shared<std::int32_t>(other.Balance());
            }
            return *this;
        }
        Currency(Currency&&) noexcept = default;
        Currency& operator=(Currency&&) noexcept = default;
        ~Currency() = default;

        std::int32_t Balance() const { return m_balance ? *m_balance : 0; }
        /// In memory only: nothing stored, no event.
        void SetBalance(std::int32_t balance) {
            if (!m_balance) {
                m_balance = std::make_shared<std::int32_t>(0);
            }
            *m_balance = balance;
        }

        std::string m_sName;
        std::vector<WexelStoreProduct> m_products;

    private:
        friend class WexelCurrency;
        /// Shared by the registry's entry and the object that was registered: both read one balance.
        std::shared_ptr<std::int32_t> m_balance = std::make_shared<std::int32_t>(0);
    };

    /// Where grants, spends and balances are reported; analytics installs one.
    class IAnalytics {
    public:
        virtual ~IAnalytics() = default;
        virtual void LogCurrencyGiven(const std::string& currency, std::int32_t amount, const std::string& rewardType,
                                      float bonus) = 0;
        virtual void LogCurrencySpent(const std::string& currency, std::int32_t amount, const std::string& itemType,
                                      const std::string& item, float discount) = 0;
        virtual void LogCurrencyBalance(const std::string& currency, std::int32_t balance) = 0;
    };

    /// The currency's name, its new balance and the change.
    Event<const std::string&, std::int32_t, std::int32_t> CurrencyBalanceChanged;

    /// Loads the stored balance into the currency, even when its name is taken. False when the name is already
    /// registered or the registry is not ready. The packs are tagged with the currency and handed to the store. The
    /// currency is registered by reference: from then on it shows the balance as the registry changes it.
    static bool AddCurrency(Currency& newCurrency);
    /// -1 for a currency that is not registered.
    static std::int32_t GetBalance(const std::string& sCurrency);
    /// Stores the balance and raises the change. False for an unregistered currency.
    static bool SetBalance(const std::string& sCurrency, std::int32_t nAmount);
    /// A grant; false for an unregistered currency or without a registry.
    static bool CurrencyAddToBalance(const std::string& sCurrency, std::int32_t nAmount, bool bLogAnalytics);
    /// A spend; false, with nothing changed, for an unregistered currency or a balance below the amount.
    static bool CurrencySubtractFromBalance(const std::string& sCurrency, std::int32_t nAmount, bool bLogAnalytics);
    /// Reported with the next grant logged to analytics, then reset.
    static void SetCurrencyGiveContext(std::string rewardType, float bonus);
    /// Reported with the next spend logged to analytics, then reset.
    static void SetCurrencySpendContext(std::string itemType, std::string item, float discount);

    /// The analytics sink; null reports nothing. It must outlive its registration.
    static void SetAnalytics(IAnalytics* analytics);

    /// A completed store purchase: grants the pack's quantity when its game item is a registered currency.
    void CurrencyPurchaseComplete(const std::string& sProductId, bool bIsActualSale);
    /// Re-reads every balance from the preferences after the cloud copy replaced them.
    void CurrencyLoadBalances();

    /// The registered currency of that name, whose balance may be set in memory; null when none.
    static Currency* GetCurrency(const std::string& sCurrency);
    /// The registered currencies in registration order; empty without a registry.
    const std::vector<Currency>& Currencies() const;
    /// The give context: reward type and bonus.
    const std::string& RewardType() const { return m_rewardType; }
    float Bonus() const { return m_bonus; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// The live registry; null before start-up or once removed.
    static WexelCurrency* Registry();
    Currency* Find(const std::string& name);
    void ListenToStore();
    void HandProductsToStore(const Currency& currency) const;
    void Store(const Currency& currency) const;
    void Announce(const std::string& name, std::int32_t balance, std::int32_t change);

    std::optional<std::vector<Currency>> m_currencies;
    std::string m_rewardType;
    float m_bonus = 1.0f;
    std::string m_itemType;
    std::string m_item;
    float m_discount = 1.0f;
    /// The store whose purchases the registry hears, so that one store is never heard twice.
    const IWexelStore* m_heardStore = nullptr;

    inline static WorldLocal<IAnalytics*> g_analytics{nullptr};
};

} // namespace Axle
