/*
 * Grants, spends and looks up in-game currencies, with the balances themselves held by
 * WexelCurrency. Values set, granted or registered through this class are fitted between 0 and
 * m_maxCurrency before or right after they reach that registry. AddCurrency also lists the
 * currency in m_Currencies and records its symbol and colour, which the product, symbol and colour
 * lookups read. A spend can draw on Premium for what the named currency lacks, and a successful
 * one can be reported to the analytics object.
 */
#include "Code/Game/Core/Currency.h"

#include "Code/Game/Player/Player.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Axle {

AXLE_REGISTER(Currency, Component);

namespace {

using SymbolMap = std::map<std::string, std::string>;
using ColourMap = std::map<std::string, Colour>;

// While these entries stand, AddCurrency throws for either name, because it takes presence in this
// map as proof of a duplicate.
WorldLocal<SymbolMap> g_currencySymbols{SymbolMap{{"Free", ""}, {"Premium", ""}}};
WorldLocal<ColourMap> g_currencyColours{ColourMap{{"Free", k_white}, {"Premium", k_white}}};

bool EndsWithCoins(std::string_view name) {
    return name.ends_with(Currency::k_normal);
}

std::string WithoutCoins(std::string name) {
    // Each search starts again from the front, so an occurrence formed by joining the text around
    // an erased one is removed too.
    for (auto at = name.find(Currency::k_normal); at != std::string::npos; at = name.find(Currency::k_normal)) {
        name.erase(at, Currency::k_normal.size());
    }
    return name;
}

/// What may be added to the balance so that it goes no higher than the cap, and no lower than 0.
std::int32_t TrimmedGrant(std::int64_t balance, std::int64_t quantity, std::int64_t cap) {
    // With a balance of 90, a grant of 20 and a cap of 100, 10 is granted. A balance already above
    // the cap gives 0, not a negative grant. The 64-bit sum cannot overflow for 32-bit amounts.
    if (balance + quantity > cap) {
        return static_cast<std::int32_t>(std::max<std::int64_t>(cap - balance, 0));
    }
    // A deduction stops at an empty balance: 30 with a quantity of -50 gives -30.
    if (quantity < 0 && balance + quantity < 0) {
        return static_cast<std::int32_t>(-std::max<std::int64_t>(balance, 0));
    }
    return static_cast<std::int32_t>(quantity);
}

std::int32_t ClampInto(std::int64_t value, std::int32_t cap) {
    // std::clamp needs its lower bound to be no greater than its upper one, so a negative cap is
    // treated as 0.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, std::max(cap, 0)));
}

} // namespace

std::map<std::string, std::string>& Currency::Symbols() {
    return *g_currencySymbols;
}

std::map<std::string, Colour>& Currency::Colours() {
    return *g_currencyColours;
}

Colour Currency::Amount::Color() const {
    // What remains of the name without the k_normal part is used as the key for the truck's
    // colour.
    return Player::GetTruckUIColour(WithoutCoins(m_sName));
}

std::string Currency::Amount::ToString() const {
    return fmt::format("{0}{1}", Symbol(), m_nQuantity);
}

void Currency::SetAnalytics(IAnalytics* analytics) {
    *g_analytics = analytics;
}

void Currency::AddCurrency(const std::string& name, const std::string& symbol, Colour colour) {
    // Checked before anything changes, so a rejected duplicate leaves the list, both maps and the
    // registry as they were.
    if (Symbols().contains(name)) {
        throw std::logic_error("Currency: '" + name + "' is already a currency");
    }
    m_Currencies.emplace_back(name);
    Symbols()[name] = symbol;
    Colours()[name] = colour;
    WexelCurrency::AddCurrency(m_Currencies.back());
    // Comes last because it finds the currency by name in the registry.
    ClampInMemory(name);
}

bool Currency::Register(WexelCurrency::Currency& currency) {
    WexelCore::Log("Add currency '" + currency.m_sName + "'.");
    // Unlike AddCurrency, this leaves m_Currencies and the symbol and colour maps alone, so
    // Listed, GetProducts and MaxAllCurrencies do not see a currency added only here. The clamp
    // below runs even when the registry returns false.
    const bool added = WexelCurrency::AddCurrency(currency);
    ClampInMemory(currency.m_sName);
    return added;
}

void Currency::ClampInMemory(const std::string& name) const {
    // An unknown name is ignored. For a known one the balance is corrected on the registered
    // object itself.
    if (WexelCurrency::Currency* registered = WexelCurrency::GetCurrency(name)) {
        registered->SetBalance(ClampInto(registered->Balance(), m_maxCurrency));
    }
}

std::int32_t Currency::GetBalance(const std::string& name) const {
    return WexelCurrency::GetBalance(name);
}

bool Currency::SetBalance(const std::string& name, std::int32_t amount) {
    return WexelCurrency::SetBalance(name, ClampInto(amount, m_maxCurrency));
}

