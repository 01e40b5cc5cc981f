#pragma once

#include "Engine/Base/Event.h"

#include <optional>
#include <string>
#include <vector>

/// The device's in-app purchase service. This platform's stand-in sells from the catalogue "PurchaseCatalogue" in
/// the content, shows a purchase sheet on which the player pays, cancels, fails or defers, and keeps its ledger of
/// orders in "Services/purchases.json" across restarts: an order that was paid and never confirmed is delivered again
/// as pending when purchases are next fetched. A deferred order is approved "purchases.approval" seconds later and
/// then delivered as pending; one still deferred when the game ended is approved at the next purchases fetch. No money
/// moves. It answers on a later frame; the setting
/// "purchases.answer" makes the connection and the fetches fail or never answer, and "purchases.sheet" answers the
/// sheet without the player. Each call is logged to "Services/purchases.jsonl". Main thread only.
namespace Axle::PurchaseService {

enum class ProductKind { Consumable, NonConsumable };

/// What the game declares to the service before it fetches.
struct ProductDefinition {
    std::string id;
    ProductKind kind = ProductKind::Consumable;
};

/// A product as the service sells it.
struct ProductInfo {
    std::string id;
    std::string title;
    std::string description;
    /// The price in the store's currency, and the same as the store shows it ("$4.99").
    double price = 0.0;
    std::string isoCurrencyCode;
    std::string priceText;
    bool availableToPurchase = true;
    /// A confirmed order of the ledger holds the product: an owned non-consumable has its receipt from the first fetch.
    bool hasReceipt = false;
};

enum class OrderState { Pending, Confirmed, Deferred };

/// One order of the ledger: a cart of one product here, with its receipt once paid.
struct Order {
    std::string transactionId;
    std::vector<std::string> cart;
    OrderState state = OrderState::Pending;
    /// The purchase data and its signature; empty until the order is paid.
    std::string receipt;
    std::string signature;
};

/// Why a purchase ended without an order; the names are the service's own.
enum class FailureReason { UserCancelled, PaymentDeclined, ProductUnavailable, ExistingPurchasePending };

enum class SheetChoice { Pay, Cancel, Fail, Defer };

/// The purchase sheet that waits for the player.
struct Sheet {
    std::string productId;
    std::string title;
    std::string priceText;
    std::string note;
};

/// Every answer of the service, raised on a later frame from Update.
struct Events {
    Event<> Connected;
    Event<const std::string&> Disconnected;
    Event<> ProductsFetched;
    /// The reason and the ids that could not be fetched.
    Event<const std::string&, const std::vector<std::string>&> ProductsFetchFailed;
    /// Deferred, pending and confirmed orders.
    Event<const std::vector<Order>&, const std::vector<Order>&, const std::vector<Order>&> PurchasesFetched;
    /// The reason's name and a message.
    Event<const std::string&, const std::string&> PurchasesFetchFailed;
    Event<const Order&> OrderPending;
    Event<const Order&> OrderConfirmed;
    Event<const Order&> OrderDeferred;
    /// The product id and the reason.
    Event<const std::string&, FailureReason> PurchaseFailed;
    /// An error text; empty on success.
    Event<const std::string&> RestoreDone;
};

Events& Listeners();

/// Starts the services core for the named environment; the reason when it cannot start. The local core knows the
/// environments "production" and "development".
std::optional<std::string> InitializeServices(const std::string& environment);
void Connect();
void FetchProducts(const std::vector<ProductDefinition>& definitions);
/// The products of the last successful fetch, in the order they were declared.
const std::vector<ProductInfo>& FetchedProducts();
const ProductInfo* FindProduct(const std::string& id);
/// Opens the purchase sheet for a fetched product.
void Purchase(const std::string& productId);
/// The game has granted the order's goods; a consumable's order then leaves the ledger's purchases.
void Confirm(const std::string& transactionId);
void FetchPurchases();
/// Pending orders are delivered again with each purchases fetch once this is set.
void ProcessPendingOrdersOnFetch(bool process);
void RestoreTransactions();
/// The service's name of a failure reason.
std::string ReasonName(FailureReason reason);

/// Answers what waits; called once a frame by whoever uses the service.
void Update();
std::optional<Sheet> CurrentSheet();
/// The player's answer to the open sheet.
void Choose(SheetChoice choice);

} // namespace Axle::PurchaseService
