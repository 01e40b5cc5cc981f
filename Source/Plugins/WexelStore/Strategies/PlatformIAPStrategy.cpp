/*
 * Connects the store facade to the platform's purchase service, with callbacks driving each step.
 * RequestProducts connects, the connection fetches products, and their arrival fills the catalogue
 * and fetches earlier purchases. A purchase comes back as a pending order, which is reported,
 * saved and then confirmed. A restore ends in another fetch of purchases, and
 * m_awaitingRestoreFetch tells that fetch from an ordinary one. Init must run before the rest,
 * because the handlers use the parent store without checking it.
 */
#include "Plugins/WexelStore/Strategies/PlatformIAPStrategy.h"

#include "Engine/Base/Console.h"
#include "Engine/Scene/Preferences.h"
#include "Plugins/WexelCore/Prefs.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Plugins/WexelStore/WexelStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace Axle {

namespace {

using PurchaseService::Order;

constexpr std::string_view k_initializeFailed = "WexelStore[PlatformIAP]: Initialize Failed error = ";

// The cast is needed because std::isdigit is undefined for negative values, and the bytes of a
// currency sign such as the euro in UTF-8 are negative where char is signed.
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

/// The goods of a paid order reach the disk before the order is confirmed: a kill after the confirmation must not
/// take them back, and a kill before it brings the order back as pending.
void SaveGrantedGoods() {
    if (Prefs* local = WexelPlayerPrefs::LocalPrefs()) {
        local->Save(true);
    }
    Preferences::Save();
}

} // namespace

// The service's listener lists hold this object's address, so each binding made in Init needs its
// removal here; otherwise a later event would call into a destroyed object. Without Init there is
// nothing to remove.
PlatformIAPStrategy::~PlatformIAPStrategy() {
    if (m_bound) {
        PurchaseService::Events& events = PurchaseService::Listeners();
        events.Connected.RemoveAll(this);
        events.Disconnected.RemoveAll(this);
        events.ProductsFetched.RemoveAll(this);
        events.ProductsFetchFailed.RemoveAll(this);
        events.PurchasesFetched.RemoveAll(this);
        events.PurchasesFetchFailed.RemoveAll(this);
        events.OrderPending.RemoveAll(this);
        events.OrderConfirmed.RemoveAll(this);
        events.OrderDeferred.RemoveAll(this);
        events.PurchaseFailed.RemoveAll(this);
        events.RestoreDone.RemoveAll(this);
    }
}

void PlatformIAPStrategy::Init(const WexelStoreTypes::StoreConfiguration& configuration) {
    m_storeParent = configuration.Parent;
    m_verboseLogging = configuration.VerboseLogging;
    PurchaseService::Events& events = PurchaseService::Listeners();
    events.Connected.Add(this, &PlatformIAPStrategy::OnConnected);
    events.Disconnected.Add(this, &PlatformIAPStrategy::OnStoreDisconnected);
    events.ProductsFetched.Add(this, &PlatformIAPStrategy::OnProductsFetched);
    events.ProductsFetchFailed.Add(this, &PlatformIAPStrategy::OnProductsFetchFailed);
    events.PurchasesFetched.Add(this, &PlatformIAPStrategy::OnPurchasesFetched);
    events.PurchasesFetchFailed.Add(this, &PlatformIAPStrategy::OnPurchasesFetchFailed);
    events.OrderPending.Add(this, &PlatformIAPStrategy::OnPurchasePending);
    events.OrderConfirmed.Add(this, &PlatformIAPStrategy::OnPurchaseComplete);
    events.OrderDeferred.Add(this, &PlatformIAPStrategy::OnPurchaseDeferred);
    events.PurchaseFailed.Add(this, &PlatformIAPStrategy::OnPurchaseFailed);
    events.RestoreDone.Add(this, &PlatformIAPStrategy::OnRestoreDone);
    m_bound = true;
}

// Takes the code of the first product and then keeps it. While that code is still empty, as before
// the first fetch, nothing is kept and the next call tries again.
std::string PlatformIAPStrategy::CurrencyCode() {
    if (m_sCurrencyCode.empty() && !m_storeProducts.empty()) {
        m_sCurrencyCode = m_storeProducts.front()->m_sCurrencyCode;
    }
    return m_sCurrencyCode;
}

bool PlatformIAPStrategy::AddProduct(ProductPtr product) {
    if (!product || GetProduct(product->m_sProductIdentifier)) {
        return false;
    }
    m_storeProducts.push_back(std::move(product));
    return true;
}

IStoreStrategy::Product* PlatformIAPStrategy::GetProduct(const std::string& productId) const {
    const auto found = std::ranges::find_if(
        m_storeProducts, [&](const ProductPtr& product) { return product->m_sProductIdentifier == productId; });
    return found == m_storeProducts.end() ? nullptr : found->get();
}

