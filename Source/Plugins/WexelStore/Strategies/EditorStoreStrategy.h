#pragma once

#include "Engine/Scene/Component.h"
#include "Plugins/WexelStore/IStoreStrategy.h"

namespace Axle {

class WexelStore;

/// Carries the simulated store's delayed steps; it has no behaviour of its own.
class EditorStoreHelper : public Component {};

/// A store without any platform service, for running in the development environment: the product list comes
/// after one or two seconds with every product available, a purchase succeeds after up to a second, and a restore
/// re-reports every non-consumable. It never produces a receipt. Its steps run on the host object "EditorStore",
/// kept across scene loads from Init until Destroy. Main thread only.
class EditorStoreStrategy : public IStoreStrategy {
public:
    ~EditorStoreStrategy() override;

    std::string CurrencyCode() override { return {}; }
    void Init(const WexelStoreTypes::StoreConfiguration& configuration) override;
    void Destroy() override;
    /// Always true: an unknown id fails later, as the platform would.
    bool StartPurchase(const std::string& productId) override;
    void RestorePurchases() override;
    /// Not part of the simulation: throws std::logic_error.
    void FinishPendingTransactions() override;
    void FinalisePendingPurchase(const std::string& productId) override;
    /// Asks even when a list is held; the force flag changes nothing.
    void RequestProducts(bool force) override;
    bool AddProduct(ProductPtr product) override;
    Product* GetProduct(const std::string& productId) const override;
    const std::vector<ProductPtr>& GetProductList() const override { return m_storeProducts; }
    bool RemoveProduct(const std::string& productId) override;
    void RemoveAllProducts() override { m_storeProducts.clear(); }
    void ProductPurchased(const std::string& productId) override;
    bool IsPurchaseActualSale(const std::string& productId) override;

    EditorStoreHelper* Helper() const { return m_helperBehaviour.Get(); }

private:
    Routine ProductListRoutine();
    Routine PurchaseRoutine(std::string productId);
    Routine RestoreRoutine();
    Product* Find(const std::string& productId) const;
    void Log(const std::string& message) const;

    WexelStore* m_storeParent = nullptr;
    bool m_verboseLogging = false;
    std::vector<ProductPtr> m_storeProducts;
    Ref<SceneObject> m_host;
    Ref<EditorStoreHelper> m_helperBehaviour;
};

} // namespace Axle
