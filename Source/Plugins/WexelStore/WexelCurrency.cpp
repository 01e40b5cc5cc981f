/*
 * Keeps named balances in a registry and takes each change through the same steps: find the
 * currency, set its balance in memory, store it in the preferences, then announce it. Store
 * purchases arrive as completion events and become grants; a preferences update makes the registry
 * read its balances again. The static balance calls go through Registry() and give up when it is
 * null. Listeners run inside the announcement and may add currencies, so no pointer into the list
 * is used after it.
 */
#include "Plugins/WexelStore/WexelCurrency.h"

#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Plugins/WexelStore/WexelStoreAccess.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Axle {

AXLE_REGISTER(WexelCurrency, Component);

namespace {

/// Store grants are uncapped, so a sum pins at the 32-bit range rather than wrapping round.
std::int32_t SaturatingSum(std::int64_t a, std::int64_t b) {
    // The sum is made in 64 bits, where two 32-bit amounts cannot overflow, and clamped before the
    // cast: 2,147,483,600 plus 100 gives 2,147,483,647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(a + b, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

void WexelCurrency::OnCreate() {
    SetInstance();
    // Registry() returns null until this list exists, and again once OnDestroy resets it.
    m_currencies.emplace();
    WexelPlayerPrefs::Get()->PrefsUpdatedEvent.Add(this, &WexelCurrency::CurrencyLoadBalances);
    if (WexelStoreAccess::Store()) {
        ListenToStore();
    }
    // A store that comes later hears from us then: the grant of a bought pack must not be missed.
    WexelStoreAccess::StoreAvailable().Add(this, &WexelCurrency::ListenToStore);
}

void WexelCurrency::OnDestroy() {
    m_currencies.reset();
    if (WexelPlayerPrefs::Exists()) {
        WexelPlayerPrefs::Get()->PrefsUpdatedEvent.Remove(this, &WexelCurrency::CurrencyLoadBalances);
    }
}

void WexelCurrency::ListenToStore() {
    IWexelStore* store = WexelStoreAccess::Store();
    if (!store || store == m_heardStore) {
        return;
    }
    // Remembered so that hearing of the same store again adds no second listener, which would
    // grant each pack twice.
    m_heardStore = store;
    store->Events().PurchaseComplete.Add(this, &WexelCurrency::CurrencyPurchaseComplete);
    if (m_currencies) {
        for (const Currency& currency : *m_currencies) {
            HandProductsToStore(currency);
        }
    }
}

WexelCurrency* WexelCurrency::Registry() {
    WexelCurrency* registry = Get().Get();
    return registry && registry->m_currencies ? registry : nullptr;
}

const std::vector<WexelCurrency::Currency>& WexelCurrency::Currencies() const {
    static const std::vector<Currency> k_none;
    return m_currencies ? *m_currencies : k_none;
}

// Dereferences m_currencies unchecked, so callers go through Registry() or test the list first.
// The pointer holds only until the list grows.
WexelCurrency::Currency* WexelCurrency::Find(const std::string& name) {
    const auto found = std::ranges::find(*m_currencies, name, &Currency::m_sName);
    return found == m_currencies->end() ? nullptr : &*found;
}

void WexelCurrency::Store(const Currency& currency) const {
    WexelPlayerPrefs::SetInt(currency.m_sName, currency.Balance(), true);
}

void WexelCurrency::Announce(const std::string& name, std::int32_t balance, std::int32_t change) {
    CurrencyBalanceChanged(name, balance, change);
}

void WexelCurrency::HandProductsToStore(const Currency& currency) const {
    if (IWexelStore* store = WexelStoreAccess::Store()) {
        for (const WexelStoreProduct& product : currency.m_products) {
            store->AddProduct(product);
        }
    }
}

bool WexelCurrency::AddCurrency(Currency& newCurrency) {
    WexelCurrency* registry = Registry();
    if (!registry) {
        return false;
    }
    // Comes before the duplicate check, so an object whose name is taken still gets the stored
    // balance, though this call does not join it to the registered entry.
    newCurrency.SetBalance(WexelPlayerPrefs::GetInt(newCurrency.m_sName, newCurrency.Balance(), true));
    if (registry->Find(newCurrency.m_sName)) {
        return false;
    }
    for (WexelStoreProduct& product : newCurrency.m_products) {
        // Tagged before the copy and the hand-over, because CurrencyPurchaseComplete finds the
        // currency to credit through m_sGameItem.
        product.m_sGameItem = newCurrency.m_sName;
        product.m_bIsConsumable = true;
    }
    registry->m_currencies->push_back(newCurrency);
    // push_back copies, and a copy gets a balance of its own; taking the entry's pointer back
    // makes both share one value. Without this the caller's object would stay at the loaded
    // balance.
    newCurrency.m_balance = registry->m_currencies->back().m_balance;
    registry->HandProductsToStore(newCurrency);
    return true;
}

WexelCurrency::Currency* WexelCurrency::GetCurrency(const std::string& sCurrency) {
    WexelCurrency* registry = Registry();
    return registry ? registry->Find(sCurrency) : nullptr;
}

std::int32_t WexelCurrency::GetBalance(const std::string& sCurrency) {
    WexelCurrency* registry = Registry();
    const Currency* currency = registry ? registry->Find(sCurrency) : nullptr;
    return currency ? currency->Balance() : -1;
}

bool WexelCurrency::SetBalance(const std::string& sCurrency, std::int32_t nAmount) {
    WexelCurrency* registry = Registry();
    Currency* currency = registry ? registry->Find(sCurrency) : nullptr;
    if (!currency) {
        return false;
    }
    const std::int32_t old = currency->Balance();
    currency->SetBalance(nAmount);
    registry->Store(*currency);
    // The difference can exceed 32 bits and is pinned: from -2,000,000,000 to 2,000,000,000 it is
    // 4,000,000,000, announced as 2,147,483,647.
    registry->Announce(sCurrency, nAmount, SaturatingSum(nAmount, -std::int64_t{old}));
    return true;
}

bool WexelCurrency::CurrencyAddToBalance(const std::string& sCurrency, std::int32_t nAmount, bool bLogAnalytics) {
    WexelCurrency* registry = Registry();
    Currency* currency = registry ? registry->Find(sCurrency) : nullptr;
    if (!currency) {
        return false;
    }
    // Kept in a local because a listener may grow the list and leave the currency pointer
    // dangling, while the analytics below still need the value.
    const std::int32_t balance = SaturatingSum(currency->Balance(), nAmount);
    currency->SetBalance(balance);
    registry->Store(*currency);
    registry->Announce(sCurrency, balance, nAmount);
    if (bLogAnalytics) {
        if (IAnalytics* analytics = *g_analytics) {
            analytics->LogCurrencyGiven(sCurrency, nAmount, registry->m_rewardType, registry->m_bonus);
        }
        // Reset even when no sink is installed, so that this grant's context cannot end up on a
        // later one. An unlogged grant leaves it in place.
        registry->m_rewardType.clear();
        registry->m_bonus = 1.0f;
        if (IAnalytics* analytics = *g_analytics) {
            analytics->LogCurrencyBalance(sCurrency, balance);
        }
    }
    return true;
}

bool WexelCurrency::CurrencySubtractFromBalance(const std::string& sCurrency, std::int32_t nAmount,
                                                bool bLogAnalytics) {
    WexelCurrency* registry = Registry();
    Currency* currency = registry ? registry->Find(sCurrency) : nullptr;
    // Spending the whole balance is allowed: with 50 held, a spend of 50 leaves 0 and announces
    // -50, while 51 is refused before anything is stored.
    if (!currency || currency->Balance() < nAmount) {
        return false;
    }
    // The amount is negated in 64 bits, since the lowest 32-bit value has no positive counterpart
    // in 32 bits.
    const std::int32_t balance = SaturatingSum(currency->Balance(), -std::int64_t{nAmount});
    currency->SetBalance(balance);
    registry->Store(*currency);
    registry->Announce(sCurrency, balance, SaturatingSum(0, -std::int64_t{nAmount}));
    if (bLogAnalytics) {
        if (IAnalytics* analytics = *g_analytics) {
            analytics->LogCurrencySpent(sCurrency, nAmount, registry->m_itemType, registry->m_item,
                                        registry->m_discount);
        }
        registry->m_itemType.clear();
        registry->m_item.clear();
        registry->m_discount = 1.0f;
        if (IAnalytics* analytics = *g_analytics) {
            analytics->LogCurrencyBalance(sCurrency, balance);
        }
    }
    return true;
}

void WexelCurrency::SetCurrencyGiveContext(std::string rewardType, float bonus) {
    if (WexelCurrency* registry = Registry()) {
        registry->m_rewardType = std::move(rewardType);
        registry->m_bonus = bonus;
    }
}

void WexelCurrency::SetCurrencySpendContext(std::string itemType, std::string item, float discount) {
    if (WexelCurrency* registry = Registry()) {
        registry->m_itemType = std::move(itemType);
        registry->m_item = std::move(item);
        registry->m_discount = discount;
    }
}

void WexelCurrency::SetAnalytics(IAnalytics* analytics) {
    *g_analytics = analytics;
}

void WexelCurrency::CurrencyPurchaseComplete(const std::string& sProductId, bool /*bIsActualSale*/) {
    const IWexelStore* store = WexelStoreAccess::Store();
    const WexelStoreProduct* product = store ? store->GetProduct(sProductId) : nullptr;
    if (!product || product->m_sGameItem.empty() || !m_currencies || !Find(product->m_sGameItem)) {
        return;
    }
    // Copies: the grant below may reach code that changes the catalogue.
    const std::string currency = product->m_sGameItem;
    const std::int32_t quantity = product->m_nQuantity;
    // Set first, since the logged grant below reports the context and then resets it. A pack of
    // 500 "Gems" is reported as "IAP_Gems_500".
    SetCurrencyGiveContext(fmt::format("IAP_{0}_{1}", currency, quantity), 1.0f);
    CurrencyAddToBalance(currency, quantity, true);
}

void WexelCurrency::CurrencyLoadBalances() {
    if (!m_currencies) {
        return;
    }
    // Walked by index, with the size read on each pass: a listener may register a currency and
    // move the list, which would invalidate an iterator.
    for (std::size_t i = 0; i < m_currencies->size(); ++i) {
        Currency& currency = (*m_currencies)[i];
        const std::int32_t old = currency.Balance();
        const std::int32_t stored = WexelPlayerPrefs::GetInt(currency.m_sName, old, true);
        // Currencies whose balance did not change are neither stored nor announced.
        if (stored == old) {
            continue;
        }
        currency.SetBalance(stored);
        Store(currency);
        // A listener may register another currency; the name outlives that.
        const std::string name = currency.m_sName;
        Announce(name, stored, SaturatingSum(stored, -std::int64_t{old}));
    }
}

} // namespace Axle
