/*
 * Connects the wallet to the store, to notifications and to the application's focus. Currencies
 * are registered at creation or, while there is no store, parked by index until one is announced.
 * A purchase is held as a single product id: StartPurchase sets it, the store is asked at once or
 * after its setup event, and the complete, deferred, failed or cancelled handler clears it so that
 * the next can begin. Two flags beside it record a focus loss during a purchase and a failure, and
 * OnUpdate combines them to decide on a restore.
 */
#include "Code/Game/Core/Currency.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Plugins/WexelNotifications/WexelNotifications.h"
#include "Plugins/WexelStore/WexelStore.h"
#include "Plugins/WexelStore/WexelStoreAccess.h"

#include <fmt/format.h>

#include <charconv>

namespace Axle {

namespace {

std::string_view TrueFalse(bool value) {
    return value ? "True" : "False";
}

// Accepts text only when the parse consumes all of it: "250" gives 250, while "25x", "+5", " 5",
// an empty text and a number beyond 32 bits give nothing.
std::optional<std::int32_t> WholeNumber(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

void Currency::OnCreate() {
    WexelCore::Log(fmt::format("Currencies to add '{}'", m_Currencies.size()));
    for (std::size_t i = 0; i < m_Currencies.size(); ++i) {
        if (WexelStoreAccess::Store()) {
            Register(m_Currencies[i]);
        } else if (WexelSingleton<WexelStore>::LazyCreate()) {
            // The game makes the store during its start-up, after the wallet beside it: no fault, the currency waits.
            WexelCore::Log(
                fmt::format("[Currency] - Adding '{}' once WexelStore is initialised", m_Currencies[i].m_sName));
            // An index stays usable if m_Currencies grows and reallocates before the store
            // arrives; a pointer to the element would not.
            m_waitingForStore.push_back(i);
        } else {
            WexelCore::LogError("[Currency] - Trying to add a currency when WexelStore is not initialised!");
            m_waitingForStore.push_back(i);
        }
    }
    WexelCurrency::Get()->CurrencyBalanceChanged.Add(this, &Currency::OnBalanceChanged);
    ListenToStore();
    // Without this, a store created after the wallet would never see "Premium" registered with its packs.
    WexelStoreAccess::StoreAvailable().Add(this, &Currency::OnStoreAvailable);
    WexelNotifications::NotificationReceived->Add(this, &Currency::OnNotificationReceived);
    IWallet::SetCurrent(this);
}

void Currency::OnFirstFrame() {
    m_hadFirstFrame = true;
    RegisterDebugSection();
    if (IWexelStore* store = WexelStoreAccess::Store()) {
        store->RequestProductList(false);
    }
}

void Currency::OnDestroy() {
    UnregisterDebugSection();
    // Another wallet may have been installed since; clearing without this test would remove that
    // one.
    if (IWallet::Current() == this) {
        IWallet::SetCurrent(nullptr);
    }
}

void Currency::OnStoreAvailable() {
    // The exchange empties the list before registering, so a second announcement does not register
    // the same currencies again.
    for (const std::size_t index : std::exchange(m_waitingForStore, {})) {
        Register(m_Currencies[index]);
    }
    ListenToStore();
    // A store that arrives before the first frame gets its request from OnFirstFrame; asking here
    // as well would request the list twice.
    if (m_hadFirstFrame) {
        WexelStoreAccess::Store()->RequestProductList(false);
    }
}

void Currency::ListenToStore() {
    IWexelStore* store = WexelStoreAccess::Store();
    // Both OnCreate and OnStoreAvailable come here. Adding the handlers twice to one store would
    // count each completed purchase twice under "Purchases".
    if (!store || store == m_heardStore) {
        return;
    }
    m_heardStore = store;
    WexelStoreEvents& events = store->Events();
    events.StoreSetup.Add(this, &Currency::OnStoreSetup);
    events.PurchaseStart.Add(this, &Currency::OnPurchaseStart);
    events.PurchaseComplete.Add(this, &Currency::OnPurchaseComplete);
    events.PurchaseIsCancelled.Add(this, &Currency::OnPurchaseCancelled);
    events.PurchaseHasFailed.Add(this, &Currency::OnPurchaseFailed);
    events.PurchaseDeferred.Add(this, &Currency::OnPurchaseDeferred);
}

void Currency::OnBalanceChanged(const std::string& name, std::int32_t newBalance, std::int32_t change) {
    EventRouter::Global().RouteEvent(Event::BalanceChanged, CurrencyChangeEventData{name, newBalance, change});
    WexelPlayerPrefs::CloudSync();
}

void Currency::OnNotificationReceived(const std::vector<std::pair<std::string, std::string>>& parameters) {
    for (const auto& [key, value] : parameters) {
        WexelCore::Log("Notification parameter received: Key: " + key + " - Value: " + value);
        const std::optional<std::int32_t> quantity = WholeNumber(value);
        // Notifications can carry unrelated parameters, so a pair is a grant only if its value is
        // a whole number and its key a listed currency; other pairs are passed over and the loop
        // goes on. "Premium" with "50" is granted under the context "Notification_Premium_50".
        if (!quantity || !Listed(key)) {
            continue;
        }
        WexelCurrency::SetCurrencyGiveContext(fmt::format("Notification_{0}_{1}", key, value), 1.0f);
        // Straight to the SDK: a notification's grant is neither capped nor counted as earnings.
        WexelCurrency::CurrencyAddToBalance(key, *quantity, false);
        WexelCore::Log("  " + value + " " + key + " added.");
    }
}

// True means that the purchase is pending, not that it has begun: while the store is still being
// set up, the id waits for OnStoreSetup to start it.
bool Currency::StartPurchase(const std::string& productId) {
    WexelCore::Log("Currency: start purchase " + productId + " (m_purchaseProductId=" +
                   (m_purchaseProductId.empty() ? std::string("NONE") : m_purchaseProductId));
    if (!m_purchaseProductId.empty()) {
        return false;
    }
    IWexelStore* store = WexelStoreAccess::Store();
    if (!store) {
        return false;
    }
    WexelCore::Log("Currency: starting purchase of " + productId);
    // The id is stored before the store is asked because both routes read it from the member:
    // StartPendingPurchase now, or OnStoreSetup later.
    m_purchaseProductId = productId;
    m_lastPurchaseFailed = false;
    if (store->IsStoreSetup()) {
        return StartPendingPurchase();
    }
    store->RequestProductList(false);
    return true;
}

bool Currency::StartPendingPurchase() {
    IWexelStore* store = WexelStoreAccess::Store();
    if (store && store->StartPurchaseStoreProduct(m_purchaseProductId)) {
        return true;
    }
    // A refused purchase never completes, so it must not stay pending and block every later one.
    const std::string refused = std::exchange(m_purchaseProductId, {});
    WexelCore::Log("Currency: purchase " + refused + " could not start.");
    return false;
}

void Currency::OnStoreSetup() {
    WexelCore::Log("Currency: store has been setup.");
    if (!m_purchaseProductId.empty()) {
        // StartPendingPurchase empties the member on a refusal, so the listeners need this copy.
        const std::string productId = m_purchaseProductId;
        // StartPurchase has already answered true to its caller, so a refusal at this stage has to
        // be reported through the event.
        if (!StartPendingPurchase()) {
            m_lastPurchaseFailed = true;
            PurchaseFailed(productId);
        }
    }
}

void Currency::OnPurchaseStart(const std::string& productId) {
    WexelCore::Log("Currency: purchase " + productId + " started.");
}

void Currency::OnPurchaseComplete(const std::string& productId, bool isActualSale) {
    WexelCore::Log("Currency: purchase " + productId +
                   " completed (isActualSale == " + (isActualSale ? "TRUE" : "FALSE") + ").");
    if (isActualSale) {
        PurchaseSucceeded(productId);
    }
    const std::string key(k_numProductsPurchased);
    // Completions that are not actual sales are counted too; only PurchaseSucceeded is limited to
    // actual ones.
    WexelPlayerPrefs::SetInt(key, WexelPlayerPrefs::GetInt(key, 0, true) + 1, true);
    // An order approved later completes while another purchase may be under way: that one stays pending.
    if (productId == m_purchaseProductId) {
        m_purchaseProductId.clear();
    }
}

void Currency::OnPurchaseDeferred(const std::string& productId) {
    WexelCore::Log("Currency: purchase " + productId + " deferred.");
    // The order waits for approval with the store and completes on its own; the shop stays open meanwhile.
    if (productId == m_purchaseProductId) {
        m_purchaseProductId.clear();
    }
}

void Currency::OnPurchaseFailed(const std::string& reason) {
    WexelCore::Log("Currency: purchase " + m_purchaseProductId + " failed! " + reason);
    m_lastPurchaseFailed = true;
    // The event is handed the member itself, so clearing has to come afterwards or listeners would
    // get an empty id. Until then the purchase still counts as pending, and a StartPurchase made
    // from inside a listener returns false.
    PurchaseFailed(m_purchaseProductId);
    m_purchaseProductId.clear();
}

void Currency::OnPurchaseCancelled() {
    WexelCore::Log("Currency: purchase " + m_purchaseProductId + " cancelled!");
    PurchaseCancelled(m_purchaseProductId);
    m_purchaseProductId.clear();
}

void Currency::OnApplicationFocus(bool focused) {
    WexelCore::Log(fmt::format("Currency: application has focus? {}", TrueFalse(focused)));
    if (!focused) {
        // Written only when focus is lost, so that regaining it keeps the answer for OnUpdate. A
        // later loss with nothing pending sets it back to false.
        m_purchasePossiblyInterrupted = !m_purchaseProductId.empty();
        WexelCore::Log(fmt::format("Currency: purchase interrupted? {}", TrueFalse(m_purchasePossiblyInterrupted)));
    }
}

void Currency::OnUpdate() {
    // A restore needs all three: focus was lost during a purchase, none is pending now, and the
    // last one failed. A purchase that completes after the interruption leaves
    // m_lastPurchaseFailed false, as StartPurchase set it, so nothing is restored.
    if (!m_purchasePossiblyInterrupted || !m_purchaseProductId.empty() || !m_lastPurchaseFailed) {
        return;
    }
    WexelCore::Log("Currency: request product list again as purchase flow interrupted");
    // Once per interruption: asking every frame would flood the store with restores.
    m_purchasePossiblyInterrupted = false;
    if (IWexelStore* store = WexelStoreAccess::Store()) {
        store->RestorePurchases();
    }
}

} // namespace Axle
