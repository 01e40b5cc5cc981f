/*
 * Runs the store as a thin facade: creation builds the strategy and attaches the store, each
 * update pumps the purchase service, and purchase and catalogue calls go straight to the strategy.
 * The strategy is created in OnCreate, so the forwarding calls need that to have run. A finished
 * transaction comes back through TransactionComplete, which updates the catalogue before it tells
 * receipt listeners. The currency bundles are granted separately, by a listener on
 * PurchaseComplete.
 */
#include "Plugins/WexelStore/WexelStore.h"

#include "Engine/Scene/Register.h"
#include "Platform/Purchases/PurchaseService.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelStore/Strategies/PlatformIAPStrategy.h"

#include <fmt/format.h>

#include <exception>

namespace Axle {

AXLE_REGISTER(WexelStore, Component);

void WexelStore::OnCreate() {
    SetInstance();
    m_bundles.emplace();
    // Added before the store attaches, so bundle amounts are granted ahead of any handler that
    // subscribes in response to StoreAvailable.
    m_events.PurchaseComplete.Add(this, &WexelStore::BundlePurchaseComplete);
    m_strategy = std::make_unique<PlatformIAPStrategy>();
    m_strategy->Init({this, VerboseLogging});
    // Comes last because attaching raises StoreAvailable at once, and its listeners may call
    // straight into the strategy.
    WexelStoreAccess::Attach(this);
}

void WexelStore::OnUpdate() {
    PurchaseService::Update();
}

void WexelStore::OnDestroy() {
    if (m_bundles) {
        m_bundles->clear();
    }
    m_events.PurchaseComplete.Remove(this, &WexelStore::BundlePurchaseComplete);
    // Detaches only itself: if another store has attached since, that one stays in place.
    if (WexelStoreAccess::Store() == this) {
        WexelStoreAccess::Attach(nullptr);
    }
}

void WexelStore::UseStrategy(std::unique_ptr<IStoreStrategy> strategy) {
    if (!strategy) {
        return;
    }
    strategy->Init({this, VerboseLogging});
    if (m_strategy) {
        // The list belongs to the outgoing strategy, so it is handed over before that strategy is
        // destroyed and replaced. The shared pointers are passed on, not copies of the products,
        // so platform data already written to a product goes with it.
        for (const ProductPtr& product : m_strategy->GetProductList()) {
            strategy->AddProduct(product);
        }
        m_strategy->Destroy();
    }
    m_strategy = std::move(strategy);
}

bool WexelStore::StartPurchaseStoreProduct(const std::string& productId) {
    return m_strategy->StartPurchase(productId);
}

void WexelStore::RestorePurchases() {
    m_strategy->RestorePurchases();
}

void WexelStore::FinishPendingTransactions() {
    m_strategy->FinishPendingTransactions();
}

bool WexelStore::AddProduct(ProductPtr newProduct) {
    return m_strategy->AddProduct(std::move(newProduct));
}

bool WexelStore::AddProduct(const std::string& productId, std::int32_t quantity, bool isConsumable) {
    auto product = std::make_shared<Product>();
    product->m_sProductIdentifier = productId;
    product->m_nQuantity = quantity;
    product->m_bIsConsumable = isConsumable;
    return AddProduct(std::move(product));
}

void WexelStore::AddProduct(const WexelStoreProduct& product) {
    // The converting constructor keeps the given quantity, so a default WexelStoreProduct enters
    // with 0, whereas a default Product starts at 1.
    AddProduct(std::make_shared<Product>(product));
}

WexelStore::Product* WexelStore::GetProduct(const std::string& productId) const {
    return m_strategy->GetProduct(productId);
}

bool WexelStore::RemoveProduct(const std::string& productId) {
    return m_strategy->RemoveProduct(productId);
}

void WexelStore::RemoveAllProducts() {
    m_strategy->RemoveAllProducts();
}

bool WexelStore::IsPurchaseActualSale(const std::string& productId) {
    return m_strategy->IsPurchaseActualSale(productId);
}

const std::vector<WexelStore::ProductPtr>& WexelStore::GetProductList() const {
    return m_strategy->GetProductList();
}

void WexelStore::RequestProductList(bool forceRequest) {
    if (!m_strategy->WaitingForProductList && !m_strategy->HasProductList) {
        m_strategy->RequestProducts(forceRequest);
    }
}

bool WexelStore::IsStoreSetup() const {
    return m_strategy->HasProductList;
}

std::string WexelStore::CurrencyCode() const {
    return m_strategy->CurrencyCode();
}

bool WexelStore::IsProductAvailableInStore(const std::string& productId) const {
    const Product* product = GetProduct(productId);
    // An unknown id and a product whose availability is still k_eUnknown both give false.
    return product && product->m_available == Product::Availability::k_eAvailable;
}

std::int32_t WexelStore::GetProductQuantity(const std::string& productId, std::int32_t defaultQuantity) const {
    const Product* product = GetProduct(productId);
    // The default stands in only for an unknown id; a listed product with quantity 0 returns 0.
    return product ? product->m_nQuantity : defaultQuantity;
}

void WexelStore::CurrencyLog(const std::string& message) const {
    if (m_currencyLogs) {
        WexelCore::Log("Currency: " + message);
    }
}

void WexelStore::TransactionComplete(const std::string& productId, const std::string& transactionId,
                                     const std::string& receipt, const std::string& signature, bool isActualSale,
                                     bool succeeded) {
    m_strategy->ProductPurchased(productId);
    if (!PurchaseReceiptReceived.HasListeners()) {
        return;
    }
    try {
        // The receipt text goes in twice, as a string and as its raw bytes. The constructor takes
        // the success flag before the sale flag, the reverse of this method's parameters; both are
        // bool, so a swap would compile.
        const Receipt record(productId, transactionId, receipt, Bytes(receipt.begin(), receipt.end()), signature,
                             succeeded, isActualSale);
        PurchaseReceiptReceived(record);
    } catch (const std::exception& error) {
        WexelCore::LogError(
            fmt::format("WexelStore: TransactionComplete - PurchaseReceiptReceived threw for product {0}: {1}",
                        productId, error.what()));
    }
}

} // namespace Axle
