/*
 * Plays a store on this machine: calls are logged, orders are kept in a ledger, and events are
 * queued rather than raised at once. Update, run once a frame, answers the sheet if a setting says
 * so, approves deferred orders that are due and then runs the queue. A purchase goes from Purchase
 * to a sheet, from there through Choose and Pay into the ledger, and out as a pending order until
 * Confirm closes it. All of this shares one State, reached through Loaded, and a change to the
 * ledger is saved before listeners hear of it.
 */
#include "Platform/Purchases/PurchaseService.h"

#include "Engine/Base/Json.h"
#include "Engine/Base/Settings.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Resources.h"
#include "Engine/Scene/Time.h"
#include "Platform/ServiceLog.h"
#include "Platform/Sheets/ServiceSheets.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <functional>

namespace Axle::PurchaseService {

namespace {

enum class Answer { Answer, Fail, Never };
// Past Ask, the order must match SheetChoice: Update subtracts one from the number and casts it,
// so Pay goes from 1 to 0 and Defer from 4 to 3. Inserting or moving an entry in either enum alone
// would choose the wrong answer.
enum class SheetAnswer { Ask, Pay, Cancel, Fail, Defer };

const Setting k_answer{"purchases.answer", Answer::Answer,
                       "How the local purchase service answers connections and fetches: Answer, Fail or Never"};
const Setting k_sheet{
    "purchases.sheet", SheetAnswer::Ask,
    "How the local purchase sheet is answered: Ask the player, or Pay, Cancel, Fail or Defer at once"};

const Setting k_approval{"purchases.approval", 20.0f,
                         "Seconds after which the local account holder approves a deferred purchase; one deferred "
                         "in an earlier run is approved at the first purchases fetch"};

constexpr std::string_view k_service = "purchases";
constexpr std::string_view k_note = "Local purchases: no money moves and nothing leaves this machine";

struct LedgerEntry {
    Order order;
    // Saved with the order because the declared products are not: after a restart Confirm still
    // has to know whether to remove the order.
    bool consumable = true;
};

// Only nextOrder and ledger are saved; everything else, an open sheet and queued answers included,
// ends with the run.
struct State {
    bool loaded = false;
    std::int64_t nextOrder = 1;
    std::vector<LedgerEntry> ledger;
    std::vector<ProductDefinition> declared;
    std::vector<ProductInfo> fetched;
    bool processPending = false;
    std::optional<Sheet> sheet;
    /// The orders deferred in this run, with the unscaled time at which they are approved.
    std::vector<std::pair<std::string, float>> approvals;
    std::deque<std::function<void()>> later;
    Events events;
};
WorldLocal<State> g_state;

Value OrderValue(const LedgerEntry& entry) {
    return Value(ValueMap{{"id", Value(entry.order.transactionId)},
                          {"cart", Value(ValueList(entry.order.cart.begin(), entry.order.cart.end()))},
                          {"state", Value(entry.order.state)},
                          {"receipt", Value(entry.order.receipt)},
                          {"signature", Value(entry.order.signature)},
                          {"consumable", Value(entry.consumable)}});
}

State& Loaded() {
    return ServiceLog::ReadStateOnce(
        *g_state, k_service,
        [](State& state, const Value& saved) {
            state.nextOrder = saved["nextOrder"].AsLong();
            for (const Value& item : saved["orders"].AsList()) {
                LedgerEntry entry{{item["id"].AsText(),
                                   {},
                                   item["state"].AsEnum<OrderState>(),
                                   item["receipt"].AsText(),
                                   item["signature"].AsText()},
                                  item["consumable"].AsBool()};
                for (const Value& id : item["cart"].AsList()) {
                    entry.order.cart.push_back(id.AsText());
                }
                state.ledger.push_back(std::move(entry));
            }
        },
        [](State& state) {
            // A damaged ledger: the service starts as on a fresh install.
            state.nextOrder = 1;
            // The reader adds orders one by one, so a failure partway may leave some behind;
            // clearing them keeps half a ledger from being used.
            state.ledger.clear();
        });
}

/// Written before any answer that depends on it, so that a kill never loses a paid order.
void StoreLedger() {
    // Uses g_state directly, so the caller must already have gone through Loaded; otherwise an
    // empty ledger would be written over the saved one.
    const State& state = *g_state;
    ValueList orders;
    for (const LedgerEntry& entry : state.ledger) {
        orders.push_back(OrderValue(entry));
    }
    ServiceLog::WriteState(
        k_service, Value(ValueMap{{"nextOrder", Value(state.nextOrder)}, {"orders", Value(std::move(orders))}}));
}

// The answer runs from Update's queue, when the caller's arguments may be gone, so the closures
// passed here capture what they need by value.
void Later(std::function<void()> answer) {
    Loaded().later.push_back(std::move(answer));
}

/// Whether a connection or fetch is answered; a failure is answered by the caller's own way.
bool Answers(const std::function<void()>& onFailure) {
    // Fail queues the caller's failure event and Never queues nothing; both return false, so the
    // caller just stops.
    switch (k_answer()) {
    case Answer::Answer: return true;
    case Answer::Fail: Later(onFailure); return false;
    case Answer::Never: return false;
    }
    return false;
}

const ValueMap* CatalogueEntry(const std::string& id) {
    const Value& document = Resources::LoadDocument("PurchaseCatalogue");
    if (!document.IsMap() || !document["products"].IsList()) {
        return nullptr;
    }
    for (const Value& item : document["products"].AsList()) {
        if (item.IsMap() && item["id"].IsText() && item["id"].AsText() == id) {
            return &item.AsMap();
        }
    }
    return nullptr;
}

std::string TextOf(const ValueMap& map, std::string_view key) {
    const Value* value = map.Find(key);
    return value && value->IsText() ? value->AsText() : std::string();
}

bool HoldsConfirmed(const State& state, const std::string& id) {
    return std::ranges::any_of(state.ledger, [&](const LedgerEntry& entry) {
        return entry.order.state == OrderState::Confirmed &&
               std::ranges::find(entry.order.cart, id) != entry.order.cart.end();
    });
}

void DeliverPending(const std::string& transactionId);

// Needs a cart with at least one product, since at(0) throws on an empty one; Pay puts exactly one
// in.
void GiveReceipt(Order& order) {
    order.receipt =
        Json::Write(Value(ValueMap{{"orderId", Value(order.transactionId)}, {"productId", Value(order.cart.at(0))}}));
    order.signature = "local:" + order.transactionId;
}

// Records the order, saves it and queues its event. orderState must be Pending, for an order paid
// now, or Deferred, which gets an approval time instead of a receipt.
void Pay(State& state, const std::string& productId, bool consumable, OrderState orderState) {
    // With nextOrder at 7 this gives "LOCAL.000007" and leaves 8, which StoreLedger saves with the
    // order, so a number is not used again after a restart.
    const std::string id = fmt::format("LOCAL.{:06}", state.nextOrder++);
    Order order{id, {productId}, orderState, {}, {}};
    if (orderState == OrderState::Pending) {
        GiveReceipt(order);
    } else {
        state.approvals.emplace_back(id, Time::UnscaledNow() + k_approval());
    }
    state.ledger.push_back({order, consumable});
    StoreLedger();
    ServiceLog::Append(k_service, orderState == OrderState::Pending ? "paid" : "deferred",
                       {{"order", Value(id)}, {"product", Value(productId)}});
    if (orderState == OrderState::Pending) {
        Later([id] { DeliverPending(id); });
    } else {
        // The copy keeps its Deferred state even if the approval comes before this runs, as it can
        // with an approval time of 0.
        Later([order] { Loaded().events.OrderDeferred(order); });
    }
}

// A product that is not declared counts as consumable. That can happen when a new fetch replaces
// the declared list while the sheet is open.
bool IsConsumable(const State& state, const std::string& id) {
    const auto found = std::ranges::find(state.declared, id, &ProductDefinition::id);
    return found == state.declared.end() || found->kind == ProductKind::Consumable;
}

/// Raises the order as pending only while the ledger still holds it so: a confirmed order is never delivered twice.
void DeliverPending(const std::string& transactionId) {
    State& state = Loaded();
    const auto found = std::ranges::find_if(state.ledger, [&](const LedgerEntry& entry) {
        return entry.order.transactionId == transactionId && entry.order.state == OrderState::Pending;
    });
    if (found != state.ledger.end()) {
        // Copied because a listener may call Confirm at once, which erases a consumable's entry
        // and would leave a reference into the ledger dangling.
        const Order order = found->order;
        state.events.OrderPending(order);
    }
}

/// The account holder approves a deferred order: it is paid, and waits for the game like any other paid order.
void Approve(State& state, const std::string& transactionId) {
    // Only a Deferred order qualifies, so a second approval changes nothing. No event is raised
    // here: Update queues the delivery itself, and FetchPurchases lists the order as pending.
    const auto found = std::ranges::find_if(state.ledger, [&](const LedgerEntry& entry) {
        return entry.order.transactionId == transactionId && entry.order.state == OrderState::Deferred;
    });
    if (found == state.ledger.end()) {
        return;
    }
    found->order.state = OrderState::Pending;
    GiveReceipt(found->order);
    StoreLedger();
    ServiceLog::Append(k_service, "approved", {{"order", Value(transactionId)}});
}

/// Approves the orders deferred in an earlier run: the approval came while the game was closed.
void ApproveEarlierDeferrals(State& state) {
    // An order deferred in this run has an entry in approvals and waits for its time; one without
    // an entry comes from the saved ledger. The loop runs over a copy, as Approve changes the
    // ledger itself.
    for (const LedgerEntry& entry : std::vector<LedgerEntry>(state.ledger)) {
        if (entry.order.state == OrderState::Deferred &&
            std::ranges::find(state.approvals, entry.order.transactionId, &std::pair<std::string, float>::first) ==
                state.approvals.end()) {
            Approve(state, entry.order.transactionId);
        }
    }
}

std::vector<Order> OrdersIn(const State& state, OrderState wanted) {
    std::vector<Order> orders;
    for (const LedgerEntry& entry : state.ledger) {
        if (entry.order.state == wanted) {
            orders.push_back(entry.order);
        }
    }
    return orders;
}

} // namespace

Events& Listeners() {
    return Loaded().events;
}

// Answers directly instead of through the queue, and does not consult purchases.answer: "staging"
// gives "no environment named 'staging'" at once.
std::optional<std::string> InitializeServices(const std::string& environment) {
    ServiceLog::Append(k_service, "initializeServices", {{"environment", Value(environment)}});
    if (environment != "production" && environment != "development") {
        return "no environment named '" + environment + "'";
    }
    return std::nullopt;
}

void Connect() {
    ServiceLog::Append(k_service, "connect");
    if (Answers([] { Loaded().events.Disconnected("The local store could not be reached"); })) {
        Later([] { Loaded().events.Connected(); });
    }
}

void FetchProducts(const std::vector<ProductDefinition>& definitions) {
    ServiceLog::Append(k_service, "fetchProducts", {{"count", Value(static_cast<std::int32_t>(definitions.size()))}});
    std::vector<std::string> ids;
    for (const ProductDefinition& definition : definitions) {
        ids.push_back(definition.id);
    }
    if (!Answers([ids] { Loaded().events.ProductsFetchFailed("ProductsUnavailable", ids); })) {
        return;
    }
    Later([definitions] {
        State& state = Loaded();
        // Replaced only when the answer runs, so until then the earlier products can still be
        // bought. Clearing fetched ends any pointer that FindProduct gave out.
        state.declared = definitions;
        state.fetched.clear();
        const Value& document = Resources::LoadDocument("PurchaseCatalogue");
        const std::string currency =
            document.IsMap() && document["currency"].IsText() ? document["currency"].AsText() : "USD";
        const std::string symbol = document.IsMap() && document["symbol"].IsText() ? document["symbol"].AsText() : "$";
        for (const ProductDefinition& definition : definitions) {
            const ValueMap* entry = CatalogueEntry(definition.id);
            // A declared product missing from the catalogue is left out of the result, and
            // ProductsFetched is still raised.
            if (!entry) {
                continue;
            }
            const Value* price = entry->Find("price");
            const double amount = price && price->IsNumber() ? price->AsDouble() : 0.0;
            state.fetched.push_back({definition.id, TextOf(*entry, "title"), TextOf(*entry, "description"), amount,
                                     currency, fmt::format("{}{:.2f}", symbol, amount), true,
                                     HoldsConfirmed(state, definition.id)});
        }
        state.events.ProductsFetched();
    });
}

const std::vector<ProductInfo>& FetchedProducts() {
    return Loaded().fetched;
}

const ProductInfo* FindProduct(const std::string& id) {
    const std::vector<ProductInfo>& fetched = Loaded().fetched;
    const auto found = std::ranges::find(fetched, id, &ProductInfo::id);
    return found == fetched.end() ? nullptr : &*found;
}

void Purchase(const std::string& productId) {
    State& state = Loaded();
    ServiceLog::Append(k_service, "purchase", {{"product", Value(productId)}});
    const ProductInfo* product = FindProduct(productId);
    // One sheet at a time: a second purchase fails with ExistingPurchasePending and leaves the
    // open sheet as it is. A product that was not fetched gives ProductUnavailable, even while a
    // sheet is open.
    if (!product || state.sheet) {
        const FailureReason reason =
            product ? FailureReason::ExistingPurchasePending : FailureReason::ProductUnavailable;
        Later([productId, reason] { Loaded().events.PurchaseFailed(productId, reason); });
        return;
    }
    state.sheet = Sheet{productId, product->title, product->priceText, std::string(k_note)};
}

void Choose(SheetChoice choice) {
    State& state = Loaded();
    if (!state.sheet) {
        return;
    }
    const std::string productId = state.sheet->productId;
    state.sheet.reset();
    switch (choice) {
    case SheetChoice::Pay: Pay(state, productId, IsConsumable(state, productId), OrderState::Pending); break;
    case SheetChoice::Defer: Pay(state, productId, IsConsumable(state, productId), OrderState::Deferred); break;
    case SheetChoice::Cancel:
    case SheetChoice::Fail: {
        const FailureReason reason =
            choice == SheetChoice::Cancel ? FailureReason::UserCancelled : FailureReason::PaymentDeclined;
        ServiceLog::Append(k_service, "purchaseFailed",
                           {{"product", Value(productId)}, {"reason", Value(ReasonName(reason))}});
        Later([productId, reason] { Loaded().events.PurchaseFailed(productId, reason); });
        break;
    }
    }
}

void Confirm(const std::string& transactionId) {
    State& state = Loaded();
    const auto found = std::ranges::find(state.ledger, transactionId,
                                         [](const LedgerEntry& entry) { return entry.order.transactionId; });
    // An unknown, deferred or already confirmed order is ignored, so confirming twice raises
    // OrderConfirmed once.
    if (found == state.ledger.end() || found->order.state != OrderState::Pending) {
        return;
    }
    Order confirmed = found->order;
    confirmed.state = OrderState::Confirmed;
    if (found->consumable) {
        // A consumed product can be bought again and is no longer among the purchases.
        state.ledger.erase(found);
    } else {
        found->order.state = OrderState::Confirmed;
    }
    StoreLedger();
    ServiceLog::Append(k_service, "confirm", {{"order", Value(transactionId)}});
    Later([confirmed] { Loaded().events.OrderConfirmed(confirmed); });
}

void FetchPurchases() {
    ServiceLog::Append(k_service, "fetchPurchases");
    if (!Answers(
            [] { Loaded().events.PurchasesFetchFailed("StoreUnavailable", "The local store could not be reached"); })) {
        return;
    }
    Later([] {
        State& state = Loaded();
        // Must come before the lists are built, so that an order approved now is listed as pending
        // rather than deferred.
        ApproveEarlierDeferrals(state);
        const std::vector<Order> pending = OrdersIn(state, OrderState::Pending);
        state.events.PurchasesFetched(OrdersIn(state, OrderState::Deferred), pending,
                                      OrdersIn(state, OrderState::Confirmed));
        // A listener may have confirmed some of these orders during PurchasesFetched;
        // DeliverPending looks each one up again and passes over those.
        if (state.processPending) {
            for (const Order& order : pending) {
                DeliverPending(order.transactionId);
            }
        }
    });
}

// Not saved with the ledger, so it has to be set in each run.
void ProcessPendingOrdersOnFetch(bool process) {
    Loaded().processPending = process;
}

void RestoreTransactions() {
    ServiceLog::Append(k_service, "restore");
    if (Answers([] { Loaded().events.RestoreDone("The local store could not be reached"); })) {
        Later([] { Loaded().events.RestoreDone(""); });
    }
}

std::string ReasonName(FailureReason reason) {
    return std::string(EnumName(reason));
}

void Update() {
    ServiceSheets::Follow();
    State& state = Loaded();
    // Comes before the queue is taken, so the event of a sheet answered by the setting is raised
    // in this same Update.
    if (state.sheet && k_sheet() != SheetAnswer::Ask) {
        Choose(static_cast<SheetChoice>(static_cast<int>(k_sheet()) - 1));
    }
    const float now = Time::UnscaledNow();
    for (auto approval = state.approvals.begin(); approval != state.approvals.end(); ++approval) {
        if (approval->second >= 0.0f && approval->second <= now) {
            const std::string id = approval->first;
            // A negative time marks the entry as done, so later frames pass over it.
            approval->second = -1.0f;
            Approve(state, id);
            Later([id] { DeliverPending(id); });
        }
    }
    // Only what was asked before this frame is answered now; answers may ask again.
    std::deque<std::function<void()>> due = std::exchange(state.later, {});
    // Listeners may call Purchase, Confirm or a fetch from here: their answers go into
    // state.later, not into the queue being walked, and wait for the next Update.
    for (const std::function<void()>& answer : due) {
        answer();
    }
}

std::optional<Sheet> CurrentSheet() {
    return Loaded().sheet;
}

} // namespace Axle::PurchaseService