bool PlatformIAPStrategy::RemoveProduct(const std::string& productId) {
    return std::erase_if(m_storeProducts,
                         [&](const ProductPtr& product) { return product->m_sProductIdentifier == productId; }) > 0;
}

// Resetting HasProductList lets the next RequestProducts go through. The definitions in
// m_catalogProvider stay, so removed ids can still be fetched; ApplyProductData skips those.
void PlatformIAPStrategy::RemoveAllProducts() {
    m_storeProducts.clear();
    WaitingForProductList = false;
    HasProductList = false;
}

void PlatformIAPStrategy::ProductPurchased(const std::string& productId) {
    if (Product* product = GetProduct(productId)) {
        product->m_bHasBeenPurchased = true;
    }
}

// Depends on the current flags, so it has to be asked before the purchase is recorded. A
// non-consumable not yet bought gives true in a normal purchase and false during a restore; a
// consumable gives true in both.
bool PlatformIAPStrategy::IsPurchaseActualSale(const std::string& productId) {
    const Product* product = GetProduct(productId);
    if (!product) {
        return false;
    }
    return product->m_bIsConsumable || (!IsRestoringPurchases && !product->m_bHasBeenPurchased);
}

void PlatformIAPStrategy::FinalisePendingPurchase(const std::string& /*productId*/) {
    IsWaitingForPurchaseToComplete = false;
}

void PlatformIAPStrategy::RequestProducts(bool force) {
    // Tested before the force flag, so a forced request also ends here while connected with a
    // list. RemoveAllProducts, FinishPendingTransactions and a disconnection each open the way
    // again.
    if (m_isConnected && HasProductList) {
        return;
    }
    if (force) {
        WaitingForProductList = false;
        HasProductList = false;
        m_catalogProvider.clear();
    }
    for (const ProductPtr& product : m_storeProducts) {
        const PurchaseService::ProductKind kind = product->m_bIsConsumable
                                                      ? PurchaseService::ProductKind::Consumable
                                                      : PurchaseService::ProductKind::NonConsumable;
        // Definitions outlive a request, so known ids are skipped to keep the list free of
        // duplicates. A known id keeps its first kind until a forced request clears the list.
        const auto known = std::ranges::find(m_catalogProvider, product->m_sProductIdentifier,
                                             &PurchaseService::ProductDefinition::id);
        if (known == m_catalogProvider.end()) {
            m_catalogProvider.push_back({product->m_sProductIdentifier, kind});
        }
    }
    // Only logged: the store is reached whether the core started or not.
    if (const std::optional<std::string> problem = PurchaseService::InitializeServices("production")) {
        WexelCore::Log("Services are not initialized. Reason = " + *problem);
    } else {
        WexelCore::Log("Services are Initialized.");
    }
    PurchaseService::Connect();
    m_isConnected = true;
}

void PlatformIAPStrategy::OnConnected() {
    WexelCore::Log("Store Connected.");
    // Uses the definitions gathered by RequestProducts, which is why that method fills them before
    // it connects.
    PurchaseService::FetchProducts(m_catalogProvider);
}

void PlatformIAPStrategy::OnStoreDisconnected(const std::string& message) {
    // The flags change before the failure event, so a listener can ask again at once: with
    // m_isConnected false, RequestProducts does not return early even if a list is held.
    WaitingForProductList = false;
    m_isConnected = false;
    SetupFailed(std::string(k_initializeFailed) + message, message);
}

void PlatformIAPStrategy::OnProductsFetched() {
    WexelCore::Log("WexelStore[PlatformIAP]: Product List Fetched.");
    WaitingForProductList = false;
    HasProductList = true;
    // Product data comes first because it sets m_bHasBeenPurchased from the receipts, and
    // OnPurchasesFetched reads that flag to tell known purchases from new ones. Processing of
    // pending orders is switched on before the purchases are fetched.
    ApplyProductData();
    PurchaseService::ProcessPendingOrdersOnFetch(true);
    PurchaseService::FetchPurchases();
}

// The ids go only into the log; listeners get the bare reason. For "a" and "b" the added text
// reads " | Affected Products = a | b | ".
void PlatformIAPStrategy::OnProductsFetchFailed(const std::string& reason, const std::vector<std::string>& failed) {
    WaitingForProductList = false;
    std::string affected = " | Affected Products = ";
    for (const std::string& id : failed) {
        affected += id + " | ";
    }
    SetupFailed(std::string(k_initializeFailed) + reason + affected, reason);
}

