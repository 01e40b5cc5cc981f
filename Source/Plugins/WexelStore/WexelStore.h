#pragma once

#include "Plugins/WexelCore/WexelSingleton.h"
#include "Plugins/WexelStore/IStoreStrategy.h"
#include "Plugins/WexelStore/WexelStoreAccess.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Axle {

/// The SDK's in-app store. It owns one strategy over the platform's purchase service, forwards the catalogue and
/// purchase operations to it, turns each completed transaction into a receipt for listeners, grants the currency
/// bundles that it holds, and works out the storefront's country. Its progress is published as events whose
/// listeners run in the order they were added. WexelStore.cpp holds the facade, WexelStoreBundles.cpp the bundles
/// and WexelStoreCountry.cpp the country. Main thread only.
class WexelStore : public WexelSingleton<WexelStore>, public IWexelStore {
public:
    AXLE_FIELDS(VerboseLogging, ReferenceCurrencyCode, m_currencyLogs)

    using Product = WexelStoreTypes::Product;
    using ProductPtr = WexelStoreTypes::ProductPtr;
    using Receipt = WexelStoreTypes::Receipt;
    using Bundle = WexelStoreTypes::Bundle;
    using Storefront = WexelStoreTypes::Storefront;

    bool VerboseLogging = false;
    /// The currency of every product's reference price.
    std::string ReferenceCurrencyCode = "USD";
    bool m_currencyLogs = false;

    // The events the wallet and the currencies share are in Events(); these are the store's own.
    /// A catalogue product received its platform data.
    Event<const std::string&> ProductSetup;
    Event<const Receipt&> PurchaseReceiptReceived;
    /// Never raised.
    Event<const std::string&> PurchaseRefund;
    Event<> RestoreStarted;
    Event<> RestoreFailed;
    Event<> RestoreFinished;

    WexelStoreEvents& Events() override { return m_events; }

    bool StartPurchaseStoreProduct(const std::string& productId) override;
    void RestorePurchases() override;
    void FinishPendingTransactions();
    /// Shares the product with the catalogue; false for an id already there.
    bool AddProduct(ProductPtr newProduct);
    bool AddProduct(const std::string& productId, std::int32_t quantity, bool isConsumable);
    /// A copy of the product joins the catalogue unless its id is there.
    void AddProduct(const WexelStoreProduct& product) override;
    Product* GetProduct(const std::string& productId) const override;
    bool RemoveProduct(const std::string& productId);
    void RemoveAllProducts();
    bool IsPurchaseActualSale(const std::string& productId);
    /// The live catalogue.
    const std::vector<ProductPtr>& GetProductList() const;
    /// Asks the strategy only while it neither waits for a list nor holds one, whatever the force flag.
    void RequestProductList(bool forceRequest) override;
    bool IsStoreSetup() const override;
    std::string CurrencyCode() const;
    /// The storefront's country, worked out once from the price currency and the device.
    std::string CountryCode();
    /// The country for a store currency, the device's country and the system language's English name.
    static std::string CountryFor(const std::string& currency, const std::string& device, const std::string& language);
    std::optional<Storefront> CurrentStorefront() const { return std::nullopt; }
    bool IsProductAvailableInStore(const std::string& productId) const;
    std::int32_t GetProductQuantity(const std::string& productId, std::int32_t defaultQuantity) const;
    /// Logs "Currency: " and the message when currency logs are on.
    void CurrencyLog(const std::string& message) const;

    /// Called by the strategy for each product of a completed transaction: marks it bought and hands a receipt to
    /// the receipt listeners, whose failures are logged and go no further.
    void TransactionComplete(const std::string& productId, const std::string& transactionId, const std::string& receipt,
                             const std::string& signature, bool isActualSale, bool succeeded);

    bool AddBundle(Bundle newBundle);
    bool AddBundle(const std::string& sBundleName);
    const Bundle* GetBundle(const std::string& sBundleName) const;
    bool AddBundleCurrency(const std::string& sBundleName, const std::string& sCurrency, std::int32_t nQuantity);
    bool SetBundleCurrencyQuantity(const std::string& sBundleName, const std::string& sCurrency,
                                   std::int32_t nQuantity);
    /// The facade's own grant of a bundle's amounts when a completed product names one.
    void BundlePurchaseComplete(const std::string& sProductId, bool bIsActualSale);

    /// The strategy, for tests and the store's debug tools.
    IStoreStrategy& Strategy() { return *m_strategy; }
    /// Runs the store on another strategy, such as the simulated one, from now on: the strategy is initialised
    /// with this store and takes over the catalogue of the one it replaces, which is destroyed.
    void UseStrategy(std::unique_ptr<IStoreStrategy> strategy);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    WexelStoreEvents m_events;
    std::unique_ptr<IStoreStrategy> m_strategy;
    std::optional<std::map<std::string, Bundle>> m_bundles;
    std::string m_countryCode;
};

} // namespace Axle
