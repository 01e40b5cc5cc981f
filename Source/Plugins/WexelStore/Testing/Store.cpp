/*
 * Drives a test screen for the store and a list of bought products, both fed by the events of one
 * store singleton. The screen fills the catalogue on its first frame and then requests the product
 * list; the store's ready event decides which storefront panel shows. A purchase started from the
 * dropdown comes back as a completion event, which the screen logs and the list turns into a new
 * row.
 */
#include "Plugins/WexelStore/Testing/Store.h"

#include "Engine/Base/Console.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Graphic.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelStore/WexelStore.h"

namespace Axle {

AXLE_REGISTER(WexelPlatform::Testing::Store::Store, Component);
AXLE_REGISTER(PurchaseEntry, Component);
AXLE_REGISTER(PurchaseList, Component);

namespace {

WexelStore& TheStore() {
    return *WexelSingleton<WexelStore>::Get();
}

} // namespace

namespace WexelPlatform::Testing::Store {

void Store::OnFirstFrame() {
    m_shown = true;
    WexelStore& store = TheStore();
    std::vector<std::string> identifiers;
    // Identifiers are gathered in the order of m_products, one for each product, because
    // MakePurchase uses the dropdown's index directly on m_products. Skipping a product here would
    // shift the ones after it, and the wrong item would be bought.
    for (const WexelStoreTypes::Product& product : m_products) {
        store.AddProduct(std::make_shared<WexelStoreTypes::Product>(product));
        identifiers.push_back(product.m_sProductIdentifier);
    }
    if (m_productDropdown) {
        m_productDropdown->SetOptions(std::move(identifiers));
    }
    store.RequestProductList(false);
}

void Store::OnEnable() {
    // Never removed: a screen shown again writes each line once more, as its listeners pile up.
    WexelStore& store = TheStore();
    WexelStoreEvents& events = store.Events();
    events.StoreSetup.Add(this, &Store::OnStoreReady);
    events.PurchaseStart.Add(this, [](const std::string& id) { Console::Log("Purchase Start for product " + id); });
    events.PurchaseComplete.Add(this, [](const std::string& id, bool isSale) {
        Console::Log("Purchase Complete for product " + id + " is sale " + (isSale ? "True" : "False"));
    });
    events.PurchaseHasFailed.Add(this, [](const std::string& error) { Console::Log("Purchase Failed " + error); });
    events.PurchaseIsCancelled.Add(this, [] { Console::Log("Purchased Cancelled"); });
    store.ProductSetup.Add(this, [](const std::string& id) { Console::Log("Product id " + id + " ready."); });
    store.RestoreStarted.Add(this, [] { Console::Log("Restore started"); });
    store.RestoreFailed.Add(this, [] { Console::Error("Restore failed"); });
}

// Once the first frame has set m_shown, hiding the screen leaves its listeners in place, so events
// are still logged while it is hidden.
void Store::OnDisable() {
    // Hidden before it was ever shown: the screen was only being made, and that enabling heard nothing for anyone.
    if (!m_shown) {
        WexelStore& store = TheStore();
        WexelStoreEvents& events = store.Events();
        events.StoreSetup.RemoveAll(this);
        events.PurchaseStart.RemoveAll(this);
        events.PurchaseComplete.RemoveAll(this);
        events.PurchaseHasFailed.RemoveAll(this);
        events.PurchaseIsCancelled.RemoveAll(this);
        store.ProductSetup.RemoveAll(this);
        store.RestoreStarted.RemoveAll(this);
        store.RestoreFailed.RemoveAll(this);
    }
}

void Store::OnStoreReady() {
    Console::Log("Store ready");
    const bool iPhone = WexelCore::IsDeviceIOS();
    if (m_androidStorefrontPanel) {
        m_androidStorefrontPanel->SetActive(!iPhone);
    }
    if (m_iOSStorefrontPanel) {
        m_iOSStorefrontPanel->SetActive(iPhone);
    }
    // The storefront texts are filled on iOS only, and are left as they were when the store
    // reports no storefront.
    if (!iPhone) {
        return;
    }
    if (const std::optional<WexelStoreTypes::Storefront> storefront = TheStore().CurrentStorefront()) {
        if (m_storefrontCountry) {
            m_storefrontCountry->SetText(storefront->CountryCode);
        }
        if (m_storefrontId) {
            m_storefrontId->SetText(storefront->Identifier);
        }
    }
}

void Store::MakePurchase() {
    if (!m_productDropdown || m_productDropdown->Options().empty()) {
        return;
    }
    // A negative dropdown value would turn into a huge unsigned index and fail the bound check
    // below, buying nothing.
    const auto index = static_cast<std::size_t>(m_productDropdown->Value());
    if (index < m_products.size()) {
        TheStore().StartPurchaseStoreProduct(m_products[index].m_sProductIdentifier);
    }
}

void Store::RestorePurchases() {
    TheStore().RestorePurchases();
}

} // namespace WexelPlatform::Testing::Store

// Writes the texts once, so AddEntry has to fill the fields before the first frame; later changes
// to them don't show. Symbol and price are joined without a space: "$" and "4.99" give "$4.99".
void PurchaseEntry::OnFirstFrame() {
    if (m_nameText) {
        m_nameText->SetText(Name);
    }
    if (m_priceText) {
        m_priceText->SetText(CurrencyType + Price);
    }
}

int PurchaseList::EntryCount() const {
    return m_contentObject ? m_contentObject->ChildCount() : 0;
}

void PurchaseList::OnEnable() {
    if (!m_contentObject) {
        return;
    }
    // BuildList adds a row for each bought product again, so rows left from an earlier showing
    // would appear twice.
    for (const Ref<SceneObject>& entry : m_contentObject->Children()) {
        entry->DestroyNow();
    }
    WexelStore& store = TheStore();
    if (store.IsStoreSetup()) {
        BuildList();
    } else {
        store.Events().StoreSetup.Add(this, [this] {
            // Heard once only: a second setup event would otherwise run BuildList again on top of
            // the rows already there.
            TheStore().Events().StoreSetup.RemoveAll(this);
            BuildList();
        });
    }
    store.Events().PurchaseComplete.Add(this, &PurchaseList::OnPurchaseComplete);
}

void PurchaseList::OnDisable() {
    // TheStore dereferences the singleton, so a list disabled after the store is gone must not
    // reach it.
    if (WexelSingleton<WexelStore>::Exists()) {
        TheStore().Events().PurchaseComplete.RemoveAll(this);
        TheStore().Events().StoreSetup.RemoveAll(this);
    }
}

void PurchaseList::BuildList() {
    Console::Log("[PurchaseList] - Creating a list of previously purchased items");
    for (const WexelStoreTypes::ProductPtr& product : TheStore().GetProductList()) {
        if (product && product->m_bHasBeenPurchased) {
            AddEntry(*product);
        }
    }
}

// Adds a row without looking for an existing one, so a product bought twice while the list is
// shown gets two rows. The next showing rebuilds from the purchased flag, with at most one row per
// catalogue entry.
void PurchaseList::OnPurchaseComplete(const std::string& productId, bool /*isSale*/) {
    Console::Log("[PurchaseList] - Purchase complete, Attempting to add to purchase list");
    if (const WexelStoreTypes::Product* product = TheStore().GetProduct(productId)) {
        AddEntry(*product);
    } else {
        Console::Log("[PurchaseList] - Unable to find product id in cache");
    }
}

void PurchaseList::AddEntry(const WexelStoreTypes::Product& product) {
    if (!m_entryTemplate || !m_contentObject) {
        return;
    }
    const Ref<SceneObject> entry = m_entryTemplate->Instantiate(m_contentObject);
    entry->SetActive(true);
    if (const Ref<PurchaseEntry> shown = entry->Find<PurchaseEntry>()) {
        shown->Name = product.m_sTitle;
        shown->Price = product.m_sPrice;
        shown->CurrencyType = product.m_sCurrencySymbol;
    }
}

} // namespace Axle
