#pragma once

#include "Platform/Purchases/PurchaseService.h"
#include "Plugins/WexelStore/IStoreStrategy.h"

namespace Axle {

/// The store strategy over the platform's purchase service: declares the catalogue, connects, copies the localised
/// product data into the shared products, starts purchases and handles the orders the service reports. A paid
/// order's goods are granted through the facade and saved before the order is confirmed, so that a kill in between
/// brings the order back rather than losing or doubling the goods. Main thread only.
class PlatformIAPStrategy : public IStoreStrategy {
public:
    PlatformIAPStrategy() = default;
    ~PlatformIAPStrategy() override;

    std::string CurrencyCode() override;
    void Init(const WexelStoreTypes::StoreConfiguration& configuration) override;
    void Destroy() override {}
    bool StartPurchase(const std::string& productId) override;
    void RestorePurchases() override;
    void FinishPendingTransactions() override;
    void FinalisePendingPurchase(const std::string& productId) override;
    void RequestProducts(bool force) override;
    bool AddProduct(ProductPtr product) override;
    Product* GetProduct(const std::string& productId) const override;
    const std::vector<ProductPtr>& GetProductList() const override { return m_storeProducts; }
    bool RemoveProduct(const std::string& productId) override;
    void RemoveAllProducts() override;
    void ProductPurchased(const std::string& productId) override;
    bool IsPurchaseActualSale(const std::string& productId) override;

    /// The currency symbol shown in a formatted price, or the ISO code when the text gives none.
    static std::string SymbolFromPrice(const std::string& formattedPrice, const std::string& isoCode);

private:
    void OnConnected();
    void OnStoreDisconnected(const std::string& message);
    void OnProductsFetched();
    void OnProductsFetchFailed(const std::string& reason, const std::vector<std::string>& failed);
    void OnPurchasesFetched(const std::vector<PurchaseService::Order>& deferred,
                            const std::vector<PurchaseService::Order>& pending,
                            const std::vector<PurchaseService::Order>& confirmed);
    void OnPurchasesFetchFailed(const std::string& reason, const std::string& message);
    void OnPurchasePending(const PurchaseService::Order& order);
    void OnPurchaseComplete(const PurchaseService::Order& order);
    void OnPurchaseDeferred(const PurchaseService::Order& order);
    void OnPurchaseFailed(const std::string& productId, PurchaseService::FailureReason reason);
    void OnRestoreDone(const std::string& error);
    void ApplyProductData();
    void SetupFailed(const std::string& logged, const std::string& reason);
    void FinishRestore();
    void FailRestore(const std::string& reason);

    WexelStore* m_storeParent = nullptr;
    bool m_verboseLogging = false;
    std::string m_sCurrencyCode;
    std::vector<ProductPtr> m_storeProducts;
    std::vector<PurchaseService::ProductDefinition> m_catalogProvider;
    bool m_isConnected = false;
    bool m_awaitingRestoreFetch = false;
    bool m_bound = false;
};

} // namespace Axle
