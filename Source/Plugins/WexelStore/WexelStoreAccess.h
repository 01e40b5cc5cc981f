#pragma once

#include "Engine/Base/Event.h"
#include "Plugins/WexelStore/WexelStoreProduct.h"

#include <string>

namespace Axle {

/// The store's events that the currency registry and the game's wallet listen to. The store owns them.
struct WexelStoreEvents {
    /// The store's strategy holds its product list.
    Event<> StoreSetup;
    Event<const std::string&> StoreSetupFailed;
    /// The product id.
    Event<const std::string&> PurchaseStart;
    /// The product id, and whether real money moved (false for a restored or replayed purchase).
    Event<const std::string&, bool> PurchaseComplete;
    /// The reason.
    Event<const std::string&> PurchaseHasFailed;
    Event<> PurchaseIsCancelled;
    /// The product id of an order that awaits approval; it completes later, in this run or a later one.
    Event<const std::string&> PurchaseDeferred;
};

/// What the currency registry and the wallet need of the in-app store.
class IWexelStore {
public:
    virtual ~IWexelStore() = default;
    virtual WexelStoreEvents& Events() = 0;
    /// Adds a product to the catalogue; a product whose id is already there is left out.
    virtual void AddProduct(const WexelStoreProduct& product) = 0;
    /// The catalogue's product of that id; null when unknown.
    virtual const WexelStoreProduct* GetProduct(const std::string& productId) const = 0;
    /// The store's strategy holds its product list.
    virtual bool IsStoreSetup() const = 0;
    /// Asks for the product list unless it is already asked for or held; the answer is StoreSetup or
    /// StoreSetupFailed.
    virtual void RequestProductList(bool forceRequest) = 0;
    /// False when the purchase could not start.
    virtual bool StartPurchaseStoreProduct(const std::string& productId) = 0;
    virtual void RestorePurchases() = 0;
};

/// Where the store meets the currency code that was there first. The store attaches itself once it is created and
/// detaches when it goes; whoever needs the store and starts before it listens to StoreAvailable. Main thread only.
namespace WexelStoreAccess {

/// The attached store; null while none is.
IWexelStore* Store();
/// The store must stay alive until it detaches with null. Attaching raises StoreAvailable.
void Attach(IWexelStore* store);
/// Raised each time a store attaches, after Store() answers it.
Event<>& StoreAvailable();

} // namespace WexelStoreAccess

} // namespace Axle
