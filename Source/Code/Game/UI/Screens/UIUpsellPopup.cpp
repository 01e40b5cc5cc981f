/*
 * Offers a truck bundle for real money and follows the purchase to its end. The product in the
 * data fills the labels, the picture and the colours, with the dealer supplying the truck's
 * details. A purchase click shows the loading panel, listens to the store and starts the order;
 * success closes the popup, while failure, cancelling or deferral returns to the offer. OnClose is
 * the shared way out, which reports to analytics, may reset the race count and runs the closing
 * action. Store events are heard only while an order is being followed.
 */
#include "Code/Game/UI/Screens/UIUpsellPopup.h"

#include "Code/Game/AnalyticsCollector.h"
#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/UI/Elements/MenuCommon.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIConfirmationPopup.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelStore/WexelStoreAccess.h"

#include <algorithm>
#include <cctype>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
// The button and truck name keys are built from the game item at run time, so they are not in this
// list.
const ShownTexts k_shownTexts({"UPSELL_TITLE", "POPUP_UPSELL_BODY", "INTERNET_UNAVAILABLE"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(UIUpsellPopup, DataPopupBase);

namespace {

std::string UpperCase(std::string text) {
    // Taken as unsigned char because std::toupper is undefined for negative values, which a plain
    // char can hold for bytes above 127.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void SetText(const Ref<UI::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

} // namespace

void UIUpsellPopup::OnPopupDataRecieved(UpsellPopupData& data) {
    const Products::Product& product = data.m_product;
    m_productId = product.ProductID();
    const std::string& gameItem = product.GameItem();
    const Ref<Dealer> dealer = Game::Dealer();
    // Null when there is no dealer or it does not know the item. The raw item name then stands in
    // for the truck's name, and the old price and the tints are skipped.
    const DealerItem* truck = dealer ? dealer->GetItem(gameItem) : nullptr;
    const std::string gold = std::to_string(product.bundlePremium);
    SetText(m_goldValueText, gold);
    if (m_oldGoldValueText && truck) {
        m_oldGoldValueText->SetText(Menus::PriceText(truck->Cost().Name(), truck->Cost().Quantity()));
    }
    SetText(m_shopPanelPriceLabel, product.FormattedPrice());
    SetText(m_buttonPriceLabel, product.FormattedPrice());
    // A title given in the data wins; m_offerTitle is only the fallback.
    if (data.m_title.empty()) {
        LocaliseStringToTextComponent(TitleText(), m_offerTitle);
    }
    const std::string truckName = truck ? truck->LocalisedName() : gameItem;
    if (const Ref<UI::Text> body = BodyText()) {
        body->SetText(WexelCore::LocaliseFormat("POPUP_UPSELL_BODY", truckName, gold));
    }
    // An item "Abc" looks up "UPSELL_ABC_OK", so the text keys must be in upper case.
    SetText(m_okButtonLabel, WexelCore::Localise("UPSELL_" + UpperCase(gameItem) + "_OK"));
    Menus::ShowTexture(m_truckImage, gameItem + "Thumbnail_d");
    if (m_truckImage && truck) {
        m_truckImage->SetColour(truck->TruckColour());
    }
    // The name and its tint layer are set together, and only when both exist, so they cannot show
    // different words.
    if (m_truckText && m_truckTextTint) {
        const std::string name = WexelCore::Localise("VEHICLES_" + UpperCase(gameItem));
        m_truckText->SetText(name);
        m_truckTextTint->SetText(name);
    }
    if (truck) {
        TintGraphics(truck->MenuColour(), truck->MenuColour2());
    }
    // New data starts a new offer: nothing bought, the race count to be reset on closing, and no
    // loading panel.
    m_purchasedCompleted = false;
    m_resetInvtervalOnClose = true;
    ShowLoading(false);
}

bool UIUpsellPopup::IsLoading() const {
    return m_loadingPanel && m_loadingPanel->IsActiveSelf();
}

void UIUpsellPopup::ShowLoading(bool show) {
    Menus::SetActive(m_loadingPanel, show);
}

void UIUpsellPopup::OnPurchaseClicked() {
    ShowLoading(true);
    const Ref<Currency> wallet = Game::Currency();
    if (WexelCore::IsInternetAvailable() && Data()) {
        // Listening starts before the order, so an event raised inside StartPurchase is heard. If
        // the order cannot start, the failure handler stops listening and hides the panel again.
        ListenToStore(true);
        if (!wallet || !WexelStoreAccess::Store() || !wallet->StartPurchase(m_productId)) {
            OnPurchaseFailed("the purchase could not start");
        }
        return;
    }
    // Reached when offline or without data. Closing then leaves the race count alone, as the
    // player had no chance to buy.
    m_resetInvtervalOnClose = false;
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        // The loading panel stays up behind this notice. Its button closes the offer, after
        // testing that the popup is still there.
        auto notice =
            std::make_shared<ConfirmationPopupData>("", "INTERNET_UNAVAILABLE", [self = Ref<UIUpsellPopup>(this)] {
                if (self) {
                    self->OnClose();
                }
            });
        notice->SetOneButton(true);
        manager->OpenPopupWith("ConfirmationPopup", notice);
    }
}

void UIUpsellPopup::OnClose() {
    // The back key, a finished purchase and the offline notice can all lead here. Only the first
    // call passes, so analytics and the closing action run once.
    if (m_closed) {
        return;
    }
    m_closed = true;
    // Held before closing, because the product and the action are needed afterwards.
    const std::shared_ptr<UpsellPopupData> data = Data();
    ListenToStore(false);
    ClosePopup();
    if (const Ref<AnalyticsCollector> analytics = WexelSingleton<AnalyticsCollector>::Get()) {
        analytics->StarterUpsellShown(m_purchasedCompleted);
    }
    if (m_resetInvtervalOnClose) {
        if (const Ref<Products> products = Game::Products()) {
            products->SetNumRacesUntilNextUpsell(-1);
        }
        if (data) {
            data->m_product.SetNumRacesUntilNextUpsell(-1);
        }
    }
    if (data && data->OnCloseAction) {
        data->OnCloseAction();
    }
}

bool UIUpsellPopup::OnBackButton() {
    OnClose();
    return true;
}

void UIUpsellPopup::OnPurchaseStarted(const std::string& /*purchaseId*/) {}

void UIUpsellPopup::OnPurchaseSucceeded(const std::string& /*purchaseId*/, bool isSale) {
    // The popup closes whatever isSale says; the value only decides what analytics is told about
    // the purchase.
    m_purchasedCompleted = isSale;
    OnClose();
}

// Also used for deferred orders. Listening stops here, so a later completion does not reach this
// popup unless another click starts listening again.
void UIUpsellPopup::OnPurchaseCancelled() {
    ListenToStore(false);
    ShowLoading(false);
}

void UIUpsellPopup::OnPurchaseFailed(const std::string& reason) {
    WexelCore::Log("UIUpsellPopup: purchase failed: " + reason);
    ListenToStore(false);
    ShowLoading(false);
}

void UIUpsellPopup::ListenToStore(bool listen) {
    IWexelStore* store = WexelStoreAccess::Store();
    // Repeated calls change nothing, which keeps each handler added once. Without a store
    // m_listening becomes false, even when true was asked for, so a later call can still
    // subscribe.
    if (listen == m_listening || !store) {
        m_listening = listen && store;
        return;
    }
    m_listening = listen;
    WexelStoreEvents& events = store->Events();
    if (listen) {
        events.PurchaseStart.Add(this, &UIUpsellPopup::OnPurchaseStarted);
        events.PurchaseComplete.Add(this, &UIUpsellPopup::OnPurchaseSucceeded);
        events.PurchaseHasFailed.Add(this, &UIUpsellPopup::OnPurchaseFailed);
        events.PurchaseIsCancelled.Add(this, &UIUpsellPopup::OnPurchaseCancelled);
        // A deferred order completes later on its own; the offer stays open meanwhile.
        events.PurchaseDeferred.Add(this, [this](const std::string&) { OnPurchaseCancelled(); });
    } else {
        events.PurchaseStart.Remove(this, &UIUpsellPopup::OnPurchaseStarted);
        events.PurchaseComplete.Remove(this, &UIUpsellPopup::OnPurchaseSucceeded);
        events.PurchaseHasFailed.Remove(this, &UIUpsellPopup::OnPurchaseFailed);
        events.PurchaseIsCancelled.Remove(this, &UIUpsellPopup::OnPurchaseCancelled);
        // The deferred handler is a lambda with no name to pass to Remove, so it is taken off by
        // its owner.
        events.PurchaseDeferred.RemoveAll(this);
    }
}

void UIUpsellPopup::OnWillTransitionOut() {
    // Covers a popup that leaves without OnClose; after OnClose it finds nothing left to remove.
    ListenToStore(false);
    PopupWithData<UpsellPopupData>::OnWillTransitionOut();
}

void UIUpsellPopup::OnDestroyCallback() {
    ListenToStore(false);
    PopupWithData<UpsellPopupData>::OnDestroyCallback();
}

} // namespace Axle
