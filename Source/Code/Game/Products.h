#pragma once

#include "Engine/Scene/Component.h"
#include "Plugins/WexelStore/WexelStoreTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace Axle {

class WexelStore;

/// The game's store products other than currency packs, authored on the game object: truck offers, elite leaderboard
/// access and premium bundles. It hands them to the store, grants what a completed purchase stands for, runs the
/// options screen's restore, and keeps the race counters that decide when an upsell is offered. Main thread only.
class Products : public Component {
public:
    enum class Type { k_eCoins = 0, k_eFree = 1, k_eOther = 2, k_ePremium = 3 };

    static constexpr std::string_view k_readyForUpsellKey = "UpsellReady";
    static constexpr std::string_view k_numRacesToNextUpsellKey = "NumRacesToUpsell";
    static constexpr std::int32_t k_defaultNumRacesBetweenUpsells = 30;
    static constexpr std::int32_t k_defaultNumRacesToFirstUpsell = 5;
    static constexpr std::int32_t k_defaultNumRacesBetweenAnyUpsell = 5;
    static constexpr std::string_view k_specialOfferID = "special_offer";
    static constexpr std::string_view k_vipAccessProductID = "vip_access";

    /// One authored entry.
    struct Product {
        AXLE_FIELDS(productType, wexelStoreProduct, m_numRacesBetweenUpsells, m_isEnabled, isBundle, bundleCoins,
                    bundlePremium)

        Type productType = Type::k_eOther;
        WexelStoreTypes::Product wexelStoreProduct;
        std::int32_t m_numRacesBetweenUpsells = k_defaultNumRacesBetweenUpsells;
        bool m_isEnabled = true;
        bool isBundle = false;
        /// Authored only; nothing grants or shows it.
        std::int32_t bundleCoins = 0;
        /// Premium granted with a bundle.
        std::int32_t bundlePremium = 0;

        /// The product the store shares once registered, else the authored one.
        const WexelStoreTypes::Product& Store() const { return m_shared ? *m_shared : wexelStoreProduct; }
        const std::string& ProductID() const { return Store().m_sProductIdentifier; }
        const std::string& GameItem() const { return Store().m_sGameItem; }
        std::int32_t Quantity() const { return Store().m_nQuantity; }
        bool IsConsumable() const { return Store().m_bIsConsumable; }
        const std::string& Title() const { return Store().m_sTitle; }
        const std::string& Description() const { return Store().m_sDescription; }
        const std::string& Price() const { return Store().m_sPrice; }
        const std::string& CurrencySymbol() const { return Store().m_sCurrencySymbol; }
        const std::string& CurrencyCode() const { return Store().m_sCurrencyCode; }
        const std::string& FormattedPrice() const { return Store().m_sFormattedPrice; }
        bool HasBeenPurchased() const { return Store().m_bHasBeenPurchased; }
        const std::string& ReferencePrice() const { return Store().m_sReferencePrice; }
        bool IsAvailable() const { return Store().m_available == WexelStoreTypes::Product::Availability::k_eAvailable; }
        int ProductTypeToInt() const { return static_cast<int>(productType); }

        std::int32_t NumRacesUntilNextUpsell() const;
        /// -1 stores the entry's races between upsells.
        void SetNumRacesUntilNextUpsell(std::int32_t races) const;
        bool IsReadyForUpsell() const;
        void SetIsReadyForUpsell(bool ready) const;

        std::shared_ptr<WexelStoreTypes::Product> m_shared;
    };

    AXLE_FIELDS(m_products, m_numRacesToFirstUpsell, m_numRacesBetweenAnyUpsell)

    const std::vector<Product>& AllProducts() const { return m_products; }
    std::int32_t NumRacesUntilNextUpsell() const;
    /// -1 stores the races between any two upsells.
    void SetNumRacesUntilNextUpsell(std::int32_t races) const;

    void RestorePurchases();
    /// False while an earlier id is held.
    bool StartPurchase(const std::string& productId);
    void ApplyLatestABTestData();

    void OnPurchaseComplete(const std::string& productId, bool isActualSale);

    /// The developer panel's section of this name and priority, there from the first frame while the panel exists
    /// until the table goes.
    static constexpr std::string_view k_debugSectionName = "Products";
    static constexpr int k_debugSectionPriority = 90;
    void DrawDebugSection();

    static void ProductsLog(const std::string& message);
    static void ProductsLogWarning(const std::string& message);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void RegisterDebugSection();
    void UnregisterDebugSection();
    void OnStoreSetup();
    void OnStoreSetupFailed(const std::string& reason);
    void OnRestoreFailed();
    void OnRestoreFinished();
    void GrantVehicle(const Product& entry, bool& stop) const;
    static void ShowDialog(std::string_view messageKey);

    std::vector<Product> m_products;
    std::int32_t m_numRacesToFirstUpsell = k_defaultNumRacesToFirstUpsell;
    std::int32_t m_numRacesBetweenAnyUpsell = k_defaultNumRacesBetweenAnyUpsell;
    std::string m_purchaseProductID;
    bool m_restorePurchasesPending = false;
    WexelStore* m_store = nullptr;
};

} // namespace Axle
