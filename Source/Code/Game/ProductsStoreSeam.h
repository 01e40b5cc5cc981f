#pragma once

#include "Code/Game/Level/StageServices.h"
#include "Engine/Scene/Component.h"

namespace Axle {

/// The in-app store as the stages and the elite opponents see it: the catalogue with each product's id and
/// quantity, and one set-up listener and one purchase listener at a time, which hear the store's events. It sits on
/// the game object and installs itself while it lives; without a store it answers as an empty one that never sets
/// up. Main thread only.
class ProductsStoreSeam : public Component, public StageServices::IStore {
public:
    bool IsStoreSetup() const override;
    void RequestProductList(bool force) override;
    std::vector<StageServices::StoreProduct> GetProductList() const override;
    void SetSetupListener(StageServices::IStoreListener* listener) override;
    void SetPurchaseListener(StageServices::IStoreListener* listener) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// Hooks the store's events once, when a store lives.
    void Hook();

    StageServices::IStoreListener* m_setupListener = nullptr;
    StageServices::IStoreListener* m_purchaseListener = nullptr;
    bool m_hooked = false;
};

} // namespace Axle
