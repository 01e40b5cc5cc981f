/*
 * Keeps the currency bundles by name and pays them out when a purchase completes. A product is
 * tied to a bundle through its m_sGameItem, which is looked up as a bundle name at the moment of
 * purchase, so bundles and products can be added in either order.
 */
#include "Plugins/WexelStore/WexelCurrency.h"
#include "Plugins/WexelStore/WexelStore.h"

#include <fmt/format.h>

#include <algorithm>

namespace Axle {

bool WexelStore::AddBundle(Bundle newBundle) {
    // The map exists only once OnCreate has run; before that every add is refused, as is a name
    // already taken.
    if (!m_bundles || m_bundles->contains(newBundle.m_sName)) {
        return false;
    }
    const std::string name = newBundle.m_sName;
    m_bundles->emplace(name, std::move(newBundle));
    return true;
}

bool WexelStore::AddBundle(const std::string& sBundleName) {
    return AddBundle(Bundle{sBundleName, std::nullopt});
}

const WexelStore::Bundle* WexelStore::GetBundle(const std::string& sBundleName) const {
    if (!m_bundles) {
        return nullptr;
    }
    const auto found = m_bundles->find(sBundleName);
    return found == m_bundles->end() ? nullptr : &found->second;
}

bool WexelStore::AddBundleCurrency(const std::string& sBundleName, const std::string& sCurrency,
                                   std::int32_t nQuantity) {
    Bundle* bundle = const_cast<Bundle*>(GetBundle(sBundleName));
    if (!bundle) {
        return false;
    }
    // The same currency twice is listed twice: each amount is granted.
    if (!bundle->m_currencyAmounts) {
        bundle->m_currencyAmounts.emplace();
    }
    bundle->m_currencyAmounts->push_back({sCurrency, nQuantity});
    return true;
}

bool WexelStore::SetBundleCurrencyQuantity(const std::string& sBundleName, const std::string& sCurrency,
                                           std::int32_t nQuantity) {
    Bundle* bundle = const_cast<Bundle*>(GetBundle(sBundleName));
    if (!bundle || !bundle->m_currencyAmounts) {
        return false;
    }
    // Changes the first match only: with gold listed as 50 and 20, setting 10 leaves 10 and 20.
    const auto found =
        std::ranges::find(*bundle->m_currencyAmounts, sCurrency, &WexelStoreTypes::CurrencyAmount::m_sName);
    if (found == bundle->m_currencyAmounts->end()) {
        return false;
    }
    found->m_nQuantity = nQuantity;
    return true;
}

void WexelStore::BundlePurchaseComplete(const std::string& sProductId, bool /*bIsActualSale*/) {
    const Product* product = GetProduct(sProductId);
    if (!product || product->m_sGameItem.empty()) {
        return;
    }
    const Bundle* bundle = GetBundle(product->m_sGameItem);
    if (!bundle || !bundle->m_currencyAmounts) {
        return;
    }
    for (const WexelStoreTypes::CurrencyAmount& amount : *bundle->m_currencyAmounts) {
        // The context is set anew before each grant. A bundle of 100 gold and 5 gems gives
        // "Bundle_gold_100", then "Bundle_gems_5". The product's own quantity does not multiply
        // the amounts.
        WexelCurrency::SetCurrencyGiveContext(fmt::format("Bundle_{0}_{1}", amount.m_sName, amount.m_nQuantity), 1.0f);
        WexelCurrency::CurrencyAddToBalance(amount.m_sName, amount.m_nQuantity, true);
    }
}

} // namespace Axle
