#pragma once

#include "Code/Game/Products.h"
#include "Code/Game/UI/PopupBase.h"

#include <functional>

namespace Axle {

/// The store product that the upsell offers, and what runs once the offer closes.
class UpsellPopupData : public PopupData {
public:
    using Action = std::function<void()>;

    UpsellPopupData(Products::Product product, Action onClose = {})
        : PopupData({}, {}), OnCloseAction(std::move(onClose)), m_product(std::move(product)) {}

    Action OnCloseAction;
    Products::Product m_product;
};

/// Offers one store product that grants a truck and Gold, and buys it through the store. It hears the store only
/// between the start of a purchase and its outcome; a purchase that cannot start counts as failed, so the offer
/// stays usable. Closing records the view and restarts the races before the next upsell, except after the
/// no-internet notice. Opened as "UpsellPopup" and "UpsellPopup_ver2".
class UIUpsellPopup : public PopupWithData<UpsellPopupData> {
public:
    using UpsellPopupData = Axle::UpsellPopupData;

    AXLE_FIELDS(m_truckImage, m_goldValueText, m_oldGoldValueText, m_shopPanelPriceLabel, m_buttonPriceLabel,
                m_okButtonLabel, m_loadingPanel, m_truckText, m_truckTextTint, m_offerTitle)
    AXLE_METHODS(OnPurchaseClicked, OnClose)

    void OnPurchaseClicked();
    void OnClose();
    /// As close; always handled.
    bool OnBackButton() override;

    void OnPurchaseStarted(const std::string& purchaseId);
    void OnPurchaseSucceeded(const std::string& purchaseId, bool isSale);
    void OnPurchaseCancelled();
    void OnPurchaseFailed(const std::string& reason);

    bool IsLoading() const;
    bool IsListeningToStore() const { return m_listening; }

protected:
    void OnPopupDataRecieved(UpsellPopupData& data) override;
    void OnWillTransitionOut() override;
    void OnDestroyCallback() override;

private:
    void ListenToStore(bool listen);
    void ShowLoading(bool show);

    Ref<UI::Image> m_truckImage;
    Ref<UI::Text> m_goldValueText;
    Ref<UI::Text> m_oldGoldValueText;
    Ref<UI::Text> m_shopPanelPriceLabel;
    Ref<UI::Text> m_buttonPriceLabel;
    Ref<UI::Text> m_okButtonLabel;
    Ref<SceneObject> m_loadingPanel;
    Ref<UI::Text> m_truckText;
    Ref<UI::Text> m_truckTextTint;
    /// The title key when the data brings none.
    std::string m_offerTitle = "UPSELL_TITLE";
    bool m_purchasedCompleted = false;
    std::string m_productId;
    bool m_resetInvtervalOnClose = true;
    bool m_listening = false;
    bool m_closed = false;
};

} // namespace Axle
