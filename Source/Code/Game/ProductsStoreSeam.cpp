/*
 * Passes the store's events on to two replaceable listeners and answers catalogue questions from
 * the live store. The store is looked up afresh on each call and not kept, so it may appear or go
 * while the seam lives. Hooking is lazy: setting a listener or requesting the list does it, and
 * m_hooked keeps the handlers from being added twice.
 */
#include "Code/Game/ProductsStoreSeam.h"

#include "Engine/Scene/Register.h"
#include "Plugins/WexelStore/WexelStore.h"

namespace Axle {

AXLE_REGISTER(ProductsStoreSeam, Component);

namespace {

/// The live store; never makes one.
WexelStore* LiveStore() {
    return WexelSingleton<WexelStore>::Exists() ? WexelSingleton<WexelStore>::Get().Get() : nullptr;
}

} // namespace

void ProductsStoreSeam::OnCreate() {
    StageServices::SetStore(this);
}

void ProductsStoreSeam::OnDestroy() {
    // Another seam may have installed itself since; only the one still in place clears the slot.
    if (StageServices::Store() == this) {
        StageServices::SetStore(nullptr);
    }
    // The handlers capture this, so they have to leave a store that outlives the seam.
    if (WexelStore* store = LiveStore(); store && m_hooked) {
        WexelStoreEvents& events = store->Events();
        events.StoreSetup.RemoveAll(this);
        events.StoreSetupFailed.RemoveAll(this);
        events.PurchaseStart.RemoveAll(this);
        events.PurchaseComplete.RemoveAll(this);
        events.PurchaseHasFailed.RemoveAll(this);
        events.PurchaseIsCancelled.RemoveAll(this);
    }
}

void ProductsStoreSeam::Hook() {
    WexelStore* store = LiveStore();
    // With no store m_hooked stays false, so a later call tries again.
    if (m_hooked || !store) {
        return;
    }
    m_hooked = true;
    // A listener may replace itself while it hears an event: each call reads the listener as it stands.
    WexelStoreEvents& events = store->Events();
    events.StoreSetup.Add(this, [this] {
        if (m_setupListener) {
            m_setupListener->OnStoreSetup();
        }
    });
    events.StoreSetupFailed.Add(this, [this](const std::string& reason) {
        if (m_setupListener) {
            m_setupListener->OnStoreSetupFailed(reason);
        }
    });
    events.PurchaseStart.Add(this, [this](const std::string& id) {
        if (m_purchaseListener) {
            m_purchaseListener->OnPurchaseStarted(id);
        }
    });
    events.PurchaseComplete.Add(this, [this](const std::string& id, bool isSale) {
        if (m_purchaseListener) {
            m_purchaseListener->OnPurchaseSucceeded(id, isSale);
        }
    });
    events.PurchaseHasFailed.Add(this, [this](const std::string& reason) {
        if (m_purchaseListener) {
            m_purchaseListener->OnPurchaseFailed(reason);
        }
    });
    events.PurchaseIsCancelled.Add(this, [this] {
        if (m_purchaseListener) {
            m_purchaseListener->OnPurchaseCancelled();
        }
    });
}

bool ProductsStoreSeam::IsStoreSetup() const {
    const WexelStore* store = LiveStore();
    return store && store->IsStoreSetup();
}

void ProductsStoreSeam::RequestProductList(bool force) {
    if (WexelStore* store = LiveStore()) {
        // Hooked before the request, so that an answer raised inside the call reaches the
        // listener.
        Hook();
        store->RequestProductList(force);
    }
}

std::vector<StageServices::StoreProduct> ProductsStoreSeam::GetProductList() const {
    std::vector<StageServices::StoreProduct> products;
    if (const WexelStore* store = LiveStore()) {
        for (const WexelStore::ProductPtr& product : store->GetProductList()) {
            // The product identifier fills both of the first two fields.
            products.push_back({product->m_sProductIdentifier, product->m_sProductIdentifier, product->m_nQuantity});
        }
    }
    return products;
}

// The seam does not own the listener: pass null before the listener is destroyed, after which
// events are dropped. Nothing is replayed for a late listener, so one that arrives after set-up
// has to ask IsStoreSetup.
void ProductsStoreSeam::SetSetupListener(StageServices::IStoreListener* listener) {
    Hook();
    m_setupListener = listener;
}

// Independent of the set-up listener; one object may be given to both setters.
void ProductsStoreSeam::SetPurchaseListener(StageServices::IStoreListener* listener) {
    Hook();
    m_purchaseListener = listener;
}

} // namespace Axle
