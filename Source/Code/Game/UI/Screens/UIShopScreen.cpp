/*
 * Runs the shop page and its product panels. The screen selects the Store tab before it moves in
 * and follows tab clicks once it is in. Each panel looks up its product by m_productID on a
 * refresh to fill its labels, and a click passes that same id to Currency, which starts the
 * purchase.
 */
#include "Code/Game/UI/Screens/UIShopScreen.h"

#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Code/Game/UI/Screens/UIMenuActions.h"
#include "Code/Game/UI/TopBarTab.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelStore/WexelStore.h"

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"POPUP_SORRY", "BETA_STORE_UNAVAILABLE", "APP_STORE_UNAVAILABLE_BODY"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(UIShopScreen, ScreenBase);
AXLE_REGISTER(UIShopPanel, UIElement);

void UIShopScreen::OnWillTransitionIn() {
    ScreenBase::OnWillTransitionIn();
    MenuActions::Route(UIEventCode::TopBar_ShowTabButtons, TopBarTab::Store);
}

void UIShopScreen::OnHasTransitionedIn() {
    ScreenBase::OnHasTransitionedIn();
    MenuActions::FollowTopBarTabs(*this);
}

void UIShopScreen::OnRestoreClicked() {
    WexelCore::Log("[UIShopScreen] - Restore purchases!");
}

void UIShopScreen::OnBackClicked() {
    MenuActions::SwitchBack();
}

void UIShopPanel::OnRefreshContent(const std::any& parameter) {
    UIElement::OnRefreshContent(parameter);
    const Ref<WexelStore> store = WexelStore::Exists() ? WexelSingleton<WexelStore>::Get() : Ref<WexelStore>();
    // Looked up again on each refresh, and null when there is no store, so a pointer from an
    // earlier refresh is not kept.
    m_product = store ? store->GetProduct(m_productID) : nullptr;
    const std::string notFound(k_notFoundText);
    if (m_itemLabel) {
        m_itemLabel->SetText(m_product ? std::to_string(m_product->m_nQuantity) : notFound);
    }
    if (m_priceLabel) {
        // A listed product can still lack a price. With quantity 500 and an empty price the panel
        // shows "500" and "N/A"; with no product both labels show "N/A".
        m_priceLabel->SetText(m_product && !m_product->m_sFormattedPrice.empty() ? m_product->m_sFormattedPrice
                                                                                 : notFound);
    }
}

void UIShopPanel::OnButtonClicked() {
    // Checked before the connection, so a beta player gets the beta notice even when offline.
    if (Game::State() == Game::GameState::Beta) {
        MenuActions::OpenNotice("POPUP_SORRY", "BETA_STORE_UNAVAILABLE");
        return;
    }
    if (!WexelCore::IsInternetAvailable()) {
        MenuActions::OpenNotice("POPUP_SORRY", "APP_STORE_UNAVAILABLE_BODY");
        return;
    }
    if (const Ref<Currency> wallet = Game::Service(&Game::Currency)) {
        // Uses the id and not m_product, so the click does not depend on what the last refresh
        // found.
        wallet->StartPurchase(m_productID);
    }
}

} // namespace Axle
