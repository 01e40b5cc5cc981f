#pragma once

#include "Code/Game/UI/ScreenBase.h"

#include <string>

namespace Axle {

namespace WexelStoreTypes {
struct Product;
}

/// The shop, "ShopScreen": a page of Gold packs, each a UIShopPanel that buys through the platform store. It
/// selects the shop's tab on the top bar and follows the bar's tab clicks.
class UIShopScreen : public ScreenBase {
public:
    AXLE_FIELDS()
    AXLE_METHODS(OnRestoreClicked, OnBackClicked)

    static constexpr std::string_view k_screenName = "ShopScreen";

    void OnWillTransitionIn() override;
    void OnHasTransitionedIn() override;
    /// Only logs: restoring is the options screen's.
    void OnRestoreClicked();
    void OnBackClicked();
};

/// One store product on the shop page: its quantity, its localised price, and a buy button. "N/A" stands for what the
/// store does not list; buying it still asks the store, which reports the failure.
class UIShopPanel : public UIElement {
public:
    AXLE_FIELDS(m_itemLabel, m_priceLabel, m_productID, m_button)
    AXLE_METHODS(OnButtonClicked)

    static constexpr std::string_view k_notFoundText = "N/A";

    void OnRefreshContent(const std::any& parameter) override;
    void OnButtonClicked();
    const WexelStoreTypes::Product* FoundProduct() const { return m_product; }

private:
    Ref<UI::Text> m_itemLabel;
    Ref<UI::Text> m_priceLabel;
    std::string m_productID;
    /// The store's entry at the last refresh; the catalogue owns it.
    const WexelStoreTypes::Product* m_product = nullptr;
    Ref<UI::Button> m_button;
};

} // namespace Axle
