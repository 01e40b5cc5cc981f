#pragma once

#include "Plugins/WexelStore/WexelStoreAccess.h"

#include <algorithm>
#include <map>
#include <vector>

namespace Axle {

/// A store with a catalogue kept in memory that answers at once and records what it was asked. It attaches itself
/// for its life.
class LocalStoreDouble : public IWexelStore {
public:
    explicit LocalStoreDouble(bool attach = true) {
        if (attach) {
            WexelStoreAccess::Attach(this);
        }
    }
    ~LocalStoreDouble() override {
        if (WexelStoreAccess::Store() == this) {
            WexelStoreAccess::Attach(nullptr);
        }
    }

    WexelStoreEvents& Events() override { return events; }
    void AddProduct(const WexelStoreProduct& product) override {
        if (!GetProduct(product.m_sProductIdentifier)) {
            catalogue.push_back(product);
        }
    }
    const WexelStoreProduct* GetProduct(const std::string& productId) const override {
        const auto found = std::ranges::find(catalogue, productId, &WexelStoreProduct::m_sProductIdentifier);
        return found == catalogue.end() ? nullptr : &*found;
    }
    bool IsStoreSetup() const override { return setUp; }
    void RequestProductList(bool /*forceRequest*/) override { ++listRequests; }
    bool StartPurchaseStoreProduct(const std::string& productId) override {
        started.push_back(productId);
        return acceptPurchases;
    }
    void RestorePurchases() override { ++restores; }

    /// Completes a purchase as the platform would report it.
    void Complete(const std::string& productId, bool isActualSale = true) {
        events.PurchaseComplete(productId, isActualSale);
    }

    WexelStoreEvents events;
    std::vector<WexelStoreProduct> catalogue;
    bool setUp = true;
    bool acceptPurchases = true;
    int listRequests = 0;
    int restores = 0;
    std::vector<std::string> started;
};

} // namespace Axle
