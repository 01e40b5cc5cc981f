#pragma once

#include "Plugins/WexelStore/WexelStoreTypes.h"

#include <string>
#include <vector>

namespace Axle {

/// The back end behind the store facade: the catalogue and every purchase operation. It reports what happens
/// through the events of the facade it was bound to in Init. Main thread only.
class IStoreStrategy {
public:
    using Product = WexelStoreTypes::Product;
    using ProductPtr = WexelStoreTypes::ProductPtr;

    virtual ~IStoreStrategy() = default;

    /// A product-list request is in flight.
    bool WaitingForProductList = false;
    /// The catalogue holds the platform's data: the store counts as set up.
    bool HasProductList = false;
    bool IsWaitingForPurchaseToComplete = false;
    bool IsRestoringPurchases = false;
    bool IsFinishingPendingTransactions = false;

    /// The store's price currency; empty while unknown.
    virtual std::string CurrencyCode() = 0;
    virtual void Init(const WexelStoreTypes::StoreConfiguration& configuration) = 0;
    virtual void Destroy() = 0;
    /// False when the purchase cannot start.
    virtual bool StartPurchase(const std::string& productId) = 0;
    virtual void RestorePurchases() = 0;
    /// Fetches again, so that orders waiting with the platform are processed.
    virtual void FinishPendingTransactions() = 0;
    /// The purchase in progress is over.
    virtual void FinalisePendingPurchase(const std::string& productId) = 0;
    virtual void RequestProducts(bool force) = 0;
    /// False for an id already in the catalogue.
    virtual bool AddProduct(ProductPtr product) = 0;
    /// Null for an unknown id.
    virtual Product* GetProduct(const std::string& productId) const = 0;
    /// The catalogue in the order of adding.
    virtual const std::vector<ProductPtr>& GetProductList() const = 0;
    virtual bool RemoveProduct(const std::string& productId) = 0;
    virtual void RemoveAllProducts() = 0;
    virtual void ProductPurchased(const std::string& productId) = 0;
    /// Whether a completion of this product is a real sale rather than a re-report of an earlier one.
    virtual bool IsPurchaseActualSale(const std::string& productId) = 0;
};

} // namespace Axle
