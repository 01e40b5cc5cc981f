#pragma once

#include "Engine/Scene/Component.h"
#include "Plugins/WexelStore/WexelStoreTypes.h"

#include <string>
#include <vector>

namespace Axle {

namespace UI {
class Dropdown;
class Text;
} // namespace UI

namespace WexelPlatform::Testing::Store {

/// The store screen: puts its authored products in the store's catalogue, buys the one chosen in the dropdown,
/// restores, and writes every store event to the engine's log.
class Store : public Component {
public:
    AXLE_FIELDS(m_productDropdown, m_products, m_iOSStorefrontPanel, m_androidStorefrontPanel, m_storefrontCountry,
                m_storefrontId)
    AXLE_METHODS(MakePurchase, RestorePurchases)

    /// Buys the product at the dropdown's index; nothing while the list is empty.
    void MakePurchase();
    void RestorePurchases();

protected:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStoreReady();

    Ref<UI::Dropdown> m_productDropdown;
    std::vector<WexelStoreTypes::Product> m_products;
    Ref<SceneObject> m_iOSStorefrontPanel;
    Ref<SceneObject> m_androidStorefrontPanel;
    Ref<UI::Text> m_storefrontCountry;
    Ref<UI::Text> m_storefrontId;
    /// The menu makes its screens active and hides them at once; only the showings that follow count.
    bool m_shown = false;
};

} // namespace WexelPlatform::Testing::Store

/// One bought product in the purchase list.
class PurchaseEntry : public Component {
public:
    AXLE_FIELDS(m_nameText, m_priceText)

    std::string Name;
    std::string Price;
    std::string CurrencyType;

protected:
    void OnFirstFrame() override;

private:
    Ref<UI::Text> m_nameText;
    Ref<UI::Text> m_priceText;
};

/// The products bought so far: the catalogue's when shown, then one entry for each purchase completed while shown.
class PurchaseList : public Component {
public:
    AXLE_FIELDS(m_entryTemplate, m_contentObject)

    int EntryCount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildList();
    void OnPurchaseComplete(const std::string& productId, bool isSale);
    void AddEntry(const WexelStoreTypes::Product& product);

    Ref<SceneObject> m_entryTemplate;
    Ref<SceneObject> m_contentObject;
};

} // namespace Axle
