/*
 * Carries purchase and restore requests to the store and turns the store's events back into grants
 * and dialogs. OnCreate hooks the events before it registers the entries, and m_store stays null
 * when there is no store or no entry, which the purchase and restore paths check for. A restore
 * asked for before the store is set up waits in m_restorePurchasesPending for the set-up event.
 * The upsell counters go a separate way: they live in the player prefs, which is why const methods
 * can change them.
 */
#include "Code/Game/Products.h"

#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/ProductsStoreSeam.h"
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Base/Console.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Plugins/WexelStore/WexelStore.h"

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"BUTTON_OK"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(Products, Component);

namespace {

// An empty id leaves the bare prefix, which is the key of the counter shared by all products:
// NumRacesToUpsell, against NumRacesToUpsellvip_access for a single product. Changing a prefix or
// a product id cuts the game off from the values already saved under the old key.
std::string Key(std::string_view prefix, const std::string& productId = {}) {
    return std::string(prefix) + productId;
}

} // namespace

std::int32_t Products::Product::NumRacesUntilNextUpsell() const {
    return WexelPlayerPrefs::GetInt(Key(k_numRacesToNextUpsellKey, ProductID()), 0, true);
}

// Only -1 is special: with the default interval it stores 30, while 0 or 4 is stored as it stands.
void Products::Product::SetNumRacesUntilNextUpsell(std::int32_t races) const {
    WexelPlayerPrefs::SetInt(Key(k_numRacesToNextUpsellKey, ProductID()),
                             races == -1 ? m_numRacesBetweenUpsells : races, true);
}

bool Products::Product::IsReadyForUpsell() const {
    return WexelPlayerPrefs::GetInt(Key(k_readyForUpsellKey, ProductID()), 0, true) == 1;
}

void Products::Product::SetIsReadyForUpsell(bool ready) const {
    WexelPlayerPrefs::SetInt(Key(k_readyForUpsellKey, ProductID()), ready ? 1 : 0, true);
}

// Until a shared count is saved, this answers m_numRacesToFirstUpsell, 5 by default, whereas a
// product's own counter starts from 0.
std::int32_t Products::NumRacesUntilNextUpsell() const {
    return WexelPlayerPrefs::GetInt(Key(k_numRacesToNextUpsellKey), m_numRacesToFirstUpsell, true);
}

void Products::SetNumRacesUntilNextUpsell(std::int32_t races) const {
    WexelPlayerPrefs::SetInt(Key(k_numRacesToNextUpsellKey), races == -1 ? m_numRacesBetweenAnyUpsell : races, true);
}

void Products::OnCreate() {
    // The stages and the elite opponents reach the store through the game object, as the wallet does.
    if (!Owner().Find<ProductsStoreSeam>()) {
        Owner().Add<ProductsStoreSeam>();
    }
    const Ref<WexelStore> store = WexelSingleton<WexelStore>::Get();
    if (!store || m_products.empty()) {
        return;
    }
    m_store = store.Get();
    WexelStoreEvents& events = m_store->Events();
    events.StoreSetup.Add(this, &Products::OnStoreSetup);
    events.StoreSetupFailed.Add(this, &Products::OnStoreSetupFailed);
    events.PurchaseComplete.Add(this, &Products::OnPurchaseComplete);
    m_store->RestoreFailed.Add(this, &Products::OnRestoreFailed);
    m_store->RestoreFinished.Add(this, &Products::OnRestoreFinished);
    for (Product& entry : m_products) {
        if (entry.productType == Type::k_eFree) {
            continue;
        }
        // From here on the store and the entry share one object, so whatever the store writes into
        // it is read back through Store(). A free entry skips this and keeps answering from its
        // authored data.
        entry.m_shared = std::make_shared<WexelStoreTypes::Product>(entry.wexelStoreProduct);
        m_store->AddProduct(entry.m_shared);
    }
}

void Products::OnFirstFrame() {
    RegisterDebugSection();
}

void Products::OnDestroy() {
    UnregisterDebugSection();
    // m_store is a raw pointer and would dangle if the store went first, so the singleton is asked
    // before the pointer is used.
    if (!m_store || !WexelSingleton<WexelStore>::Exists()) {
        return;
    }
    WexelStoreEvents& events = m_store->Events();
    events.StoreSetup.RemoveAll(this);
    events.StoreSetupFailed.RemoveAll(this);
    events.PurchaseComplete.RemoveAll(this);
    m_store->RestoreFailed.RemoveAll(this);
    m_store->RestoreFinished.RemoveAll(this);
}

bool Products::StartPurchase(const std::string& productId) {
    if (!m_purchaseProductID.empty() || !m_store) {
        return false;
    }
    WexelCore::Log("Currency: starting purchase of " + productId);
    m_purchaseProductID = productId;
    if (m_store->IsStoreSetup()) {
        m_store->StartPurchaseStoreProduct(productId);
    } else {
        m_store->RequestProductList(false);
    }
    return true;
}