std::optional<Currency::Amount> Currency::AddToBalance(Amount amount, bool logAnalytics, bool /*isPurchase*/) {
    const std::int64_t balance = GetBalance(amount.Name());
    // Must precede the trimming below, so that the returned amount carries both what was asked for
    // and what the cap let through.
    amount.SetOriginalQuantity(amount.Quantity());
    amount.SetQuantity(TrimmedGrant(balance, amount.Quantity(), m_maxCurrency));
    if (EndsWithCoins(amount.Name()) && WexelCurrency::GetCurrency(amount.Name())) {
        // Lifetime earnings count the trimmed quantity, so coins lost to the cap are not included.
        // The sum is made in 64 bits and then limited to the 32-bit range, so the counter stops at
        // its maximum instead of wrapping.
        const std::int64_t earned =
            std::int64_t{WexelPlayerPrefs::GetInt(std::string(k_lifetimeEarnings), 0, true)} + amount.Quantity();
        WexelPlayerPrefs::SetInt(
            std::string(k_lifetimeEarnings),
            static_cast<std::int32_t>(std::clamp<std::int64_t>(earned, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max())),
            true);
    }
    if (!WexelCurrency::CurrencyAddToBalance(amount.Name(), amount.Quantity(), logAnalytics)) {
        return std::nullopt;
    }
    return amount;
}

bool Currency::RemoveFromBalance(CurrencyAmount cost, const std::string& itemType, const std::string& item,
                                 bool useRainbow, bool logAnalytics) {
    // Without this, a top-up could take Premium for a currency that then refuses the spend.
    if (!WexelCurrency::GetCurrency(cost.Name())) {
        return false;
    }
    Amount amount(cost);
    const bool inPremium = amount.Name() == k_premium;
    const std::int32_t totalPremiumCost = inPremium ? amount.Quantity() : 0;
    std::int32_t premiumSpent = totalPremiumCost;
    // Tops up the shortfall one for one from Premium. For a cost of 100 with 30 owned, 70 Premium
    // is taken and the amount shrinks to 30. Premium goes first, so if it is refused the method
    // returns before touching the named currency.
    if (useRainbow && !inPremium) {
        const std::int32_t own = GetBalance(amount.Name());
        if (own < amount.Quantity()) {
            // A negative balance counts as 0, so the shortfall never exceeds the full price.
            const std::int32_t shortfall = amount.Quantity() - std::max(own, 0);
            if (!WexelCurrency::CurrencySubtractFromBalance(std::string(k_premium), shortfall, false)) {
                return false;
            }
            premiumSpent = shortfall;
            amount.SetQuantity(std::max(own, 0));
        }
    }
    const bool spent = WexelCurrency::CurrencySubtractFromBalance(amount.Name(), amount.Quantity(), false);
    // Only a completed spend is reported. In the example above analytics gets a total Premium cost
    // of 0, 70 Premium spent and an amount of 30; a price set in Premium reports its quantity for
    // both Premium figures.
    if (spent && logAnalytics) {
        if (IAnalytics* analytics = *g_analytics) {
            analytics->CurrencySpent(itemType, item, totalPremiumCost, premiumSpent, amount);
        }
    }
    return spent;
}

void Currency::ResetBalance(const std::string& name) {
    WexelCurrency::SetBalance(name, 0);
}

bool Currency::CanAfford(const CurrencyAmount& cost) const {
    // A cost in k_free passes whatever its quantity, without a look at any balance.
    return cost.Name() == k_free || GetBalance(cost.Name()) >= cost.Quantity();
}

bool Currency::CanAffordWithRainbow(const CurrencyAmount& cost) const {
    std::int64_t available = GetBalance(std::string(k_premium));
    // Premium is not counted twice when the price itself is in Premium. Otherwise the two balances
    // add one for one, as in RemoveFromBalance: 50 Premium and 30 of the named currency cover 80
    // but not 81. The 64-bit sum avoids overflow.
    if (cost.Name() != k_premium) {
        available += GetBalance(cost.Name());
    }
    return available >= cost.Quantity();
}

void Currency::MaxAllCurrencies() {
    for (const WexelCurrency::Currency& currency : m_Currencies) {
        WexelCurrency::SetBalance(currency.m_sName, m_maxCurrency);
    }
}

bool Currency::IsPayingCustomer() const {
    // The stored count defaults to 0, so a player without a recorded purchase is not a paying
    // customer.
    return WexelPlayerPrefs::GetInt(std::string(k_numProductsPurchased), 0, true) != 0;
}

const WexelCurrency::Currency* Currency::Listed(const std::string& name) const {
    const auto found = std::ranges::find(m_Currencies, name, &WexelCurrency::Currency::m_sName);
    // The pointer refers to the entry inside m_Currencies and is valid only as long as that entry
    // stays in place.
    return found == m_Currencies.end() ? nullptr : &*found;
}

const std::vector<WexelStoreProduct>* Currency::GetProducts(const std::string& name) const {
    const WexelCurrency::Currency* currency = Listed(name);
    // Null means that the currency is not listed; a listed one without products gives an empty
    // vector.
    return currency ? &currency->m_products : nullptr;
}

const WexelStoreProduct* Currency::GetProductForId(const std::string& name, const std::string& productId) const {
    const std::vector<WexelStoreProduct>* products = GetProducts(name);
    if (!products) {
        return nullptr;
    }
    const auto found = std::ranges::find(*products, productId, &WexelStoreProduct::m_sProductIdentifier);
    return found == products->end() ? nullptr : &*found;
}

std::string Currency::GetCurrencySymbol(const std::string& name) {
    // Uses find because operator[] would insert the unknown name, and AddCurrency would then
    // reject it as a duplicate.
    const auto found = Symbols().find(name);
    return found == Symbols().end() ? std::string() : found->second;
}

Colour Currency::GetCurrencyColor(const std::string& name) {
    const auto found = Colours().find(name);
    // An unknown name falls back to white and is not added to the map.
    return found == Colours().end() ? k_white : found->second;
}

} // namespace Axle
