/*
 * Simulates a store with timed routines run by a helper component on a host object. Requests start
 * a routine, which waits, changes the product flags and then raises events on whichever store is
 * live at that moment. Init must come first, since without the helper no routine starts; Destroy
 * stops the routines and clears both references. The routines look up the store and the product
 * again after a wait, because either may have changed meanwhile.
 */
#include "Plugins/WexelStore/Strategies/EditorStoreStrategy.h"

#include "Engine/Base/Console.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelStore/WexelStore.h"

#include <algorithm>
#include <stdexcept>

namespace Axle {

AXLE_REGISTER(EditorStoreHelper, Component);

namespace {

/// Whole seconds from `low` up to but not including `high`.
float DelaySeconds(int low, int high) {
    return static_cast<float>(Random::Shared().Range(low, high));
}

/// The events go to the live store, which may have been replaced since Init.
WexelStore* LiveStore() {
    return WexelSingleton<WexelStore>::Get().Get();
}

} // namespace

// Works after an explicit Destroy as well, since that leaves both references empty and the second
// pass finds nothing to do.
EditorStoreStrategy::~EditorStoreStrategy() {
    Destroy();
}

void EditorStoreStrategy::Init(const WexelStoreTypes::StoreConfiguration& configuration) {
    m_storeParent = configuration.Parent;
    m_verboseLogging = configuration.VerboseLogging;
    m_host = SceneObject::Create("EditorStore");
    m_host->MarkPersistent();
    m_helperBehaviour = m_host->Add<EditorStoreHelper>();
}

void EditorStoreStrategy::Destroy() {
    // The routines use this strategy: none may outlive it.
    if (m_helperBehaviour) {
        m_helperBehaviour->StopAllRoutines();
    }
    if (m_host) {
        m_host->Destroy();
    }
    // Emptied references make later requests skip their routines and let Destroy run twice.
    m_host = {};
    m_helperBehaviour = {};
}

void EditorStoreStrategy::Log(const std::string& message) const {
    if (m_verboseLogging && DeviceProfile::IsEditor()) {
        Console::Log("WexelStore[Editor] " + message);
    }
}

EditorStoreStrategy::Product* EditorStoreStrategy::Find(const std::string& productId) const {
    const auto found = std::ranges::find(m_storeProducts, productId,
                                         [](const ProductPtr& product) { return product->m_sProductIdentifier; });
    return found == m_storeProducts.end() ? nullptr : found->get();
}

bool EditorStoreStrategy::AddProduct(ProductPtr product) {
    if (!product) {
        return false;
    }
    // The id is copied because the product pointer is moved into the list below, and the id is
    // still needed for the event.
    const std::string id = product->m_sProductIdentifier;
    Log("Attempting to add product " + id);
    if (Find(id)) {
        return false;
    }
    m_storeProducts.push_back(std::move(product));
    if (WexelStore* store = LiveStore()) {
        // Raised after the product is in the list, so that a listener can already look it up.
        store->ProductSetup(id);
    }
    return true;
}

// Find is the silent lookup for internal use; this one also logs a miss. The pointer is owned by
// the list and may end when the product is removed.
EditorStoreStrategy::Product* EditorStoreStrategy::GetProduct(const std::string& productId) const {
    Product* product = Find(productId);
    if (!product) {
        Log("Product " + productId + " doesn't exist. Call AddProduct first.");
    }
    return product;
}

bool EditorStoreStrategy::RemoveProduct(const std::string& productId) {
    return std::erase_if(m_storeProducts,
                         [&](const ProductPtr& product) { return product->m_sProductIdentifier == productId; }) > 0;
}

void EditorStoreStrategy::ProductPurchased(const std::string& productId) {
    if (Product* product = Find(productId)) {
        product->m_bHasBeenPurchased = true;
    } else {
        Log("Can't find product " + productId);
    }
}

// A consumable counts as a sale each time. A non-consumable counts only outside a restore and
// while not yet marked as bought, so ask before ProductPurchased: the answer is true before that
// call and false after it.
bool EditorStoreStrategy::IsPurchaseActualSale(const std::string& productId) {
    const Product* product = Find(productId);
    if (!product) {
        return false;
    }
    return product->m_bIsConsumable || (!IsRestoringPurchases && !product->m_bHasBeenPurchased);
}

void EditorStoreStrategy::RequestProducts(bool /*force*/) {
    Log("Requesting products");
    if (m_helperBehaviour) {
        m_helperBehaviour->StartRoutine(ProductListRoutine());
    }
}

bool EditorStoreStrategy::StartPurchase(const std::string& productId) {
    if (m_helperBehaviour) {
        m_helperBehaviour->StartRoutine(PurchaseRoutine(productId));
    }
    return true;
}

void EditorStoreStrategy::RestorePurchases() {
    if (m_helperBehaviour) {
        m_helperBehaviour->StartRoutine(RestoreRoutine());
    }
}

void EditorStoreStrategy::FinishPendingTransactions() {
    throw std::logic_error("the simulated store has no pending transactions");
}

void EditorStoreStrategy::FinalisePendingPurchase(const std::string& /*productId*/) {
    throw std::logic_error("the simulated store has no pending purchase");
}

// The upper bound is exclusive, so the wait is 1 or 2 seconds. The loop runs after it, which means
// products added during the wait become available too.
Routine EditorStoreStrategy::ProductListRoutine() {
    WaitingForProductList = true;
    co_await Seconds(DelaySeconds(1, 3));
    for (const ProductPtr& product : m_storeProducts) {
        product->m_available = Product::Availability::k_eAvailable;
    }
    WaitingForProductList = false;
    // Both flags are settled before the event, so a listener sees the list as present and no
    // request in flight.
    HasProductList = true;
    if (WexelStore* store = LiveStore()) {
        store->Events().StoreSetup();
    }
}

// Takes the id by value: the routine goes on after the caller has returned, when a reference could
// be dangling.
Routine EditorStoreStrategy::PurchaseRoutine(std::string productId) {
    Log("Starting purchase for product " + productId);
    if (WexelStore* store = LiveStore()) {
        store->Events().PurchaseStart(productId);
    }
    co_await Seconds(DelaySeconds(0, 2));
    WexelStore* store = LiveStore();
    // Looked up after the wait, so a product removed in the meantime fails like an unknown id.
    if (Product* product = Find(productId)) {
        // Marked before the event, so that listeners already see the product as bought. The sale
        // flag is a fixed true here; asking IsPurchaseActualSale after this line would deny a
        // non-consumable.
        product->m_bHasBeenPurchased = true;
        if (store) {
            store->Events().PurchaseComplete(productId, true);
        }
        co_return;
    }
    const std::string problem = "Can't find product " + productId;
    Log(problem);
    if (store) {
        store->Events().PurchaseHasFailed(problem);
    }
}

Routine EditorStoreStrategy::RestoreRoutine() {
    if (WexelStore* store = LiveStore()) {
        store->RestoreStarted();
    }
    co_await Seconds(1.0f);
    bool any = false;
    // A listener may add products: walk a copy.
    const std::vector<ProductPtr> products = m_storeProducts;
    for (const ProductPtr& product : products) {
        if (product->m_bIsConsumable) {
            continue;
        }
        any = true;
        Log("Restoring IAP " + product->m_sProductIdentifier);
        if (WexelStore* store = LiveStore()) {
            // False marks a re-report rather than a new sale. The store is fetched anew for each
            // product because a listener may have replaced it.
            store->Events().PurchaseComplete(product->m_sProductIdentifier, false);
        }
    }
    if (!any) {
        Log("There aren't any non-consumable IAPs to restore.");
    }
}

} // namespace Axle
