/*
 * Buys a Premium pack when the player cannot pay for an unlock. A store that is not set up is
 * first asked for its products, with this object as its setup listener; OnStoreSetup then picks a
 * pack, listens for the purchase and starts it through the wallet. The purchase ends in
 * PurchaseComplete, while a store that cannot be used ends in a popup, whose closing finishes the
 * loading.
 */
#include "Code/Game/Core/IWallet.h"
#include "Code/Game/VIPManager.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Plugins/WexelCore/WexelCore.h"

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"POPUP_SORRY", "PLAY_STORE_UNAVAILABLE_BODY", VIPManager::k_connectionErrorTitleKey,
                               VIPManager::k_connectionToServerFailedKey});
} // namespace
} // namespace Axle

namespace Axle {

void VIPManager::OnPurchaseMostRelevantPremiumPack() {
    StageServices::IStore* store = StageServices::Store();
    if (!WexelCore::IsInternetAvailable() || !store) {
        OpenStoreFailedPopup();
        return;
    }
    // A store that is ready goes straight to the handler that the setup listener would have
    // called.
    if (store->IsStoreSetup()) {
        OnStoreSetup();
        return;
    }
    // The pointer and the listener are set before the request, so an answer given during the call
    // is heard and the listener can be removed again.
    m_heardStore = store;
    store->SetSetupListener(this);
    store->RequestProductList(false);
}

void VIPManager::OnStoreSetup() {
    StopHearingStoreSetup();
    StageServices::IStore* store = StageServices::Store();
    if (!store) {
        PurchaseComplete(false);
        return;
    }
    std::optional<std::string> chosen;
    for (const StageServices::StoreProduct& product : store->GetProductList()) {
        // The pack must cover the whole price, not just the shortfall, and list order decides: at
        // a price of 500, quantities of 100, 1200 and 600 give the 1200 pack.
        if (product.key.find(k_premiumPackKey) != std::string::npos && product.quantity >= m_purchaseGhostCost) {
            chosen = product.productId;
            break;
        }
    }
    // Listening begins before StartPurchase, so an early result is not missed.
    m_heardStore = store;
    store->SetPurchaseListener(this);
    // A pack that cannot be bought ends the purchase as failed, so that the caller's loading is not left waiting.
    IWallet* wallet = IWallet::Current();
    if (!chosen || !wallet || !wallet->StartPurchase(*chosen)) {
        PurchaseComplete(false);
    }
}

void VIPManager::OnStoreSetupFailed(const std::string& /*reason*/) {
    StopHearingStoreSetup();
    OpenStoreFailedPopup();
}

void VIPManager::OnPurchaseStarted(const std::string& /*purchaseId*/) {}

void VIPManager::OnPurchaseSucceeded(const std::string& /*purchaseId*/, bool /*isSale*/) {
    PurchaseComplete(false);
}

void VIPManager::OnPurchaseFailed(const std::string& /*reason*/) {
    // The loading is finished first, so the popup needs no closing action.
    PurchaseComplete(false);
    if (StageServices::IPopups* popups = StageServices::Popups()) {
        popups->OpenConfirmation(std::string(k_connectionErrorTitleKey), std::string(k_connectionToServerFailedKey),
                                 {});
    }
}

void VIPManager::OnPurchaseCancelled() {
    PurchaseComplete(false);
}

void VIPManager::PurchaseComplete(bool /*success*/) {
    if (m_heardStore && m_heardStore == StageServices::Store()) {
        m_heardStore->SetPurchaseListener(nullptr);
    }
    // Cleared before the loading action runs, so a purchase started by that action keeps its own
    // store pointer.
    m_heardStore = nullptr;
    FinishLoading();
}

// The pointer itself is kept, because OnDestroy still needs it afterwards to remove the purchase
// listener.
void VIPManager::StopHearingStoreSetup() {
    if (m_heardStore && m_heardStore == StageServices::Store()) {
        m_heardStore->SetSetupListener(nullptr);
    }
}

void VIPManager::OpenStoreFailedPopup() {
    StageServices::IPopups* popups = StageServices::Popups();
    if (!popups) {
        return;
    }
    const Ref<VIPManager> self(this);
    popups->OpenConfirmation("~" + WexelCore::Localise("POPUP_SORRY"),
                             "~" + WexelCore::Localise("PLAY_STORE_UNAVAILABLE_BODY"), [self] {
                                 if (self) {
                                     self->FinishLoading();
                                 }
                             });
}

} // namespace Axle