void Products::OnPurchaseComplete(const std::string& productId, bool /*isActualSale*/) {
    // The store reports every completed purchase here; an id outside this table, such as a
    // currency pack's, ends at the next test.
    const auto entry = std::ranges::find_if(m_products, [&](const Product& p) { return p.ProductID() == productId; });
    if (entry == m_products.end()) {
        return;
    }
    if (entry->productType == Type::k_eOther) {
        bool stop = false;
        // A substring match, so an id such as special_offer_2 counts as a truck offer, while
        // leaderboard access needs its exact id.
        if (productId.find(k_specialOfferID) != std::string::npos) {
            GrantVehicle(*entry, stop);
        }
        // An already owned truck ends the whole grant, so hearing of the same offer twice does not
        // add its bundle premium twice.
        if (stop) {
            return;
        }
        if (productId == k_vipAccessProductID) {
            if (const Ref<Player> player = Game::Player()) {
                player->SetHasVIPLeaderboardAccess(true);
            }
        }
    }
    // This applies to every product type, and both conditions must hold: a bundlePremium of 50 on
    // an entry without isBundle grants nothing.
    if (entry->isBundle && entry->bundlePremium > 0) {
        if (const Ref<Currency> wallet = Game::Currency()) {
            wallet->AddToBalance(Currency::Amount(std::string(Currency::k_premium), entry->bundlePremium), true, true);
        }
    }
}

// Sets stop only for a truck that the player already owns. A missing dealer or item is logged and
// leaves stop as it was, so the caller goes on to the bundle.
void Products::GrantVehicle(const Product& entry, bool& stop) const {
    const Ref<Dealer> dealer = Game::Dealer();
    const DealerItem* item = dealer ? dealer->GetItem(entry.GameItem()) : nullptr;
    if (!item) {
        Console::Error("Products: unable to locate item " + entry.GameItem());
        return;
    }
    if (item->IsPurchased()) {
        stop = true;
        return;
    }
    // The item is marked before the event goes out, so a listener that looks at it finds it
    // purchased.
    item->SetIsPurchased(true);
    EventRouter::Global().RouteEvent(UIEventCode::ItemPurchased, item);
}

void Products::RestorePurchases() {
    if (!WexelCore::IsInternetAvailable() || !m_store) {
        ShowDialog("APP_STORE_UNAVAILABLE_BODY");
        return;
    }
    if (m_store->IsStoreSetup()) {
        m_store->RestorePurchases();
        return;
    }
    // Set before the request, so that a set-up event raised inside the call already finds the
    // restore waiting.
    m_restorePurchasesPending = true;
    m_store->RequestProductList(false);
}

void Products::OnStoreSetup() {
    // The exchange clears the flag before the restore runs, so a later set-up event does not start
    // a second one, and RestorePurchases can still arm the flag anew.
    if (std::exchange(m_restorePurchasesPending, false)) {
        RestorePurchases();
    }
}

void Products::OnStoreSetupFailed(const std::string& /*reason*/) {
    // Without a waiting restore a failed set-up shows no dialog from here, since the product list
    // may have been requested by StartPurchase.
    if (std::exchange(m_restorePurchasesPending, false)) {
        ShowDialog("APP_STORE_UNAVAILABLE_BODY");
    }
}

void Products::OnRestoreFailed() {
    ShowDialog("APP_STORE_UNAVAILABLE_BODY");
}

void Products::OnRestoreFinished() {
    ShowDialog("REWARDED_AD_MESSAGE_TITLE");
}

void Products::ShowDialog(std::string_view messageKey) {
    WexelCore::ShowSystemDialog("", WexelCore::Localise(messageKey), WexelCore::Localise("BUTTON_OK"), "", [](bool) {});
}

// Replaces the authored numbers in memory only, handing over the present value with each attribute
// name. Saved counters keep their number: a new interval takes effect the next time a counter is
// set with -1.
void Products::ApplyLatestABTestData() {
    const Ref<WexelAnalytics> analytics = WexelSingleton<WexelAnalytics>::Get();
    if (!analytics) {
        return;
    }
    m_numRacesToFirstUpsell = analytics->GetABTestAttributeInt("NumRacesToFirstUpsell", m_numRacesToFirstUpsell);
    // The same attribute name serves two levels: asked for without an id it is the gap between any
    // two upsells, and with an id, below, that product's own gap.
    m_numRacesBetweenAnyUpsell = analytics->GetABTestAttributeInt("NumRacesBetweenUpsells", m_numRacesBetweenAnyUpsell);
    for (Product& entry : m_products) {
        const std::string& id = entry.ProductID();
        entry.m_numRacesBetweenUpsells =
            analytics->GetABTestItemAttributeInt(id, "NumRacesBetweenUpsells", entry.m_numRacesBetweenUpsells);
        entry.bundlePremium = analytics->GetABTestItemAttributeInt(id, "Gold", entry.bundlePremium);
        entry.m_isEnabled = analytics->GetABTestItemAttributeBool(id, "Enabled", entry.m_isEnabled);
    }
}

} // namespace Axle