// Takes two texts: the full one for the log and the shorter one for the listeners of
// StoreSetupFailed.
void PlatformIAPStrategy::SetupFailed(const std::string& logged, const std::string& reason) {
    WexelCore::LogError(logged);
    WexelCore::Log("WexelStore: ProductListRequestFailed");
    m_storeParent->Events().StoreSetupFailed(reason);
}

void PlatformIAPStrategy::ApplyProductData() {
    for (const PurchaseService::ProductInfo& info : PurchaseService::FetchedProducts()) {
        Product* product = GetProduct(info.id);
        // The service may return ids that have since been removed from the catalogue.
        if (!product) {
            continue;
        }
        // Without a title or price text the product cannot be shown for sale. It is marked
        // unavailable, keeps its former texts and gets no ProductSetup.
        if (info.title.empty() || info.priceText.empty()) {
            product->m_available = Product::Availability::k_eUnavailable;
            continue;
        }
        product->m_available =
            info.availableToPurchase ? Product::Availability::k_eAvailable : Product::Availability::k_eUnavailable;
        product->m_sTitle = info.title;
        product->m_sDescription = info.description;
        product->m_sPrice = fmt::format("{}", info.price);
        product->m_sCurrencyCode = info.isoCurrencyCode;
        product->m_sFormattedPrice = info.priceText;
        // Overwrites the flag with the service's view, including a value set earlier by
        // ProductPurchased.
        product->m_bHasBeenPurchased = info.hasReceipt;
        product->m_sCurrencySymbol = SymbolFromPrice(info.priceText, info.isoCurrencyCode);
        m_storeParent->ProductSetup(info.id);
    }
    // Raised once, after the whole list, so listeners find every fetched product already updated.
    m_storeParent->Events().StoreSetup();
}

// Takes the text before the first digit or, if the price starts with a digit, the text after the
// last one. "$4.99" gives "$" and "4,99 €" gives " €" with its space. "4.99" has no symbol and
// "Free" no digit, so both fall back to the ISO code.
std::string PlatformIAPStrategy::SymbolFromPrice(const std::string& formattedPrice, const std::string& isoCode) {
    if (formattedPrice.empty()) {
        return isoCode;
    }
    if (!IsDigit(formattedPrice.front())) {
        const auto digit = std::ranges::find_if(formattedPrice, IsDigit);
        return digit == formattedPrice.end() ? isoCode : std::string(formattedPrice.begin(), digit);
    }
    if (!IsDigit(formattedPrice.back())) {
        const auto last = std::find_if(formattedPrice.rbegin(), formattedPrice.rend(), IsDigit);
        // The base of a reverse iterator points one past the element it found, so the copy starts
        // right after the last digit. The search cannot fail, as the first character is a digit.
        return std::string(last.base(), formattedPrice.end());
    }
    return isoCode;
}

bool PlatformIAPStrategy::StartPurchase(const std::string& productId) {
    // A restore flag left set would make IsPurchaseActualSale deny the sale of a non-consumable.
    IsRestoringPurchases = false;
    if (!GetProduct(productId)) {
        WexelCore::LogError("Product  isn't available in the store. Call AddProduct to add it.");
        return false;
    }
    WexelCore::Log("WexelStore: Start purchase of product: " + productId);
    // Being in the catalogue is not enough: the service must know the product too, which takes a
    // successful fetch.
    if (!PurchaseService::FindProduct(productId)) {
        WexelCore::LogError("Product " + productId + " could not be found in Product Service.");
        return false;
    }
    PurchaseService::Purchase(productId);
    IsWaitingForPurchaseToComplete = true;
    m_storeParent->Events().PurchaseStart(productId);
    // True means the purchase was handed to the service; the outcome arrives later through the
    // order handlers.
    return true;
}

void PlatformIAPStrategy::OnPurchasePending(const Order& order) {
    for (const std::string& id : order.cart) {
        // Asked before the store hears of the transaction, since marking the product as bought
        // would change the answer for a non-consumable.
        const bool isActualSale = IsPurchaseActualSale(id);
        // Without a receipt the transaction is reported with empty receipt and signature, but no
        // completion event is raised and the order is not confirmed here.
        if (order.receipt.empty()) {
            m_storeParent->TransactionComplete(id, order.transactionId, "", "", isActualSale, true);
            continue;
        }
        m_storeParent->TransactionComplete(id, order.transactionId, order.receipt, order.signature, isActualSale, true);
        m_storeParent->Events().PurchaseComplete(id, isActualSale);
        // Has to stay between the completion event, where listeners can grant the goods, and the
        // confirmation.
        SaveGrantedGoods();
        PurchaseService::Confirm(order.transactionId);
    }
}

void PlatformIAPStrategy::OnPurchaseComplete(const Order& /*order*/) {
    IsWaitingForPurchaseToComplete = false;
}

// Listeners are only told of the wait: nothing is completed, saved or confirmed for a deferred
// order.
void PlatformIAPStrategy::OnPurchaseDeferred(const Order& order) {
    for (const std::string& id : order.cart) {
        m_storeParent->Events().PurchaseDeferred(id);
    }
}

void PlatformIAPStrategy::OnPurchaseFailed(const std::string& /*productId*/, PurchaseService::FailureReason reason) {
    const std::string name = PurchaseService::ReasonName(reason);
    // Cleared before the events, so a listener that starts another purchase does not have its new
    // waiting state wiped.
    IsWaitingForPurchaseToComplete = false;
    if (reason == PurchaseService::FailureReason::UserCancelled) {
        WexelCore::Log("WexelStore: PurchaseCancelled: " + name);
        m_storeParent->Events().PurchaseIsCancelled();
    } else {
        WexelCore::Log("WexelStore: PurchaseFailed: " + name);
        m_storeParent->Events().PurchaseHasFailed(name);
    }
}

// Deferred and pending orders are only counted here; pending ones are handled in
// OnPurchasePending. Confirmed ones are passed to the store again, without receipt or signature.
void PlatformIAPStrategy::OnPurchasesFetched(const std::vector<Order>& deferred, const std::vector<Order>& pending,
                                             const std::vector<Order>& confirmed) {
    Console::Log(fmt::format("WexelStore[PlatformIAP]: Purchase Fetch Success. Number of Deferred {0}, Pending {1}, "
                             "Confirmed {2}",
                             deferred.size(), pending.size(), confirmed.size()));
    for (const Order& order : confirmed) {
        for (const std::string& id : order.cart) {
            const Product* product = GetProduct(id);
            // Read before TransactionComplete, which may lead to the product being marked. A
            // product already bought raises no second PurchaseComplete; an unknown one counts as
            // not bought and is reported with a false sale flag.
            const bool wasBought = product && product->m_bHasBeenPurchased;
            const bool isActualSale = IsPurchaseActualSale(id);
            m_storeParent->TransactionComplete(id, order.transactionId, "", "", isActualSale, true);
            if (!wasBought) {
                m_storeParent->Events().PurchaseComplete(id, isActualSale);
            }
        }
    }
    // The fetch after a product list also ends here, so the flag decides whether a restore was
    // waiting. Finishing after the loop keeps IsRestoringPurchases set while the orders are
    // judged, so restored non-consumables do not count as sales.
    if (m_awaitingRestoreFetch) {
        m_awaitingRestoreFetch = false;
        FinishRestore();
    }
}

void PlatformIAPStrategy::OnPurchasesFetchFailed(const std::string& reason, const std::string& message) {
    // Read and cleared in one step before any event goes out, so that a later fetch does not
    // finish this restore again.
    const bool restoreWaited = std::exchange(m_awaitingRestoreFetch, false);
    SetupFailed(std::string(k_initializeFailed) + reason, message);
    if (restoreWaited) {
        FailRestore(fmt::format("Fetching restored purchases failed. Reason: {0}", reason));
    }
}

void PlatformIAPStrategy::RestorePurchases() {
    if (WexelCore::IsDeviceAndroid()) {
        // Confirmed purchases come back with every product fetch on this platform.
        return;
    }
    // Set before the service is called, so that orders reported during the restore are already
    // judged as restored.
    IsRestoringPurchases = true;
    PurchaseService::RestoreTransactions();
}

void PlatformIAPStrategy::OnRestoreDone(const std::string& error) {
    if (!error.empty()) {
        FailRestore("PlatformIAP restore failed. Reason: " + error);
        return;
    }
    // An empty error means success, but the restore is not over: the purchases still have to be
    // fetched, and the answer to that fetch ends it either way.
    m_awaitingRestoreFetch = true;
    PurchaseService::FetchPurchases();
}

void PlatformIAPStrategy::FinishRestore() {
    WexelCore::Log("WexelStore: RestoreTransactionsFinished");
    IsRestoringPurchases = false;
    m_storeParent->RestoreFinished();
}

void PlatformIAPStrategy::FailRestore(const std::string& reason) {
    WexelCore::Log("WexelStore: RestoreTransactionsFailed: " + reason);
    // The flag falls before the store is told, as in FinishRestore, so listeners see the restore
    // as ended.
    IsRestoringPurchases = false;
    m_storeParent->RestoreFailed();
}

void PlatformIAPStrategy::FinishPendingTransactions() {
    IsFinishingPendingTransactions = true;
    if (!m_storeProducts.empty()) {
        WaitingForProductList = true;
        // Dropping the list gets RequestProducts past its early return; the new fetch then leads
        // to OnProductsFetched, which has pending orders processed. An empty catalogue requests
        // nothing.
        HasProductList = false;
        RequestProducts(false);
    }
}

} // namespace Axle
